#pragma once

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <array>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;
class QToolButton;

namespace vantor {

class L10n;

// Our month picker: a year with arrows to the neighbouring years and a grid of its twelve months.
// Months outside first..last cannot be chosen; the current month is outlined in blue, the chosen
// one filled. OK (or a double click on a month) accepts; Cancel, Escape or the cross dismisses.
class MonthPicker : public QDialog {
    Q_OBJECT
  public:
    // Months are given by any day in them. `initial` is chosen at start; the range grows to take
    // it in.
    MonthPicker(QDate initial, QDate first, QDate last, QDate current, const L10n& l10n,
                QWidget* parent = nullptr);

    // The chosen month's first day.
    QDate month() const { return _month; }
    // Local midnight at the start of the chosen month.
    QDateTime chosenDateTime() const;

    int shownYear() const { return _year; }
    void showYear(int year);
    // The button of a month (1-12) of the shown year.
    QPushButton* monthButton(int month) const { return _monthButtons.at(month - 1); }
    QToolButton* previousYearButton() const { return _previous; }
    QToolButton* nextYearButton() const { return _next; }
    QPushButton* okButton() const { return _ok; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _refresh();

    QDate _first, _last, _current, _month;
    int _year;
    QString _yearFormat;
    QLabel* _yearLabel;
    QToolButton* _previous;
    QToolButton* _next;
    QButtonGroup* _group;
    std::array<QPushButton*, 12> _monthButtons{};
    QPushButton* _ok = nullptr;
};

}  // namespace vantor
