#include "presentation/notifier/thumbnail_list/thumbnail_list_notifier.h"

#include <cmath>

#include "application/image_service.h"
#include "presentation/notifier/thumbnail_list/timeline_geometry.h"

namespace vantor {

namespace {
QDateTime at(const QDateTime& dayStart, std::int64_t seconds) {
    return dayStart.addSecs(seconds);
}
}  // namespace

ThumbnailListNotifier::ThumbnailListNotifier(ImageService& imageService, QObject* parent)
    : ChangeNotifier(parent), _imageService(imageService) {}

void ThumbnailListNotifier::setScale(std::int64_t scaleStart, std::int64_t scaleEnd) {
    _scaleStart = scaleStart;
    _scaleEnd = scaleEnd;
    notifyListeners();
}

void ThumbnailListNotifier::setThumbnailAreaWidth(double width) {
    _thumbnailAreaWidth = width;
}

void ThumbnailListNotifier::generateFrameList(const Date& date) {
    const QDateTime dayStart = date.toDateTime();
    const QDateTime from = at(dayStart, _scaleStart);
    const QDateTime to = at(dayStart, _scaleEnd);
    const double span = static_cast<double>(timeline::span(_scaleStart, _scaleEnd));
    std::vector<double> frames;
    const auto images = _imageService.findImages(from, to);
    frames.reserve(images.size());
    for (const auto& image : images) {
        const double seconds = static_cast<double>(from.msecsTo(image.time)) / 1000.0;
        frames.push_back(seconds / span * _thumbnailAreaWidth);
    }
    _frameList = std::move(frames);
}

void ThumbnailListNotifier::generateDivisionList() {
    const double step = static_cast<double>(timeline::span(_scaleStart, _scaleEnd)) / 8.0;
    std::vector<DivisionVm> divisions;
    for (int i = 0; i <= 8; ++i) {
        const auto t =
            static_cast<std::int64_t>(std::floor(static_cast<double>(_scaleStart) + step * i));
        divisions.push_back({_thumbnailAreaWidth / 8.0 * i, _getTimeStringWithoutSeconds(t)});
    }
    _divisionList = std::move(divisions);
}

void ThumbnailListNotifier::generateThumbnails(const Date& date) {
    const int n = timeline::slotCount(_thumbnailAreaWidth);
    std::vector<ThumbnailVm> list;
    if (n > 0) {
        const QDateTime dayStart = date.toDateTime();
        const double secondsPerSlot =
            static_cast<double>(timeline::span(_scaleStart, _scaleEnd)) / n;
        const double slotWidth = (_thumbnailAreaWidth - timeline::kSlotGap * (n - 1)) / n;
        const auto edge = [&](int i) {
            return static_cast<std::int64_t>(
                std::floor(static_cast<double>(_scaleStart) + secondsPerSlot * i));
        };
        list.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const auto image =
                _imageService.getFirstImage(at(dayStart, edge(i)), at(dayStart, edge(i + 1)));
            list.push_back({slotWidth * i + timeline::kSlotGap * i, slotWidth,
                            image ? image->thumbnailPath : std::nullopt});
        }
    }
    _thumbnails = std::move(list);
    notifyListeners();
}

QString ThumbnailListNotifier::_getTimeStringWithoutSeconds(std::int64_t seconds) {
    return timeline::hoursMinutes(seconds);
}

}  // namespace vantor
