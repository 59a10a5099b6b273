#include "presentation/view/thumbnail_list/capture_tab.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "presentation/view/thumbnail_list/picture_loader.h"
#include "presentation/view/thumbnail_list/preview_pane.h"

namespace vantor {

CaptureTab::CaptureTab(TimelineContext context, QWidget* parent)
    : QWidget(parent), _thumbnailCache(std::make_unique<ThumbnailCache>()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _preview = new PreviewPane(context.previewNotifier, *_thumbnailCache, this);
    _frameSlider = new FrameSlider(context, *_thumbnailCache, this);
    column->addWidget(_preview, 1);
    column->addWidget(_frameSlider, 0);
    // A click anywhere in the tab but on a chooser gives it the keys; the preview pans and
    // zooms with the pointer only, so it does not keep the arrow keys for scrolling.
    setFocusPolicy(Qt::StrongFocus);
    _preview->setFocusPolicy(Qt::NoFocus);
    setFocus();
}

void CaptureTab::keyPressEvent(QKeyEvent* event) {
    if (_frameSlider->navigate(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

CaptureTab::~CaptureTab() {
    // The children use the cache; they go first.
    delete _frameSlider;
    delete _preview;
}

}  // namespace vantor
