#include "presentation/view/thumbnail_list/activity_layer.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include "presentation/notifier/thumbnail_list/thumbnail_list_notifier.h"

namespace vantor {

ActivityLayer::ActivityLayer(ActivityLineContext context, QWidget* below, QWidget* parent)
    : QWidget(parent), _context(context), _below(below) {
    setMouseTracking(true);
    // A new window or width moves every bar.
    connect(&_context.thumbnailListNotifier, &ChangeNotifier::changed, this,
            qOverload<>(&QWidget::update));
}

ActivityLayer::~ActivityLayer() {
    for (ActivityLine* line : _lines) delete line;
}

void ActivityLayer::setActivities(const std::vector<ActivityVm>& list) {
    _retired.clear();
    // One repaint of the layer for the whole list: one per bar would cost more than painting.
    _lines.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i < _lines.size())
            _lines[i]->setActivity(list[i], false);
        else
            _lines.push_back(new ActivityLine(list[i], _context, this));
    }
    while (_lines.size() > list.size()) {
        _retired.emplace_back(_lines.back());
        _lines.pop_back();
    }
    update();
}

ActivityLine* ActivityLayer::lineAt(QPoint position) const {
    for (auto it = _lines.rbegin(); it != _lines.rend(); ++it)
        if ((*it)->geometry().contains(position)) return *it;
    return nullptr;
}

bool ActivityLayer::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (ActivityLine* line = lineAt(help->pos())) {
            QToolTip::showText(help->globalPos(), line->toolTip(), this, line->geometry());
            return true;
        }
        return _below && QCoreApplication::sendEvent(_below, event);
    }
    return QWidget::event(event);
}

void ActivityLayer::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect dirty = event->rect();
    for (const ActivityLine* line : _lines) {
        if (!line->geometry().intersects(dirty)) continue;
        const std::uint32_t colour = line->activity().color;
        auto fill = _fills.find(colour);
        if (fill == _fills.end())
            fill = _fills.emplace(colour, ActivityLine::fillFor(colour)).first;
        line->paint(p, fill->second);
    }
}

void ActivityLayer::mousePressEvent(QMouseEvent* event) {
    event->accept();
    const bool first = event->buttons() == event->button();
    if (first) {
        // Shift+drag chooses a span, over the bars as anywhere else.
        const bool span = event->modifiers().testFlag(Qt::ShiftModifier);
        _active = span ? nullptr : lineAt(event->position().toPoint());
        _forwarding = !_active;
    }
    if (_forwarding) {
        if (_below) QCoreApplication::sendEvent(_below, event);
        return;
    }
    if (_active) _active->press(event->button(), event->position(), event->globalPosition());
}

void ActivityLayer::mouseMoveEvent(QMouseEvent* event) {
    if (_forwarding) {
        if (_below) QCoreApplication::sendEvent(_below, event);
        return;
    }
    if (_active && _active->pressed()) {
        _active->moveTo(event->globalPosition());
        return;
    }
    // Hovering: the bar under the pointer shows what a drag would do there.
    const QPoint at = event->position().toPoint();
    if (ActivityLine* line = lineAt(at)) {
        setCursor(line->cursorShapeAt(at.x() - line->geometry().x()));
        return;
    }
    unsetCursor();
    if (_below) QCoreApplication::sendEvent(_below, event);
}

void ActivityLayer::mouseReleaseEvent(QMouseEvent* event) {
    const bool last = event->buttons() == Qt::NoButton;
    if (_forwarding) {
        if (_below) QCoreApplication::sendEvent(_below, event);
    } else if (_active) {
        _active->release(event->button());
    }
    if (last) {
        _forwarding = false;
        _active = nullptr;
    }
}

void ActivityLayer::mouseDoubleClickEvent(QMouseEvent* event) {
    // A second click is one more press, for the bars and for the layer below alike.
    mousePressEvent(event);
}

}  // namespace vantor
