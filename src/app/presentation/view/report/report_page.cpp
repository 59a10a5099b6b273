#include "presentation/view/report/report_page.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "l10n/l10n.h"
#include "presentation/notifier/report/report_notifier.h"
#include "presentation/notifier/report/report_source.h"
#include "presentation/view/base/content_swap.h"
#include "presentation/view/base/progress_indicator.h"
#include "presentation/view/base/theme.h"
#include "presentation/view/report/donut_chart.h"
#include "presentation/view/report/month_picker.h"
#include "presentation/view/report/report_csv.h"
#include "presentation/view/report/report_details.h"
#include "presentation/view/report/report_source_switch.h"
#include "presentation/view/report/report_table.h"
#include "presentation/view/report/report_texts.h"
#include "utilities/logging.h"
#include "utilities/run_step.h"

namespace vantor {

namespace {

const Logger logger(QStringLiteral("report_page"));
const QColor kBlue = theme::accent();
// Keeps the title clear of the page frame's menu button in the top-left corner.
constexpr int kTitleIndent = 56;

QFrame* divider(QFrame::Shape shape, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color: rgba(255,255,255,40);"));
    return line;
}

QFont pointSize(QFont font, double points) {
    font.setPointSizeF(points);
    return font;
}

// A two-way switch button ("Day" | "Month") in the app's blue when checked.
QPushButton* toggle(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid rgba(255,255,255,70); padding: 4px 14px;"
                       " background: transparent; }"
                       "QPushButton:checked { background: %1; border-color: %1; color: white; }")
            .arg(kBlue.name()));
    return button;
}

// The month and its "pick month..." button on one line, or the button on a line of its own when
// a long month text leaves no room for it in the column.
class MonthLine : public QWidget {
  public:
    MonthLine(QLabel* month, QPushButton* button, QWidget* parent)
        : QWidget(parent), _month(month), _button(button) {
        _month->setParent(this);
        _button->setParent(this);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // Lays the line out again after the month text changed.
    void refresh() {
        updateGeometry();
        _place();
    }

    QSize sizeHint() const override {
        const QSize month = _month->sizeHint(), button = _button->sizeHint();
        return {month.width() + kGap + button.width(), std::max(month.height(), button.height())};
    }
    QSize minimumSizeHint() const override {
        return {std::max(_month->minimumSizeHint().width(), _button->sizeHint().width()), 0};
    }

  protected:
    void resizeEvent(QResizeEvent*) override { _place(); }

  private:
    static constexpr int kGap = 6;

    void _place() {
        const QSize month = _month->sizeHint(), button = _button->sizeHint();
        int height;
        if (sizeHint().width() <= width()) {
            height = std::max(month.height(), button.height());
            _month->setGeometry(0, (height - month.height()) / 2, month.width(), month.height());
            _button->setGeometry(month.width() + kGap, (height - button.height()) / 2,
                                 button.width(), button.height());
        } else {
            height = month.height() + kGap + button.height();
            _month->setGeometry(0, 0, std::min(month.width(), width()), month.height());
            _button->setGeometry(0, month.height() + kGap, button.width(), button.height());
        }
        // The column's width is fixed, so a new height does not change the width again.
        if (height != this->height()) setFixedHeight(height);
    }

    QLabel* _month;
    QPushButton* _button;
};

}  // namespace

ExportDialogs ExportDialogs::platform() {
    return {[](QWidget* parent, const QString& caption, const QString& suggestedPath,
               const QString& filter) {
                return QFileDialog::getSaveFileName(parent, caption, suggestedPath, filter);
            },
            [](QWidget* parent, const QString& message) {
                QMessageBox::warning(parent, QStringLiteral("VANTOR"), message);
            }};
}

