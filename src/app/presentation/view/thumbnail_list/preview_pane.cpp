#include "presentation/view/thumbnail_list/preview_pane.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "l10n/l10n.h"
#include "presentation/notifier/thumbnail_list/preview_notifier.h"
#include "presentation/notifier/thumbnail_list/timeline_navigation.h"
#include "presentation/view/base/theme.h"
#include "presentation/view/thumbnail_list/picture_loader.h"
#include "utilities/capture_layout.h"

namespace vantor {

// Draws an image into a rectangle of the scene, smoothly scaled when it does not map 1:1.
class GraphicsPictureItem : public QGraphicsItem {
  public:
    // `smooth`: filter when scaling; off for the stand-in thumbnail, which is replaced within
    // a decode and would otherwise cost a filtered upscale of the whole pane on every move.
    void set(const QImage& image, const QRectF& rect, bool smooth) {
        prepareGeometryChange();
        _image = image;
        _rect = rect;
        _smooth = smooth;
        update();
    }
    QRectF boundingRect() const override { return _rect; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        if (_image.isNull()) return;
        const QRectF device = painter->transform().mapRect(_rect);
        const bool oneToOne = std::abs(device.width() - _image.width()) < 0.5 &&
                              std::abs(device.height() - _image.height()) < 0.5;
        if (oneToOne) {
            // Exact pixels: a plain copy, the fast path while scrubbing.
            painter->save();
            painter->resetTransform();
            painter->drawImage(device.topLeft().toPoint(), _image);
            painter->restore();
        } else {
            painter->setRenderHint(QPainter::SmoothPixmapTransform, _smooth);
            painter->drawImage(_rect, _image);
        }
    }

