#include "presentation/view/thumbnail_list/picture_loader.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>

#include "utilities/file_system.h"

namespace vantor {

namespace picture {

QSize fullSize(const QString& path) {
    QFile file;
    if (!openRegularFile(file, path)) return {};
    return QImageReader(&file).size();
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
    QFile file;
    if (!openRegularFile(file, path)) return {};
    QImageReader reader(&file);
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

ThumbnailCache::ThumbnailCache(std::unique_ptr<SerialWorker> reader, int maxBytes, QObject* parent)
    : QObject(parent),
      _cache(maxBytes),
      _reader(reader ? std::move(reader) : std::make_unique<WorkerThread>("thumbnails")) {}

ThumbnailCache::~ThumbnailCache() = default;

std::optional<QImage> ThumbnailCache::get(const QString& path) {
    if (const QImage* hit = _cache.object(path)) return *hit;
    if (_pending.insert(path).second) {
        _reader->run<QImage>(
            this, [path] { return picture::load(path); },
            [this, path, generation = _generation](Outcome<QImage> outcome) {
                if (generation != _generation) return;  // cleared meanwhile
                _pending.erase(path);
                _store(path, outcome.value);
                emit loaded(path);
            });
    }
    // A reader on this thread is done already.
    if (const QImage* hit = _cache.object(path)) return *hit;
    return std::nullopt;
}

void ThumbnailCache::_store(const QString& path, const QImage& image) {
    // A failed read is kept too (as a small entry), so a broken file is not read on every paint.
    const auto cost = std::max<qsizetype>(image.sizeInBytes(), 64);
    _cache.insert(path, new QImage(image),
                  static_cast<int>(std::min<qsizetype>(cost, _cache.maxCost())));
}

void ThumbnailCache::clear() {
    _cache.clear();
    _pending.clear();
    ++_generation;
}

}  // namespace vantor
