#include "presentation/view/base/base_timer.h"

#include <QTimer>
#include <exception>

#include "application/image_service.h"
#include "application/report_service.h"

namespace vantor {

BaseTimer::BaseTimer(const DateTimeGenerator& clock, QObject* parent)
    : QObject(parent), _clock(clock) {}

void BaseTimer::initialize(ImageService& imageService, ReportService& reportService,
                           std::function<void()> callback) {
    _imageService = &imageService;
    _reportService = &reportService;
    _callback = std::move(callback);
    _lastCaptureTime = _imageService->getLastCaptureTime();

    // One pair of timers however often the timeline is rebuilt.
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

    try {
        const int frequency = _imageService->getCaptureFrequency();
        if (frequency <= 0) {
            throw std::runtime_error("capture interval is not positive: " +
                                     std::to_string(frequency));
        }
        if (now.time().minute() % frequency != 0) return;
        _imageService->setLastCaptureTime(_lastCaptureTime);
        _imageService->captureScreen();
    } catch (const std::exception& e) {
        _logger.severe(QStringLiteral("capture failed: ") + QString::fromUtf8(e.what()));
        return;
    } catch (...) {
        _logger.severe(QStringLiteral("capture failed: unknown error"));
        return;
    }
    _runCallback("refresh after capture");
}

void BaseTimer::_collectGarbage() {
    if (_isCollecting) return;
    _isCollecting = true;
    int removed = 0;
    try {
        removed += _imageService->collectGarbage();
        removed += _reportService->collectGarbage();
    } catch (const std::exception& e) {
        _isCollecting = false;
        _logger.severe(QStringLiteral("collect garbage failed: ") + QString::fromUtf8(e.what()));
        return;
    } catch (...) {
        _isCollecting = false;
        _logger.severe(QStringLiteral("collect garbage failed: unknown error"));
        return;
    }
    _isCollecting = false;
    if (removed > 0) _runCallback("refresh after collect garbage");
}

void BaseTimer::_runCallback(const char* step) {
    if (!_callback) return;
    try {
        _callback();
    } catch (const std::exception& e) {
        _logger.severe(QString::fromUtf8(step) + " failed: " + QString::fromUtf8(e.what()));
    } catch (...) {
        _logger.severe(QString::fromUtf8(step) + " failed: unknown error");
    }
}

}  // namespace vantor
