#include "utilities/logging.h"

#include <QDateTime>
#include <atomic>
#include <map>
#include <mutex>

#include "utilities/time_units.h"

namespace vantor {

const Level Level::ALL{"ALL", 0};
const Level Level::FINEST{"FINEST", 300};
const Level Level::FINER{"FINER", 400};
const Level Level::FINE{"FINE", 500};
const Level Level::CONFIG{"CONFIG", 700};
const Level Level::INFO{"INFO", 800};
const Level Level::WARNING{"WARNING", 900};
const Level Level::SEVERE{"SEVERE", 1000};
const Level Level::SHOUT{"SHOUT", 1200};
const Level Level::OFF{"OFF", 2000};

namespace {

struct LoggingState {
    std::atomic<int> threshold{Level::INFO.value};
    std::mutex mutex;  // guards the two below
    int nextId = 1;
    std::map<int, LogSink> sinks;
};

// Lives for the whole process and is never destroyed, so logging during shutdown stays safe.
LoggingState& state() {
    static auto* s = new LoggingState;
    return *s;
}

}  // namespace

void Logging::setThreshold(int value) {
    state().threshold = value;
}
int Logging::threshold() {
    return state().threshold;
}

int Logging::addSink(LogSink sink) {
    const std::lock_guard lock(state().mutex);
    const int id = state().nextId++;
    state().sinks.emplace(id, std::move(sink));
    return id;
}

void Logging::removeSink(int id) {
    const std::lock_guard lock(state().mutex);
    state().sinks.erase(id);
}

void Logging::publish(const LogRecord& record) noexcept {
    if (record.level.value < state().threshold) return;
    try {
        // A sink may add or remove sinks, and other threads may log meanwhile: the sinks run
        // outside the lock, on a copy.
        std::map<int, LogSink> sinks;
        {
            const std::lock_guard lock(state().mutex);
            sinks = state().sinks;
        }
        for (const auto& [id, sink] : sinks) {
            try {
                sink(record);
            } catch (...) {
                // Logging must never end the step that logs.
            }
        }
    } catch (...) {
    }
}

void Logger::log(const Level& level, const QString& message) const noexcept {
    if (level.value < Logging::threshold()) return;
    Logging::publish({std::chrono::system_clock::now(), level, _name, message});
}

QString formatLogTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const qint64 micros = duration_cast<microseconds>(time.time_since_epoch()).count();
    // Rounded down, so times before the epoch still get a non-negative fraction.
    const qint64 millis = floorDiv(micros, 1000);
    const qint64 rest = micros - millis * 1000;
    QString text = QDateTime::fromMSecsSinceEpoch(millis).toString("yyyy-MM-dd HH:mm:ss.zzz");
    if (rest != 0) text += QStringLiteral("%1").arg(rest, 3, 10, QLatin1Char('0'));
    return text;
}

QString logFileLine(const LogRecord& record) {
    return formatLogTime(record.time) + ' ' + QLatin1String(record.level.name) + " - " +
           record.message + '\n';
}

QString logConsoleLine(const LogRecord& record) {
    return formatLogTime(record.time) + ' ' + QLatin1String(record.level.name) + ' ' +
           record.loggerName + " - " + record.message;
}

}  // namespace vantor