  private:
    QImage _image;
    QRectF _rect;
    bool _smooth = true;
};

PreviewPane::PreviewPane(PreviewNotifier& previewNotifier, ThumbnailCache& thumbnails,
                         QWidget* parent)
    : QGraphicsView(parent), _previewNotifier(previewNotifier), _thumbnails(thumbnails) {
    setScene(&_scene);
    setBackgroundBrush(Qt::black);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setOptimizationFlags(QGraphicsView::DontSavePainterState);
    setMinimumSize(1, 1);
    _item = new GraphicsPictureItem;
    _scene.addItem(_item);

    _emptySlot = new QLabel(this);
    _emptySlot->setObjectName(QStringLiteral("emptySlotMessage"));
    _emptySlot->setAttribute(Qt::WA_TransparentForMouseEvents);
    _emptySlot->setAlignment(Qt::AlignCenter);
    // Over the view's base, a label would take the text role; it keeps the window's.
    _emptySlot->setForegroundRole(QPalette::WindowText);
    QPalette grey = _emptySlot->palette();
    grey.setColor(QPalette::WindowText, QColor(theme::kMuted));
    _emptySlot->setPalette(grey);
    QFont small = _emptySlot->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    _emptySlot->setFont(small);
    _emptySlot->hide();

    connect(&_thumbnails, &ThumbnailCache::loaded, this, &PreviewPane::onThumbnailLoaded);
    connect(&_previewNotifier, &ChangeNotifier::changed, this, &PreviewPane::onPreviewChanged);
    onPreviewChanged();
}

PreviewPane::~PreviewPane() = default;

void PreviewPane::onPreviewChanged() {
    const auto& selected = _previewNotifier.selectedImage();
    showPath(selected ? selected->imagePath : std::nullopt);
    // An empty slot says so, so that it is not taken for a picture that failed to load.
    const bool empty = selected && !selected->imagePath;
    if (empty) {
        _emptySlot->setText(navigation::emptySlotText(selected->from, selected->to, L10n::of()));
        placeEmptySlotMessage();
    }
    _emptySlot->setVisible(empty);
}

void PreviewPane::onThumbnailLoaded(const QString& path) {
    if (_sharp || !_path || capture_layout::thumbnailPathOf(*_path) != path) return;
    const std::optional<QImage> thumbnail = _thumbnails.get(path);
    if (!thumbnail || thumbnail->isNull()) return;
    _picture = *thumbnail;
    relayout();
}

void PreviewPane::placeEmptySlotMessage() {
    _emptySlot->adjustSize();
    const QSize size = _emptySlot->size();
    _emptySlot->move((width() - size.width()) / 2, (height() - size.height()) / 2);
}

double PreviewPane::fitScale() const {
    if (_fullSize.isEmpty()) return 1.0;
    const QSize view = viewport()->size();
    return std::min({1.0, double(view.width()) / _fullSize.width(),
                     double(view.height()) / _fullSize.height()});
}

QSize PreviewPane::neededSize() const {
    if (_fullSize.isEmpty()) return {};
    const double scale = std::min(1.0, fitScale() * _zoom);
    if (scale >= 1.0) return _fullSize;
    // At the zoom of a plain fit the decoder delivers exactly the size shown; deeper in, the
    // full picture.
    if (_zoom > 1.0) return _fullSize;
    return QSize(std::max(1, int(std::lround(_fullSize.width() * scale))),
                 std::max(1, int(std::lround(_fullSize.height() * scale))));
}

void PreviewPane::showPath(const std::optional<QString>& path) {
    if (path == _path) return;
    _path = path;
    _zoom = 1.0;
    _sharp = false;
    _fullSize = path ? picture::fullSize(*path) : QSize();
    if (_fullSize.isEmpty()) {
        // Nothing to show, or a file that cannot be read: an empty black pane.
        _picture = {};
        _fullSize = {};
        _wanted.reset();
        relayout();
        return;
    }
    const QSize size = neededSize();
    if (const QImage* hit = _recent.object(*path + u'@' + QString::number(size.width()))) {
        _picture = *hit;
        _sharp = true;
        _wanted.reset();
        relayout();
        emit sharpShown();
        return;
    }
    // The capture's thumbnail stands in; while it is being read, the picture shown before stays.
    if (const std::optional<QImage> thumbnail =
            _thumbnails.get(capture_layout::thumbnailPathOf(*path)))
        _picture = *thumbnail;
    relayout();
    _wanted = std::pair{*path, size};
    startDecode();
}

void PreviewPane::ensureDetail() {
    if (!_path || _fullSize.isEmpty()) return;
    const QSize size = neededSize();
    if (_sharp && _picture.width() >= size.width()) return;
    if (_wanted && _wanted->first == *_path && _wanted->second.width() >= size.width()) return;
    _wanted = std::pair{*_path, size};
    startDecode();
}

void PreviewPane::startDecode() {
    if (_busy || !_wanted) return;
    _busy = true;
    const quint64 ticket = ++_ticket;
    const QString path = _wanted->first;
    const QSize size = _wanted->second;
    _decoder.run<QImage>(
        this, [path, size] { return picture::load(path, size); },
        [this, ticket, path, size](Outcome<QImage> decoded) {
            onDecoded(ticket, path, size, decoded.value);
        });
}

void PreviewPane::onDecoded(quint64, const QString& path, QSize size, const QImage& image) {
    _busy = false;
    if (!image.isNull())
        _recent.insert(path + u'@' + QString::number(size.width()), new QImage(image), 1);
    const bool stillWanted = _wanted && _wanted->first == path && _wanted->second == size;
    if (stillWanted) {
        _wanted.reset();
        if (_path == path) {
            if (!image.isNull()) {
                _picture = image;
                _sharp = true;
                relayout();
            }
            // An unreadable file leaves the pane as it is (black, or the thumbnail).
            emit sharpShown();
        }
    }
    startDecode();
}

void PreviewPane::relayout() {
    if (_picture.isNull() || _fullSize.isEmpty()) {
        _item->set({}, {}, true);
        _scene.setSceneRect(QRectF(0, 0, 1, 1));
        resetTransform();
        viewport()->update();
        return;
    }
    const QSize view = viewport()->size();
    if (_zoom <= 1.0) {
        // Fit: scene units are screen pixels, so a picture decoded at the size shown is copied.
        const double scale = fitScale();
        const QSizeF shown(_fullSize.width() * scale, _fullSize.height() * scale);
        const QRectF rect(0, 0, std::round(shown.width()), std::round(shown.height()));
        _item->set(_picture, rect, _sharp);
        _scene.setSceneRect(rect);
        resetTransform();
        centerOn(rect.center());
    } else {
        const QRectF rect(QPointF(0, 0), QSizeF(_fullSize));
        _item->set(_picture, rect, _sharp);
        _scene.setSceneRect(rect);
        const double scale = fitScale() * _zoom;
        setTransform(QTransform::fromScale(scale, scale));
    }
    Q_UNUSED(view);
    viewport()->update();
}

void PreviewPane::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    placeEmptySlotMessage();
    relayout();
    ensureDetail();
}

void PreviewPane::wheelEvent(QWheelEvent* event) {
    if (_fullSize.isEmpty() || _picture.isNull()) return;
    const int steps = event->angleDelta().y();
    if (steps == 0) return;
    const double maxZoom = std::max(1.0, kMaxPixelScale / fitScale());
    const double zoom = std::clamp(steps > 0 ? _zoom * kZoomStep : _zoom / kZoomStep, 1.0, maxZoom);
    if (zoom == _zoom) return;
    // Keep the picture point under the pointer where it is.
    const QPointF mouse = event->position();
    const QPointF scenePoint = mapToScene(mouse.toPoint());
    const double oldScale = (_zoom <= 1.0) ? fitScale() : fitScale() * _zoom;
    const double sceneToFull = (_zoom <= 1.0) ? 1.0 / fitScale() : 1.0;
    const QPointF fullPoint = scenePoint * sceneToFull;
    Q_UNUSED(oldScale);
    _zoom = zoom;
    relayout();
    if (_zoom > 1.0) {
        const double scale = fitScale() * _zoom;
        const QPointF centre = QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0);
        centerOn(fullPoint + (centre - mouse) / scale);
    }
    ensureDetail();
    event->accept();
}

}  // namespace vantor
