#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

#include "domain/model/capture_privacy.h"

namespace vantor {

// What the settings say about taking a capture, read once per due minute.
struct CapturePolicy {
    qint64 pauseUntil = 0;  // as AppPreferences::getPauseUntil
    bool skipWhenLocked = true;
    std::optional<int> idleMinutes;  // set when captures stop after that long without input
    std::vector<WindowExclusion> exclusions;

    // Whether the session state decides anything.
    bool needsSessionState() const { return skipWhenLocked || idleMinutes.has_value(); }
};

// Why a due capture was not taken.
enum class SkipReason { Paused, Locked, Idle, WindowFocused };

// A pause in force: its end, or none when it lasts until the user resumes.
struct Pause {
    std::optional<QDateTime> until;

    bool operator==(const Pause&) const = default;
};

// The pause that a stored "pause_until" value puts in force at `now`: none when nothing is
// stored or its end has come.
std::optional<Pause> pauseAt(qint64 pauseUntil, const QDateTime& now);

// The lengths offered to the user.
enum class PauseLength { FifteenMinutes, OneHour, UntilTomorrow, UntilResumed };

// The "pause_until" value of a pause of `length` chosen at `now`; "until tomorrow" ends at the
// start of the next local day.
qint64 pauseUntilValue(PauseLength length, const QDateTime& now);

// Whether the session forbids a capture: locked (when that is skipped) or idle for the policy's
// minutes or longer. A session state that is not known never forbids one.
std::optional<SkipReason> sessionSkip(const CapturePolicy& policy,
                                      const std::optional<SessionState>& session);

// Whether a capture is due in the minute of `time`: its minute of the hour is a multiple of the
// interval `frequency` (at least 1).
bool isCaptureMinute(const QTime& time, int frequency);

// The first minute after the one of `now` on which a capture is due with an interval of
// `frequency` minutes (a multiple of it within the hour).
QDateTime nextCaptureTime(const QDateTime& now, int frequency);

}  // namespace vantor
