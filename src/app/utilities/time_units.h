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

// Whole Unix seconds of an instant, rounded down.
inline std::int64_t epochSeconds(const QDateTime& instant) {
    return floorSeconds(instant.toMSecsSinceEpoch());
}

}  // namespace vantor
