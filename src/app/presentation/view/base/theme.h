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

// Problems and deletions: a refused setting or rule, the delete entries.
constexpr QRgb kProblem = 0xFFEF5350;
// What belongs to nothing or is only a hint: the "no tag" entry, an empty slot's message.
constexpr QRgb kMuted = 0xFF9E9E9E;

// Text sizes against the widget's own font: a page's or the about dialog's heading, a dialog's
// title line.
constexpr double kHeadingScale = 1.6;
constexpr double kTitleScale = 1.3;

// The dark colour scheme of the whole app, set once by start-up before any view is built.
void applyDarkScheme();

}  // namespace vantor::theme
