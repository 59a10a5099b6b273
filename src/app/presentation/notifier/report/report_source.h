#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "domain/model/report_item.h"
#include "domain/value/date.h"
#include "presentation/notifier/change_notifier.h"

namespace vantor {

class L10n;
class ReportNotifier;

// The days a report covers, both included.
struct ReportPeriod {
    Date from;
    Date to;
};

// One way of summing time into report lines besides the tags' report of the report holder; the
// report tab offers each as a choice of source, over the month and day the holder chooses.
// Failures throw std::exception.
class ReportSource {
  public:
    virtual ~ReportSource() = default;
    virtual QString label(const L10n& l10n) const = 0;
    // The name of the line column in the CSV header ("app").
    virtual QString csvColumn() const = 0;
    // The days of `month` with data, ascending.
    virtual std::vector<Date> days(const ReportPeriod& month) = 0;
    // The lines of the period, largest first.
    virtual std::vector<ReportItem> lines(const ReportPeriod& period, const L10n& l10n) = 0;
    // What makes up one of those lines, largest first; none when the source tells no more.
    virtual std::vector<ReportItem> details(const ReportItem& line, const ReportPeriod& period,
                                            const L10n& l10n) {
        (void)line;
        (void)period;
        (void)l10n;
        return {};
    }
};

// Which source the report tab shows, and the days and lines of the chosen one for the month and
// day of the report holder. Choice 0 is the tags' report, which the holder itself loads; choice
// i > 0 is sources()[i - 1]. Made once by the app's context, so the choice outlives the page.
class ReportSourceNotifier : public ChangeNotifier {
    Q_OBJECT
  public:
    explicit ReportSourceNotifier(std::vector<std::unique_ptr<ReportSource>> sources,
                                  QObject* parent = nullptr);
    ~ReportSourceNotifier() override;

    const std::vector<std::unique_ptr<ReportSource>>& sources() const { return _sources; }
    int chosen() const { return _chosen; }
    // The chosen source, or null for the tags' report.
    ReportSource* source() const;
    // Chooses a source (an index outside the choices picks the tags' report); notifies.
    void choose(int index);

    // Loads the chosen source's days of the holder's month and its lines of the holder's day or
    // month; does not notify. Nothing to do for the tags' report.
    void load(const ReportNotifier& period, const L10n& l10n);
    // The period shown: the selected day, or the month in the month view; none without a day.
    static std::optional<ReportPeriod> shownPeriod(const ReportNotifier& period);

    const std::vector<Date>& days() const { return _days; }
    const std::vector<ReportItem>& items() const { return _items; }
    // Sum of the lines, at least 1.
    std::int64_t total() const { return _total; }
    // The details of a shown line for the period loaded last.
    std::vector<ReportItem> details(const ReportItem& line, const L10n& l10n);

  private:
    std::vector<std::unique_ptr<ReportSource>> _sources;
    int _chosen = 0;
    std::optional<ReportPeriod> _period;
    std::vector<Date> _days;
    std::vector<ReportItem> _items;
    std::int64_t _total = 1;
};

}  // namespace vantor
