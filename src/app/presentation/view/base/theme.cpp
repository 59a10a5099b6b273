#include "presentation/view/base/theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace vantor::theme {

void applyDarkScheme() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette;
    const QColor window(0x30, 0x30, 0x30), base(0x21, 0x21, 0x21), text(0xFF, 0xFF, 0xFF);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, QColor(0x61, 0x61, 0x61));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 128));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0x42, 0x42, 0x42));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Link, QColor(0x90, 0xCA, 0xF9));
    palette.setColor(QPalette::Highlight, theme::accent());
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Mid, QColor(0x75, 0x75, 0x75));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, QColor(255, 255, 255, 97));
    }
    QApplication::setPalette(palette);
}

}  // namespace vantor::theme
