#include "presentation/view/base/elided_text.h"

#include <QStringList>

namespace vantor {

QString elideEachLine(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, std::max(0, width));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace vantor
