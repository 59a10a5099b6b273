#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace vantor {

// Where the first window goes, in logical pixels. `origin` is the frame's top-left and `size`
// the client area's, as the window was created; `frame` the frame around the client area. Where
// that frame lies within `available` (the screen less its task bar), it stays as it is.
// Otherwise the client area shrinks until the frame fits, never below `minimum` and never above
// `size`, and the frame is centred in `available`; a frame that still does not fit keeps its
// top-left (title bar, close button) inside. Returns the frame's geometry.
QRect fitFirstWindow(const QPoint& origin, const QSize& size, const QMargins& frame,
                     const QSize& minimum, const QRect& available);

}  // namespace vantor
