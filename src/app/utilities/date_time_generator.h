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

// The system clock that the scheduler, the day list and the log sink read directly. It is a
// separate object from the root's DateTimeGenerator so each can be replaced on its own in tests.
inline const DateTimeGenerator& systemClock() {
    static const DateTimeGenerator* clock = new DateTimeGenerator;
    return *clock;
}

}  // namespace vantor
