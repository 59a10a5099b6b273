#include "engine_window.h"

#include <QCloseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

#include "window_fit.h"

namespace vantor {

EngineWindow::EngineWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

bool EngineWindow::Create(const QString& title, const QPoint& origin, const QSize& size) {
    setWindowTitle(title);
    _origin = origin;
    _size = size;
    // The frame's top-left at the origin, the client area of the given size.
    move(origin);
    resize(size);
    // The native window exists from now on, still hidden.
    winId();
    return windowHandle() != nullptr;
}

void EngineWindow::AttachContent(QWidget* content) {
    layout()->addWidget(content);
    content->setFocus();
}

void EngineWindow::showEvent(QShowEvent* event) {
    // At the first show, not at creation: by then the app has set the minimum size, and the
    // native frame's margins are known (on Windows; elsewhere the window manager places it).
    if (!_placed && !event->spontaneous()) {
        _placed = true;
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        const QRect placed =
            fitFirstWindow(_origin, _size, frame, minimumSize(), screen()->availableGeometry());
        move(placed.topLeft());
        resize(placed.size().shrunkBy(frame));
    }
    QWidget::showEvent(event);
}

void EngineWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

}  // namespace vantor
