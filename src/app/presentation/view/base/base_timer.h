#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

#include "utilities/date_time_generator.h"
#include "utilities/logging.h"

class QTimer;

namespace vantor {

class ImageService;
class ReportService;

// The capture scheduler: a 1-second tick captures on every minute of the hour divisible by the
// capture interval, a 60-second tick purges old captures and archives old activities. After a
// capture, or a purge that removed something, it calls the refresh callback. A failing tick is
// logged as one line and never stops the timers.
class BaseTimer : public QObject {
    Q_OBJECT
  public:
    // `clock` is the system clock in the app; tests pass a fake one.
    explicit BaseTimer(const DateTimeGenerator& clock = systemClock(), QObject* parent = nullptr);

    // Binds the services and the callback, reloads the last capture time and starts the timers.
    // Calling it again rebinds and reloads but keeps the one pair of timers running. Throws when
    // the last capture time cannot be read (the timers are then not started by this call).
    void initialize(ImageService& imageService, ReportService& reportService,
                    std::function<void()> callback);

  private:
    friend class BaseTimerTestAccess;

    void _capturePeriodically();
    void _collectGarbage();
    void _runCallback(const char* step);

    const QString _timeFormat = QStringLiteral("HH:mm");
    ImageService* _imageService = nullptr;
    ReportService* _reportService = nullptr;
    std::function<void()> _callback;
    QDateTime _lastCaptureTime = QDateTime::fromMSecsSinceEpoch(0);
    bool _isCollecting = false;

    const DateTimeGenerator& _clock;
    QTimer* _captureTimer = nullptr;
    QTimer* _collectTimer = nullptr;
    Logger _logger{"base_timer"};
};

}  // namespace vantor
