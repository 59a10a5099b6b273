#include "presentation/notifier/base/capture_space_counter.h"

#include <QMetaObject>

namespace vantor {

CaptureSpaceCounter::CaptureSpaceCounter(QObject* parent) : QObject(parent) {}

CaptureSpaceCounter::~CaptureSpaceCounter() {
    _stop();
}

void CaptureSpaceCounter::_stop() {
    if (_cancelled) *_cancelled = true;
    if (_worker.joinable()) _worker.join();
}

void CaptureSpaceCounter::start(const QString& imageFolder) {
    _stop();
    _result.reset();
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    _cancelled = cancelled;
    // The worker only reads the folder; `this` outlives it, since the destructor joins it.
    _worker = std::thread([this, imageFolder, cancelled] {
        const CaptureSpace space = countCaptureSpace(imageFolder, *cancelled);
        if (*cancelled) return;
        QMetaObject::invokeMethod(
            this,
            [this, space, cancelled] {
                // A count started later has replaced this one.
                if (*cancelled) return;
                _result = space;
                emit counted();
            },
            Qt::QueuedConnection);
    });
}

}  // namespace vantor
