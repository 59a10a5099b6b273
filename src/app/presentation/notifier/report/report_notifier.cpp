#include "presentation/notifier/report/report_notifier.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <utility>

#include "application/report_service.h"

namespace vantor {

namespace {

std::int64_t totalOf(const std::vector<ReportItem>& items) {
    std::int64_t sum = 0;
    for (const ReportItem& item : items) sum += item.totalTime;
    return std::max<std::int64_t>(sum, 1);
}

QDate monthOf(const QDate& day) {
    return QDate(day.year(), day.month(), 1);
}

}  // namespace

ReportNotifier::ReportNotifier(ReportService& reportService, const DateTimeGenerator& clock,
                               QObject* parent)
    : ChangeNotifier(parent),
      _reportService(reportService),
      _clock(clock),
      _calendar(clock.now()),
      _selectedDate(Date::fromDateTime(_calendar)) {}

void ReportNotifier::initParams() {
    generateTargetList();
    setSelectedDate(_selectedDate);
}

void ReportNotifier::setSelectedDate(std::optional<Date> date) {
    _selectedDate = date;
    if (!date) {
        _reportItems.clear();
        _dayTotal = 1;
        return;
    }
    std::vector<ReportItem> items = _reportService.findReportItem(*date);
    _reportItems = std::move(items);
    _dayTotal = totalOf(_reportItems);
    notifyListeners();
}

void ReportNotifier::generateTargetList() {
    const QDate month = _calendar.date();
    std::vector<Date> days = _reportService.findReportDays(month.year(), month.month());
    // A day with both history rows and activities comes twice; it is one day of the list.
    std::unordered_set<Date> seen;
    std::erase_if(days, [&seen](const Date& day) { return !seen.insert(day).second; });
    _targetList = std::move(days);
    if (_monthView) _loadMonthReport();
    notifyListeners();
}

void ReportNotifier::setCalendar(const QDateTime& calendar) {
    _calendar = calendar;
    setSelectedDate(std::nullopt);
    generateTargetList();
}

void ReportNotifier::setMonthView(bool on) {
    if (on) _loadMonthReport();
    _monthView = on;
    notifyListeners();
}

void ReportNotifier::selectDay(Date date) {
    _monthView = false;
    setSelectedDate(date);
}

void ReportNotifier::setMonthReportWanted(bool wanted) {
    _monthReportWanted = wanted;
    if (wanted && _monthReportSkipped && _monthView) {
        _loadMonthReport();
        notifyListeners();
    }
}

void ReportNotifier::_loadMonthReport() {
    if (!_monthReportWanted) {
        _monthReportSkipped = true;
        _monthItems.clear();
        _monthTotal = 1;
        return;
    }
    // Archived lines keep the tag's title and colour, not its id, so these tell tags apart.
    std::map<std::pair<QString, std::uint32_t>, std::int64_t> sums;
    for (const Date& day : _targetList) {
        for (const ReportItem& item : _reportService.findReportItem(day)) {
            sums[{item.title, item.color}] += item.totalTime;
        }
    }
    std::vector<ReportItem> items;
    items.reserve(sums.size());
    for (const auto& [key, seconds] : sums) items.push_back({key.second, key.first, seconds});
    std::stable_sort(items.begin(), items.end(), [](const ReportItem& a, const ReportItem& b) {
        return a.totalTime > b.totalTime;
    });
    _monthItems = std::move(items);
    _monthTotal = totalOf(_monthItems);
    _monthReportSkipped = false;
}

QDate ReportNotifier::currentMonth() const {
    return monthOf(_clock.now().date());
}

QDate ReportNotifier::firstPickableMonth() const {
    const QDate current = currentMonth();
    const std::optional<Date> first = _reportService.findFirstReportDay();
    if (!first) return current.addMonths(-24);
    return std::min(monthOf(first->toDateTime().date()), current);
}

}  // namespace vantor
