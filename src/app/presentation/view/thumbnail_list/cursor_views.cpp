#include "presentation/view/thumbnail_list/cursor_views.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "presentation/notifier/thumbnail_list/cursor_notifier.h"
#include "presentation/notifier/thumbnail_list/thumbnail_list_notifier.h"
#include "presentation/view/base/theme.h"
#include "presentation/view/thumbnail_list/timeline_layout.h"

namespace vantor {

namespace {
const QColor kBlue = theme::accent();
}

CursorKnob::CursorKnob(CursorNotifier& cursor, ThumbnailListNotifier& thumbnails, QWidget* parent)
    : QWidget(parent), _cursor(cursor), _thumbnails(thumbnails) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(timeline::kKnobSize, timeline::kKnobSize);
    connect(&_cursor, &ChangeNotifier::changed, this, &CursorKnob::place);
    place();
}

void CursorKnob::place() {
    const double x = _cursor.cursorX();
    if (!timeline::cursorVisible(x, _thumbnails.thumbnailAreaWidth())) {
        hide();
        return;
    }
    move(static_cast<int>(std::lround(x - timeline::kKnobSize / 2.0 + timeline::kAreaInset)),
         timeline::kKnobTop);
    show();
}

void CursorKnob::paintEvent(QPaintEvent*) {
    // A target: a ring with a dot.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBlue, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2, 2, 12, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(5, 5, 6, 6));
}

CursorLine::CursorLine(CursorNotifier& cursor, ThumbnailListNotifier& thumbnails, QWidget* parent)
    : QWidget(parent), _cursor(cursor), _thumbnails(thumbnails) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(2, timeline::kCursorLineHeight);
    connect(&_cursor, &ChangeNotifier::changed, this, &CursorLine::place);
    place();
}

void CursorLine::place() {
    const double x = _cursor.cursorX();
    if (!timeline::cursorVisible(x, _thumbnails.thumbnailAreaWidth())) {
        hide();
        return;
    }
    move(static_cast<int>(std::lround(x - 1 + timeline::kAreaInset)), timeline::kCursorLineTop);
    show();
}

void CursorLine::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), kBlue);
}

GestureLayer::GestureLayer(QWidget* parent) : QWidget(parent) {
    // Hover moves keep a shown tooltip on the time under the pointer.
    setMouseTracking(true);
}

bool GestureLayer::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        showToolTip(help->pos(), help->globalPos());
        return true;
    }
    return QWidget::event(event);
}

void GestureLayer::showToolTip(const QPoint& position, const QPoint& globalPosition) {
    const auto text =
        toolTipAt ? toolTipAt(position.x() - timeline::kAreaInset) : std::optional<QString>();
    if (text)
        QToolTip::showText(globalPosition, *text, this, rect());
    else
        QToolTip::hideText();
}

void GestureLayer::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        _pressed = true;
        _dragging = false;
        _spanning = event->modifiers().testFlag(Qt::ShiftModifier);
        _pressX = event->position().x();
    }
    event->accept();
}

void GestureLayer::mouseMoveEvent(QMouseEvent* event) {
    if (!_pressed) {
        if (QToolTip::isVisible())
            showToolTip(event->position().toPoint(), event->globalPosition().toPoint());
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) return;
    const double x = event->position().x();
    if (!_dragging) {
        if (std::abs(x - _pressX) < kDragSlop) return;
        _dragging = true;
    }
    if (_spanning) {
        const double area = std::max(0.0, timeline::areaWidth(width()));
        const auto inArea = [area](double boxX) {
            return std::clamp(boxX - timeline::kAreaInset, 0.0, area);
        };
        emit spanDragged(inArea(_pressX), inArea(x));
        return;
    }
    emit dragged(x - timeline::kAreaInset);
}

void GestureLayer::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A click is a drag of no length: the cursor goes where the button was pressed.
        if (_pressed && !_dragging) emit dragged(_pressX - timeline::kAreaInset);
        _pressed = false;
        _dragging = false;
        _spanning = false;
    } else if (event->button() == Qt::RightButton && rect().contains(event->position().toPoint())) {
        emit secondaryClicked(event->globalPosition().toPoint());
    }
}

}  // namespace vantor
