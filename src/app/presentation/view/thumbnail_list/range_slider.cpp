#include "presentation/view/thumbnail_list/range_slider.h"
#include "presentation/view/base/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vantor {

namespace {
// QColor(QRgb) ignores the alpha byte; the translucent ones must keep it.
const QColor kActive = theme::accent();
const QColor kInactive = theme::accent(0x55);
const QColor kOverlay = theme::accent(0x1F);
}  // namespace

RangeSlider::RangeSlider(double minimum, double maximum, QWidget* parent)
    : QWidget(parent), _minimum(minimum), _maximum(maximum), _start(minimum), _end(maximum) {
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize RangeSlider::sizeHint() const {
    return {200, 2 * kOverlayRadius + 8};
}
QSize RangeSlider::minimumSizeHint() const {
    return {4 * kOverlayRadius, 2 * kOverlayRadius + 8};
}

double RangeSlider::trackLeft() const {
    return kOverlayRadius;
}
double RangeSlider::trackWidth() const {
    return std::max(1, width() - 2 * kOverlayRadius);
}

double RangeSlider::valueToX(double value) const {
    return trackLeft() + (value - _minimum) / (_maximum - _minimum) * trackWidth();
}

double RangeSlider::xToValue(double x) const {
    return _minimum + (x - trackLeft()) / trackWidth() * (_maximum - _minimum);
}

void RangeSlider::setValues(double start, double end) {
    const double gap = std::min(_minimumGap, _maximum - _minimum);
    start = std::clamp(start, _minimum, _maximum - gap);
    end = std::clamp(end, start + gap, _maximum);
    if (start == _start && end == _end) return;
    _start = start;
    _end = end;
    update();
}

void RangeSlider::apply(double start, double end) {
    const double oldStart = _start;
    const double oldEnd = _end;
    setValues(start, end);
    if (_start != oldStart || _end != oldEnd) emit valuesChanged(_start, _end);
}

RangeSlider::Part RangeSlider::partAt(double x) const {
    const double sx = valueToX(_start);
    const double ex = valueToX(_end);
    const double ds = std::abs(x - sx);
    const double de = std::abs(x - ex);
    if (std::min(ds, de) <= kOverlayRadius) {
        // Thumbs pressed together: the one on the side of the pointer.
        if (ds == de) return x < sx ? Part::Start : Part::End;
        return ds < de ? Part::Start : Part::End;
    }
    if (x > sx && x < ex) return Part::Range;
    return ds < de ? Part::Start : Part::End;
}

void RangeSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const double x = event->position().x();
    _dragging = partAt(x);
    _pressValue = xToValue(x);
    _pressStart = _start;
    _pressEnd = _end;
    // A press on the bare track outside the thumbs brings the nearer thumb there.
    if (_dragging == Part::Start && std::abs(x - valueToX(_start)) > kOverlayRadius)
        apply(_pressValue, _end);
    else if (_dragging == Part::End && std::abs(x - valueToX(_end)) > kOverlayRadius)
        apply(_start, _pressValue);
    _pressStart = _start;
    _pressEnd = _end;
    update();
}

void RangeSlider::mouseMoveEvent(QMouseEvent* event) {
    const double x = event->position().x();
    if (_dragging == Part::None) {
        const Part hovered = partAt(x);
        const Part shown = (hovered == Part::Range) ? Part::None : hovered;
        if (shown != _hovered) {
            _hovered = shown;
            update();
        }
        setCursor(hovered == Part::Range ? Qt::OpenHandCursor : Qt::ArrowCursor);
        return;
    }
    const double delta = xToValue(x) - _pressValue;
    switch (_dragging) {
        case Part::Start:
            apply(std::min(_pressStart + delta, _end - _minimumGap), _end);
            break;
        case Part::End:
            apply(_start, std::max(_pressEnd + delta, _start + _minimumGap));
            break;
        case Part::Range: {
            const double length = _pressEnd - _pressStart;
            const double start = std::clamp(_pressStart + delta, _minimum, _maximum - length);
            apply(start, start + length);
            break;
        }
        case Part::None:
            break;
    }
}

void RangeSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    _dragging = Part::None;
    update();
}

void RangeSlider::leaveEvent(QEvent*) {
    _hovered = Part::None;
    update();
}

void RangeSlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double cy = height() / 2.0;
    const double half = kTrackHeight / 2.0;
    const double sx = valueToX(_start);
    const double ex = valueToX(_end);
    p.setBrush(kInactive);
    p.drawRoundedRect(QRectF(trackLeft(), cy - half, trackWidth(), kTrackHeight), half, half);
    p.setBrush(kActive);
    p.drawRect(QRectF(sx, cy - half, ex - sx, kTrackHeight));
    for (const auto& [part, x] : {std::pair{Part::Start, sx}, std::pair{Part::End, ex}}) {
        if (_dragging == part || (_dragging == Part::None && _hovered == part)) {
            p.setBrush(kOverlay);
            p.drawEllipse(QPointF(x, cy), kOverlayRadius, kOverlayRadius);
        }
        p.setBrush(kActive);
        p.drawEllipse(QPointF(x, cy), kThumbRadius, kThumbRadius);
    }
}

}  // namespace vantor
