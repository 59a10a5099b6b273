#include "presentation/view/thumbnail_list/frame_slider.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "application/base_timer.h"
#include "l10n/l10n.h"
#include "presentation/notifier/activity/activity_notifier.h"
#include "presentation/notifier/activity/rule_tagging.h"
#include "presentation/notifier/tag/tag_notifier.h"
#include "presentation/notifier/thumbnail_list/capture_deletion.h"
#include "presentation/notifier/thumbnail_list/cursor_notifier.h"
#include "presentation/notifier/thumbnail_list/date_list_notifier.h"
#include "presentation/notifier/thumbnail_list/preview_notifier.h"
#include "presentation/notifier/thumbnail_list/thumbnail_list_notifier.h"
#include "presentation/notifier/thumbnail_list/timeline_geometry.h"
#include "presentation/notifier/tray/capture_status_notifier.h"
#include "presentation/view/base/icons.h"
#include "presentation/view/base/theme.h"
#include "presentation/view/thumbnail_list/activity_layer.h"
#include "presentation/view/thumbnail_list/app_lane.h"
#include "presentation/view/thumbnail_list/chooser_box.h"
#include "presentation/view/thumbnail_list/cursor_views.h"
#include "presentation/view/thumbnail_list/divisions.h"
#include "presentation/view/thumbnail_list/frame_list.h"
#include "presentation/view/thumbnail_list/menu_entry.h"
#include "presentation/view/thumbnail_list/range_slider.h"
#include "presentation/view/thumbnail_list/span_band.h"
#include "presentation/view/thumbnail_list/status_line.h"
#include "presentation/view/thumbnail_list/thumbnail_list.h"
#include "presentation/view/thumbnail_list/timeline_layout.h"
#include "utilities/logging.h"
#include "utilities/run_step.h"

namespace vantor {

namespace {

const Logger& logger() {
    static const Logger* l = new Logger("frame_slider");
    return *l;
}

template <typename F>
void step(const char* name, F&& f) {
    runStep(logger(), name, std::forward<F>(f));
}

const QColor kBlue = theme::accent();
const QColor kDeleteColor(theme::kProblem);
const QColor kNoTagColor(theme::kMuted);

void styleText(QWidget* w, int pointSize) {
    QFont f = w->font();
    f.setPointSize(pointSize);
    w->setFont(f);
    QPalette p = w->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, kBlue);
    w->setPalette(p);
}

// The timeline box: reports its area's width whenever its size changes.
class TimelineBox : public QWidget {
  public:
    std::function<void()> onResize;
    using QWidget::QWidget;

  protected:
    void resizeEvent(QResizeEvent*) override {
        if (onResize) onResize();
    }
};

}  // namespace

bool confirmDeletionNatively(QWidget* parent, const QString& title, const QString& question,
                             const QString& detail) {
    QMessageBox box(QMessageBox::Warning, title, question, QMessageBox::NoButton, parent);
    box.setInformativeText(detail);
    QPushButton* confirm = box.addButton(L10n::of().delete_(), QMessageBox::DestructiveRole);
    box.setDefaultButton(box.addButton(QMessageBox::Cancel));
    box.exec();
    return box.clickedButton() == confirm;
}

bool confirmTaggingNatively(QWidget* parent, const QString& title, const QString& question,
                            bool canCreate) {
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, parent);
    if (!canCreate) {
        box.setIcon(QMessageBox::Information);
        box.addButton(QMessageBox::Ok);
        box.exec();
        return false;
    }
    QPushButton* confirm = box.addButton(L10n::of().create(), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(confirm);
    box.exec();
    return box.clickedButton() == confirm;
}

