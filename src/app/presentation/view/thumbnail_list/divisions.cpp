#include "presentation/view/thumbnail_list/divisions.h"

#include <QPainter>

#include "presentation/notifier/thumbnail_list/thumbnail_list_notifier.h"
#include "presentation/view/thumbnail_list/timeline_layout.h"

namespace vantor {

Divisions::Divisions(ThumbnailListNotifier& notifier, QWidget* parent)
    : QWidget(parent), _notifier(notifier) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&_notifier, &ChangeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void Divisions::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(QColor(0xFFBDBDBD));
    for (const auto& d : _notifier.divisionList())
        p.drawText(QRectF(d.x + 16, 0, 32, 16), Qt::AlignCenter, d.label);
    const QColor tick(255, 255, 255, 0x40);
    for (const auto& d : _notifier.divisionList())
        p.fillRect(QRectF(d.x + timeline::kAreaInset, 16, 2, 8), tick);
}

}  // namespace vantor
