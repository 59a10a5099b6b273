#pragma once

#include <QColor>

namespace vantor {

// WCAG's contrast ratio of two opaque colours, 1 to 21 (alpha is ignored).
double contrastRatio(const QColor& a, const QColor& b);

// The least contrast a tag's colour needs to be read as text or seen as a bar.
inline constexpr double kLegibleContrast = 3.0;

// How a tag's colour is drawn as text or as a bar on `background`: unchanged when it stands out
// by kLegibleContrast, else the nearest lighter or darker tone of the same hue and saturation
// that does. Only the drawing changes; the stored colour stays as the user picked it.
QColor legibleOn(const QColor& colour, const QColor& background);

// Black or white, whichever reads better on `background` (text on a bar of a tag's colour).
QColor textOn(const QColor& background);

}  // namespace vantor