FrameSlider::FrameSlider(TimelineContext context, ThumbnailCache& thumbnailCache, QWidget* parent)
    : QWidget(parent), _context(context) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(timeline::kAreaInset, 4, timeline::kAreaInset, 0);
    header->setSpacing(16);
    _dayChooser = new ChooserBox(this);
    _dayChooser->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    styleText(_dayChooser, 16);
    _clock = new QLabel(this);
    styleText(_clock, 20);
    // Wide enough for any time, so the header is not laid out again on every cursor move.
    _clock->setFixedWidth(_clock->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 8);
    _snapChooser = new ChooserBox(this);
    _snapChooser->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    styleText(_snapChooser, 16);
    header->addWidget(_dayChooser);
    header->addWidget(_clock);
    header->addWidget(_snapChooser);
    // Whether capturing goes on, small and quiet at the far end; it takes the room left and
    // wraps in a narrow window.
    _statusText = new StatusLine(this);
    _statusText->setObjectName(QStringLiteral("captureStatus"));
    _statusText->setForegroundRole(QPalette::PlaceholderText);
    _statusText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _statusText->setMinimumWidth(80);
    QFont small = _statusText->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    _statusText->setFont(small);
    header->addWidget(_statusText, 1);
    column->addLayout(header);

    _windowSlider = new RangeSlider(0, timeline::kDaySeconds, this);
    _windowSlider->setMinimumGap(1);
    column->addWidget(_windowSlider);

    auto* box = new TimelineBox(this);
    box->setFixedHeight(timeline::kBoxHeight);
    box->setMinimumWidth(2 * timeline::kAreaInset);
    box->onResize = [this] { layoutBox(true); };
    _box = box;
    column->addWidget(_box);

    // Layers from the bottom up; the activity bars lie above the gesture layer and pass it the
    // input that misses them.
    auto& thumbnails = _context.thumbnailListNotifier;
    _divisions = new Divisions(thumbnails, _box);
    _knob = new CursorKnob(_context.cursorNotifier, thumbnails, _box);
    _thumbnailList = new ThumbnailList(thumbnails, thumbnailCache, _box);
    _frameList = new FrameList(thumbnails, _box);
    _cursorLine = new CursorLine(_context.cursorNotifier, thumbnails, _box);
    _spanBand = new SpanBand(thumbnails, _box);
    _gestures = new GestureLayer(_box);
    _gestures->toolTipAt = [this](double x) {
        const auto& tl = _context.thumbnailListNotifier;
        return navigation::pointerTimeText(x, tl.thumbnailAreaWidth(), tl.scaleStart(),
                                           tl.scaleEnd());
    };
    _activityLayer =
        new ActivityLayer({_context.cursorNotifier, _context.activityNotifier,
                           _context.dateListNotifier, thumbnails, _context.tagNotifier},
                          _gestures, _box);

    if (_context.windows) {
        _appLane = new AppLane(*_context.windows, _context.dateListNotifier, thumbnails, _box);
        connect(_appLane, &AppLane::clicked, this, &FrameSlider::moveCursorTo);
    }

    connect(_dayChooser, &QComboBox::activated, this, &FrameSlider::chooseDay);
    connect(_snapChooser, &QComboBox::activated, this, &FrameSlider::chooseSnap);
    connect(_windowSlider, &RangeSlider::valuesChanged, this, &FrameSlider::changeWindow);
    connect(_gestures, &GestureLayer::dragged, this, &FrameSlider::updateCursor);
    connect(_gestures, &GestureLayer::spanDragged, this, &FrameSlider::selectSpan);
    connect(_gestures, &GestureLayer::secondaryClicked, this, &FrameSlider::showTagMenu);

    connect(&_context.dateListNotifier, &ChangeNotifier::changed, this, &FrameSlider::syncDays);
    connect(&_context.cursorNotifier, &ChangeNotifier::changed, this, [this] {
        syncSnaps();
        syncClock();
    });
    connect(&thumbnails, &ChangeNotifier::changed, this, &FrameSlider::syncWindow);
    connect(&_context.activityNotifier, &ChangeNotifier::changed, this,
            &FrameSlider::syncActivities);
    // Disconnected when this view goes.
    connect(&_context.timer, &BaseTimer::captured, this, &FrameSlider::refresh);
    connect(&_context.timer, &BaseTimer::purged, this, &FrameSlider::refresh);
    connect(&_context.timer, &BaseTimer::capturesDeleted, this, &FrameSlider::refresh);
    if (_context.captureStatus)
        connect(_context.captureStatus, &ChangeNotifier::changed, this, &FrameSlider::syncStatus);

    syncDays();
    syncSnaps();
    syncClock();
    syncWindow();
    syncActivities();
    syncStatus();
    // Only a laid-out box reports its width; a view that is never shown keeps the stored W.
    layoutBox(false);

    QTimer::singleShot(0, this, &FrameSlider::openingSequence);
}

