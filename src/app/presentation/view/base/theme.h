#pragma once

#include <QColor>
#include <QString>

namespace vantor::theme {

// The accent of the whole app: the cursor, selections, the chosen month and source, links.
constexpr QRgb kAccent = 0xFF2196F3;
inline QColor accent(int alpha = 255) {
    QColor c = QColor::fromRgba(kAccent);
    c.setAlpha(alpha);
    return c;
}
// The accent as a style sheet colour, "rgba(r,g,b,a)".
inline QString accentCss(int alpha = 255) {
    const QColor c = accent(alpha);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

}  // namespace vantor::theme
