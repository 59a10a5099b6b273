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
    // A local date-time is turned into an instant by a time-zone lookup each time, which for a
    // day of captures costs more than the query. Where the UTC offset is the same at both ends
    // of the window (every day but those of a clock change), the wall-clock difference is the
    // elapsed time and needs no lookup.
    const bool wallClock = from.offsetFromUtc() == to.offsetFromUtc();
    const QDate fromDate = from.date();
    const qint64 fromMsecs = from.time().msecsSinceStartOfDay();
    for (const auto& image : images) {
        const qint64 msecs = (wallClock && image.time.timeSpec() == Qt::LocalTime)
                                 ? fromDate.daysTo(image.time.date()) * 86400000LL +
                                       image.time.time().msecsSinceStartOfDay() - fromMsecs
                                 : from.msecsTo(image.time);
        frames.push_back(static_cast<double>(msecs) / 1000.0 / span * _thumbnailAreaWidth);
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

std::optional<std::int64_t> ThumbnailListNotifier::cursorTarget(const Date& date,
                                                                navigation::CursorMove move,
                                                                std::int64_t position,
                                                                std::int64_t snapSize) {
    return navigation::cursorTarget(_imageService, date, move, position, snapSize);
}

CaptureDeletion ThumbnailListNotifier::windowDeletion(const Date& date, const L10n& l10n) {
    return capture_deletion::inWindow(_imageService, date, _scaleStart, _scaleEnd, l10n);
}

CaptureDeletion ThumbnailListNotifier::spanDeletion(const Date& date, std::int64_t start,
                                                    std::int64_t end, const L10n& l10n) {
    return capture_deletion::inWindow(_imageService, date, start, end, l10n);
}

QString ThumbnailListNotifier::_getTimeStringWithoutSeconds(std::int64_t seconds) {
    return timeline::hoursMinutes(seconds);
}

}  // namespace vantor
