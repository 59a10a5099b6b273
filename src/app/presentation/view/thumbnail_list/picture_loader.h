#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>
#include <set>

#include "utilities/serial_worker.h"

namespace vantor {

// Decoding of capture and thumbnail files for the timeline and the preview. A missing or
// unreadable file, or a path that is not a regular file (a FIFO, a device: never opened, so never
// waited on), gives a null image, never an error: the views then show an empty black box.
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

// Decoded thumbnails, kept by path; the files of a capture never change once written. The files
// are read off the UI thread, one at a time: a thumbnail not in memory yet is read, and `loaded`
// says when it is in.
class ThumbnailCache : public QObject {
    Q_OBJECT
  public:
    // `reader` reads the files (a thread of its own when none is given).
    explicit ThumbnailCache(std::unique_ptr<SerialWorker> reader = nullptr, int maxBytes = 64 << 20,
                            QObject* parent = nullptr);
    ~ThumbnailCache() override;

    // The decoded file when it is in memory (a null image for one that could not be read), or
    // nothing while it is being read.
    std::optional<QImage> get(const QString& path);
    // Whether files asked for are still being read.
    bool loading() const { return !_pending.empty(); }
    // Forgets every thumbnail; reads under way are dropped when they end.
    void clear();

  signals:
    void loaded(const QString& path);

  private:
    void _store(const QString& path, const QImage& image);

    QCache<QString, QImage> _cache;
    std::set<QString> _pending;
    quint64 _generation = 0;
    std::unique_ptr<SerialWorker> _reader;  // last: it goes first, with the reads it has queued
};

}  // namespace vantor
