#include "presentation/view/thumbnail_list/app_lane.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "application/window_service.h"
#include "l10n/l10n.h"
#include "presentation/notifier/thumbnail_list/date_list_notifier.h"
#include "presentation/notifier/thumbnail_list/thumbnail_list_notifier.h"
#include "presentation/notifier/thumbnail_list/timeline_geometry.h"
#include "presentation/viewmodel/window/app_color.h"
#include "utilities/logging.h"
#include "utilities/run_step.h"

namespace vantor {

namespace {

const Logger logger(QStringLiteral("app_lane"));

}  // namespace

AppLane::AppLane(WindowService& windows, DateListNotifier& days, ThumbnailListNotifier& timeline,
                 QWidget* parent)
    : QWidget(parent), _windows(windows), _days(days), _timeline(timeline) {
    setObjectName(QStringLiteral("appLane"));
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    // The day list notifies on every change of day and after each capture and purge.
    connect(&_days, &ChangeNotifier::changed, this, &AppLane::reload);
    connect(&_timeline, &ChangeNotifier::changed, this, [this] {
        if (_timeline.scaleStart() != _drawnStart || _timeline.scaleEnd() != _drawnEnd ||
            _timeline.thumbnailAreaWidth() != _drawnWidth)
            _invalidate();
    });
    reload();
}

void AppLane::reload() {
    runStep(logger, "loading the day's windows", [&] {
        _day = _days.currentDate();
        _midnight = _day.toDateTime().toSecsSinceEpoch();
        _stretches = _windows.dayStretches(_day);
    });
    _invalidate();
}

void AppLane::_invalidate() {
    _dirty = true;
    update();
}

std::pair<std::int64_t, std::int64_t> AppLane::_span(const WindowEvent& stretch) const {
    return {stretch.startTime.toSecsSinceEpoch() - _midnight,
            stretch.endTime.toSecsSinceEpoch() - _midnight};
}

std::pair<double, double> AppLane::_extent(const WindowEvent& stretch) const {
    const auto [start, end] = _span(stretch);
    const double width = _timeline.thumbnailAreaWidth();
    const double left = timeline::timeToX(static_cast<double>(start), _timeline.scaleStart(),
                                          _timeline.scaleEnd(), width);
    const double right = timeline::timeToX(static_cast<double>(end), _timeline.scaleStart(),
                                           _timeline.scaleEnd(), width);
    // However short, a stretch shows as one pixel at least.
    return {left, std::max(right, left + 1.0)};
}

std::optional<std::size_t> AppLane::stretchAt(double x) const {
    std::optional<std::size_t> nearest;
    double distance = 1.0;
    for (std::size_t i = 0; i < _stretches.size(); ++i) {
        const auto [left, right] = _extent(_stretches[i]);
        if (x >= left && x < right) return i;
        const double off = x < left ? left - x : x - right;
        if (off <= distance) {
            distance = off;
            nearest = i;
        }
    }
    return nearest;
}

QString AppLane::toolTipText(std::size_t index) const {
    const WindowEvent& stretch = _stretches.at(index);
    const auto [start, end] = _span(stretch);
    const std::int64_t minutes = (std::max<std::int64_t>(end - start, 0) + 30) / 60;
    return L10n::of().appStretch(stretch.app, stretch.title, timeline::hoursMinutes(start),
                                 timeline::hoursMinutes(end), minutes);
}

std::optional<std::int64_t> AppLane::clickedTime(double x) const {
    const auto index = stretchAt(x);
    if (!index) return std::nullopt;
    const auto [start, end] = _span(_stretches[*index]);
    const std::int64_t at = timeline::xToTime(x, _timeline.scaleStart(), _timeline.scaleEnd(),
                                              _timeline.thumbnailAreaWidth());
    return std::clamp(at, start, std::max(start, end - 1));
}

bool AppLane::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const auto index = stretchAt(help->pos().x());
        if (index) {
            const auto [left, right] = _extent(_stretches[*index]);
            const QRect area(static_cast<int>(left) - 1, 0, static_cast<int>(right - left) + 2,
                             height());
            QToolTip::showText(help->globalPos(), toolTipText(*index), this, area);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void AppLane::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const auto at = clickedTime(event->position().x());
    if (at) emit clicked(*at);
    event->accept();
}

void AppLane::resizeEvent(QResizeEvent*) {
    _invalidate();
}

const QImage& AppLane::strip() {
    if (_dirty) _render();
    return _strip;
}

void AppLane::_render() {
    _dirty = false;
    _drawnStart = _timeline.scaleStart();
    _drawnEnd = _timeline.scaleEnd();
    _drawnWidth = _timeline.thumbnailAreaWidth();
    const qreal dpr = devicePixelRatioF();
    _strip = QImage((size() * dpr).expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    _strip.setDevicePixelRatio(dpr);
    // A faint track, so the gaps read as "nothing recorded" rather than as the background.
    _strip.fill(QColor(255, 255, 255, 0x18));
    QPainter p(&_strip);
    for (const WindowEvent& stretch : _stretches) {
        const auto [left, right] = _extent(stretch);
        if (right < 0 || left > width()) continue;
        p.fillRect(QRectF(left, 0, right - left, height()),
                   QColor::fromRgba(appColor(stretch.app)));
    }
}

void AppLane::paintEvent(QPaintEvent* event) {
    const QImage& image = strip();
    QPainter p(this);
    p.drawImage(event->rect(), image,
                QRectF(QPointF(event->rect().topLeft()) * image.devicePixelRatio(),
                       QSizeF(event->rect().size()) * image.devicePixelRatio()));
}

}  // namespace vantor