FrameSlider::~FrameSlider() = default;

const std::vector<ActivityLine*>& FrameSlider::activityLines() const {
    return _activityLayer->lines();
}

void FrameSlider::reloadDay(bool withActivities) {
    auto& c = _context;
    // The lists that do not notify are rebuilt before the one that does, so the views never keep
    // showing stale ticks. Each step reads the browsed day afresh.
    c.thumbnailListNotifier.generateFrameList(c.dateListNotifier.currentDate());
    c.thumbnailListNotifier.generateThumbnails(c.dateListNotifier.currentDate());
    c.previewNotifier.previewImage(c.dateListNotifier.currentDate(), c.cursorNotifier.position(),
                                   c.cursorNotifier.currentSnapSize());
    if (withActivities) c.activityNotifier.generateActivityList(c.dateListNotifier.currentDate());
}

void FrameSlider::refresh() {
    step("refresh", [&] {
        _context.dateListNotifier.generateDateList();
        reloadDay(false);
    });
}

void FrameSlider::openingSequence() {
    auto& c = _context;
    step("opening sequence", [&] {
        c.cursorNotifier.initSnapList(L10n::of());
        c.dateListNotifier.generateDateList();
        c.tagNotifier.generateTagList();
        c.thumbnailListNotifier.generateDivisionList();
        reloadDay(true);
    });
}

void FrameSlider::updateCursor(double x) {
    auto& c = _context;
    step("move cursor", [&] {
        const auto& tl = c.thumbnailListNotifier;
        c.cursorNotifier.setPositionWithScale(x, tl.thumbnailAreaWidth(), tl.scaleStart(),
                                              tl.scaleEnd());
        c.previewNotifier.previewImage(c.dateListNotifier.currentDate(),
                                       c.cursorNotifier.position(),
                                       c.cursorNotifier.currentSnapSize());
    });
}

bool FrameSlider::navigate(int key, Qt::KeyboardModifiers modifiers) {
    using navigation::CursorMove;
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const Qt::KeyboardModifiers others =
        modifiers & ~Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::KeypadModifier);
    if (others != Qt::NoModifier) return false;
    switch (key) {
        case Qt::Key_Left:
            moveCursor(shift ? CursorMove::PreviousCapture : CursorMove::StepBack);
            return true;
        case Qt::Key_Right:
            moveCursor(shift ? CursorMove::NextCapture : CursorMove::StepForward);
            return true;
        case Qt::Key_Home:
            moveCursor(CursorMove::FirstCapture);
            return true;
        case Qt::Key_End:
            moveCursor(CursorMove::LastCapture);
            return true;
        case Qt::Key_PageUp:
            stepDay(false);
            return true;
        case Qt::Key_PageDown:
            stepDay(true);
            return true;
        case Qt::Key_Escape:
            if (!_spanBand->span()) return false;
            clearSpan();
            return true;
        case Qt::Key_Delete:
            if (shift)
                deleteShownWindow();
            else
                deletePreviewedCapture();
            return true;
        default:
            return false;
    }
}

void FrameSlider::moveCursor(navigation::CursorMove move) {
    auto& c = _context;
    step("move cursor by key", [&] {
        auto& tl = c.thumbnailListNotifier;
        const auto target =
            tl.cursorTarget(c.dateListNotifier.currentDate(), move, c.cursorNotifier.position(),
                            c.cursorNotifier.currentSnapSize());
        if (target) moveCursorTo(*target);
    });
}

void FrameSlider::moveCursorTo(std::int64_t seconds) {
    auto& c = _context;
    step("move cursor to a time", [&] {
        auto& tl = c.thumbnailListNotifier;
        c.cursorNotifier.setPosition(seconds, tl.thumbnailAreaWidth(), tl.scaleStart(),
                                     tl.scaleEnd());
        const auto [start, end] =
            navigation::windowShowing(c.cursorNotifier.position(), tl.scaleStart(), tl.scaleEnd());
        if (start != tl.scaleStart() || end != tl.scaleEnd())
            changeWindow(static_cast<double>(start), static_cast<double>(end));
        c.previewNotifier.previewImage(c.dateListNotifier.currentDate(),
                                       c.cursorNotifier.position(),
                                       c.cursorNotifier.currentSnapSize());
    });
}

