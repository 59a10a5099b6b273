#pragma once

#include <QString>
#include <optional>

namespace vantor {

// The door to screen grabbing and to the capture files on disk. Failures throw std::exception.
// Called on the capture worker thread; implementations keep no state between calls.
class CaptureRepository {
  public:
    virtual ~CaptureRepository() = default;

    // Grabs the desktop into a JPEG at `path`; the path written, or nothing when no file was
    // written. Throws when the plug-in answers with an error or is not there.
    virtual std::optional<QString> captureScreen(const QString& path, int scale, int quality) = 0;
    // Writes "thumb_" + the capture's name beside it, `width` pixels wide; returns its path.
    virtual QString generateThumbnail(const QString& path, int width, int quality) = 0;
    // Deletes the files that exist and the day folder once it is empty.
    virtual void deleteCapture(const std::optional<QString>& imagePath,
                               const std::optional<QString>& thumbnailPath) = 0;
};

}  // namespace vantor
