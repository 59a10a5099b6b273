#pragma once

#include <QString>
#include <cstdint>

namespace vantor {

// "h:mm:ss" of whole seconds; the hours are not limited to a day (90000 gives 25:00:00).
QString toHMS(std::int64_t seconds);

// The line's share of the total in percent, rounded to the nearest integer with halves away from
// zero; each line is rounded on its own, so a report's percents need not add up to 100.
std::int64_t percentOf(std::int64_t seconds, std::int64_t total);
// percentOf as shown: "50%".
QString percentText(std::int64_t seconds, std::int64_t total);

}  // namespace vantor
