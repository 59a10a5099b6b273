#include "presentation/notifier/report/report_source.h"

#include <algorithm>

#include "presentation/notifier/report/report_notifier.h"

namespace vantor {

namespace {

ReportPeriod monthOf(const QDate& any) {
    const QDate first(any.year(), any.month(), 1);
    return {Date::fromDateTime(first.startOfDay()),
            Date::fromDateTime(first.addMonths(1).addDays(-1).startOfDay())};
}

}  // namespace

ReportSourceNotifier::ReportSourceNotifier(std::vector<std::unique_ptr<ReportSource>> sources,
                                           QObject* parent)
    : ChangeNotifier(parent), _sources(std::move(sources)) {}

ReportSourceNotifier::~ReportSourceNotifier() = default;

ReportSource* ReportSourceNotifier::source() const {
    return _chosen > 0 ? _sources[static_cast<std::size_t>(_chosen - 1)].get() : nullptr;
}

void ReportSourceNotifier::choose(int index) {
    _chosen = index > 0 && index <= static_cast<int>(_sources.size()) ? index : 0;
    notifyListeners();
}

std::optional<ReportPeriod> ReportSourceNotifier::shownPeriod(const ReportNotifier& period) {
    if (period.monthView()) return monthOf(period.calendar().date());
    if (!period.selectedDate()) return std::nullopt;
    return ReportPeriod{*period.selectedDate(), *period.selectedDate()};
}

void ReportSourceNotifier::load(const ReportNotifier& period, const L10n& l10n) {
    ReportSource* chosen = source();
    if (!chosen) return;
    _days = chosen->days(monthOf(period.calendar().date()));
    _period = shownPeriod(period);
    _items = _period ? chosen->lines(*_period, l10n) : std::vector<ReportItem>{};
    std::int64_t sum = 0;
    for (const ReportItem& item : _items) sum += item.totalTime;
    _total = std::max<std::int64_t>(sum, 1);
}

std::vector<ReportItem> ReportSourceNotifier::details(const ReportItem& line, const L10n& l10n) {
    ReportSource* chosen = source();
    if (!chosen || !_period) return {};
    return chosen->details(line, *_period, l10n);
}

}  // namespace vantor
