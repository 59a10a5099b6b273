#include "presentation/view/thumbnail_list/picture_loader.h"

#include <QImageReader>
#include <algorithm>

namespace vantor {

namespace picture {

QSize fullSize(const QString& path) {
    return QImageReader(path).size();
}

QSize decodeSizeFor(QSize full, QSize box) {
    if (!full.isValid() || full.isEmpty()) return {};
    if (box.isEmpty()) return full;
    // Size of the picture scaled down to fit the box.
    const double fit =
        std::min({1.0, double(box.width()) / full.width(), double(box.height()) / full.height()});
    for (int denominator : {8, 4, 2}) {
        if (1.0 / denominator >= fit) {
            // What the decoder gives for that scale: the sides divided and rounded up.
            return {(full.width() + denominator - 1) / denominator,
                    (full.height() + denominator - 1) / denominator};
        }
    }
    return full;
}

QImage load(const QString& path, QSize size) {
    QImageReader reader(path);
    if (size.isValid() && !size.isEmpty()) reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull()) return {};
    // One format for every picture keeps drawing on the fast path.
    if (image.format() != QImage::Format_RGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
    return image;
}

}  // namespace picture

QImage ThumbnailCache::get(const QString& path) {
    if (const QImage* hit = _cache.object(path)) return *hit;
    auto* image = new QImage(picture::load(path));
    const QImage result = *image;
    // A failed read is kept too (as a small entry), so a broken file is not read on every paint.
    const auto cost = std::max<qsizetype>(image->sizeInBytes(), 64);
    _cache.insert(path, image, static_cast<int>(std::min<qsizetype>(cost, _cache.maxCost())));
    return result;
}

}  // namespace vantor
