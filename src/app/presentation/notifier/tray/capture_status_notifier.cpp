#include "presentation/notifier/tray/capture_status_notifier.h"

#include <exception>

#include "l10n/l10n.h"
#include "presentation/notifier/tray/tracking_notifier.h"
#include "utilities/app_preferences.h"
#include "utilities/date_time_generator.h"

namespace vantor {

namespace {

const QString kTimeFormat = QStringLiteral("HH:mm");

// The end of a pause as far from now as it needs: its time today, "… tomorrow", or its date.
QString endText(const L10n& l10n, const QDateTime& until, const QDateTime& now) {
    const qint64 days = now.date().daysTo(until.date());
    if (days == 0) return until.toString(kTimeFormat);
    if (days == 1) return l10n.tomorrowAt(until.toString(kTimeFormat));
    return until.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

}  // namespace

QString captureStatusText(const L10n& l10n, int frequency, qint64 pauseUntil,
                          const QDateTime& now) {
    if (const std::optional<Pause> pause = pauseAt(pauseUntil, now)) {
        if (!pause->until) return l10n.pausedUntilResumedStatus();
        return l10n.pausedStatus(endText(l10n, *pause->until, now));
    }
    return l10n.capturingStatus(frequency, nextCaptureTime(now, frequency).toString(kTimeFormat));
}

CaptureStatusNotifier::CaptureStatusNotifier(AppPreferences& appPreferences,
                                             const DateTimeGenerator& clock, QObject* parent)
    : ChangeNotifier(parent), _appPreferences(appPreferences), _clock(clock) {
    _timer.setInterval(1000);
    connect(&_timer, &QTimer::timeout, this, &CaptureStatusNotifier::refresh);
    refresh();
}

void CaptureStatusNotifier::start() {
    _timer.start();
}

void CaptureStatusNotifier::setTracking(const TrackingNotifier* tracking) {
    if (_tracking) disconnect(_tracking, nullptr, this, nullptr);
    _tracking = tracking;
    if (_tracking)
        connect(_tracking, &ChangeNotifier::changed, this, &CaptureStatusNotifier::refresh);
    refresh();
}

void CaptureStatusNotifier::refresh() {
    const QDateTime now = _clock.now();
    const qint64 pauseUntil = _appPreferences.getPauseUntil();
    const bool paused = pauseAt(pauseUntil, now).has_value();
    const L10n& l10n = L10n::of();
    if (!_failure.isEmpty() && _failedAt.secsTo(now) >= kFailureShownSecs) _failure.clear();
    QString text =
        _failure.isEmpty()
            ? captureStatusText(l10n, _appPreferences.getCaptureFrequency(), pauseUntil, now)
            : _failure;
    if (const QString tracking = _tracking ? _tracking->statusText(l10n) : QString();
        !tracking.isEmpty())
        text += QStringLiteral(" · ") + tracking;
    if (paused == _paused && text == _text) return;
    _paused = paused;
    _text = text;
    notifyListeners();
}

void CaptureStatusNotifier::pause(PauseLength length) {
    _store([&] { _appPreferences.setPauseUntil(pauseUntilValue(length, _clock.now())); },
           &L10n::pauseNotSaved);
}

void CaptureStatusNotifier::resume() {
    _store([&] { _appPreferences.setPauseUntil(0); }, &L10n::resumeNotSaved);
}

void CaptureStatusNotifier::_store(const std::function<void()>& write,
                                   QString (L10n::*failed)(const QString& reason) const) {
    // A value that could not be stored is not kept either: the status stays as it was, with the
    // failure in its place for a while, so a pause that did not happen never looks active.
    try {
        write();
    } catch (const std::exception& error) {
        _failure = (L10n::of().*failed)(QString::fromUtf8(error.what()));
        _failedAt = _clock.now();
        refresh();
        emit storeFailed(_failure);
        throw;
    }
    _failure.clear();
    refresh();
}

}  // namespace vantor
