#include "presentation/view/report/report_texts.h"

#include <cmath>

namespace vantor {

QString toHMS(std::int64_t seconds) {
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds % 3600 / 60;
    return QStringLiteral("%1:%2:%3")
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

std::int64_t percentOf(std::int64_t seconds, std::int64_t total) {
    // std::round rounds halves away from zero.
    return static_cast<std::int64_t>(
        std::round(static_cast<double>(seconds) * 100.0 / static_cast<double>(total)));
}

QString percentText(std::int64_t seconds, std::int64_t total) {
    return QString::number(percentOf(seconds, total)) + QLatin1Char('%');
}

}  // namespace vantor
