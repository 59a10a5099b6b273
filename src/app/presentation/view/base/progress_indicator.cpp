#include "presentation/view/base/progress_indicator.h"

#include <QPainter>
#include <QTimerEvent>

namespace vantor {

ProgressIndicator::ProgressIndicator(QWidget* parent) : QWidget(parent) {}

void ProgressIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int size = 36;
    const QRectF box((width() - size) / 2.0, (height() - size) / 2.0, size, size);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 4, Qt::SolidLine, Qt::RoundCap));
    // Qt's angles are in sixteenths of a degree.
    painter.drawArc(box, -_angle * 16, 270 * 16);
}

void ProgressIndicator::showEvent(QShowEvent*) {
    _timer.start(16, this);
}

void ProgressIndicator::hideEvent(QHideEvent*) {
    _timer.stop();
}

void ProgressIndicator::timerEvent(QTimerEvent* event) {
    if (event->timerId() != _timer.timerId()) return;
    _angle = (_angle + 8) % 360;
    update();
}

}  // namespace vantor
