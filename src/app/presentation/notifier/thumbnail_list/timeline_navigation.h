#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "domain/value/date.h"
#include "presentation/viewmodel/thumbnail_list/activity_vm.h"

namespace vantor {

class ImageService;
class L10n;

// Where the timeline's keys take the cursor and the browsed day, and the texts that tell a user
// what lies under the pointer. Times are seconds of the day (0 to 86400).
namespace navigation {

enum class CursorMove {
    StepBack,         // one snap step earlier
    StepForward,      // one snap step later
    PreviousCapture,  // the slot of the last capture before the cursor's slot
    NextCapture,      // the slot of the first capture after it
    FirstCapture,     // the slot of the day's first capture
    LastCapture,      // the slot of the day's last capture
};

// One snap step from `position`: back to the grid point before it, forward to the one after it
// (a position off the grid, left by a change of snap size, lands on the grid), within the day.
std::int64_t snapStep(std::int64_t position, std::int64_t snapSize, bool forward);

// The snapped slot a capture move leads to, from the day's capture times (ascending); none when
// there is no capture in that direction.
std::optional<std::int64_t> captureTarget(CursorMove move, std::int64_t position,
                                          std::int64_t snapSize,
                                          const std::vector<std::int64_t>& captures);

// The day's capture times, ascending.
std::vector<std::int64_t> captureTimes(ImageService& imageService, const Date& date);

// Where any move leads; only capture moves read storage.
std::optional<std::int64_t> cursorTarget(ImageService& imageService, const Date& date,
                                         CursorMove move, std::int64_t position,
                                         std::int64_t snapSize);

// The window of the same length that shows `t`: unchanged when it already does, otherwise moved
// just far enough, and never past either end of the day.
std::pair<std::int64_t, std::int64_t> windowShowing(std::int64_t t, std::int64_t scaleStart,
                                                    std::int64_t scaleEnd);

// The activity a span chosen on the timeline stands for: its ends (in either order) each at the
// nearest snap edge. None when it would cross midnight (an end before 0 or after 86400) or be
// empty once snapped.
std::optional<std::pair<std::int64_t, std::int64_t>> spanActivity(std::int64_t from,
                                                                  std::int64_t to,
                                                                  std::int64_t snapSize);

// The nearest day of `days` before (or after) `current`, by value; none at that end of the list.
std::optional<Date> adjacentDay(const std::vector<Date>& days, const Date& current, bool forward);

// The time under x of the timeline area, "HH:mm:ss"; none outside 0..width.
std::optional<QString> pointerTimeText(double x, double width, std::int64_t scaleStart,
                                       std::int64_t scaleEnd);

// A bar's tag, start, end and duration, one per line.
QString activityToolTip(const ActivityVm& activity, const L10n& l10n);

// Says that no capture lies from `from` to `to`; minutes only when both are whole minutes.
QString emptySlotText(std::int64_t from, std::int64_t to, const L10n& l10n);

}  // namespace navigation
}  // namespace vantor
