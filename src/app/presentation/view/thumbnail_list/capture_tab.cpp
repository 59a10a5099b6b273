#include "presentation/view/thumbnail_list/capture_tab.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "presentation/view/thumbnail_list/picture_loader.h"
#include "presentation/view/thumbnail_list/preview_pane.h"
#include "presentation/view/thumbnail_list/undo_notice.h"
#include "presentation/view/thumbnail_list/window_search_box.h"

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
    if (context.windowSearch) {
        _search = new WindowSearchBox(*context.windowSearch, this);
        connect(_search, &WindowSearchBox::resized, this, [this] { _placeSearch(); });
        connect(_search, &WindowSearchBox::chosen, this, [this](const WindowEvent& event) {
            _frameSlider->showMoment(event.date, event.startTime.toSecsSinceEpoch() -
                                                     event.date.toDateTime().toSecsSinceEpoch());
            // The timeline keys work again at once.
            setFocus();
        });
        auto* find = new QShortcut(QKeySequence::Find, this);
        find->setContext(Qt::WidgetWithChildrenShortcut);
        connect(find, &QShortcut::activated, _search, &WindowSearchBox::focusField);
        _search->raise();
    }
    if (context.ruleTagging) {
        _undoNotice = new UndoNotice(*context.ruleTagging, this);
        connect(_undoNotice, &UndoNotice::changed, this, [this] { _placeNotice(); });
        auto* undo = new QShortcut(QKeySequence::Undo, this);
        undo->setContext(Qt::WidgetWithChildrenShortcut);
        connect(undo, &QShortcut::activated, _undoNotice, &UndoNotice::undo);
        _placeNotice();
    }
    setFocus();
}

void CaptureTab::resizeEvent(QResizeEvent*) {
    _placeSearch();
    _placeNotice();
}

void CaptureTab::_placeNotice() {
    if (!_undoNotice) return;
    // Centred at the bottom of the preview, above the timeline.
    const QSize hint = _undoNotice->sizeHint();
    const int width = std::min(hint.width(), std::max(0, this->width() - 16));
    _undoNotice->setGeometry((this->width() - width) / 2,
                             std::max(0, _preview->height() - hint.height() - 8), width,
                             hint.height());
}

void CaptureTab::_placeSearch() {
    if (!_search) return;
    // Top right of the preview, clear of the page's menu button on the left.
    const QSize hint = _search->sizeHint();
    const int width = std::min(hint.width(), std::max(0, this->width() - 72));
    const int height = std::min(hint.height(), std::max(0, _preview->height() - 16));
    _search->setGeometry(this->width() - width - 8, 8, width, height);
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
