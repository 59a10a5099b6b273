#pragma once

#include <QColor>
#include <QIcon>

namespace vantor::icons {

// Small line icons drawn in one colour, so they need no image files.
QIcon menu(const QColor& color);
QIcon camera(const QColor& color);
QIcon risingGraph(const QColor& color);
QIcon gear(const QColor& color);
QIcon bin(const QColor& color);
QIcon cross(const QColor& color);
QIcon plus(const QColor& color);
// A rounded square filled with `color`, edged faintly so a dark or light one still shows: a tag
// in a menu.
QIcon colorSquare(const QColor& color);

// `base` greyed, with a round pause badge in its lower right corner: the tray icon while
// capturing is paused.
QIcon paused(const QIcon& base);

}  // namespace vantor::icons
