#pragma once

#include <QDate>
#include <QDateTime>
#include <cstdint>
#include <optional>
#include <vector>

#include "domain/model/report_item.h"
#include "domain/value/date.h"
#include "presentation/notifier/change_notifier.h"
#include "utilities/date_time_generator.h"

namespace vantor {

class ReportService;

// The report page's state: the month shown, its days with report data, the selected day and its
// report, and (when the month view is on) the month's report. Made once by the app's context, so it
// outlives the page. Operations throw what the service throws; a failed load does not notify.
class ReportNotifier : public ChangeNotifier {
    Q_OBJECT
  public:
    // `clock` gives the month and day the page opens on; the system clock unless a test fixes
    // time.
    ReportNotifier(ReportService& reportService, const DateTimeGenerator& clock,
                   QObject* parent = nullptr);

    // Any instant of the month shown.
    const QDateTime& calendar() const { return _calendar; }
    const std::optional<Date>& selectedDate() const { return _selectedDate; }
    // The month's days with report data in the service's order, each day once.
    const std::vector<Date>& targetList() const { return _targetList; }
    // The selected day's report, largest total first.
    const std::vector<ReportItem>& reportItems() const { return _reportItems; }
    // Sum of the report's totals, at least 1 so shares never divide by zero.
    std::int64_t dayTotal() const { return _dayTotal; }

    // Reloads the month's days and the selected day's report.
    void initParams();
    // Selects a day and loads its report (notifies), or clears the selection (does not notify).
    void setSelectedDate(std::optional<Date> date);
    // Loads the days of the month of `calendar`; notifies.
    void generateTargetList();
    // Shows another month with no day selected.
    void setCalendar(const QDateTime& calendar);

    // The month at a glance: the sum of each tag over the month's report days. Off at start.
    bool monthView() const { return _monthView; }
    void setMonthView(bool on);
    // Switches to the day view and selects the day, with one notification.
    void selectDay(Date date);
    // The month's report (tags told apart by title and colour, largest total first) and its
    // total, at least 1; loaded while the month view is on.
    const std::vector<ReportItem>& monthItems() const { return _monthItems; }
    std::int64_t monthTotal() const { return _monthTotal; }
    // Whether the month's report is shown at all (not while the page shows another source): while
    // not, the month view leaves it empty instead of loading it, and it is loaded (notifies) when
    // wanted again in the month view. Wanted at start.
    void setMonthReportWanted(bool wanted);

    // The first month the month picker offers: that of the earliest report data, or 24 months
    // before today when there is none. Never after the current month.
    QDate firstPickableMonth() const;
    // The month of today.
    QDate currentMonth() const;

  private:
    void _loadMonthReport();

    ReportService& _reportService;
    const DateTimeGenerator& _clock;
    QDateTime _calendar;
    std::optional<Date> _selectedDate;
    std::vector<Date> _targetList;
    std::vector<ReportItem> _reportItems;
    std::int64_t _dayTotal = 1;
    bool _monthView = false;
    std::vector<ReportItem> _monthItems;
    std::int64_t _monthTotal = 1;
    bool _monthReportWanted = true;
    bool _monthReportSkipped = false;  // the month view came or changed while it was not wanted
};

}  // namespace vantor
