#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "domain/model/report_item.h"
#include "domain/value/date.h"

class QAbstractButton;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace vantor {

class DonutChart;
class L10n;
class MonthPicker;
class ReportDetails;
class ReportSource;
class ReportNotifier;
class ReportSourceNotifier;
class ReportSourceSwitch;
class ReportTable;

// Where "Export CSV..." asks for a file and tells of a failure; tests give their own, so they
// need no dialog.
struct ExportDialogs {
    // The path to save to, or empty when the user cancelled.
    std::function<QString(QWidget* parent, const QString& caption, const QString& suggestedPath,
                          const QString& filter)>
        chooseSavePath;
    std::function<void(QWidget* parent, const QString& message)> showError;

    // The platform's save dialog and a warning message box.
    static ExportDialogs platform();
};

// The loaded report page: title, the month with its days at the left, and the shown report (the
// selected day's, or the month's) as a donut, a total and a table. Redrawn at every notification
// of the report holder.
class ReportView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLeftColumnWidth = 224;

    // Without `sources` the page shows the tags' report only.
    ReportView(ReportNotifier& notifier, const L10n& l10n, ExportDialogs dialogs,
               QWidget* parent = nullptr, ReportSourceNotifier* sources = nullptr);

    QLabel* monthLabel() const { return _monthLabel; }
    QPushButton* pickMonthButton() const { return _pickMonth; }
    QListWidget* dayList() const { return _dayList; }
    QAbstractButton* dayViewButton() const { return _dayView; }
    QAbstractButton* monthViewButton() const { return _monthView; }
    QPushButton* exportButton() const { return _export; }
    QScrollArea* reportArea() const { return _reportArea; }
    // The report's content inside the area; hidden when there is nothing to show.
    QWidget* reportContent() const { return _content; }
    DonutChart* chart() const { return _chart; }
    QLabel* totalLabel() const { return _total; }
    ReportTable* table() const { return _table; }
    // The choice of source, null without sources; the details of a line of another source.
    ReportSourceSwitch* sourceSwitch() const { return _sourceSwitch; }
    ReportDetails* details() const { return _details; }
    // Opens (or, when open, closes) the details of a shown line.
    void toggleDetails(int row);
    // What to do when there is nothing to show; hidden while a report is shown.
    QLabel* hintLabel() const { return _hint; }
    // Whether the day list entry at `row` has the highlight of the selected day.
    bool isHighlighted(int row) const;

    // Opens the month picker on the shown month (not blocking) and returns it; choosing a month
    // there shows that month.
    MonthPicker* openMonthPicker();
    // Asks for a file and saves the shown report as CSV.
    void exportCsv();

  private:
    void _refresh();
    void _refreshDayList();
    // What the report area shows: the month's report in the month view, else the day's.
    const std::vector<ReportItem>& _shownItems() const;
    std::int64_t _shownTotal() const;
    // The chosen source other than the tags' report, or null.
    ReportSource* _otherSource() const;

    ReportNotifier& _notifier;
    const L10n& _l10n;
    ExportDialogs _dialogs;
    QLabel* _monthLabel;
    QPushButton* _pickMonth;
    QWidget* _monthLine = nullptr;
    QListWidget* _dayList;
    std::vector<Date> _listedDays;
    QAbstractButton* _dayView;
    QAbstractButton* _monthView;
    QPushButton* _export;
    QScrollArea* _reportArea;
    QLabel* _hint;
    QWidget* _content;
    DonutChart* _chart;
    QLabel* _total;
    ReportTable* _table;
    ReportSourceNotifier* _sources;
    ReportSourceSwitch* _sourceSwitch = nullptr;
    ReportDetails* _details;
    // The line whose details are open, -1 for none.
    int _detailsRow = -1;
};

// The report tab, built each time the tab is shown: a progress indicator while the report holder
// reloads the month and the selected day, then the report view, or "Error occurred!" when that
// failed.
class ReportPage : public QWidget {
    Q_OBJECT
  public:
    enum class State { Loading, Failed, Ready };

    ReportPage(ReportNotifier& notifier, const L10n& l10n,
               ExportDialogs dialogs = ExportDialogs::platform(), QWidget* parent = nullptr,
               ReportSourceNotifier* sources = nullptr);

    State state() const { return _state; }
    // The view once loaded, else null.
    ReportView* view() const { return _view; }

  private:
    void _load();
    void _setContent(QWidget* content);

    ReportNotifier& _notifier;
    const L10n& _l10n;
    ExportDialogs _dialogs;
    ReportSourceNotifier* _sources;
    State _state = State::Loading;
    QWidget* _content = nullptr;
    ReportView* _view = nullptr;
};

}  // namespace vantor