void FrameSlider::showMoment(Date day, std::int64_t seconds) {
    auto& c = _context;
    if (day != c.dateListNotifier.currentDate()) {
        // A day of stretches without captures opens too; the day chooser then shows none.
        step("show a day", [&] {
            c.dateListNotifier.setCurrentDate(day);
            reloadDay(true);
        });
    }
    moveCursorTo(seconds);
}

void FrameSlider::stepDay(bool forward) {
    const auto& days = _context.dateListNotifier.dateList();
    const auto day =
        navigation::adjacentDay(days, _context.dateListNotifier.currentDate(), forward);
    if (!day) return;
    chooseDay(static_cast<int>(std::find(days.begin(), days.end(), *day) - days.begin()));
}

void FrameSlider::chooseDay(int index) {
    auto& c = _context;
    const auto& days = c.dateListNotifier.dateList();
    if (index < 0 || index >= static_cast<int>(days.size())) return;
    const Date day = days[static_cast<std::size_t>(index)];
    clearSpan();
    step("choose day", [&] {
        c.dateListNotifier.setCurrentDate(day);
        reloadDay(true);
    });
}

void FrameSlider::chooseSnap(int index) {
    const auto& snaps = _context.cursorNotifier.snapList();
    if (index < 0 || index >= static_cast<int>(snaps.size())) return;
    const SnapVm snap = snaps[static_cast<std::size_t>(index)];
    step("choose snap", [&] { _context.cursorNotifier.setCurrentSnapSize(snap); });
}

void FrameSlider::changeWindow(double start, double end) {
    auto& c = _context;
    step("change window", [&] {
        auto& tl = c.thumbnailListNotifier;
        tl.setScale(static_cast<std::int64_t>(std::floor(start)),
                    static_cast<std::int64_t>(std::floor(end)));
        c.cursorNotifier.updatePositionWithScale(tl.thumbnailAreaWidth(), tl.scaleStart(),
                                                 tl.scaleEnd());
        tl.generateFrameList(c.dateListNotifier.currentDate());
        tl.generateDivisionList();
        tl.generateThumbnails(c.dateListNotifier.currentDate());
    });
}

void FrameSlider::areaResized(double width) {
    auto& c = _context;
    step("resize timeline", [&] {
        auto& tl = c.thumbnailListNotifier;
        tl.setThumbnailAreaWidth(width);
        // The cursor keeps its time, so its x follows the new width.
        c.cursorNotifier.updatePositionWithScale(width, tl.scaleStart(), tl.scaleEnd());
        tl.generateFrameList(c.dateListNotifier.currentDate());
        tl.generateDivisionList();
        tl.generateThumbnails(c.dateListNotifier.currentDate());
    });
}

void FrameSlider::showTagMenu(const QPoint& globalPosition) {
    QMenu menu(this);
    const auto tags = _context.tagNotifier.tagList();
    const L10n& l10n = L10n::of();
    const QIcon bin = icons::bin(kDeleteColor);
    const auto& c = _context;
    // A chosen span first: tag it, or delete its captures when it holds any.
    if (const auto span = _spanBand->span()) {
        const auto [from, to] = capture_deletion::windowTexts(span->first, span->second);
        QMenu* tagAs = menu.addMenu(l10n.tagSpanAs(from, to));
        if (tags.empty()) menu_entry::addText(*tagAs, l10n.tagNotFound(), kNoTagColor, -1);
        for (Tag tag : tags) {
            tag.id = kTagSpan - tag.id;
            menu_entry::addTag(*tagAs, tag);
        }
        bool captures = false;
        step("find span captures", [&] {
            captures = !c.thumbnailListNotifier
                            .spanDeletion(c.dateListNotifier.currentDate(), span->first,
                                          span->second, l10n)
                            .images.empty();
        });
        if (captures)
            menu_entry::addText(menu, l10n.deleteCapturesInSpan(), kDeleteColor, kDeleteSpan, bin);
        menu_entry::addDivider(menu);
    }
    if (tags.empty()) menu_entry::addText(menu, l10n.tagNotFound(), kNoTagColor, -1);
    for (const auto& tag : tags) menu_entry::addTag(menu, tag);
    if (c.ruleTagging) {
        menu_entry::addDivider(menu);
        menu_entry::addText(menu, l10n.tagDayFromRules(), menu.palette().color(QPalette::Text),
                            kTagDayFromRules);
    }
    // The deletions that apply here: the previewed capture when there is one, the shown window
    // when it holds any capture.
    const bool previewed = c.previewNotifier.selectedImage() &&
                           c.previewNotifier.selectedImage()->imagePath.has_value();
    const bool window = !c.thumbnailListNotifier.frameList().empty();
    if (previewed || window) menu_entry::addDivider(menu);
    if (previewed)
        menu_entry::addText(menu, l10n.deleteThisCapture(), kDeleteColor, kDeleteCapture, bin);
    if (window) {
        const auto [from, to] = capture_deletion::windowTexts(c.thumbnailListNotifier.scaleStart(),
                                                              c.thumbnailListNotifier.scaleEnd());
        menu_entry::addText(menu, l10n.deleteCapturesFromTo(from, to), kDeleteColor, kDeleteWindow,
                            bin);
    }
    applyTagChoice(menu_entry::exec(menu, globalPosition));
}

