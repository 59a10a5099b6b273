#pragma once

#include <QDateTime>
#include <QString>
#include <QTimer>
#include <functional>

#include "application/capture_policy.h"
#include "presentation/notifier/change_notifier.h"

namespace vantor {

class AppPreferences;
class DateTimeGenerator;
class L10n;
class TrackingNotifier;

// The capture status line: "Capturing every 5 minutes · next 09:05" or "Paused until 10:00",
// from a stored "pause_until" value, the capture interval and now.
QString captureStatusText(const L10n& l10n, int frequency, qint64 pauseUntil, const QDateTime& now);

// Whether capturing is paused and the status line in the active language, for the tray icon and
// the capture tab, with what is being tracked; pauses and resumes capturing. Notifies when either
// changes, which includes a pause ending at its time. A pause or resume that could not be stored
// changes nothing; the status line says so for kFailureShownSecs, and storeFailed() tells the tray.
class CaptureStatusNotifier : public ChangeNotifier {
    Q_OBJECT
  public:
    CaptureStatusNotifier(AppPreferences& appPreferences, const DateTimeGenerator& clock,
                          QObject* parent = nullptr);

    static constexpr int kFailureShownSecs = 60;

    bool paused() const { return _paused; }
    const QString& text() const { return _text; }

    // Reads the settings and the clock afresh.
    void refresh();
    // Refreshes every second from now on.
    void start();
    // Adds "· tracking Coding since 09:05" to the line while `tracking` tracks; it must outlive
    // this.
    void setTracking(const TrackingNotifier* tracking);

    // Stores the pause, then refreshes; throws when the settings file cannot be written (the
    // pause then does not hold, and the failure is shown).
    void pause(PauseLength length);
    void resume();

  signals:
    // A pause or resume could not be stored: `message` in the active language.
    void storeFailed(const QString& message);

  private:
    // `failed` words a failure in the active language.
    void _store(const std::function<void()>& write,
                QString (L10n::*failed)(const QString& reason) const);

    AppPreferences& _appPreferences;
    const DateTimeGenerator& _clock;
    const TrackingNotifier* _tracking = nullptr;
    QTimer _timer;
    bool _paused = false;
    QString _text;
    // The last failure to store a pause or resume, and when it happened.
    QString _failure;
    QDateTime _failedAt;
};

}  // namespace vantor
