#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

#include "presentation/viewmodel/thumbnail_list/activity_vm.h"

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
// that retags or deletes it. Changes are stored when the gesture ends.
class ActivityLine : public QWidget {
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

    ActivityLine(const ActivityVm& activity, ActivityLineContext context, QWidget* parent);

    // A reloaded list gives the bar its stored values; the view state stays.
    void setActivity(const ActivityVm& activity);
    const ActivityVm& activity() const { return _activity; }

    Placement placement() const;
    // The title as drawn: cut with "…" where the bar is too short for it.
    QString shownTitle() const;
    // Places the widget in the timeline box (area 32 pixels in, lane 0 32 pixels down).
    void relayout();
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

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    enum class Axis { None, Horizontal, Vertical };

    std::int64_t dt(double dx, double width, std::int64_t scaleStart, std::int64_t scaleEnd) const;
    void updateCursorShape(double x);

    ActivityVm _activity;
    ActivityLineContext _context;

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
};

}  // namespace vantor
