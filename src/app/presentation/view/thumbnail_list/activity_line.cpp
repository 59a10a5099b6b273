#include "presentation/view/thumbnail_list/activity_line.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <cmath>

#include "l10n/l10n.h"
#include "presentation/notifier/activity/activity_notifier.h"
#include "presentation/notifier/tag/tag_notifier.h"
#include "presentation/notifier/thumbnail_list/cursor_notifier.h"
#include "presentation/notifier/thumbnail_list/date_list_notifier.h"
#include "presentation/notifier/thumbnail_list/thumbnail_list_notifier.h"
#include "presentation/notifier/thumbnail_list/timeline_geometry.h"
#include "presentation/notifier/thumbnail_list/timeline_navigation.h"
#include "presentation/view/base/legible_colour.h"
#include "presentation/view/thumbnail_list/menu_entry.h"
#include "presentation/view/thumbnail_list/timeline_layout.h"
#include "utilities/logging.h"
#include "utilities/run_step.h"

namespace vantor {

namespace {

const Logger& logger() {
    static const Logger* l = new Logger("activity_line");
    return *l;
}

template <typename F>
void step(const char* name, F&& f) {
    runStep(logger(), name, std::forward<F>(f));
}

// Clips a span to the area: a start before it that ends inside starts at 0, an end past it
// that starts inside ends at W.
void clip(double& a, double& b, double width) {
    if (a < 0 && b >= 0) a = 0;
    if (a <= width && b >= width) b = width;
}

}  // namespace

ActivityLine::ActivityLine(const ActivityVm& activity, ActivityLineContext context, QWidget* canvas)
    : _activity(activity), _context(context), _canvas(canvas), _painted(geometry()) {}

void ActivityLine::setActivity(const ActivityVm& activity, bool repaint) {
    const bool same = activity.start == _activity.start && activity.end == _activity.end &&
                      activity.y == _activity.y && activity.color == _activity.color &&
                      activity.title == _activity.title;
    _activity = activity;
    if (repaint && !same)
        relayout();
    else
        _painted = geometry();
}

QString ActivityLine::toolTip() const {
    return navigation::activityToolTip(_activity, L10n::of());
}

ActivityLine::Placement ActivityLine::placement() const {
    const auto& tl = _context.thumbnailListNotifier;
    const double width = tl.thumbnailAreaWidth();
    const auto x = [&](std::int64_t t) {
        return timeline::timeToX(static_cast<double>(t), tl.scaleStart(), tl.scaleEnd(), width);
    };
    double f = x(_activity.start), g = x(_activity.end);
    double h = x(_dragStart), l = x(_dragEnd);
    clip(f, g, width);
    clip(h, l, width);
    Placement p;
    // Visibility follows the stored values, even while dragging.
    if (f < 0 || g > width) return p;
    p.visible = true;
    const double a = _draggingHorizontally ? h : f;
    const double b = _draggingHorizontally ? l : g;
    p.left = a;
    p.width = std::max(0.0, b - a);
    p.top = _draggingVertically ? _dragY : timeline::kLaneHeight * static_cast<double>(_activity.y);
    return p;
}

QRect ActivityLine::geometry() const {
    const Placement p = placement();
    if (!p.visible) return {};
    const int left = static_cast<int>(std::lround(timeline::kAreaInset + p.left));
    const int right = static_cast<int>(std::lround(timeline::kAreaInset + p.left + p.width));
    return {left, static_cast<int>(std::lround(timeline::kLaneTop + p.top)), right - left,
            timeline::kLaneHeight};
}

void ActivityLine::relayout() {
    const QRect now = geometry();
    if (_canvas) {
        if (!_painted.isEmpty()) _canvas->update(_painted);
        if (!now.isEmpty()) _canvas->update(now);
    }
    _painted = now;
}

ActivityLine::Zone ActivityLine::zoneAt(double x) const {
    const int width = geometry().width();
    const double hw = handleWidth(width);
    if (x < hw) return Zone::Left;
    if (x >= width - hw) return Zone::Right;
    return Zone::Middle;
}

std::int64_t ActivityLine::dt(double dx, double width, std::int64_t scaleStart,
                              std::int64_t scaleEnd) const {
    if (width <= 0) return 0;
    return static_cast<std::int64_t>(
        std::floor(static_cast<double>(timeline::span(scaleStart, scaleEnd)) * dx / width));
}

void ActivityLine::loadDrag() {
    _dragStart = _activity.start;
    _dragEnd = _activity.end;
    _draggingHorizontally = true;
    relayout();
}

void ActivityLine::_resizeLeft(double dx, double width, std::int64_t scaleStart,
                               std::int64_t scaleEnd) {
    _dragStart += dt(dx, width, scaleStart, scaleEnd);
    if (_dragStart < 0) _dragStart = 0;
}

void ActivityLine::_resizeRight(double dx, double width, std::int64_t scaleStart,
                                std::int64_t scaleEnd) {
    _dragEnd += dt(dx, width, scaleStart, scaleEnd);
    if (_dragEnd > timeline::kDaySeconds) _dragEnd = timeline::kDaySeconds;
}

void ActivityLine::_move(double dx, double width, std::int64_t scaleStart, std::int64_t scaleEnd) {
    const std::int64_t d = _dragEnd - _dragStart;
    const std::int64_t delta = dt(dx, width, scaleStart, scaleEnd);
    _dragStart += delta;
    _dragEnd += delta;
    if (_dragStart < 0) {
        _dragStart = 0;
        _dragEnd = d;
    }
    if (_dragEnd > timeline::kDaySeconds) {
        _dragEnd = timeline::kDaySeconds;
        _dragStart = timeline::kDaySeconds - d;
    }
}

void ActivityLine::endHorizontalDrag(Zone zone) {
    const std::int64_t snap = _context.cursorNotifier.currentSnapSize();
    switch (zone) {
        case Zone::Left:
            _dragStart = timeline::snapDown(_dragStart, snap);
            break;
        case Zone::Right:
            _dragEnd = timeline::snapDown(_dragEnd, snap);
            break;
        case Zone::Middle: {
            const std::int64_t s = timeline::snapDown(_dragStart, snap);
            _dragEnd += s - _dragStart;
            _dragStart = s;
            break;
        }
    }
    relayout();
    QPointer<ActivityLine> self(this);
    _context.activityNotifier.update(_context.dateListNotifier.currentDate(), _activity.id,
                                     _dragStart, _dragEnd, _activity.y, _activity.tagId);
    if (!self) return;
    _draggingHorizontally = false;
    relayout();
}

void ActivityLine::startVerticalDrag() {
    _dragY = timeline::kLaneHeight * static_cast<double>(_activity.y);
    _draggingVertically = true;
    relayout();
}

void ActivityLine::moveVertically(double dy) {
    const double lowest = timeline::kLaneHeight * (timeline::kLaneCount - 1);
    _dragY = std::clamp(_dragY + dy, 0.0, lowest);
    relayout();
}

void ActivityLine::endVerticalDrag() {
    const auto lane = static_cast<std::int64_t>(std::floor(_dragY / timeline::kLaneHeight));
    _dragY = timeline::kLaneHeight * static_cast<double>(lane);
    relayout();
    QPointer<ActivityLine> self(this);
    _context.activityNotifier.update(_context.dateListNotifier.currentDate(), _activity.id,
                                     _activity.start, _activity.end, lane, _activity.tagId);
    if (!self) return;
    _draggingVertically = false;
    relayout();
}

void ActivityLine::_showChangePopup(const QPoint& position) {
    QMenu menu(_canvas);
    for (const auto& tag : _context.tagNotifier.tagList()) menu_entry::addTag(menu, tag);
    menu_entry::addDivider(menu);
    menu_entry::addText(menu, L10n::of().delete_(), QColor(255, 255, 255, 0xB3), -1,
                        QApplication::style()->standardIcon(QStyle::SP_TrashIcon));
    const auto value = menu_entry::exec(menu, position);
    applyMenuChoice(value);
}

void ActivityLine::applyMenuChoice(std::optional<std::int64_t> value) {
    if (!value) return;
    const Date day = _context.dateListNotifier.currentDate();
    if (*value >= 0) {
        _context.activityNotifier.update(day, _activity.id, _activity.start, _activity.end,
                                         _activity.y, *value);
    } else if (*value == -1) {
        _context.activityNotifier.deleteActivity(day, _activity.id);
    }
}

namespace {
QFont titleFont() {
    QFont font = QApplication::font();
    font.setPixelSize(12);
    return font;
}
QRect titleRect(const QRect& bar) {
    return bar.adjusted(8, 2, -8, -2);
}
// The bars lie over the thumbnail strip, black where there is a capture.
const QColor kStripBackground(Qt::black);
}  // namespace

QString ActivityLine::shownTitle() const {
    const int room = titleRect(QRect(QPoint(), geometry().size())).width();
    if (room <= 0) return {};
    return QFontMetrics(titleFont()).elidedText(_activity.title, Qt::ElideRight, room);
}

QColor ActivityLine::fillFor(std::uint32_t colour) {
    return legibleOn(QColor::fromRgba(colour), kStripBackground);
}

void ActivityLine::paint(QPainter& p, const QColor& fill) const {
    const QRect bar = geometry();
    if (bar.isEmpty()) return;
    p.fillRect(bar, fill);
    const QString title = shownTitle();
    if (title.isEmpty()) return;
    p.setFont(titleFont());
    p.setPen(textOn(fill));
    p.drawText(titleRect(bar), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
}

Qt::CursorShape ActivityLine::cursorShapeAt(double x) const {
    return zoneAt(x) == Zone::Middle ? Qt::SizeAllCursor : Qt::SizeHorCursor;
}

void ActivityLine::press(Qt::MouseButton button, QPointF position, QPointF global) {
    if (button == Qt::RightButton) {
        step("change menu", [&] { _showChangePopup(global.toPoint()); });
        return;
    }
    if (button != Qt::LeftButton) return;
    _pressed = true;
    _axis = Axis::None;
    _pressZone = zoneAt(position.x() - geometry().x());
    _pressGlobal = _lastGlobal = global;
}

void ActivityLine::moveTo(QPointF global) {
    if (!_pressed) return;
    if (_axis == Axis::None) {
        const QPointF d = global - _pressGlobal;
        const bool middle = _pressZone == Zone::Middle;
        if (std::abs(d.x()) >= kDragSlop && std::abs(d.x()) >= std::abs(d.y())) {
            _axis = Axis::Horizontal;
            loadDrag();
        } else if (middle && std::abs(d.y()) >= kDragSlop) {
            _axis = Axis::Vertical;
            startVerticalDrag();
        } else {
            return;
        }
        // The drag begins here; the slop it took to recognise it is not applied.
        _lastGlobal = global;
        return;
    }
    const QPointF delta = global - _lastGlobal;
    _lastGlobal = global;
    if (_axis == Axis::Vertical) {
        moveVertically(delta.y());
        return;
    }
    const auto& tl = _context.thumbnailListNotifier;
    const double w = tl.thumbnailAreaWidth();
    switch (_pressZone) {
        case Zone::Left:
            _resizeLeft(delta.x(), w, tl.scaleStart(), tl.scaleEnd());
            break;
        case Zone::Middle:
            _move(delta.x(), w, tl.scaleStart(), tl.scaleEnd());
            break;
        case Zone::Right:
            _resizeRight(delta.x(), w, tl.scaleStart(), tl.scaleEnd());
            break;
    }
    relayout();
}

void ActivityLine::release(Qt::MouseButton button) {
    if (button != Qt::LeftButton || !_pressed) return;
    _pressed = false;
    const Axis axis = std::exchange(_axis, Axis::None);
    if (axis == Axis::Horizontal)
        step("store moved activity", [&] { endHorizontalDrag(_pressZone); });
    else if (axis == Axis::Vertical)
        step("store activity lane", [&] { endVerticalDrag(); });
}

}  // namespace vantor
