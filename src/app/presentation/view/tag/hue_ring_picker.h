#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace vantor {

// A colour picker without alpha: a hue ring around a square of saturation (left to right) and
// value (bottom to top). Dragging in the ring turns the hue; dragging in the square picks
// saturation and value.
class HueRingPicker : public QWidget {
    Q_OBJECT
  public:
    explicit HueRingPicker(const QColor& color, QWidget* parent = nullptr);

    // Always opaque.
    QColor color() const;
    void setColor(const QColor& color);

    QSize sizeHint() const override { return {260, 260}; }

    // Geometry, public for tests that click at a known place.
    QPointF center() const;
    qreal outerRadius() const;
    qreal ringWidth() const { return 22.0; }
    QRectF valueArea() const;

  signals:
    void colorChanged(const QColor& color);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    enum class Drag { None, Ring, Area };
    void _pick(const QPointF& point);
    void _emitChange();

    qreal _hue = 0;  // 0..1
    qreal _saturation = 0;
    qreal _value = 0;
    Drag _drag = Drag::None;
    QImage _areaCache;
    qreal _areaCacheHue = -1;
};

}  // namespace vantor
