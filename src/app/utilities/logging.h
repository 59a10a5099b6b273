#pragma once

#include <QLoggingCategory>
#include <QString>
#include <chrono>
#include <functional>
#include <string>

namespace vantor {

// A log level: a name and a value; records below the app's threshold are dropped.
struct Level {
    const char* name;
    int value;

    static const Level ALL;
    static const Level FINEST;
    static const Level FINER;
    static const Level FINE;
    static const Level CONFIG;
    static const Level INFO;
    static const Level WARNING;
    static const Level SEVERE;
    static const Level SHOUT;
    static const Level OFF;
};

struct LogRecord {
    std::chrono::system_clock::time_point time;
    Level level;
    QString loggerName;
    QString message;
};

using LogSink = std::function<void(const LogRecord&)>;

// The process-wide logging set-up: one threshold and the sinks that receive every record that
// passes it. Safe to use from any thread; a sink is then called on the thread that logs, so sinks
// must be safe to call from several threads at once.
class Logging {
  public:
    static void setThreshold(int value);
    static int threshold();
    // Returns an id for removeSink.
    static int addSink(LogSink sink);
    static void removeSink(int id);
    // Hands the record to every sink when it passes the threshold. Never throws: a sink that
    // fails loses that record only.
    static void publish(const LogRecord& record) noexcept;
    // Installs Qt's message handler that hands every message to the sinks: Qt's own (the level
    // from its type, the logger named by its category) and, from then on, the records of every
    // Logger, which pass through their category. Called once at start-up. Until then a Logger
    // hands its records to the sinks itself.
    static void installMessageHandler();
    // Puts back the handler that was there before installMessageHandler.
    static void removeMessageHandler();
};

// One category per area of the app; a Logger logs in its area's category, so Qt's logging rules
// (QT_LOGGING_RULES) can silence an area.
Q_DECLARE_LOGGING_CATEGORY(logApp)
Q_DECLARE_LOGGING_CATEGORY(logCapture)
Q_DECLARE_LOGGING_CATEGORY(logDatabase)
Q_DECLARE_LOGGING_CATEGORY(logReport)
Q_DECLARE_LOGGING_CATEGORY(logSettings)
Q_DECLARE_LOGGING_CATEGORY(logUi)
Q_DECLARE_LOGGING_CATEGORY(logWindows)

// A named logger ("image_service", "image_repository_impl", "report_service"), in the category
// of its name's area (vantor.app for a name of no known area).
class Logger {
  public:
    explicit Logger(QString name);

    const QString& name() const { return _name; }
    const QLoggingCategory& category() const { return *_category; }
    // Never throws.
    void log(const Level& level, const QString& message) const noexcept;
    void config(const QString& message) const { log(Level::CONFIG, message); }
    void info(const QString& message) const { log(Level::INFO, message); }
    void warning(const QString& message) const { log(Level::WARNING, message); }
    void severe(const QString& message) const { log(Level::SEVERE, message); }

  private:
    QString _name;
    const QLoggingCategory* _category;
};

// "2022-07-31 09:05:00.123", or "2022-07-31 09:05:00.123456" when the microseconds are not zero.
QString formatLogTime(std::chrono::system_clock::time_point time);
// time, blank, level name, " - ", message, line feed.
QString logFileLine(const LogRecord& record);
// time, blank, level name, blank, logger name, " - ", message (no line feed).
QString logConsoleLine(const LogRecord& record);

}  // namespace vantor
