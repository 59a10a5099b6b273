#pragma once

#include <QString>
#include <mutex>
#include <vector>

#include "utilities/logging.h"

namespace vantor::test {

// Every record logged while it lives, as "<logger>: <message>", from any thread. Read `lines`
// once the work that logs is done.
class LogCapture {
  public:
    LogCapture() {
        _id = Logging::addSink([this](const LogRecord& r) {
            const std::lock_guard lock(_mutex);
            lines.push_back(r.loggerName + ": " + r.message);
        });
    }
    ~LogCapture() { Logging::removeSink(_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // How many lines contain `text`.
    int count(const QString& text) const {
        const std::lock_guard lock(_mutex);
        int n = 0;
        for (const QString& line : lines) n += line.contains(text) ? 1 : 0;
        return n;
    }

    std::vector<QString> lines;

  private:
    mutable std::mutex _mutex;
    int _id;
};

}  // namespace vantor::test
