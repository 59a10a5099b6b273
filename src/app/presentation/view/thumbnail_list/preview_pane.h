#pragma once

#include <QCache>
#include <QGraphicsView>
#include <QImage>

class QLabel;
#include <optional>

#include "utilities/serial_worker.h"

namespace vantor {

class PreviewNotifier;
class ThumbnailCache;
class GraphicsPictureItem;

// The upper part of the capture tab: the capture at the cursor on black, scaled down to fit and
// centred; drag to pan, wheel to zoom. While the capture is being decoded at the size shown, its
// thumbnail stands in, so scrubbing never waits for a decode. Zoomed in beyond the decoded
// detail, the full picture is decoded and swapped in.
class PreviewPane : public QGraphicsView {
    Q_OBJECT
  public:
    PreviewPane(PreviewNotifier& previewNotifier, ThumbnailCache& thumbnails,
                QWidget* parent = nullptr);
    ~PreviewPane() override;

    // What is on screen, for tests and the benchmark.
    const std::optional<QString>& shownPath() const { return _path; }
    bool isSharp() const { return _sharp; }
    QSize shownPictureSize() const { return _picture.size(); }
    double zoom() const { return _zoom; }
    // The small grey line that says a slot holds no capture; hidden otherwise.
    QLabel* emptySlotMessage() const { return _emptySlot; }

    static constexpr double kZoomStep = 1.25;
    // Zoomed in up to four screen pixels per capture pixel.
    static constexpr double kMaxPixelScale = 4.0;

  signals:
    // The capture at the size shown (or larger) is on screen.
    void sharpShown();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void onPreviewChanged();
    void onThumbnailLoaded(const QString& path);
    void placeEmptySlotMessage();
    void showPath(const std::optional<QString>& path);
    void onDecoded(quint64 ticket, const QString& path, QSize size, const QImage& image);
    // The decode size the current zoom and viewport need.
    QSize neededSize() const;
    void ensureDetail();
    void startDecode();
    void relayout();
    double fitScale() const;

    PreviewNotifier& _previewNotifier;
    ThumbnailCache& _thumbnails;
    QGraphicsScene _scene;
    GraphicsPictureItem* _item = nullptr;
    QLabel* _emptySlot = nullptr;

    std::optional<QString> _path;
    QSize _fullSize;
    QImage _picture;  // decoded at _picture.size(), or the thumbnail while !_sharp
    bool _sharp = false;
    double _zoom = 1.0;

    // The decode wanted and the one running; a new wish while one runs waits for it.
    quint64 _ticket = 0;
    std::optional<std::pair<QString, QSize>> _wanted;
    bool _busy = false;
    QCache<QString, QImage> _recent{24};
    // Decodes off the UI thread, one picture at a time. Last, so it goes first: the decode that
    // runs ends, and its result, which would come to a pane that is gone, is dropped.
    WorkerThread _decoder{QStringLiteral("preview decoder")};
};

}  // namespace vantor