ReportView::ReportView(ReportNotifier& notifier, const L10n& l10n, ExportDialogs dialogs,
                       QWidget* parent, ReportSourceNotifier* sources)
    : QWidget(parent),
      _notifier(notifier),
      _l10n(l10n),
      _dialogs(std::move(dialogs)),
      _monthLabel(new QLabel(this)),
      _pickMonth(new QPushButton(l10n.pickMonth(), this)),
      _dayList(new QListWidget(this)),
      _dayView(toggle(l10n.dayView(), QStringLiteral("dayViewButton"), this)),
      _monthView(toggle(l10n.monthView(), QStringLiteral("monthViewButton"), this)),
      _export(new QPushButton(l10n.exportCsv(), this)),
      _reportArea(new QScrollArea(this)),
      _hint(new QLabel(this)),
      _content(new QWidget),
      _chart(new DonutChart(_content)),
      _total(new QLabel(_content)),
      _table(new ReportTable(_content)),
      _sources(sources),
      _details(new ReportDetails(_content)) {
    setObjectName(QStringLiteral("reportView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Title and divider.
    auto* title = new QLabel(l10n.report(), this);
    title->setObjectName(QStringLiteral("reportTitle"));
    title->setFont(pointSize(title->font(), 20));
    title->setContentsMargins(kTitleIndent, 10, 16, 10);
    layout->addWidget(title);
    layout->addWidget(divider(QFrame::HLine, this));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    layout->addLayout(row, 1);

    // Left column: the month line and the month's days.
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("leftColumn"));
    left->setFixedWidth(kLeftColumnWidth);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(8, 8, 0, 0);
    _monthLabel->setObjectName(QStringLiteral("monthLabel"));
    _monthLabel->setFont(pointSize(_monthLabel->font(), 20));
    QPalette blue = _monthLabel->palette();
    blue.setColor(QPalette::WindowText, kBlue);
    _monthLabel->setPalette(blue);
    _pickMonth->setObjectName(QStringLiteral("pickMonthButton"));
    _pickMonth->setCursor(Qt::PointingHandCursor);
    _pickMonth->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid rgba(255,255,255,70); border-radius: 4px;"
                       " padding: 4px 6px; color: %1; background: transparent; }"
                       "QPushButton:hover { background: rgba(33,150,243,30); }")
            .arg(kBlue.name()));
    _monthLine = new MonthLine(_monthLabel, _pickMonth, left);
    leftLayout->addWidget(_monthLine);
    _dayList->setObjectName(QStringLiteral("dayList"));
    _dayList->setSelectionMode(QAbstractItemView::NoSelection);
    _dayList->setFocusPolicy(Qt::NoFocus);
    _dayList->setFrameShape(QFrame::NoFrame);
    _dayList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _dayList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _dayList->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
    leftLayout->addWidget(_dayList, 1);
    row->addWidget(left);
    row->addWidget(divider(QFrame::VLine, this));

    // Report area: the day or month switch with the export above the scrolled report.
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(12, 8, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(0);
    auto* group = new QButtonGroup(this);
    group->addButton(_dayView);
    group->addButton(_monthView);
    bar->addWidget(_dayView);
    bar->addWidget(_monthView);
    if (_sources) {
        QStringList labels{l10n.reportByTags()};
        for (const auto& source : _sources->sources()) labels.push_back(source->label(l10n));
        _sourceSwitch = new ReportSourceSwitch(labels, this);
        bar->addSpacing(12);
        bar->addWidget(_sourceSwitch);
    }
    bar->addStretch(1);
    _export->setObjectName(QStringLiteral("exportButton"));
    _export->setCursor(Qt::PointingHandCursor);
    bar->addWidget(_export);
    bar->addSpacing(12);
    rightLayout->addLayout(bar);

    _hint->setObjectName(QStringLiteral("reportHint"));
    _hint->setAlignment(Qt::AlignCenter);
    _hint->setWordWrap(true);
    _hint->setContentsMargins(24, 0, 36, 48);
    _hint->setForegroundRole(QPalette::PlaceholderText);
    _hint->hide();
    rightLayout->addWidget(_hint, 1);

    _reportArea->setObjectName(QStringLiteral("reportArea"));
    _reportArea->setWidgetResizable(true);
    _reportArea->setFrameShape(QFrame::NoFrame);
    _reportArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* contentLayout = new QVBoxLayout(_content);
    contentLayout->setContentsMargins(0, 8, 12, 12);
    contentLayout->setSpacing(8);
    contentLayout->addWidget(_chart);
    _total->setObjectName(QStringLiteral("totalLabel"));
    _total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _total->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    _total->setContextMenuPolicy(Qt::DefaultContextMenu);
    contentLayout->addWidget(_total);
    contentLayout->addWidget(_table);
    contentLayout->addWidget(_details);
    contentLayout->addStretch(1);
    _content->setObjectName(QStringLiteral("reportContent"));
    _reportArea->setWidget(_content);
    rightLayout->addWidget(_reportArea, 1);
    row->addWidget(right, 1);

    connect(_pickMonth, &QPushButton::clicked, this, [this] { openMonthPicker(); });
    connect(_dayList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const Date day(item->data(Qt::UserRole).toLongLong());
        runStep(logger, "showing the report of a day", [&] { _notifier.selectDay(day); });
    });
    connect(_dayView, &QAbstractButton::clicked, this, [this] {
        runStep(logger, "showing the day view", [&] { _notifier.setMonthView(false); });
    });
    connect(_monthView, &QAbstractButton::clicked, this, [this] {
        runStep(logger, "showing the month view", [&] { _notifier.setMonthView(true); });
    });
    connect(_export, &QPushButton::clicked, this, &ReportView::exportCsv);
    connect(&_notifier, &ReportNotifier::changed, this, &ReportView::_refresh);
    if (_sources) {
        runStep(logger, "loading the month report",
                [&] { _notifier.setMonthReportWanted(!_otherSource()); });
        connect(_sourceSwitch, &ReportSourceSwitch::chosen, this, [this](int index) {
            runStep(logger, "choosing the report's source", [&] {
                _sources->choose(index);
                _notifier.setMonthReportWanted(!_otherSource());
            });
        });
        connect(_sources, &ReportSourceNotifier::changed, this, &ReportView::_refresh);
        connect(_table, &QTableWidget::cellClicked, this,
                [this](int row, int) { toggleDetails(row); });
    }
    _refresh();
}

