#pragma once

#include <cstdint>
#include <optional>

#include "domain/value/date.h"
#include "presentation/notifier/change_notifier.h"
#include "presentation/notifier/thumbnail_list/capture_deletion.h"
#include "presentation/viewmodel/thumbnail_list/selected_image_vm.h"

namespace vantor {

class ImageService;
class L10n;

// The capture the preview pane shows.
class PreviewNotifier : public ChangeNotifier {
    Q_OBJECT
  public:
    explicit PreviewNotifier(ImageService& imageService, QObject* parent = nullptr);

    const std::optional<SelectedImageVm>& selectedImage() const { return _selectedImage; }

    // The first capture from `position` to `position + snapSize` of the day; notifies.
    void previewImage(const Date& date, std::int64_t position, std::int64_t snapSize);
    // Deleting the capture shown, on the browsed `date`; none when no picture is shown.
    std::optional<CaptureDeletion> previewedDeletion(const Date& date, const L10n& l10n);

  private:
    ImageService& _imageService;
    std::optional<SelectedImageVm> _selectedImage;
};

}  // namespace vantor
