#pragma once

#include <QWidget>
#include <memory>

#include "presentation/view/thumbnail_list/frame_slider.h"

namespace vantor {

class PreviewPane;
class ThumbnailCache;
class UndoNotice;
class WindowSearchBox;

// The capture tab: the preview pane, taking all the height left, above the timeline view, and
// (with window stretches in the context) the window search floating at the pane's top right:
// Ctrl+F focuses it, a chosen row opens its day with the cursor at the row's start.
// With rule tagging in the context, the notice after tagging the day from the rules floats at the
// bottom of the pane, and Ctrl+Z undoes that tagging while the notice shows.
// Made anew each time the tab is shown; its timeline's opening sequence runs right after.
class CaptureTab : public QWidget {
    Q_OBJECT
  public:
    explicit CaptureTab(TimelineContext context, QWidget* parent = nullptr);
    ~CaptureTab() override;

    PreviewPane* previewPane() const { return _preview; }
    FrameSlider* frameSlider() const { return _frameSlider; }
    ThumbnailCache& thumbnailCache() const { return *_thumbnailCache; }
    // Null without window stretches in the context.
    WindowSearchBox* windowSearch() const { return _search; }
    // Null without rule tagging in the context.
    UndoNotice* undoNotice() const { return _undoNotice; }

  protected:
    // The timeline's keys work wherever the focus is in the tab, unless a child used the key.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void _placeSearch();
    void _placeNotice();

    std::unique_ptr<ThumbnailCache> _thumbnailCache;
    PreviewPane* _preview = nullptr;
    FrameSlider* _frameSlider = nullptr;
    WindowSearchBox* _search = nullptr;
    UndoNotice* _undoNotice = nullptr;
};

}  // namespace vantor
