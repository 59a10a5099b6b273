#include "application/capture_policy.h"

#include <algorithm>

#include "utilities/app_preferences.h"
#include "utilities/time_units.h"

namespace vantor {

std::optional<Pause> pauseAt(qint64 pauseUntil, const QDateTime& now) {
    if (pauseUntil == AppPreferences::kPausedUntilResumed) return Pause{};
    if (pauseUntil <= 0 || epochSeconds(now) >= pauseUntil) return std::nullopt;
    return Pause{QDateTime::fromSecsSinceEpoch(pauseUntil)};
}

qint64 pauseUntilValue(PauseLength length, const QDateTime& now) {
    switch (length) {
        case PauseLength::FifteenMinutes:
            return epochSeconds(now) + 15 * 60;
        case PauseLength::OneHour:
            return epochSeconds(now) + 60 * 60;
        case PauseLength::UntilTomorrow:
            return epochSeconds(now.date().addDays(1).startOfDay());
        case PauseLength::UntilResumed:
            break;
    }
    return AppPreferences::kPausedUntilResumed;
}

std::optional<SkipReason> sessionSkip(const CapturePolicy& policy,
                                      const std::optional<SessionState>& session) {
    if (!session) return std::nullopt;
    if (policy.skipWhenLocked && session->locked) return SkipReason::Locked;
    if (policy.idleMinutes && session->idleSeconds >= qint64(*policy.idleMinutes) * 60)
        return SkipReason::Idle;
    return std::nullopt;
}

bool isCaptureMinute(const QTime& time, int frequency) {
    return time.minute() % std::max(frequency, 1) == 0;
}

QDateTime nextCaptureTime(const QDateTime& now, int frequency) {
    QDateTime t = now.addSecs(-now.time().second()).addMSecs(-now.time().msec()).addSecs(60);
    while (!isCaptureMinute(t.time(), frequency)) t = t.addSecs(60);
    return t;
}

}  // namespace vantor
