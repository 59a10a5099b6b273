#pragma once

#include <QImage>
#include <QWidget>
#include <vector>

#include "presentation/viewmodel/thumbnail_list/thumbnail_vm.h"

namespace vantor {

class ThumbnailListNotifier;
class ThumbnailCache;

// The strip of thumbnail slots: black boxes 80 pixels high, each showing its capture's thumbnail
// scaled down to fit and centred. The strip is drawn once per change of the list and then only
// copied, so the cursor moving over it costs no scaling.
class ThumbnailList : public QWidget {
    Q_OBJECT
  public:
    ThumbnailList(ThumbnailListNotifier& notifier, ThumbnailCache& cache,
                  QWidget* parent = nullptr);

    // The strip as drawn (for tests and the benchmark).
    const QImage& strip();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void onChanged();
    void render();

    ThumbnailListNotifier& _notifier;
    ThumbnailCache& _cache;
    std::vector<ThumbnailVm> _drawn;
    QImage _strip;
    bool _dirty = true;
};

}  // namespace vantor
