#pragma once

#include <QString>
#include <optional>

namespace vantor {

// What the preview pane shows.
struct SelectedImageVm {
    std::optional<QString> imagePath;  // absent when no capture lies in the cursor's interval

    friend bool operator==(const SelectedImageVm&, const SelectedImageVm&) = default;
};

}  // namespace vantor
