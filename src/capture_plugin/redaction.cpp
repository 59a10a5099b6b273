#include "redaction.h"

#include <algorithm>
#include <cstring>

namespace vantor::orvex {
namespace {

// Simple case folding of the letters people type in window patterns.
char32_t Fold(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0xC0) return c;
    if (c <= 0xDE) return c == 0xD7 ? c : c + 32;  // Latin-1 capitals, not the multiplication sign
    if (c >= 0x100 && c <= 0x17F) {                // Latin Extended-A: pairs, a few loners
        if (c == 0x130) return 'i';
        if (c == 0x178) return 0xFF;
        if (c == 0x17F) return 's';
        if (c == 0x131 || c == 0x138 || c == 0x149) return c;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
            return (c & 1) ? c + 1 : c;
        }
        return (c & 1) ? c : c + 1;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;  // Greek
    if (c == 0x3C2) return 0x3C3;                               // final sigma
    if (c >= 0x400 && c <= 0x40F) return c + 80;                // Cyrillic
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c == 0x1E9E) return 0xDF;                   // capital sharp s
    if (c == 0x212A) return 'k';                    // Kelvin sign
    if (c == 0x212B) return 0xE5;                   // Angstrom sign
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;  // full-width Latin
    return c;
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool Continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

int64_t FloorDiv(int64_t a, int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

std::string FoldCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        // Every letter folded here has a one-, two- or three-byte encoding; anything else
        // (four-byte sequences, stray bytes) is copied unchanged.
        if (b0 >= 0xC2 && b0 <= 0xDF && i + 1 < text.size() &&
            Continuation(static_cast<unsigned char>(text[i + 1]))) {
            Append(out, Fold(char32_t(b0 & 0x1F) << 6 | (text[i + 1] & 0x3F)));
            i += 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF && i + 2 < text.size() &&
                   Continuation(static_cast<unsigned char>(text[i + 1])) &&
                   Continuation(static_cast<unsigned char>(text[i + 2]))) {
            const char32_t c = char32_t(b0 & 0x0F) << 12 | char32_t(text[i + 1] & 0x3F) << 6 |
                               (text[i + 2] & 0x3F);
            if (c >= 0x800) {
                Append(out, Fold(c));
            } else {
                out.append(text.substr(i, 3));  // overlong: not a letter of ours
            }
            i += 3;
        } else {
            out += static_cast<char>(b0 < 0x80 ? Fold(b0) : b0);
            ++i;
        }
    }
    return out;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view pattern) {
    return FoldCase(text).find(FoldCase(pattern)) != std::string::npos;
}

WindowRedaction::WindowRedaction(std::vector<WindowExclusion> exclusions)
    : exclusions_(std::move(exclusions)) {
    for (const auto& e : exclusions_) folded_.push_back(FoldCase(e.pattern));
}

bool WindowRedaction::Survey(const WindowLister& list) {
    if (exclusions_.empty()) return true;
    const std::optional<std::vector<ListedWindow>> windows = list();
    if (!windows) return false;
    for (const ListedWindow& w : *windows) {
        std::vector<std::string> names;
        for (const auto& n : w.names) names.push_back(FoldCase(n));
        bool matched = false;
        for (size_t i = 0; i < exclusions_.size(); ++i) {
            const bool hit = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
                return n.find(folded_[i]) != std::string::npos;
            });
            if (hit && w.focused && exclusions_[i].skipWhenFocused) {
                skippedFor_ = exclusions_[i].pattern;
                return false;
            }
            matched = matched || hit;
        }
        if (matched) rects_.push_back(w.rect);
    }
    return true;
}

std::string WindowRedaction::StopReason() const {
    if (skippedFor_) return "skipped: a window matching \"" + *skippedFor_ + "\" has the focus";
    return "window list unavailable: the windows to keep out could not be listed";
}

std::vector<CanvasRect> WindowRedaction::CanvasAreas(int32_t originX, int32_t originY,
                                                     int32_t scale, int32_t width,
                                                     int32_t height) const {
    std::vector<CanvasRect> areas;
    if (scale <= 0 || width <= 0 || height <= 0) return areas;
    const int64_t margin = scale == 100 ? 0 : 1;
    // Edges beyond the canvas are pulled in first, so the products below cannot overflow.
    const int64_t limitX = int64_t{width} * 100 / scale + 2,
                  limitY = int64_t{height} * 100 / scale + 2;
    auto low = [&](int64_t edge, int64_t origin, int64_t limit, int64_t size) {
        const int64_t v = FloorDiv(std::clamp<int64_t>(edge - origin, -1, limit) * scale, 100);
        return std::clamp<int64_t>(v - margin, 0, size);
    };
    auto high = [&](int64_t edge, int64_t origin, int64_t limit, int64_t size) {
        const int64_t v = -FloorDiv(-std::clamp<int64_t>(edge - origin, -1, limit) * scale, 100);
        return std::clamp<int64_t>(v + margin, 0, size);
    };
    for (const MonitorRect& r : rects_) {
        const int64_t x0 = low(r.left, originX, limitX, width);
        const int64_t x1 = high(r.right, originX, limitX, width);
        const int64_t y0 = low(r.top, originY, limitY, height);
        const int64_t y1 = high(r.bottom, originY, limitY, height);
        if (x1 > x0 && y1 > y0) {
            areas.push_back(CanvasRect{static_cast<int32_t>(x0), static_cast<int32_t>(y0),
                                       static_cast<int32_t>(x1 - x0),
                                       static_cast<int32_t>(y1 - y0)});
        }
    }
    return areas;
}

void FillBlack(const PixelView& canvas, const std::vector<CanvasRect>& areas) {
    for (const CanvasRect& a : areas) {
        const int32_t x0 = std::clamp(a.x, 0, canvas.width);
        const int32_t y0 = std::clamp(a.y, 0, canvas.height);
        const auto x1 =
            static_cast<int32_t>(std::clamp<int64_t>(int64_t{a.x} + a.width, x0, canvas.width));
        const auto y1 =
            static_cast<int32_t>(std::clamp<int64_t>(int64_t{a.y} + a.height, y0, canvas.height));
        for (int32_t y = y0; y < y1; ++y) {
            std::memset(canvas.data + size_t(y) * canvas.stride + size_t(x0) * 4, 0,
                        size_t(x1 - x0) * 4);
        }
    }
}

}  // namespace vantor::orvex
