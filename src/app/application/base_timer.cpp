#include "application/base_timer.h"

#include <QTimer>
#include <QVariant>
#include <optional>
#include <stdexcept>
#include <string>

#include "application/capture_policy.h"
#include "application/image_service.h"
#include "application/report_service.h"
#include "application/window_recorder.h"
#include "utilities/run_step.h"

namespace vantor {

namespace {

// What the worker's part of a due capture came to.
struct CaptureStep {
    std::optional<SkipReason> skipped;
    QVariant detail;       // the idle minutes, or the pattern of the focused window
    QString sessionError;  // why the session state could not be read

    QString reasonText() const {
        switch (skipped.value_or(SkipReason::Paused)) {
            case SkipReason::Locked:
                return QStringLiteral("the session is locked");
            case SkipReason::Idle:
                return QStringLiteral("no input for %1 minutes or more").arg(detail.toInt());
            case SkipReason::WindowFocused:
                return QStringLiteral("a window matching \"%1\" has the focus")
                    .arg(detail.toString());
            case SkipReason::Paused:
                break;
        }
        return QStringLiteral("capturing is paused");
    }
};

}  // namespace

BaseTimer::BaseTimer(std::unique_ptr<SerialWorker> worker, const DateTimeGenerator& clock,
                     QObject* parent)
    : QObject(parent), _clock(clock), _worker(std::move(worker)) {}

BaseTimer::~BaseTimer() {
    // The app quits: the open stretch is kept. A heartbeat running on the worker meanwhile waits
    // for the recorder.
    closeWindowStretch();
    // Then the worker, before anything else of this object: the job in flight finishes, the
    // queued ones are dropped, and no result comes back.
    _worker.reset();
}

void BaseTimer::recordWindows(WindowRecorder& recorder) {
    _recorder = &recorder;
    if (_recordTimer) return;
    _recordTimer = new QTimer(this);
    _recordTimer->setInterval(WindowRecorder::kIntervalSeconds * 1000);
    connect(_recordTimer, &QTimer::timeout, this, &BaseTimer::_recordWindow);
    _recordTimer->start();
}

void BaseTimer::closeWindowStretch() {
    if (!_recorder) return;
    runStep(_logger, "record the window in front", [&] { _recorder->close(_clock.now()); });
}

void BaseTimer::_recordWindow() {
    // One heartbeat at a time: a worker busy with a long purge skips them, not queues them.
    if (_isRecording) return;
    _isRecording = true;
    WindowRecorder* recorder = _recorder;
    const QDateTime now = _clock.now();
    _worker->run<int>(
        this,
        [recorder, now] {
            recorder->beat(now);
            return 0;
        },
        [this](Outcome<int> outcome) {
            _isRecording = false;
            if (outcome.error) logStepFailure(_logger, "record the window in front", outcome.error);
        });
}

void BaseTimer::initialize(ImageService& imageService, ReportService& reportService) {
    _imageService = &imageService;
    _reportService = &reportService;
    _lastCaptureTime = _imageService->getLastCaptureTime();

    recordLateCaptures();

    // One pair of timers however often this is called.
    if (_captureTimer) return;
    _captureTimer = new QTimer(this);
    _captureTimer->setInterval(1000);
    connect(_captureTimer, &QTimer::timeout, this, &BaseTimer::_capturePeriodically);
    _captureTimer->start();
    _collectTimer = new QTimer(this);
    _collectTimer->setInterval(60 * 1000);
    connect(_collectTimer, &QTimer::timeout, this, &BaseTimer::_collectGarbage);
    _collectTimer->start();
}

void BaseTimer::_capturePeriodically() {
    // The minute check and the update of _lastCaptureTime come before anything that can fail
    // or re-enter, so each minute gets past here once.
    const QDateTime now = _clock.now();
    if (now.toString(_timeFormat) == _lastCaptureTime.toString(_timeFormat)) return;
    _lastCaptureTime = now;

    runStep(_logger, "capture", [&] {
        const int frequency = _imageService->getCaptureFrequency();
        if (frequency <= 0) {
            throw std::runtime_error("capture interval is not positive: " +
                                     std::to_string(frequency));
        }
        if (!isCaptureMinute(now.time(), frequency)) return;
        const CapturePolicy policy = _imageService->getCapturePolicy();
        if (const std::optional<Pause> pause = pauseAt(policy.pauseUntil, now)) {
            _noteSkipped(pause->until ? "capturing is paused until " +
                                            pause->until->toString("yyyy-MM-dd HH:mm")
                                      : QStringLiteral("capturing is paused until resumed"));
            return;
        }
        // Storing the time waits for the disk, so it runs on the worker too, just before the
        // capture, and so does asking the plug-in about the session.
        ImageService* images = _imageService;
        _worker->run<CaptureStep>(
            this,
            [images, policy, time = _lastCaptureTime] {
                CaptureStep step;
                if (policy.needsSessionState()) {
                    // A state that cannot be read is an unknown one: capture as without it.
                    try {
                        step.skipped = sessionSkip(policy, images->getSessionState());
                        if (step.skipped == SkipReason::Idle) step.detail = *policy.idleMinutes;
                    } catch (const std::exception& error) {
                        step.sessionError = QString::fromUtf8(error.what());
                    }
                    if (step.skipped) return step;
                }
                images->setLastCaptureTime(time);
                const CaptureOutcome outcome = images->captureScreenExcluding(policy.exclusions);
                if (outcome.skippedFor) {
                    step.skipped = SkipReason::WindowFocused;
                    step.detail = *outcome.skippedFor;
                }
                return step;
            },
            [this](Outcome<CaptureStep> outcome) {
                if (outcome.error) {
                    logStepFailure(_logger, "capture", outcome.error);
                    return;
                }
                const CaptureStep& step = outcome.value;
                if (step.sessionError != _sessionError && !step.sessionError.isEmpty()) {
                    _logger.warning("the session state is unknown, capturing as usual: " +
                                    step.sessionError);
                }
                _sessionError = step.sessionError;
                if (step.skipped) {
                    _noteSkipped(step.reasonText());
                    return;
                }
                _skipping.reset();
                emit captured();
            });
    });
}

void BaseTimer::_noteSkipped(const QString& why) {
    if (_skipping == why) return;
    _skipping = why;
    _logger.info("capture skipped: " + why);
}

void BaseTimer::deleteCaptures(std::vector<Image> images,
                               std::optional<std::pair<QDateTime, QDateTime>> span) {
    if (!_imageService) throw std::logic_error("the capture scheduler has not started");
    ImageService* service = _imageService;
    WindowRecorder* recorder = span ? _recorder : nullptr;
    _worker->run<int>(
        this,
        [service, recorder, span, images = std::move(images)] {
            const int deleted = service->deleteCaptures(images);
            if (recorder) recorder->deleteSpan(span->first, span->second);
            return deleted;
        },
        [this](Outcome<int> outcome) {
            if (outcome.error) logStepFailure(_logger, "delete captures", outcome.error);
            emit capturesDeleted();
        });
}

void BaseTimer::recordLateCaptures() {
    if (!_imageService) return;
    ImageService* images = _imageService;
    _worker->run<int>(
        this, [images] { return images->recordLateCaptures(); },
        [this](Outcome<int> outcome) {
            if (outcome.error) {
                logStepFailure(_logger, "record late captures", outcome.error);
                return;
            }
            if (outcome.value > 0) emit captured();
        });
}

void BaseTimer::_collectGarbage() {
    const PurgeHold::Reading hold =
        _purgeHold.read(_clock.now().toMSecsSinceEpoch(), _clock.monotonicMs());
    if (hold.heldForJumpMs) {
        _logger.warning(QStringLiteral("the clock jumped %1 days ahead while VANTOR ran; purges "
                                       "wait until the new time has held steady for an hour")
                            .arg(double(*hold.heldForJumpMs) / (24 * 3600 * 1000), 0, 'f', 1));
    }
    if (!hold.allowed || _isCollecting) return;
    _isCollecting = true;
    ImageService* images = _imageService;
    ReportService* reports = _reportService;
    _worker->run<int>(
        this,
        [images, reports] {
            const int removed = images->collectGarbage();
            return removed + reports->collectGarbage();
        },
        [this](Outcome<int> outcome) {
            _isCollecting = false;
            if (outcome.error) {
                logStepFailure(_logger, "collect garbage", outcome.error);
                return;
            }
            if (outcome.value > 0) emit purged();
        });
}

}  // namespace vantor
