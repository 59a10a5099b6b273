#pragma once

#include <QFontMetrics>
#include <QString>

namespace vantor {

// Each line of `text` cut at its end with "…" where it is wider than `width` pixels; a line with
// no room at all becomes "…" alone or nothing, as Qt does. Whoever shows a cut text gives the
// whole as its tooltip.
QString elideEachLine(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace vantor
