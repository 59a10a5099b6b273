#include "presentation/view/thumbnail_list/span_band.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "presentation/notifier/thumbnail_list/thumbnail_list_notifier.h"
#include "presentation/notifier/thumbnail_list/timeline_geometry.h"
#include "presentation/view/thumbnail_list/timeline_layout.h"

namespace vantor {

namespace {
const QColor kFill(0x21, 0x96, 0xF3, 0x55);
const QColor kEdge(0x21, 0x96, 0xF3);
}  // namespace

SpanBand::SpanBand(ThumbnailListNotifier& thumbnails, QWidget* parent)
    : QWidget(parent), _thumbnails(thumbnails) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&_thumbnails, &ChangeNotifier::changed, this, &SpanBand::place);
    hide();
}

void SpanBand::setSpan(std::optional<std::pair<std::int64_t, std::int64_t>> span) {
    _span = span;
    place();
}

void SpanBand::place() {
    const double width = _thumbnails.thumbnailAreaWidth();
    if (!_span || width <= 0) {
        hide();
        return;
    }
    const auto x = [&](std::int64_t t) {
        const double at = timeline::timeToX(static_cast<double>(t), _thumbnails.scaleStart(),
                                            _thumbnails.scaleEnd(), width);
        return static_cast<int>(std::lround(std::clamp(at, 0.0, width))) + timeline::kAreaInset;
    };
    const int left = x(_span->first), right = x(_span->second);
    if (right <= left) {
        hide();
        return;
    }
    const int top = timeline::kThumbnailTop;
    setGeometry(left, top, right - left, timeline::kFrameTop + timeline::kFrameHeight - top);
    show();
    update();
}

void SpanBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kFill);
    p.fillRect(QRect(0, 0, 1, height()), kEdge);
    p.fillRect(QRect(width() - 1, 0, 1, height()), kEdge);
}

}  // namespace vantor
