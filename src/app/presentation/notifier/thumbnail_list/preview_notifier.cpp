#include "presentation/notifier/thumbnail_list/preview_notifier.h"

#include "application/image_service.h"

namespace vantor {

PreviewNotifier::PreviewNotifier(ImageService& imageService, QObject* parent)
    : ChangeNotifier(parent), _imageService(imageService) {}

void PreviewNotifier::previewImage(const Date& date, std::int64_t position, std::int64_t snapSize) {
    const QDateTime dayStart = date.toDateTime();
    const auto image = _imageService.getFirstImage(dayStart.addSecs(position),
                                                   dayStart.addSecs(position + snapSize));
    _selectedImage =
        SelectedImageVm{image ? image->imagePath : std::nullopt, position, position + snapSize};
    notifyListeners();
}

std::optional<CaptureDeletion> PreviewNotifier::previewedDeletion(const Date& date,
                                                                  const L10n& l10n) {
    return capture_deletion::previewed(_imageService, date, _selectedImage, l10n);
}

}  // namespace vantor
