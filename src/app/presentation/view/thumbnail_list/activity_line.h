#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>

#include "presentation/viewmodel/thumbnail_list/activity_vm.h"

class QPainter;
class QWidget;

namespace vantor {

class ActivityNotifier;
class CursorNotifier;
class DateListNotifier;
class TagNotifier;
class ThumbnailListNotifier;

// What every activity bar reads: the snap size, the browsed day, the window and W, the tags for
// its menu, and the holder it stores changes through.
struct ActivityLineContext {
    CursorNotifier& cursorNotifier;
    ActivityNotifier& activityNotifier;
    DateListNotifier& dateListNotifier;
    ThumbnailListNotifier& thumbnailListNotifier;
    TagNotifier& tagNotifier;
};

// One activity as a bar over the timeline, and its editor: drag the middle to move it in time or
// to another of the four lanes, drag an edge to change its start or end, right-click for a menu
// that retags or deletes it. Changes are stored when the gesture ends. It is no widget: the layer
// that holds a day's bars paints them all and hands each the pointer input that lands on it, so a
// day of many thousands of bars is one widget (Qt paints sibling widgets recursively). Its
// coordinates are those of the timeline box, and of `canvas`, the widget it asks to repaint.
class ActivityLine : public QObject {
    Q_OBJECT
  public:
    enum class Zone { Left, Middle, Right };

    // Where the bar lies in the timeline area, from the stored values (or the dragged ones).
    struct Placement {
        bool visible = false;
        double left = 0;   // from the area's left edge
        double width = 0;  // 0 for a bar whose end is at or before its start
        double top = 0;    // below the top of lane 0
    };

    // Painted the next time the canvas paints.
    ActivityLine(const ActivityVm& activity, ActivityLineContext context, QWidget* canvas);

    // A reloaded list gives the bar its stored values; the view state stays. Without `repaint`
    // the one who holds the bar repaints (once, for a whole list of bars).
    void setActivity(const ActivityVm& activity, bool repaint = true);
    const ActivityVm& activity() const { return _activity; }

    Placement placement() const;
    // The title as drawn: cut with "…" where the bar is too short for it.
    QString shownTitle() const;
    // Where the bar is drawn in the timeline box (area 32 pixels in, lane 0 32 pixels down); an
    // empty rectangle while it is out of the window.
    QRect geometry() const;
    QString toolTip() const;
    // Asks the canvas to repaint where the bar was and where it is now.
    void relayout();
    // The zone at x pixels from the bar's left edge.
    Zone zoneAt(double x) const;
    static double handleWidth(double barWidth) { return barWidth > 8 ? 4.0 : barWidth / 2.0; }

    // View state.
    std::int64_t dragStart() const { return _dragStart; }
    std::int64_t dragEnd() const { return _dragEnd; }
    double dragY() const { return _dragY; }
    bool draggingHorizontally() const { return _draggingHorizontally; }
    bool draggingVertically() const { return _draggingVertically; }

    // Drag steps: dx pixels worth floor(span * dx / W) seconds.
    void loadDrag();
    void _resizeLeft(double dx, double width, std::int64_t scaleStart, std::int64_t scaleEnd);
    void _resizeRight(double dx, double width, std::int64_t scaleStart, std::int64_t scaleEnd);
    void _move(double dx, double width, std::int64_t scaleStart, std::int64_t scaleEnd);
    // Snaps the dragged edge(s) down to the snap grid and stores; the flag is cleared once the
    // list has been reloaded. Throws when storing fails (the flag then stays).
    void endHorizontalDrag(Zone zone);
    void startVerticalDrag();
    void moveVertically(double dy);
    void endVerticalDrag();
    // The change menu at a global position.
    void _showChangePopup(const QPoint& position);
    // What a value chosen in the change menu does (nothing for a dismissed menu).
    void applyMenuChoice(std::optional<std::int64_t> value);

    static constexpr int kDragSlop = 2;

    // The colour a bar of a tag's colour is filled with: legible on the thumbnail strip.
    static QColor fillFor(std::uint32_t colour);
    // Paints the bar, filled with fillFor(its colour) (which its holder may keep for all bars).
    void paint(QPainter& painter, const QColor& fill) const;
    // Pointer input that lands on the bar (positions in the box) and the rest of its gesture.
    void press(Qt::MouseButton button, QPointF position, QPointF global);
    void moveTo(QPointF global);
    void release(Qt::MouseButton button);
    bool pressed() const { return _pressed; }
    Qt::CursorShape cursorShapeAt(double x) const;

  private:
    enum class Axis { None, Horizontal, Vertical };

    std::int64_t dt(double dx, double width, std::int64_t scaleStart, std::int64_t scaleEnd) const;

    ActivityVm _activity;
    ActivityLineContext _context;
    QWidget* _canvas;

    std::int64_t _dragStart = 0;
    std::int64_t _dragEnd = 0;
    double _dragY = 0;
    bool _draggingHorizontally = false;
    bool _draggingVertically = false;

    // The gesture under way.
    bool _pressed = false;
    Zone _pressZone = Zone::Middle;
    Axis _axis = Axis::None;
    QPointF _pressGlobal;
    QPointF _lastGlobal;
    QRect _painted;
};

}  // namespace vantor
