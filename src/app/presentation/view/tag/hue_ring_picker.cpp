#include "presentation/view/tag/hue_ring_picker.h"

#include <QConicalGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

namespace vantor {

HueRingPicker::HueRingPicker(const QColor& color, QWidget* parent) : QWidget(parent) {
    setMinimumSize(200, 200);
    setCursor(Qt::CrossCursor);
    setColor(color);
}

QColor HueRingPicker::color() const {
    return QColor::fromHsvF(float(_hue), float(_saturation), float(_value));
}

void HueRingPicker::setColor(const QColor& color) {
    const QColor hsv = color.toHsv();
    // Greys have no hue; keep the one shown so the ring does not jump.
    if (hsv.hsvHueF() >= 0) _hue = hsv.hsvHueF();
    _saturation = hsv.hsvSaturationF();
    _value = hsv.valueF();
    update();
}

QPointF HueRingPicker::center() const {
    return QRectF(rect()).center();
}

qreal HueRingPicker::outerRadius() const {
    return std::min(width(), height()) / 2.0 - 4;
}

QRectF HueRingPicker::valueArea() const {
    // The largest square inside the ring's inner circle, with a small gap.
    const qreal inner = outerRadius() - ringWidth() - 6;
    const qreal half = inner / std::sqrt(2.0);
    return QRectF(center() - QPointF(half, half), QSizeF(2 * half, 2 * half));
}

void HueRingPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c = center();
    const qreal outer = outerRadius();
    const qreal inner = outer - ringWidth();

    // Hue ring: Qt's conical gradient runs counter-clockwise from 3 o'clock, as the hue angle.
    QConicalGradient gradient(c, 0);
    for (int i = 0; i <= 6; ++i)
        gradient.setColorAt(i / 6.0, QColor::fromHsvF(i == 6 ? 0.0f : i / 6.0f, 1, 1));
    QPainterPath ring;
    ring.addEllipse(c, outer, outer);
    ring.addEllipse(c, inner, inner);
    painter.fillPath(ring, gradient);

    // Saturation/value square for the current hue, rendered once per hue.
    const QRectF area = valueArea();
    const QSize areaSize = area.size().toSize();
    if (_areaCacheHue != _hue || _areaCache.size() != areaSize) {
        _areaCache = QImage(areaSize, QImage::Format_RGB32);
        for (int y = 0; y < areaSize.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(_areaCache.scanLine(y));
            const float value = 1.0f - float(y) / std::max(1, areaSize.height() - 1);
            for (int x = 0; x < areaSize.width(); ++x) {
                const float saturation = float(x) / std::max(1, areaSize.width() - 1);
                line[x] = QColor::fromHsvF(float(_hue), saturation, value).rgb();
            }
        }
        _areaCacheHue = _hue;
    }
    painter.drawImage(area.topLeft(), _areaCache);

    // Markers: a circle on the ring at the hue, a circle in the square at saturation/value.
    const qreal angle = _hue * 2 * M_PI;
    const qreal middle = (outer + inner) / 2;
    const QPointF hueMark = c + QPointF(std::cos(angle) * middle, -std::sin(angle) * middle);
    const QPointF areaMark(area.left() + _saturation * area.width(),
                           area.top() + (1 - _value) * area.height());
    for (const QPointF& mark : {hueMark, areaMark}) {
        painter.setPen(QPen(Qt::black, 3));
        painter.drawEllipse(mark, 7, 7);
        painter.setPen(QPen(Qt::white, 1.5));
        painter.drawEllipse(mark, 7, 7);
    }
}

void HueRingPicker::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPointF point = event->position();
    const qreal distance = QLineF(center(), point).length();
    if (distance <= outerRadius() && distance >= outerRadius() - ringWidth()) {
        _drag = Drag::Ring;
    } else if (valueArea().contains(point)) {
        _drag = Drag::Area;
    } else {
        _drag = Drag::None;
        return;
    }
    _pick(point);
}

void HueRingPicker::mouseMoveEvent(QMouseEvent* event) {
    if (_drag != Drag::None) _pick(event->position());
}

void HueRingPicker::mouseReleaseEvent(QMouseEvent*) {
    _drag = Drag::None;
}

void HueRingPicker::_pick(const QPointF& point) {
    if (_drag == Drag::Ring) {
        const QPointF d = point - center();
        qreal angle = std::atan2(-d.y(), d.x());
        if (angle < 0) angle += 2 * M_PI;
        _hue = angle / (2 * M_PI);
    } else {
        const QRectF area = valueArea();
        _saturation = std::clamp((point.x() - area.left()) / area.width(), 0.0, 1.0);
        _value = std::clamp(1 - (point.y() - area.top()) / area.height(), 0.0, 1.0);
    }
    update();
    _emitChange();
}

void HueRingPicker::_emitChange() {
    emit colorChanged(color());
}

}  // namespace vantor
