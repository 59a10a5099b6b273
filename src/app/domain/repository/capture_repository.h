#pragma once

#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

#include "domain/model/capture_privacy.h"
#include "domain/model/window_event.h"
#include "domain/value/date.h"

namespace vantor {

// The door to screen grabbing and to the capture files on disk. Failures throw std::exception.
// Called on the capture worker thread; implementations keep no state between calls.
class CaptureRepository {
  public:
    virtual ~CaptureRepository() = default;

    // Grabs the desktop into a JPEG at `path`; the path written, or nothing when no file was
    // written. Throws when the plug-in answers with an error or is not there.
    virtual std::optional<QString> captureScreen(const QString& path, int scale, int quality) = 0;
    // captureScreen with the windows that match `exclude` black in the picture, or no picture
    // while a skip-when-focused one has the focus. Throws like captureScreen. This default
    // serves repositories that cannot keep windows out: it refuses rather than capture them.
    virtual CaptureOutcome captureScreenExcluding(const QString& path, int scale, int quality,
                                                  const std::vector<WindowExclusion>& exclude) {
        if (!exclude.empty()) {
            throw std::logic_error("this capture repository cannot keep windows out of a capture");
        }
        return CaptureOutcome{captureScreen(path, scale, quality), std::nullopt};
    }
    // Whether the session is locked and how long it has been idle; nothing when the platform
    // cannot tell (the default). Throws when the plug-in answers with an error.
    virtual std::optional<SessionState> getSessionState() { return std::nullopt; }
    // The window in front; nothing when none has the focus or the platform cannot tell (the
    // default). Throws when the plug-in answers with an error.
    virtual std::optional<FocusedWindow> getActiveWindow() { return std::nullopt; }
    // Writes "thumb_" + the capture's name beside it, `width` pixels wide; returns its path.
    virtual QString generateThumbnail(const QString& path, int width, int quality) = 0;
    // The captures (not thumbnails) with the app's own file names that are regular files in the
    // day folders of `imageFolder` dated `from` or later, those folders in day order, each one's
    // files in name order. A repository without files of its own has none (the default).
    virtual std::vector<QString> findCaptureFiles(const QString& imageFolder, const Date& from) {
        (void)imageFolder;
        (void)from;
        return {};
    }
    // Deletes the files that exist and the day folder once it is empty.
    virtual void deleteCapture(const std::optional<QString>& imagePath,
                               const std::optional<QString>& thumbnailPath) = 0;
};

}  // namespace vantor
