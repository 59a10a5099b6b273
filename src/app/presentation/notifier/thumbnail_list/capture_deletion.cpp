#include "presentation/notifier/thumbnail_list/capture_deletion.h"

#include <QFileInfo>

#include "application/image_service.h"
#include "l10n/l10n.h"
#include "presentation/notifier/thumbnail_list/timeline_geometry.h"

namespace vantor::capture_deletion {

namespace {

std::int64_t filesOnDisk(const std::vector<Image>& images) {
    std::int64_t files = 0;
    for (const Image& image : images) {
        for (const auto& path : {image.imagePath, image.thumbnailPath}) {
            if (path && QFileInfo(*path).isFile()) ++files;
        }
    }
    return files;
}

}  // namespace

std::pair<QString, QString> windowTexts(std::int64_t start, std::int64_t end) {
    const bool minutes = timeline::floorMod(start, 60) == 0 && timeline::floorMod(end, 60) == 0;
    const auto text = [&](std::int64_t t) {
        return minutes ? timeline::hoursMinutes(t) : timeline::hoursMinutesSeconds(t);
    };
    return {text(start), text(end)};
}

std::optional<CaptureDeletion> previewed(ImageService& imageService, const Date& date,
                                         const std::optional<SelectedImageVm>& selected,
                                         const L10n& l10n) {
    if (!selected || !selected->imagePath) return std::nullopt;
    // The same query as the preview's, for the whole record.
    const QDateTime dayStart = date.toDateTime();
    const std::optional<Image> image = imageService.getFirstImage(dayStart.addSecs(selected->from),
                                                                  dayStart.addSecs(selected->to));
    if (!image) return std::nullopt;
    CaptureDeletion deletion;
    deletion.images = {*image};
    deletion.files = filesOnDisk(deletion.images);
    deletion.question = l10n.deleteCaptureQuestion(image->time.toString("HH:mm:ss"));
    deletion.detail = l10n.capturesAndFilesGo(1, deletion.files);
    return deletion;
}

CaptureDeletion inWindow(ImageService& imageService, const Date& date, std::int64_t start,
                         std::int64_t end, const L10n& l10n) {
    const QDateTime dayStart = date.toDateTime();
    CaptureDeletion deletion;
    deletion.images = imageService.findImages(dayStart.addSecs(start), dayStart.addSecs(end));
    deletion.files = filesOnDisk(deletion.images);
    const auto [from, to] = windowTexts(start, end);
    deletion.question = l10n.deleteCapturesQuestion(from, to);
    deletion.detail = l10n.sentences(
        l10n.capturesAndFilesGo(static_cast<qint64>(deletion.images.size()), deletion.files),
        l10n.windowStretchesGoToo());
    deletion.span = std::pair{dayStart.addSecs(start), dayStart.addSecs(end)};
    return deletion;
}

}  // namespace vantor::capture_deletion
