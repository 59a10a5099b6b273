#pragma once

#include <QDateTime>

namespace vantor {

// The clock: the current local date-time. Tests derive from it to fix time.
class DateTimeGenerator {
  public:
    virtual ~DateTimeGenerator() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    // Milliseconds since some fixed start, never set by anyone and counting on through a
    // suspend: what the wall clock of now() is checked against.
    virtual qint64 monotonicMs() const;
};

}  // namespace vantor
