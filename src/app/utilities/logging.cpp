#include "utilities/logging.h"

#include <ctime>
#include <map>

namespace vantor {

const Level Level::FINEST{"FINEST", 300};
const Level Level::FINER{"FINER", 400};
const Level Level::FINE{"FINE", 500};
const Level Level::CONFIG{"CONFIG", 700};
const Level Level::INFO{"INFO", 800};
const Level Level::WARNING{"WARNING", 900};
const Level Level::SEVERE{"SEVERE", 1000};
const Level Level::SHOUT{"SHOUT", 1200};

namespace {

struct LoggingState {
    int threshold = Level::INFO.value;
    int nextId = 1;
    std::map<int, LogSink> sinks;
};

// Lives for the whole process and is never destroyed, so logging during shutdown stays safe.
LoggingState& state() {
    static auto* s = new LoggingState;
    return *s;
}

}  // namespace

void Logging::setThreshold(int value) { state().threshold = value; }
int Logging::threshold() { return state().threshold; }

int Logging::addSink(LogSink sink) {
    const int id = state().nextId++;
    state().sinks.emplace(id, std::move(sink));
    return id;
}

void Logging::removeSink(int id) { state().sinks.erase(id); }

void Logging::publish(const LogRecord& record) {
    if (record.level.value < state().threshold) return;
    // A sink may add or remove sinks; iterate over a copy.
    const auto sinks = state().sinks;
    for (const auto& [id, sink] : sinks) {
        sink(record);
    }
}

void Logger::log(const Level& level, const QString& message) const {
    if (level.value < Logging::threshold()) return;
    Logging::publish({std::chrono::system_clock::now(), level, _name, message});
}

QString formatLogTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<microseconds>(time.time_since_epoch());
    auto seconds = duration_cast<std::chrono::seconds>(sinceEpoch);
    auto micros = (sinceEpoch - seconds).count();
    if (micros < 0) {  // before the epoch: borrow a second
        micros += 1'000'000;
        seconds -= std::chrono::seconds(1);
    }
    const std::time_t t = static_cast<std::time_t>(seconds.count());
    std::tm local{};
    localtime_r(&t, &local);
    char text[64];
    const int millis = static_cast<int>(micros / 1000);
    const int rest = static_cast<int>(micros % 1000);
    int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d",
                          local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, local.tm_sec, millis);
    if (rest != 0) std::snprintf(text + n, sizeof text - n, "%03d", rest);
    return QString::fromLatin1(text);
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
