#include "utilities/logging.h"

#include <QDateTime>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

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

Q_LOGGING_CATEGORY(logApp, "vantor.app")
Q_LOGGING_CATEGORY(logCapture, "vantor.capture")
Q_LOGGING_CATEGORY(logDatabase, "vantor.database")
Q_LOGGING_CATEGORY(logReport, "vantor.report")
Q_LOGGING_CATEGORY(logSettings, "vantor.settings")
Q_LOGGING_CATEGORY(logUi, "vantor.ui")
Q_LOGGING_CATEGORY(logWindows, "vantor.windows")

namespace {

struct LoggingState {
    std::atomic<int> threshold{Level::INFO.value};
    // Whether Qt's messages reach the sinks through our handler.
    std::atomic<bool> handlerInstalled{false};
    QtMessageHandler previousHandler = nullptr;
    std::mutex mutex;  // guards the two below
    int nextId = 1;
    std::map<int, LogSink> sinks;
};

// Lives for the whole process and is never destroyed, so logging during shutdown stays safe.
LoggingState& state() {
    static auto* s = new LoggingState;
    return *s;
}

// The area of each logger name.
const QLoggingCategory& categoryOf(const QString& name) {
    using Category = const QLoggingCategory& (*)();
    static const std::pair<const char*, Category> areas[] = {
        {"image_service", logCapture},
        {"base_timer", logCapture},
        {"capture_repository_impl", logCapture},
        {"orvex", logCapture},
        {"image_repository_impl", logDatabase},
        {"report_service", logReport},
        {"report_page", logReport},
        {"app_preferences", logSettings},
        {"settings_store", logSettings},
        {"pref_notifier", logSettings},
        {"pref_page", logSettings},
        {"locale_notifier", logSettings},
        {"window_recorder", logWindows},
        {"window_search", logWindows},
        {"app_lane", logWindows},
        {"tracking_notifier", logWindows},
        {"app", logUi},
        {"tray", logUi},
        {"frame_slider", logUi},
        {"activity_line", logUi},
        {"tag_edit", logUi},
        {"tag_list", logUi},
        {"color_dialog", logUi},
        {"delete_tag_dialog", logUi},
    };
    for (const auto& [logger, category] : areas) {
        if (name == QLatin1String(logger)) return category();
    }
    return logApp();
}

QtMsgType messageType(const Level& level) {
    if (level.value < Level::INFO.value) return QtDebugMsg;
    if (level.value < Level::WARNING.value) return QtInfoMsg;
    if (level.value < Level::SEVERE.value) return QtWarningMsg;
    return QtCriticalMsg;
}

// Marks a message as a Logger's record: its context then carries the logger name as the file and
// the level's value as the line.
constexpr const char* kOwnRecord = "vantor::Logger";

Level levelOf(QtMsgType type, const QMessageLogContext& context) {
    if (context.function && std::strcmp(context.function, kOwnRecord) == 0) {
        for (const Level& level :
             {Level::ALL, Level::FINEST, Level::FINER, Level::FINE, Level::CONFIG, Level::INFO,
              Level::WARNING, Level::SEVERE, Level::SHOUT}) {
            if (level.value == context.line) return level;
        }
    }
    switch (type) {
        case QtDebugMsg:
            return Level::FINE;
        case QtInfoMsg:
            return Level::INFO;
        case QtWarningMsg:
            return Level::WARNING;
        case QtCriticalMsg:
            return Level::SEVERE;
        case QtFatalMsg:
            return Level::SHOUT;
    }
    return Level::INFO;
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // A sink whose own work makes Qt warn must not loop back into the sinks.
    static thread_local bool handling = false;
    if (handling) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        return;
    }
    handling = true;
    try {
        const bool own = context.function && std::strcmp(context.function, kOwnRecord) == 0;
        const char* name = own ? context.file : context.category;
        Logging::publish({std::chrono::system_clock::now(), levelOf(type, context),
                          QString::fromUtf8(name ? name : "default"), message});
    } catch (...) {
    }
    handling = false;
}

}  // namespace

void Logging::installMessageHandler() {
    state().previousHandler = qInstallMessageHandler(handleMessage);
    state().handlerInstalled = true;
}

void Logging::removeMessageHandler() {
    state().handlerInstalled = false;
    qInstallMessageHandler(state().previousHandler);
}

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

Logger::Logger(QString name) : _name(std::move(name)), _category(&categoryOf(_name)) {}

void Logger::log(const Level& level, const QString& message) const noexcept {
    if (level.value < Logging::threshold()) return;
    try {
        const QtMsgType type = messageType(level);
        if (!_category->isEnabled(type)) return;
        if (!state().handlerInstalled) {
            Logging::publish({std::chrono::system_clock::now(), level, _name, message});
            return;
        }
        const QByteArray name = _name.toUtf8();
        const QMessageLogger qt(name.constData(), level.value, kOwnRecord,
                                _category->categoryName());
        // As it is: no quotes, no blank added or taken away.
        switch (type) {
            case QtDebugMsg:
                qt.debug().noquote().nospace() << message;
                break;
            case QtInfoMsg:
                qt.info().noquote().nospace() << message;
                break;
            case QtWarningMsg:
                qt.warning().noquote().nospace() << message;
                break;
            default:
                qt.critical().noquote().nospace() << message;
                break;
        }
    } catch (...) {
    }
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
