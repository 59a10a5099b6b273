#pragma once

#include <QString>
#include <atomic>
#include <cstdio>
#include <memory>

#include "utilities/date_time_generator.h"
#include "utilities/logging.h"

namespace vantor {

// The app's log sink: the console line to `console`, then the file line appended to
// <documents>/vantor/logs/<yyyyMMdd>.log, the day taken from `clock` at the moment of writing (not
// from the record). Each record opens, appends one whole line and closes the file again. A record
// that cannot reach the file is lost for the file only; the sink never throws. Safe to call from
// several threads: each line goes down in one write.
class AppLogSink {
  public:
    // `clock` must outlive every copy of the sink.
    explicit AppLogSink(const DateTimeGenerator& clock, std::FILE* console = stdout);
    // With a system clock of its own, which its copies share: the installed sink outlives
    // everything else of the app.
    explicit AppLogSink(std::FILE* console = stdout);

    void operator()(const LogRecord& record) const noexcept;

    // <documents>/vantor/logs
    static QString logFolder();

  private:
    AppLogSink(std::shared_ptr<const DateTimeGenerator> clock, std::FILE* console);

    void appendToDayFile(const QByteArray& line) const;

    std::shared_ptr<const DateTimeGenerator> _clock;
    std::FILE* _console;
    // Whether the last failure to write the file was already reported on stderr, so a lasting
    // problem produces one note instead of one per record.
    std::shared_ptr<std::atomic<bool>> _failureReported;
};

// Registers an AppLogSink on its own system clock with Logging; returns the id for
// Logging::removeSink.
int installAppLogSink();

}  // namespace vantor
