#pragma once

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vantor::timeline {

// The one mapping between seconds of the day and x positions in the timeline area, shared by the
// lists, the cursor, the views and the activity bars.

inline constexpr std::int64_t kDaySeconds = 86400;
inline constexpr double kSlotWidth = 128.0;
inline constexpr double kSlotGap = 2.0;

// An empty window (start equal to end) is treated as one second long, so no mapping divides by
// zero; the window slider never produces one anyway.
inline std::int64_t span(std::int64_t scaleStart, std::int64_t scaleEnd) {
    return std::max<std::int64_t>(scaleEnd - scaleStart, 1);
}

inline double timeToX(double t, std::int64_t scaleStart, std::int64_t scaleEnd, double width) {
    return (t - static_cast<double>(scaleStart)) / static_cast<double>(span(scaleStart, scaleEnd)) *
           width;
}

inline std::int64_t xToTime(double x, std::int64_t scaleStart, std::int64_t scaleEnd,
                            double width) {
    if (width <= 0) return scaleStart;
    return static_cast<std::int64_t>(
        std::floor(static_cast<double>(scaleStart) +
                   static_cast<double>(span(scaleStart, scaleEnd)) * x / width));
}

// Slots of 128 pixels at most; the last partial one counts as a slot.
inline int slotCount(double width) {
    if (width <= 0) return 0;
    const int whole = static_cast<int>(std::floor(width / kSlotWidth));
    return whole + (std::fmod(width, kSlotWidth) != 0.0 ? 1 : 0);
}

inline std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

inline std::int64_t floorMod(std::int64_t a, std::int64_t b) {
    return a - floorDiv(a, b) * b;
}

// Rounds down to a multiple of `step` (a positive number of seconds).
inline std::int64_t snapDown(std::int64_t t, std::int64_t step) {
    return step <= 0 ? t : floorDiv(t, step) * step;
}

inline QString twoDigits(std::int64_t v) {
    return QString::number(v).rightJustified(2, u'0');
}

// "HH:mm"; 86400 gives "24:00".
inline QString hoursMinutes(std::int64_t seconds) {
    return twoDigits(floorDiv(seconds, 3600)) + u':' + twoDigits(floorMod(seconds, 3600) / 60);
}

// "HH:mm:ss"; 86400 gives "24:00:00".
inline QString hoursMinutesSeconds(std::int64_t seconds) {
    return hoursMinutes(seconds) + u':' + twoDigits(floorMod(seconds, 60));
}

}  // namespace vantor::timeline