void FrameSlider::deletePreviewedCapture() {
    auto& c = _context;
    step("delete capture", [&] {
        const auto deletion =
            c.previewNotifier.previewedDeletion(c.dateListNotifier.currentDate(), L10n::of());
        if (deletion) _delete(*deletion);
    });
}

void FrameSlider::deleteShownWindow() {
    auto& c = _context;
    step("delete captures", [&] {
        const auto deletion =
            c.thumbnailListNotifier.windowDeletion(c.dateListNotifier.currentDate(), L10n::of());
        if (!deletion.images.empty()) _delete(deletion);
    });
}

bool FrameSlider::_delete(const CaptureDeletion& deletion) {
    // The dialog runs its own event loop, and the tab may go meanwhile; the scheduler does not.
    BaseTimer& timer = _context.timer;
    if (!_confirmDeletion(this, L10n::of().deleteCapturesTitle(), deletion.question,
                          deletion.detail))
        return false;
    timer.deleteCaptures(deletion.images, deletion.span);
    return true;
}

void FrameSlider::selectSpan(double fromX, double toX) {
    const auto& tl = _context.thumbnailListNotifier;
    const auto time = [&](double x) {
        return timeline::xToTime(x, tl.scaleStart(), tl.scaleEnd(), tl.thumbnailAreaWidth());
    };
    _spanBand->setSpan(navigation::spanActivity(time(fromX), time(toX),
                                                _context.cursorNotifier.currentSnapSize()));
}

void FrameSlider::clearSpan() {
    _spanBand->setSpan(std::nullopt);
}

void FrameSlider::tagSpan(std::int64_t tagId) {
    const auto span = _spanBand->span();
    if (!span) return;
    auto& c = _context;
    step("tag span", [&] {
        const auto& tags = c.tagNotifier.tagList();
        const auto tag =
            std::find_if(tags.begin(), tags.end(), [&](const Tag& t) { return t.id == tagId; });
        if (tag == tags.end()) return;
        c.activityNotifier.addSpan(c.dateListNotifier.currentDate(), span->first, span->second,
                                   *tag);
        clearSpan();
    });
}

void FrameSlider::deleteSpan() {
    const auto span = _spanBand->span();
    if (!span) return;
    auto& c = _context;
    QPointer<FrameSlider> self(this);
    step("delete span", [&] {
        const auto deletion = c.thumbnailListNotifier.spanDeletion(
            c.dateListNotifier.currentDate(), span->first, span->second, L10n::of());
        if (!deletion.images.empty() && _delete(deletion) && self) clearSpan();
    });
}

void FrameSlider::tagDayFromRules() {
    if (!_context.ruleTagging) return;
    RuleTagging& tagging = *_context.ruleTagging;
    const Date day = _context.dateListNotifier.currentDate();
    step("tag day from rules", [&] {
        const std::vector<Activity> planned = tagging.plan(day);
        std::int64_t seconds = 0;
        for (const Activity& a : planned) seconds += a.startTime.secsTo(a.endTime);
        const L10n& l10n = L10n::of();
        const QString question = planned.empty()
                                     ? l10n.tagDayNothing()
                                     : l10n.tagDayQuestion(std::ssize(planned), seconds);
        // The dialog runs its own event loop, and the tab may go meanwhile; the tagging does not.
        if (!_confirmTagging(this, l10n.tagDayTitle(), question, !planned.empty())) return;
        tagging.apply(day, planned);
    });
}

