#include "utilities/log_sink.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "utilities/file_system.h"

namespace vantor {

AppLogSink::AppLogSink(const DateTimeGenerator& clock, std::FILE* console)
    : AppLogSink(std::shared_ptr<const DateTimeGenerator>(std::shared_ptr<void>(), &clock),
                 console) {}

AppLogSink::AppLogSink(std::FILE* console)
    : AppLogSink(std::make_shared<const DateTimeGenerator>(), console) {}

AppLogSink::AppLogSink(std::shared_ptr<const DateTimeGenerator> clock, std::FILE* console)
    : _clock(std::move(clock)),
      _console(console),
      _failureReported(std::make_shared<std::atomic<bool>>(false)) {}

QString AppLogSink::logFolder() {
    const QString documents = documentsFolder();
    if (documents.isEmpty()) throw std::runtime_error("no documents folder");
    return QDir(documents).filePath("vantor/logs");
}

void AppLogSink::operator()(const LogRecord& record) const noexcept {
    try {
        const QByteArray line = logConsoleLine(record).toUtf8() + '\n';
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), _console);
        std::fflush(_console);
    } catch (...) {
    }
    try {
        appendToDayFile(logFileLine(record).toUtf8());
        *_failureReported = false;
    } catch (const std::exception& e) {
        if (!_failureReported->exchange(true)) {
            std::fprintf(stderr, "log file not written: %s\n", e.what());
        }
    } catch (...) {
    }
}

void AppLogSink::appendToDayFile(const QByteArray& line) const {
    const QString folder = logFolder();
    createDirectories(folder);
    const QString path = QDir(folder).filePath(_clock->now().toString("yyyyMMdd") + ".log");
    QFile file(path);
    // Unbuffered: the line goes down in one write, so records never interleave mid-line.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        throw std::runtime_error(path.toStdString() + ": " + file.errorString().toStdString());
    }
    const qint64 before = file.size();
    if (file.write(line) != line.size()) {
        const std::string reason = file.errorString().toStdString();
        // A full disk must not leave half a line that the next record would run on from.
        file.resize(before);
        throw std::runtime_error(path.toStdString() + ": " + reason);
    }
}

int installAppLogSink() {
    return Logging::addSink(AppLogSink());
}

}  // namespace vantor
