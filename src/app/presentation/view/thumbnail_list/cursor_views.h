#pragma once

#include <QWidget>
#include <functional>
#include <optional>

namespace vantor {

class CursorNotifier;
class ThumbnailListNotifier;

// The cursor's knob above the ruler and its line across the strips. Each is a small widget moved
// to the cursor's x, so a cursor move repaints only a few pixels of what lies below; both hide
// while the cursor's time is outside the window.
class CursorKnob : public QWidget {
    Q_OBJECT
  public:
    CursorKnob(CursorNotifier& cursor, ThumbnailListNotifier& thumbnails, QWidget* parent);
    void place();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    CursorNotifier& _cursor;
    ThumbnailListNotifier& _thumbnails;
};

class CursorLine : public QWidget {
    Q_OBJECT
  public:
    CursorLine(CursorNotifier& cursor, ThumbnailListNotifier& thumbnails, QWidget* parent);
    void place();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    CursorNotifier& _cursor;
    ThumbnailListNotifier& _thumbnails;
};

// Takes all pointer input that reaches the timeline box: a primary-button drag reports the
// pointer's x in the area at its start and at every movement, and a click reports where it was
// pressed, as a drag of no length would; with Shift held at the press, a drag instead reports the
// span from where it started to the pointer (both within the area); a secondary click reports
// where it happened on the screen. Hovering shows the tooltip that `toolTipAt` gives for the
// pointer's x in the area.
class GestureLayer : public QWidget {
    Q_OBJECT
  public:
    explicit GestureLayer(QWidget* parent);

    std::function<std::optional<QString>(double areaX)> toolTipAt;

    static constexpr int kDragSlop = 2;

  signals:
    void dragged(double x);
    void spanDragged(double fromX, double toX);
    void secondaryClicked(QPoint globalPosition);

  protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Shows (or hides) the tooltip for a point of the layer.
    void showToolTip(const QPoint& position, const QPoint& globalPosition);

    bool _pressed = false;
    bool _dragging = false;
    bool _spanning = false;
    double _pressX = 0;
};

}  // namespace vantor
