#include "application/base_timer.h"

#include <QTimer>
#include <optional>
#include <stdexcept>
#include <string>

#include "application/image_service.h"
#include "application/report_service.h"
#include "utilities/run_step.h"

namespace vantor {

BaseTimer::BaseTimer(std::unique_ptr<SerialWorker> worker, const DateTimeGenerator& clock,
                     QObject* parent)
    : QObject(parent), _clock(clock), _worker(std::move(worker)) {}

BaseTimer::~BaseTimer() = default;

void BaseTimer::initialize(ImageService& imageService, ReportService& reportService) {
    _imageService = &imageService;
    _reportService = &reportService;
    _lastCaptureTime = _imageService->getLastCaptureTime();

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
        if (now.time().minute() % frequency != 0) return;
        // Storing the time waits for the disk, so it runs on the worker too, just before the
        // capture.
        ImageService* images = _imageService;
        _worker->run<std::optional<QString>>(
            this,
            [images, time = _lastCaptureTime] {
                images->setLastCaptureTime(time);
                return images->captureScreen();
            },
            [this](Outcome<std::optional<QString>> outcome) {
                if (outcome.error) {
                    logStepFailure(_logger, "capture", outcome.error);
                    return;
                }
                emit captured();
            });
    });
}

void BaseTimer::_collectGarbage() {
    if (_isCollecting) return;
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
