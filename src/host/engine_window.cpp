#include "engine_window.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace vantor {

EngineWindow::EngineWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

bool EngineWindow::Create(const QString& title, const QPoint& origin, const QSize& size) {
    setWindowTitle(title);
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

void EngineWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

}  // namespace vantor
