#include "presentation/notifier/base/today_windows.h"

#include <QHash>
#include <QMetaObject>
#include <exception>

#include "utilities/logging.h"

namespace vantor {

namespace {
const Logger logger(QStringLiteral("today_windows"));
}

TodayWindows::TodayWindows(QObject* parent) : QObject(parent) {}

TodayWindows::~TodayWindows() {
    _stop();
}

void TodayWindows::_stop() {
    if (_cancelled) *_cancelled = true;
    if (_worker.joinable()) _worker.join();
}

void TodayWindows::start(Source source) {
    _stop();
    _windows.reset();
    _measured.clear();
    if (!source) {
        _windows.emplace();
        emit read();
        return;
    }
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    _cancelled = cancelled;
    // `this` outlives the worker, since the destructor joins it.
    _worker = std::thread([this, source = std::move(source), cancelled] {
        QHash<std::pair<QString, QString>, qint64> seconds;
        try {
            for (const WindowEvent& stretch : source()) {
                const qint64 length = stretch.startTime.secsTo(stretch.endTime);
                if (length > 0) seconds[{stretch.app, stretch.title}] += length;
            }
        } catch (const std::exception& error) {
            logger.warning(QStringLiteral("reading today's windows failed: %1")
                               .arg(QString::fromUtf8(error.what())));
            seconds.clear();
        }
        std::vector<Window> windows;
        windows.reserve(std::size_t(seconds.size()));
        for (auto it = seconds.cbegin(); it != seconds.cend(); ++it)
            windows.push_back({it.key().first, it.key().second, it.value()});
        if (*cancelled) return;
        QMetaObject::invokeMethod(
            this,
            [this, windows = std::move(windows), cancelled]() mutable {
                // A read started later has replaced this one.
                if (*cancelled) return;
                _windows = std::move(windows);
                emit read();
            },
            Qt::QueuedConnection);
    });
}

std::optional<qint64> TodayWindows::secondsMatching(const TagRule& rule) const {
    if (!_windows) return std::nullopt;
    const std::pair key{rule.field, rule.text};
    if (const auto found = _measured.find(key); found != _measured.end()) return found->second;
    const TagRuleMatcher matcher({rule});
    qint64 total = 0;
    for (const Window& window : *_windows) {
        if (matcher.matches(0, window.app, window.title)) total += window.seconds;
    }
    _measured.emplace(key, total);
    return total;
}

}  // namespace vantor
