#include "presentation/view/base/legible_colour.h"

#include <cmath>
#include <optional>

namespace vantor {

namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

// The tone of `colour` at HSL lightness `l`, rounded to 8 bits a channel as it is drawn.
QColor tone(float h, float s, float l) {
    return QColor::fromHslF(h, s, l).toRgb();
}

// Searches the lightness between `from` (too little contrast) and `to` (enough) for the tone
// nearest to `from` that still has enough; none when even `to` has too little.
std::optional<QColor> nearestLegible(float h, float s, float from, float to,
                                     const QColor& background) {
    if (contrastRatio(tone(h, s, to), background) < kLegibleContrast) return std::nullopt;
    for (int i = 0; i < 24; ++i) {
        const float middle = (from + to) / 2;
        if (contrastRatio(tone(h, s, middle), background) >= kLegibleContrast)
            to = middle;
        else
            from = middle;
    }
    return tone(h, s, to);
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor legibleOn(const QColor& colour, const QColor& background) {
    const QColor opaque = QColor(colour.rgb());
    if (contrastRatio(opaque, background) >= kLegibleContrast) return opaque;
    float h = 0, s = 0, l = 0;
    opaque.getHslF(&h, &s, &l);
    if (h < 0) h = 0;  // a grey has no hue; any will do at saturation 0
    const auto lighter = nearestLegible(h, s, l, 1.0f, background);
    const auto darker = nearestLegible(h, s, l, 0.0f, background);
    if (lighter && darker) {
        const auto distance = [l](const QColor& c) { return std::abs(c.lightnessF() - l); };
        return distance(*lighter) <= distance(*darker) ? *lighter : *darker;
    }
    if (lighter) return *lighter;
    if (darker) return *darker;
    // Neither end of this hue gets there (never on an opaque background): the better extreme.
    return textOn(background);
}

QColor textOn(const QColor& background) {
    return contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
               ? QColor(Qt::black)
               : QColor(Qt::white);
}

}  // namespace vantor
