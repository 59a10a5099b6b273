#pragma once

#include <QDateTime>
#include <QString>
#include <mutex>
#include <optional>

#include "domain/model/window_event.h"
#include "utilities/logging.h"

namespace vantor {

class AppPreferences;
class CaptureRepository;
class ImageRepository;

// Records which window is in front as stretches of time. Each heartbeat (every kIntervalSeconds)
// extends the open stretch while the application and title stay the same, or ends it and starts
// another. The open stretch is held in memory and written when it ends, at least every
// kWriteSeconds and when closed, so the disk is not written on every heartbeat. A stretch never
// crosses local midnight. Nothing is recorded while recording is off, capturing is paused, the
// session is locked, idle for the idle threshold (the stretch then ends at the last input), or no
// window has the focus. Callable from several threads, one call at a time.
class WindowRecorder {
  public:
    static constexpr int kIntervalSeconds = 2;
    static constexpr int kWriteSeconds = 60;

    WindowRecorder(ImageRepository& repository, CaptureRepository& captureRepository,
                   AppPreferences& appPreferences);

    // One heartbeat at `now`. Throws when storage fails (the stretch stays open in memory).
    void beat(const QDateTime& now);
    // Ends the open stretch at `now` and writes it (quitting, logging off). Throws on failure.
    void close(const QDateTime& now);
    // Deletes what stretches hold of [from, to); an open stretch reaching into it is dropped, and
    // the next heartbeat starts afresh. Returns how many stored stretches were deleted or cut.
    int deleteSpan(const QDateTime& from, const QDateTime& to);

    // The stretch being recorded, if any.
    std::optional<WindowEvent> openStretch() const;

  private:
    struct Open {
        WindowEvent event;
        bool stored = false;  // written once already; later writes move its end
        QDateTime writtenAt;  // when it was last written, or started
    };

    // What is in front now, as it is to be recorded; none when nothing is to be recorded, with
    // the instant the open stretch then ends at.
    std::optional<FocusedWindow> _observe(const QDateTime& now, QDateTime& endAt);
    // Ends the open stretch at `end` (not before its start; a stretch of no length is dropped).
    void _end(const QDateTime& end);
    // Moves the open stretch's end to `time`, writing the part before each local midnight it
    // crosses as a stretch of its own.
    void _extendTo(const QDateTime& time);
    void _write(Open& open, const QDateTime& now);

    ImageRepository& _repository;
    CaptureRepository& _captureRepository;
    AppPreferences& _appPreferences;
    mutable std::mutex _mutex;
    std::optional<Open> _open;
    bool _idle = false;
    // The last failure to read the window in front, logged once until a read succeeds.
    QString _readError;
    Logger _logger{"window_recorder"};
};

}  // namespace vantor
