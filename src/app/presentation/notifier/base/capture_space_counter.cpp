#include "presentation/notifier/base/capture_space_counter.h"

#include <exception>

namespace vantor {

CaptureSpaceCounter::CaptureSpaceCounter(QObject* parent) : QObject(parent) {}

CaptureSpaceCounter::~CaptureSpaceCounter() {
    if (_cancelled) *_cancelled = true;
}

void CaptureSpaceCounter::start(const QString& imageFolder,
                                std::function<std::vector<QString>()> moreFolders) {
    // The count before stops at its next file; this one runs after it.
    if (_cancelled) *_cancelled = true;
    _result.reset();
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    _cancelled = cancelled;
    _worker.run<CaptureSpace>(
        this,
        [imageFolder, moreFolders = std::move(moreFolders), cancelled] {
            std::vector<QString> folders{imageFolder};
            if (moreFolders) {
                try {
                    const std::vector<QString> more = moreFolders();
                    folders.insert(folders.end(), more.begin(), more.end());
                } catch (const std::exception&) {
                    // The line then shows what the current folder takes.
                }
            }
            return countCaptureSpace(folders, *cancelled);
        },
        [this, cancelled](Outcome<CaptureSpace> space) {
            // A count started later has replaced this one.
            if (*cancelled || space.error) return;
            _result = space.value;
            emit counted();
        });
}

}  // namespace vantor
