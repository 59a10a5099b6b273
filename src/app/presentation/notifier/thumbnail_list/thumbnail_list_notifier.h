#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "domain/value/date.h"
#include "presentation/notifier/change_notifier.h"
#include "presentation/notifier/thumbnail_list/capture_deletion.h"
#include "presentation/notifier/thumbnail_list/timeline_navigation.h"
#include "presentation/viewmodel/thumbnail_list/division_vm.h"
#include "presentation/viewmodel/thumbnail_list/thumbnail_vm.h"

namespace vantor {

class ImageService;
class L10n;

// The visible window of the browsed day, the width of the timeline area, and the lists the
// timeline draws from them: thumbnail slots, capture ticks and the ruler.
class ThumbnailListNotifier : public ChangeNotifier {
    Q_OBJECT
  public:
    explicit ThumbnailListNotifier(ImageService& imageService, QObject* parent = nullptr);

    const std::vector<ThumbnailVm>& thumbnails() const { return _thumbnails; }
    const std::vector<DivisionVm>& divisionList() const { return _divisionList; }
    const std::vector<double>& frameList() const { return _frameList; }
    std::int64_t scaleStart() const { return _scaleStart; }
    std::int64_t scaleEnd() const { return _scaleEnd; }
    double thumbnailAreaWidth() const { return _thumbnailAreaWidth; }

    // Sets the window; notifies.
    void setScale(std::int64_t scaleStart, std::int64_t scaleEnd);
    // Sets W; does not notify.
    void setThumbnailAreaWidth(double width);
    // One x per capture in the window; does not notify.
    void generateFrameList(const Date& date);
    // The nine ruler marks; does not notify.
    void generateDivisionList();
    // One slot per 128 pixels with the first capture of its stretch; notifies.
    void generateThumbnails(const Date& date);

    // Where a key move of the cursor leads on `date` (navigation::cursorTarget); only capture
    // moves read storage.
    std::optional<std::int64_t> cursorTarget(const Date& date, navigation::CursorMove move,
                                             std::int64_t position, std::int64_t snapSize);

    // Deleting every capture of `date` in the window.
    CaptureDeletion windowDeletion(const Date& date, const L10n& l10n);
    // Deleting every capture of `date` from `start` to `end`, both included, as for the window.
    CaptureDeletion spanDeletion(const Date& date, std::int64_t start, std::int64_t end,
                                 const L10n& l10n);

    static QString _getTimeStringWithoutSeconds(std::int64_t seconds);

  private:
    ImageService& _imageService;
    std::vector<ThumbnailVm> _thumbnails;
    std::vector<DivisionVm> _divisionList;
    std::vector<double> _frameList;
    std::int64_t _scaleStart = 0;
    std::int64_t _scaleEnd = 86400;
    double _thumbnailAreaWidth = 128.0;
};

}  // namespace vantor
