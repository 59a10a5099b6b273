#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "domain/model/image.h"
#include "domain/value/date.h"
#include "presentation/viewmodel/thumbnail_list/selected_image_vm.h"

namespace vantor {

class ImageService;
class L10n;

// Captures the user asked to delete on the capture tab, and what the confirmation says.
struct CaptureDeletion {
    std::vector<Image> images;
    std::int64_t files = 0;  // of their capture and thumbnail files, those on disk
    QString question;        // "Delete the capture of 09:05:00?"
    QString detail;          // "1 capture and 2 files on disk will be deleted. …"
    // The span [from, to) whose window stretches go too; none for a single capture.
    std::optional<std::pair<QDateTime, QDateTime>> span;
};

namespace capture_deletion {

// The capture the preview pane shows (`selected`, for the browsed `date`); none when it shows
// no picture.
std::optional<CaptureDeletion> previewed(ImageService& imageService, const Date& date,
                                         const std::optional<SelectedImageVm>& selected,
                                         const L10n& l10n);

// Every capture of `date` from `start` to `end` (seconds of the day, both included, as the
// timeline's ticks), and the window stretches of that span; no captures when there is none.
CaptureDeletion inWindow(ImageService& imageService, const Date& date, std::int64_t start,
                         std::int64_t end, const L10n& l10n);

// "HH:mm" of both ends of a window when both are whole minutes, "HH:mm:ss" otherwise.
std::pair<QString, QString> windowTexts(std::int64_t start, std::int64_t end);

}  // namespace capture_deletion
}  // namespace vantor
