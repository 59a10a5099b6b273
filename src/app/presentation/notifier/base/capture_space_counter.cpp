#include "presentation/notifier/base/capture_space_counter.h"

#include <QMetaObject>
#include <exception>

namespace vantor {

CaptureSpaceCounter::CaptureSpaceCounter(QObject* parent) : QObject(parent) {}

CaptureSpaceCounter::~CaptureSpaceCounter() {
    _stop();
}

void CaptureSpaceCounter::_stop() {
    if (_cancelled) *_cancelled = true;
    if (_worker.joinable()) _worker.join();
}

void CaptureSpaceCounter::start(const QString& imageFolder,
                                std::function<std::vector<QString>()> moreFolders) {
    _stop();
    _result.reset();
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    _cancelled = cancelled;
    // The worker only reads the folder; `this` outlives it, since the destructor joins it.
    _worker = std::thread([this, imageFolder, moreFolders = std::move(moreFolders), cancelled] {
        std::vector<QString> folders{imageFolder};
        if (moreFolders) {
            try {
                const std::vector<QString> more = moreFolders();
                folders.insert(folders.end(), more.begin(), more.end());
            } catch (const std::exception&) {
                // The line then shows what the current folder takes.
            }
        }
        const CaptureSpace space = countCaptureSpace(folders, *cancelled);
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