void FrameSlider::applyTagChoice(std::optional<std::int64_t> value) {
    if (value == kDeleteCapture) return deletePreviewedCapture();
    if (value == kDeleteWindow) return deleteShownWindow();
    if (value == kDeleteSpan) return deleteSpan();
    if (value == kTagDayFromRules) return tagDayFromRules();
    if (value && *value <= kTagSpan) return tagSpan(kTagSpan - *value);
    if (!value || *value < 0) return;
    auto& c = _context;
    step("add activity", [&] {
        const auto& tags = c.tagNotifier.tagList();
        const auto tag =
            std::find_if(tags.begin(), tags.end(), [&](const Tag& t) { return t.id == *value; });
        if (tag == tags.end()) return;
        c.activityNotifier.add(c.dateListNotifier.currentDate(), c.cursorNotifier.position(), *tag);
    });
}

void FrameSlider::layoutBox(bool reportWidth) {
    const QRect all(0, 0, _box->width(), _box->height());
    const int w = std::max(0, _box->width() - 2 * timeline::kAreaInset);
    _divisions->setGeometry(all);
    _thumbnailList->setGeometry(
        timeline::kAreaInset, timeline::kThumbnailTop, w,
        timeline::kBoxHeight - timeline::kThumbnailTop - timeline::kBandBottomInset);
    _frameList->setGeometry(timeline::kAreaInset, timeline::kFrameTop, w, timeline::kFrameHeight);
    _gestures->setGeometry(all);
    _activityLayer->setGeometry(all);
    // Along the bottom of the box, below the capture ticks and clear of the activity lanes.
    if (_appLane)
        _appLane->setGeometry(timeline::kAreaInset,
                              timeline::kFrameTop + timeline::kFrameHeight + 2, w,
                              AppLane::kHeight);
    const double area = timeline::areaWidth(_box->width());
    if (reportWidth && area >= 0 && area != _context.thumbnailListNotifier.thumbnailAreaWidth())
        areaResized(area);
    _knob->place();
    _cursorLine->place();
}

void FrameSlider::syncDays() {
    const auto& days = _context.dateListNotifier.dateList();
    const QSignalBlocker block(_dayChooser);
    _dayChooser->clear();
    int selected = -1;
    for (std::size_t i = 0; i < days.size(); ++i) {
        _dayChooser->addItem(days[i].getLocaledDate());
        if (days[i] == _context.dateListNotifier.currentDate()) selected = static_cast<int>(i);
    }
    // A browsed day that is not offered shows no selection.
    _dayChooser->setCurrentIndex(selected);
}

void FrameSlider::syncSnaps() {
    const auto& snaps = _context.cursorNotifier.snapList();
    const QSignalBlocker block(_snapChooser);
    bool same = _snapChooser->count() == static_cast<int>(snaps.size());
    for (int i = 0; same && i < _snapChooser->count(); ++i)
        same = _snapChooser->itemText(i) == snaps[static_cast<std::size_t>(i)].label;
    if (!same) {
        _snapChooser->clear();
        for (const auto& s : snaps) _snapChooser->addItem(s.label);
    }
    const SnapVm current = _context.cursorNotifier.getCurrentSnapSize();
    const auto it = std::find(snaps.begin(), snaps.end(), current);
    _snapChooser->setCurrentIndex(it == snaps.end() ? -1 : static_cast<int>(it - snaps.begin()));
}

void FrameSlider::syncClock() {
    _clock->setText(_context.cursorNotifier.currentTimeString());
}

void FrameSlider::syncStatus() {
    _statusText->setVisible(_context.captureStatus != nullptr);
    if (!_context.captureStatus) return;
    _statusText->setLine(_context.captureStatus->text());
}

void FrameSlider::syncWindow() {
    const auto& tl = _context.thumbnailListNotifier;
    _windowSlider->setValues(static_cast<double>(tl.scaleStart()),
                             static_cast<double>(tl.scaleEnd()));
}

void FrameSlider::syncActivities() {
    _activityLayer->setActivities(_context.activityNotifier.activityList());
}

}  // namespace vantor
