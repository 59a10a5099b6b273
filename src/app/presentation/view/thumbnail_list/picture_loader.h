#pragma once

#include <QCache>
#include <QImage>
#include <QSize>
#include <QString>

namespace vantor {

// Decoding of capture and thumbnail files for the timeline and the preview. A missing or
// unreadable file gives a null image, never an error: the views then show an empty black box.
namespace picture {

// The picture's full size from its header, or an invalid size.
QSize fullSize(const QString& path);

// The smallest reduced decode (1, 1/2, 1/4 or 1/8 of the full size, which JPEG decodes without
// touching the full-resolution pixels) that still covers `box` when scaled to fit. The picture is
// never scaled up.
QSize decodeSizeFor(QSize full, QSize box);

// Decodes at `size` (from decodeSizeFor), or at full size when `size` is invalid.
QImage load(const QString& path, QSize size = {});

}  // namespace picture

// Decoded thumbnails, kept by path; the files of a capture never change once written.
class ThumbnailCache {
  public:
    explicit ThumbnailCache(int maxBytes = 64 << 20) : _cache(maxBytes) {}
    // The decoded file, or a null image when it is missing or unreadable.
    QImage get(const QString& path);
    void clear() { _cache.clear(); }

  private:
    QCache<QString, QImage> _cache;
};

}  // namespace vantor
