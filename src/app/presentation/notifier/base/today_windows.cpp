#include "presentation/notifier/base/today_windows.h"

#include <QHash>
#include <exception>

#include "utilities/logging.h"

namespace vantor {

namespace {
const Logger logger(QStringLiteral("today_windows"));
}

TodayWindows::TodayWindows(QObject* parent) : QObject(parent) {}

TodayWindows::~TodayWindows() {
    if (_cancelled) *_cancelled = true;
}

void TodayWindows::start(Source source) {
    if (_cancelled) *_cancelled = true;
    _windows.reset();
    _measured.clear();
    if (!source) {
        _windows.emplace();
        emit read();
        return;
    }
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    _cancelled = cancelled;
    _worker.run<std::vector<Window>>(
        this,
        [source = std::move(source)] {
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
            return windows;
        },
        [this, cancelled](Outcome<std::vector<Window>> windows) {
            // A read started later has replaced this one.
            if (*cancelled) return;
            _windows = windows.error ? std::vector<Window>{} : std::move(windows.value);
            emit read();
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
