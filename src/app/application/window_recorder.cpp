#include "application/window_recorder.h"

#include <exception>

#include "application/capture_policy.h"
#include "domain/repository/capture_repository.h"
#include "domain/repository/image_repository.h"
#include "utilities/app_preferences.h"

namespace vantor {

namespace {

// A heartbeat that comes later than this after the last one (the machine slept, the worker was
// held up) does not stretch the time between them.
constexpr qint64 kMaxGapSeconds = 2 * WindowRecorder::kIntervalSeconds;

bool sameWindow(const WindowEvent& event, const FocusedWindow& window) {
    return event.app == window.app && event.title == window.title;
}

}  // namespace

WindowRecorder::WindowRecorder(ImageRepository& repository, CaptureRepository& captureRepository,
                               AppPreferences& appPreferences)
    : _repository(repository),
      _captureRepository(captureRepository),
      _appPreferences(appPreferences) {}

void WindowRecorder::beat(const QDateTime& now) {
    const std::lock_guard lock(_mutex);
    if (_open && _open->event.endTime.secsTo(now) > kMaxGapSeconds) _end(_open->event.endTime);
    QDateTime endAt = now;
    const bool wasIdle = _idle;
    const std::optional<FocusedWindow> window = _observe(now, endAt);
    if (!window) {
        _end(endAt);
        // What was recorded after the last input is no one's work either.
        if (_idle && !wasIdle && endAt < now) (void)_repository.deleteWindowEvents(endAt, now);
        return;
    }
    if (_open && !sameWindow(_open->event, *window)) _end(now);
    if (_open) {
        _extendTo(now);
        if (_open->writtenAt.secsTo(now) >= kWriteSeconds) _write(*_open, now);
        return;
    }
    _open = Open{WindowEvent{0, Date::fromDateTime(now), now, now, window->app, window->title},
                 false, now};
}

void WindowRecorder::close(const QDateTime& now) {
    const std::lock_guard lock(_mutex);
    if (!_open) return;
    _end(_open->event.endTime.secsTo(now) > kMaxGapSeconds ? _open->event.endTime : now);
}

int WindowRecorder::deleteSpan(const QDateTime& from, const QDateTime& to) {
    const std::lock_guard lock(_mutex);
    const int changed = _repository.deleteWindowEvents(from, to);
    if (_open && _open->event.startTime < to && _open->event.endTime >= from) {
        // What it held before the span stays (written now if it was not yet).
        if (_open->event.startTime < from) {
            _end(from);
        } else {
            _open.reset();
        }
    }
    return changed;
}

std::optional<WindowEvent> WindowRecorder::openStretch() const {
    const std::lock_guard lock(_mutex);
    if (!_open) return std::nullopt;
    return _open->event;
}

std::optional<FocusedWindow> WindowRecorder::_observe(const QDateTime& now, QDateTime& endAt) {
    if (!_appPreferences.isTrackWindows()) return std::nullopt;
    if (pauseAt(_appPreferences.getPauseUntil(), now)) return std::nullopt;
    std::optional<SessionState> session;
    try {
        session = _captureRepository.getSessionState();
    } catch (const std::exception&) {
        // Not known: recorded as if unlocked and in use, as captures are taken then.
    }
    const qint64 idleLimit = qint64(_appPreferences.getIdleMinutes()) * 60;
    _idle = session && session->idleSeconds >= idleLimit;
    if (session && session->locked) return std::nullopt;
    if (_idle) {
        endAt = now.addSecs(-session->idleSeconds);
        return std::nullopt;
    }
    std::optional<FocusedWindow> window;
    try {
        window = _captureRepository.getActiveWindow();
        _readError.clear();
    } catch (const std::exception& error) {
        const QString why = QString::fromUtf8(error.what());
        if (why != _readError) _logger.warning("the window in front is unknown: " + why);
        _readError = why;
        return std::nullopt;
    }
    if (!window) return std::nullopt;
    bool keepTitle = _appPreferences.isRecordTitles();
    for (const WindowPattern& kept : _appPreferences.getWindowPatterns()) {
        if (!keepTitle) break;
        keepTitle = !window->title.contains(kept.pattern, Qt::CaseInsensitive) &&
                    !window->app.contains(kept.pattern, Qt::CaseInsensitive);
    }
    if (!keepTitle) window->title.clear();
    return window;
}

void WindowRecorder::_end(const QDateTime& end) {
    if (!_open) return;
    if (end >= _open->event.endTime) {
        _extendTo(end);
    } else {
        _open->event.endTime = std::max(end, _open->event.startTime);
    }
    // Cleared first: a failing write loses this stretch rather than writing it again and again.
    Open ended = std::move(*_open);
    _open.reset();
    _write(ended, end);
}

void WindowRecorder::_extendTo(const QDateTime& time) {
    for (;;) {
        const QDateTime midnight(_open->event.startTime.date().addDays(1), QTime(0, 0),
                                 Qt::LocalTime);
        if (time < midnight || midnight <= _open->event.startTime) break;
        _open->event.endTime = midnight;
        _write(*_open, midnight);
        WindowEvent next = _open->event;
        next.date = Date::fromDateTime(midnight);
        next.startTime = midnight;
        _open = Open{std::move(next), false, midnight};
    }
    _open->event.endTime = time;
}

void WindowRecorder::_write(Open& open, const QDateTime& now) {
    open.writtenAt = now;
    if (open.event.endTime <= open.event.startTime) return;
    if (open.stored) {
        (void)_repository.updateWindowEventEnd(open.event);
    } else {
        open.stored = _repository.insertWindowEvent(open.event);
    }
}

}  // namespace vantor
