#pragma once

#include <QString>
#include <cstdint>

namespace vantor {

// One activity of the browsed day in timeline units: seconds since that day's local midnight.
struct ActivityVm {
    std::int64_t id = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int64_t y = 0;       // lane; 0 is the top one
    std::uint32_t color = 0;  // ARGB of the tag
    QString title;            // the tag's
    std::int64_t tagId = 0;

    friend bool operator==(const ActivityVm&, const ActivityVm&) = default;
};

}  // namespace vantor
