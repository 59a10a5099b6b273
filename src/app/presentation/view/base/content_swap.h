#pragma once

#include <QLayout>
#include <QWidget>

namespace vantor {

// Puts `next` in the layout in place of `current` (a loading screen's progress indicator, error
// text or page) and returns it. The old widget is deleted from the event loop, since the swap may
// run inside one of its own handlers.
inline QWidget* swapContent(QLayout* layout, QWidget* current, QWidget* next) {
    if (current) {
        layout->removeWidget(current);
        current->hide();
        current->deleteLater();
    }
    layout->addWidget(next);
    return next;
}

}  // namespace vantor
