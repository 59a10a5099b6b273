#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace vantor {

// What the preview pane shows.
struct SelectedImageVm {
    std::optional<QString> imagePath;  // absent when no capture lies in the cursor's interval
    // The interval looked at, seconds of the day, so an empty pane can say which one it was.
    std::int64_t from = 0;
    std::int64_t to = 0;

    friend bool operator==(const SelectedImageVm&, const SelectedImageVm&) = default;
};

}  // namespace vantor
