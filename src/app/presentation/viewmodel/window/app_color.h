#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

namespace vantor {

// The colour of an application wherever it is drawn (the timeline's lane, the report): derived
// from its name alone, so it stays the same across days, runs and machines. FNV-1a over the
// UTF-8 name picks the hue; saturation and value stay in a band that reads on the dark theme.
inline QRgb appColor(const QString& app) {
    std::uint32_t hash = 2166136261u;
    for (const char byte : app.toUtf8()) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    const int hue = static_cast<int>(hash % 360);
    const int saturation = 140 + static_cast<int>((hash >> 9) % 80);
    const int value = 190 + static_cast<int>((hash >> 17) % 50);
    return QColor::fromHsv(hue, saturation, value).rgba();
}

// The colour of the line that sums the applications beyond the largest ones.
inline constexpr QRgb kOtherAppsColor = 0xFF9E9E9E;

}  // namespace vantor
