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

}  // namespace vantor::icons
