#include "presentation/view/report/donut_chart.h"

#include <QEasingCurve>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QTransform>
#include <cmath>
#include <numbers>

#include "presentation/view/base/elided_text.h"

namespace vantor {

namespace {

QColor mix(const QColor& a, const QColor& b, double t) {
    auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()), channel(a.alpha(), b.alpha()));
}

// The ring between the hole and the outer radius from `from` to `to` degrees, clockwise from
// 12 o'clock, around `centre`.
QPainterPath ringSector(QPointF centre, double from, double to) {
    const double outer = DonutChart::kOuterRadius, inner = DonutChart::kHoleRadius;
    const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    QPainterPath path;
    if (to - from >= 360.0) {
        path.addEllipse(outerBox);
        path.addEllipse(innerBox);  // odd-even fill leaves the hole empty
        return path;
    }
    // Qt counts degrees counter-clockwise from 3 o'clock.
    path.arcMoveTo(outerBox, 90.0 - from);
    path.arcTo(outerBox, 90.0 - from, -(to - from));
    path.arcTo(innerBox, 90.0 - to, to - from);
    path.closeSubpath();
    return path;
}

// A band kSpace wide along the ray at `angle` degrees (clockwise from 12 o'clock).
QPainterPath gapAlong(QPointF centre, double angle) {
    const double half = DonutChart::kSpace / 2, length = DonutChart::kOuterRadius + 2;
    QPainterPath band;
    band.addRect(QRectF(-half, -length, 2 * half, length));
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(angle);
    return transform.map(band);
}

QFont titleFont(QFont font) {
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

std::vector<DonutLabel> layoutFor(const std::vector<DonutSection>& sections, QSizeF size,
                                  const QFont& font) {
    std::vector<double> values;
    std::vector<QString> titles;
    for (const DonutSection& s : sections) {
        values.push_back(s.value);
        titles.push_back(s.title);
    }
    return DonutLabels::layout(values, titles, size, DonutChart::kOuterRadius,
                               QFontMetrics(titleFont(font)), DonutChart::kTitleWidth);
}

}  // namespace

DonutChart::DonutChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("donutChart"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _animation.setDuration(kAnimationMs);
    _animation.setEasingCurve(QEasingCurve::Linear);
    _animation.setStartValue(0.0);
    _animation.setEndValue(1.0);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void DonutChart::setSections(std::vector<DonutSection> sections) {
    const bool hadSections = !_target.empty();
    _from = _shown();
    _target = std::move(sections);
    _animation.stop();
    if (hadSections) _animation.start();
    update();
}

void DonutChart::finishAnimation() {
    if (animating()) _animation.setCurrentTime(kAnimationMs);
    _animation.stop();
}

std::vector<DonutSection> DonutChart::_shown() const {
    if (!animating()) return _target;
    const double t = _animation.currentValue().toDouble();
    const std::size_t count = std::max(_from.size(), _target.size());
    std::vector<DonutSection> shown(count);
    for (std::size_t i = 0; i < count; ++i) {
        // A section that comes or goes grows from or shrinks to nothing in its own colour.
        const DonutSection* to = i < _target.size() ? &_target[i] : nullptr;
        const DonutSection* from = i < _from.size() ? &_from[i] : nullptr;
        const DonutSection start = from ? *from : DonutSection{0, to->color, to->title};
        const DonutSection end = to ? *to : DonutSection{0, from->color, from->title};
        shown[i] = {start.value + (end.value - start.value) * t, mix(start.color, end.color, t),
                    end.title};
    }
    return shown;
}

QString DonutChart::shownTitle(const DonutSection& section) const {
    return elideEachLine(section.title, QFontMetrics(titleFont(font())), kTitleWidth);
}

std::vector<DonutLabel> DonutChart::labels() const {
    return layoutFor(_target, size(), font());
}

const DonutSection* DonutChart::sectionAt(QPointF position) const {
    const QPointF d = position - QPointF(width() / 2.0, height() / 2.0);
    const double radius = std::hypot(d.x(), d.y());
    if (radius < kHoleRadius || radius > kOuterRadius) return nullptr;
    // Degrees clockwise from 12 o'clock.
    double angle = std::atan2(d.x(), -d.y()) * 180.0 / std::numbers::pi;
    if (angle < 0) angle += 360.0;
    double sum = 0;
    for (const DonutSection& s : _target) sum += std::max(0.0, s.value);
    if (sum <= 0) return nullptr;
    double from = 0;
    for (const DonutSection& s : _target) {
        if (s.value <= 0) continue;
        const double to = from + s.value / sum * 360.0;
        if (angle >= from && angle < to) return &s;
        from = to;
    }
    return nullptr;
}

bool DonutChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const DonutSection* section = sectionAt(help->pos());
        bool whole = false;
        if (section) {
            const int index = static_cast<int>(section - _target.data());
            for (const DonutLabel& label : labels())
                whole = whole || (label.section == index && label.text == section->title);
        }
        if (section && !section->title.isEmpty() && !whole)
            QToolTip::showText(help->globalPos(), section->title, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void DonutChart::paintEvent(QPaintEvent*) {
    const std::vector<DonutSection> shown = _shown();
    double sum = 0;
    int visible = 0;
    for (const DonutSection& s : shown) {
        if (s.value > 0) {
            sum += s.value;
            ++visible;
        }
    }
    if (visible == 0) return;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre(width() / 2.0, height() / 2.0);

    struct Placed {
        double from, to;
        const DonutSection* section;
    };
    std::vector<Placed> placed;
    double angle = 0;
    for (const DonutSection& s : shown) {
        if (s.value <= 0) continue;
        const double sweep = s.value / sum * 360.0;
        placed.push_back({angle, angle + sweep, &s});
        angle += sweep;
    }

    for (const Placed& p : placed) {
        QPainterPath path = ringSector(centre, p.from, p.to);
        if (visible > 1) {
            path = path.subtracted(gapAlong(centre, p.from)).subtracted(gapAlong(centre, p.to));
        }
        painter.setBrush(p.section->color);
        painter.drawPath(path);
    }

    painter.setFont(titleFont(font()));
    painter.setBrush(Qt::NoBrush);
    for (const DonutLabel& label : layoutFor(shown, size(), font())) {
        const DonutSection& section = shown[static_cast<std::size_t>(label.section)];
        painter.setPen(QPen(section.color, 1));
        painter.drawPolyline(label.leader.data(), static_cast<int>(label.leader.size()));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(label.box,
                         (label.right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                         label.text);
    }
}

}  // namespace vantor
