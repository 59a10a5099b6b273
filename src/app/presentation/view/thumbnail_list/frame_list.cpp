#include "presentation/view/thumbnail_list/frame_list.h"

#include <QPaintEvent>
#include <QPainter>

#include "presentation/notifier/thumbnail_list/thumbnail_list_notifier.h"

namespace vantor {

FrameList::FrameList(ThumbnailListNotifier& notifier, QWidget* parent)
    : QWidget(parent), _notifier(notifier) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&_notifier, &ChangeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void FrameList::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xFF121212));
    const QColor red(0xFFF44336);
    const double left = event->rect().left() - 2;
    const double right = event->rect().right() + 2;
    for (double x : _notifier.frameList())
        if (x >= left && x <= right) p.fillRect(QRectF(x - 1, 0, 2, height()), red);
}

}  // namespace vantor
