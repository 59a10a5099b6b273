#include "presentation/view/report/month_picker.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/l10n.h"
#include "presentation/view/base/dialog_title.h"
#include "presentation/view/base/theme.h"
#include "utilities/time_units.h"

namespace vantor {

namespace {

const QColor kBlue = theme::accent();

QDate monthOf(QDate day) {
    return QDate(day.year(), day.month(), 1);
}

QString monthText(int month) {
    return L10n::of().locale().monthName(month, QLocale::ShortFormat);
}

}  // namespace

MonthPicker::MonthPicker(QDate initial, QDate first, QDate last, QDate current, const L10n& l10n,
                         QWidget* parent)
    : QDialog(parent),
      _first(monthOf(std::min(first, initial))),
      _last(monthOf(std::max(last, initial))),
      _current(monthOf(current)),
      _month(monthOf(initial)),
      _year(initial.year()),
      _yearFormat(l10n.yearLabel()),
      _yearLabel(new QLabel(this)),
      _previous(new QToolButton(this)),
      _next(new QToolButton(this)),
      _group(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("monthPicker"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeDialogTitleLine(l10n.pickMonthTitle(), *this));

    auto* yearLine = new QHBoxLayout;
    _previous->setObjectName(QStringLiteral("previousYear"));
    _previous->setArrowType(Qt::LeftArrow);
    _previous->setAutoRaise(true);
    _next->setObjectName(QStringLiteral("nextYear"));
    _next->setArrowType(Qt::RightArrow);
    _next->setAutoRaise(true);
    _yearLabel->setObjectName(QStringLiteral("yearLabel"));
    _yearLabel->setAlignment(Qt::AlignCenter);
    QFont font = _yearLabel->font();
    font.setPointSizeF(font.pointSizeF() * theme::kTitleScale);
    font.setBold(true);
    _yearLabel->setFont(font);
    yearLine->addWidget(_previous);
    yearLine->addWidget(_yearLabel, 1);
    yearLine->addWidget(_next);
    layout->addLayout(yearLine);
    connect(_previous, &QToolButton::clicked, this, [this] { showYear(_year - 1); });
    connect(_next, &QToolButton::clicked, this, [this] { showYear(_year + 1); });

    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    _group->setExclusive(false);  // the chosen month may lie in another year than the shown one
    for (int m = 1; m <= 12; ++m) {
        auto* button = new QPushButton(monthText(m), this);
        button->setObjectName(QStringLiteral("month%1").arg(m));
        button->setCheckable(true);
        button->setMinimumSize(72, 36);
        button->setCursor(Qt::PointingHandCursor);
        button->installEventFilter(this);
        _group->addButton(button, m);
        grid->addWidget(button, (m - 1) / 4, (m - 1) % 4);
        _monthButtons[m - 1] = button;
    }
    layout->addLayout(grid);
    connect(_group, &QButtonGroup::idClicked, this, [this](int m) {
        _month = QDate(_year, m, 1);
        _refresh();
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    _ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    _refresh();
}

QDateTime MonthPicker::chosenDateTime() const {
    return startOfLocalDay(_month);
}

void MonthPicker::showYear(int year) {
    _year = std::clamp(year, _first.year(), _last.year());
    _refresh();
}

bool MonthPicker::eventFilter(QObject* watched, QEvent* event) {
    // A double click chooses the month and closes at once.
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button && button->isEnabled()) {
            _month = QDate(_year, _group->id(button), 1);
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void MonthPicker::_refresh() {
    _yearLabel->setText(_yearFormat.arg(_year));
    _previous->setEnabled(_year > _first.year());
    _next->setEnabled(_year < _last.year());
    for (int m = 1; m <= 12; ++m) {
        QPushButton* button = _monthButtons[m - 1];
        const QDate month(_year, m, 1);
        const bool chosen = month == _month;
        button->setEnabled(month >= _first && month <= _last);
        button->setChecked(chosen);
        QString style = QStringLiteral(
            "QPushButton { border: 1px solid transparent; border-radius: 18px; padding: 4px 8px;"
            " background: transparent; }"
            "QPushButton:hover { background: rgba(255,255,255,30); }"
            "QPushButton:disabled { color: rgba(255,255,255,70); }");
        if (month == _current) {
            style +=
                QStringLiteral("QPushButton { border-color: %1; color: %1; font-weight: bold; }")
                    .arg(kBlue.name());
        }
        if (chosen) {
            style +=
                QStringLiteral("QPushButton { background: %1; color: white; }").arg(kBlue.name());
        }
        button->setStyleSheet(style);
    }
}

}  // namespace vantor
