#pragma once

#include <QString>
#include <optional>

namespace vantor {

// One thumbnail slot of the timeline.
struct ThumbnailVm {
    double x = 0;                          // left edge in the timeline area
    double width = 0;                      // pixels
    std::optional<QString> thumbnailPath;  // absent when the slot's stretch has no capture

    friend bool operator==(const ThumbnailVm&, const ThumbnailVm&) = default;
};

}  // namespace vantor