ReportSource* ReportView::_otherSource() const {
    return _sources ? _sources->source() : nullptr;
}

const std::vector<ReportItem>& ReportView::_shownItems() const {
    if (_otherSource()) return _sources->items();
    return _notifier.monthView() ? _notifier.monthItems() : _notifier.reportItems();
}

std::int64_t ReportView::_shownTotal() const {
    if (_otherSource()) return _sources->total();
    return _notifier.monthView() ? _notifier.monthTotal() : _notifier.dayTotal();
}

void ReportView::toggleDetails(int row) {
    const std::vector<ReportItem>& items = _shownItems();
    if (!_otherSource() || row < 0 || row >= static_cast<int>(items.size()) || row == _detailsRow) {
        _detailsRow = -1;
        _details->hide();
        return;
    }
    const ReportItem line = items[static_cast<std::size_t>(row)];
    runStep(logger, "showing the details of a report line", [&] {
        _details->showLines(_l10n.titlesOf(line.title), _sources->details(line, _l10n));
        _detailsRow = row;
    });
}

bool ReportView::isHighlighted(int row) const {
    const QListWidgetItem* item = _dayList->item(row);
    return item && item->background().style() != Qt::NoBrush;
}

void ReportView::_refresh() {
    if (_sources) {
        _sourceSwitch->setChosen(_sources->chosen());
        // Another day, month or source: the open details belong to the lines shown before.
        _detailsRow = -1;
        _details->hide();
        if (_otherSource()) {
            runStep(logger, "loading the report of the chosen source",
                    [&] { _sources->load(_notifier, _l10n); });
        }
    }
    _monthLabel->setText(Date::fromDateTime(_notifier.calendar()).getLocaledMonth());
    static_cast<MonthLine*>(_monthLine)->refresh();
    _refreshDayList();
    _dayView->setChecked(!_notifier.monthView());
    _monthView->setChecked(_notifier.monthView());

    const std::vector<ReportItem>& items = _shownItems();
    const std::int64_t total = _shownTotal();
    _export->setEnabled(!items.empty());
    // Days to choose from, or none yet: the empty area says which.
    _hint->setText(_notifier.targetList().empty() ? _l10n.noActivitiesHint()
                                                  : _l10n.chooseDayHint());
    _hint->setVisible(items.empty());
    _reportArea->setVisible(!items.empty());
    if (items.empty()) {
        // Nothing to show; the next report appears without animating from a stale one.
        _content->hide();
        _chart->setSections({});
        _table->setReport({}, 1);
        _total->clear();
        return;
    }
    std::vector<DonutSection> sections;
    sections.reserve(items.size());
    for (const ReportItem& item : items) {
        sections.push_back({static_cast<double>(item.totalTime) / static_cast<double>(total),
                            QColor::fromRgba(item.color),
                            item.title + QLatin1Char('\n') + percentText(item.totalTime, total)});
    }
    _chart->setSections(std::move(sections));
    _total->setText(_l10n.total() + QStringLiteral(": ") + toHMS(total));
    _table->setReport(items, total);
    _content->show();
}

