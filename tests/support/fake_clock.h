#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <optional>

#include "utilities/date_time_generator.h"

namespace vantor::test {

// A clock that stands where a test puts it. Set `at` only while no worker reads it.
class FixedClock : public DateTimeGenerator {
  public:
    FixedClock() = default;
    explicit FixedClock(QDateTime time) : at(std::move(time)) {}
    QDateTime now() const override { return at; }
    // Moves with `at` unless a test sets it, to make the wall clock jump against it.
    qint64 monotonicMs() const override { return monotonic.value_or(at.toMSecsSinceEpoch()); }
    QDateTime at;
    std::optional<qint64> monotonic;
};

// A local date-time.
inline QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

}  // namespace vantor::test
