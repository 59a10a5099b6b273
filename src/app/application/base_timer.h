#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "application/purge_hold.h"
#include "domain/model/image.h"
#include "utilities/date_time_generator.h"
#include "utilities/logging.h"
#include "utilities/serial_worker.h"

class QTimer;

namespace vantor {

class ImageService;
class ReportService;
class WindowRecorder;

// The capture scheduler: a 1-second tick captures on every minute of the hour divisible by the
// capture interval, a 60-second tick purges old captures and archives old activities. The ticks
// run on the thread that owns the scheduler (the UI thread); the captures and purges themselves
// run on its worker, one at a time, so a capture and a purge never work on the same files, and
// their results come back as signals on the UI thread. A failing step is logged as one line and
// never stops the timers. A due capture is skipped while capturing is paused, and, checked on the
// worker just before the grab, while the session is locked or idle as the settings say; each
// stretch of skipped captures is one log line. Purges wait while the wall clock is held
// suspect (see PurgeHold).
class BaseTimer : public QObject {
    Q_OBJECT
  public:
    // `worker` runs the captures and purges; `clock` is the system clock in the app, tests pass
    // a fake one.
    BaseTimer(std::unique_ptr<SerialWorker> worker, const DateTimeGenerator& clock,
              QObject* parent = nullptr);
    ~BaseTimer() override;

    // Binds the services, reloads the last capture time and starts the timers. Calling it again
    // rebinds and reloads but keeps the one pair of timers running. Throws when the last capture
    // time cannot be read (the timers are then not started by this call).
    void initialize(ImageService& imageService, ReportService& reportService);

    // Records the captures kept while the database was not open (ImageService::
    // recordLateCaptures) on the worker; captured() follows when any was, so the timeline shows
    // them. initialize() does it too. Does nothing before the scheduler has an image service.
    void recordLateCaptures();

    // Deletes the captures (rows and files) on the worker, so never while a capture or a purge
    // works on files, and with them what the window stretches hold of `span` [from, to) when
    // given; capturesDeleted() follows, also after a failure (logged). Throws when the scheduler
    // has no image service yet.
    void deleteCaptures(std::vector<Image> images,
                        std::optional<std::pair<QDateTime, QDateTime>> span = std::nullopt);

    // Starts recording the window in front: a heartbeat every WindowRecorder::kIntervalSeconds
    // on the worker. The open stretch is written when the scheduler goes (the app quits) or
    // closeWindowStretch() is called (the session ends).
    void recordWindows(WindowRecorder& recorder);
    void closeWindowStretch();

  signals:
    // A capture was taken and recorded (whether or not the grab wrote a file), or captures kept
    // while the database was not open were recorded late.
    void captured();
    // A purge removed captures or archived activities.
    void purged();
    // A deletion asked for by deleteCaptures has ended.
    void capturesDeleted();

  private:
    friend class BaseTimerTestAccess;

    void _capturePeriodically();
    void _recordWindow();
    void _collectGarbage();
    // Logs a skipped capture when it starts a new stretch of skips (another reason than the
    // last skip, or the first since a capture).
    void _noteSkipped(const QString& why);

    // The whole minute, date included: the same hour and minute of another day is a new minute.
    const QString _timeFormat = QStringLiteral("yyyy-MM-dd HH:mm");
    ImageService* _imageService = nullptr;
    ReportService* _reportService = nullptr;
    QDateTime _lastCaptureTime = QDateTime::fromMSecsSinceEpoch(0);
    bool _isCollecting = false;
    PurgeHold _purgeHold;
    // Why the captures of the current stretch of skips were skipped; none after a capture.
    std::optional<QString> _skipping;
    // The last failure to read the session state, logged once until a read succeeds.
    QString _sessionError;

    const DateTimeGenerator& _clock;
    QTimer* _captureTimer = nullptr;
    QTimer* _collectTimer = nullptr;
    WindowRecorder* _recorder = nullptr;
    QTimer* _recordTimer = nullptr;
    bool _isRecording = false;  // a heartbeat waits for or runs on the worker
    Logger _logger{"base_timer"};
    // Ended first by the destructor, so no job outlives what it uses.
    std::unique_ptr<SerialWorker> _worker;
};

}  // namespace vantor