void ReportView::_refreshDayList() {
    const std::vector<Date>& days = _otherSource() ? _sources->days() : _notifier.targetList();
    if (days != _listedDays) {
        // Rebuilt only when the days change, so the list keeps its scroll position.
        const int scroll = _dayList->verticalScrollBar()->value();
        _dayList->clear();
        for (const Date& day : days) {
            auto* item = new QListWidgetItem(day.getLocaledDate(), _dayList);
            item->setData(Qt::UserRole, static_cast<qlonglong>(day.value));
            item->setSizeHint(QSize(0, 40));
        }
        _listedDays = days;
        _dayList->verticalScrollBar()->setValue(scroll);
    }
    // The month view shows no single day, so no entry is highlighted there.
    const std::optional<Date>& selected = _notifier.selectedDate();
    for (int row = 0; row < _dayList->count(); ++row) {
        QListWidgetItem* item = _dayList->item(row);
        const bool highlighted = !_notifier.monthView() && selected &&
                                 _listedDays[static_cast<std::size_t>(row)] == *selected;
        item->setBackground(highlighted ? QBrush(kBlue) : QBrush());
        item->setForeground(highlighted ? QBrush(Qt::white) : QBrush());
    }
}

MonthPicker* ReportView::openMonthPicker() {
    QDate first, current;
    try {
        first = _notifier.firstPickableMonth();
        current = _notifier.currentMonth();
    } catch (const std::exception& error) {
        logger.severe(QStringLiteral("finding the months with reports failed: %1")
                          .arg(QString::fromUtf8(error.what())));
        current = _notifier.currentMonth();
        first = current.addMonths(-24);
    }
    auto* picker =
        new MonthPicker(_notifier.calendar().date(), first, current, current, _l10n, this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker, &QDialog::accepted, this, [this, picker] {
        const QDateTime chosen = picker->chosenDateTime();
        runStep(logger, "showing another month", [&] { _notifier.setCalendar(chosen); });
    });
    picker->open();
    return picker;
}

void ReportView::exportCsv() {
    const std::vector<ReportItem> items = _shownItems();
    if (items.empty()) return;
    QString period;
    if (_notifier.monthView()) {
        period = _notifier.calendar().date().toString(QStringLiteral("yyyy-MM"));
    } else if (_notifier.selectedDate()) {
        period = _notifier.selectedDate()->toDateTime().date().toString(Qt::ISODate);
    }
    const QString column = _otherSource() ? _otherSource()->csvColumn() : QStringLiteral("tag");
    const QByteArray csv = reportCsv(period, items, _shownTotal(), column);

    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString name = _otherSource() ? QStringLiteral("/report_%1_%2.csv").arg(column, period)
                                        : QStringLiteral("/report_%1.csv").arg(period);
    QString path =
        _dialogs.chooseSavePath(this, _l10n.exportCsv(), folder + name, _l10n.csvFiles());
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit()) {
        const QString reason = file.errorString();
        logger.warning(QStringLiteral("exporting the report to %1 failed: %2").arg(path, reason));
        if (_dialogs.showError) {
            _dialogs.showError(this, _l10n.exportFailed() + QStringLiteral("\n") + path +
                                         QStringLiteral("\n") + reason);
        }
    }
}

ReportPage::ReportPage(ReportNotifier& notifier, const L10n& l10n, ExportDialogs dialogs,
                       QWidget* parent, ReportSourceNotifier* sources)
    : QWidget(parent),
      _notifier(notifier),
      _l10n(l10n),
      _dialogs(std::move(dialogs)),
      _sources(sources) {
    setObjectName(QStringLiteral("reportPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _setContent(new ProgressIndicator(this));
    // From the event loop, so the indicator is up while the page loads.
    QTimer::singleShot(0, this, &ReportPage::_load);
}

void ReportPage::_setContent(QWidget* content) {
    _content = swapContent(layout(), _content, content);
}

void ReportPage::_load() {
    try {
        _notifier.initParams();
    } catch (const std::exception& error) {
        _state = State::Failed;
        logger.severe(QStringLiteral("loading the report page failed: %1")
                          .arg(QString::fromUtf8(error.what())));
        auto* label = new QLabel(_l10n.errorOccurred(), this);
        label->setObjectName(QStringLiteral("errorText"));
        label->setAlignment(Qt::AlignCenter);
        _setContent(label);
        return;
    }
    _state = State::Ready;
    _view = new ReportView(_notifier, _l10n, _dialogs, this, _sources);
    _setContent(_view);
}

}  // namespace vantor
