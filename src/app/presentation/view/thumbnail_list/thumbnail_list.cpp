#include "presentation/view/thumbnail_list/thumbnail_list.h"

#include <QPaintEvent>
#include <QPainter>

#include "presentation/notifier/thumbnail_list/thumbnail_list_notifier.h"
#include "presentation/view/thumbnail_list/picture_loader.h"
#include "presentation/view/thumbnail_list/timeline_layout.h"

namespace vantor {

ThumbnailList::ThumbnailList(ThumbnailListNotifier& notifier, ThumbnailCache& cache,
                             QWidget* parent)
    : QWidget(parent), _notifier(notifier), _cache(cache) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&_notifier, &ChangeNotifier::changed, this, &ThumbnailList::onChanged);
    // A thumbnail read off the UI thread is drawn when it comes.
    connect(&_cache, &ThumbnailCache::loaded, this, [this](const QString& path) {
        for (const auto& slot : _drawn) {
            if (slot.thumbnailPath == path) {
                _dirty = true;
                update();
                return;
            }
        }
    });
}

void ThumbnailList::onChanged() {
    if (_notifier.thumbnails() == _drawn) return;
    _dirty = true;
    update();
}

void ThumbnailList::resizeEvent(QResizeEvent*) {
    _dirty = true;
    update();
}

const QImage& ThumbnailList::strip() {
    if (_dirty) render();
    return _strip;
}

void ThumbnailList::render() {
    _dirty = false;
    _drawn = _notifier.thumbnails();
    const qreal dpr = devicePixelRatioF();
    _strip = QImage((size() * dpr).expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    _strip.setDevicePixelRatio(dpr);
    _strip.fill(Qt::transparent);
    QPainter p(&_strip);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& slot : _drawn) {
        const QRectF box(slot.x, 0, slot.width, timeline::kThumbnailHeight);
        p.fillRect(box, Qt::black);
        if (!slot.thumbnailPath || box.width() <= 0) continue;
        // Missing, unreadable or still being read: the box stays black for now.
        const std::optional<QImage> read = _cache.get(*slot.thumbnailPath);
        if (!read || read->isNull()) continue;
        const QImage& image = *read;
        QSizeF shown = image.size();
        if (shown.width() > box.width() || shown.height() > box.height())
            shown.scale(box.size(), Qt::KeepAspectRatio);
        const QRectF target(box.x() + (box.width() - shown.width()) / 2,
                            box.y() + (box.height() - shown.height()) / 2, shown.width(),
                            shown.height());
        p.drawImage(target, image);
    }
}

void ThumbnailList::paintEvent(QPaintEvent* event) {
    const QImage& image = strip();
    QPainter p(this);
    p.drawImage(event->rect(), image,
                QRectF(QPointF(event->rect().topLeft()) * image.devicePixelRatio(),
                       QSizeF(event->rect().size()) * image.devicePixelRatio()));
}

}  // namespace vantor
