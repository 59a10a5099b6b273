#pragma once

#include <QDateTime>
#include <cstdint>

namespace vantor {

// a / b rounded towards minus infinity (b > 0), so an instant before the epoch or before a
// midnight still counts in the second it lies in.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && a < 0 ? 1 : 0);
}

// Whole seconds of a number of milliseconds, rounded down.
constexpr std::int64_t floorSeconds(std::int64_t milliseconds) {
    return floorDiv(milliseconds, 1000);
}

// The first instant of a local calendar day: its midnight, or on a day whose midnight a clock
// change skips (America/Santiago on 11 September 2022), the first local time that exists on it.
// The one place a day's start is formed: QDateTime(day, QTime(0, 0)) is invalid on such a day.
inline QDateTime startOfLocalDay(const QDate& day) {
    return day.startOfDay(Qt::LocalTime);
}

// Whole Unix seconds of an instant, rounded down.
inline std::int64_t epochSeconds(const QDateTime& instant) {
    return floorSeconds(instant.toMSecsSinceEpoch());
}

}  // namespace vantor
