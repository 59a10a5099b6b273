#include "resample.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vantor::orvex {
namespace {

// Source span [first, last) that destination index i of n covers when shrinking m to n.
void Span(int64_t i, int64_t n, int64_t m, int32_t& first, int32_t& last) {
    first = static_cast<int32_t>(i * m / n);
    last = static_cast<int32_t>(std::max<int64_t>(first + 1, (i + 1) * m / n));
}

uint8_t* Pixel(const PixelView& v, int32_t x, int32_t y) {
    return v.data + static_cast<size_t>(y) * v.stride + static_cast<size_t>(x) * 4;
}

}  // namespace

void DrawScaled(const PixelView& src, const PixelView& dst, int32_t x, int32_t y, int32_t width,
                int32_t height) {
    if (width <= 0 || height <= 0 || src.width <= 0 || src.height <= 0) return;
    // Destination pixels actually inside dst.
    const int32_t x0 = std::max(0, x), y0 = std::max(0, y);
    const int32_t x1 = static_cast<int32_t>(std::min<int64_t>(dst.width, int64_t{x} + width));
    const int32_t y1 = static_cast<int32_t>(std::min<int64_t>(dst.height, int64_t{y} + height));
    if (x0 >= x1 || y0 >= y1) return;

    if (width == src.width && height == src.height) {
        for (int32_t row = y0; row < y1; ++row) {
            std::memcpy(Pixel(dst, x0, row), Pixel(src, x0 - x, row - y),
                        static_cast<size_t>(x1 - x0) * 4);
        }
        return;
    }

    if (width <= src.width && height <= src.height) {
        // Area average; column spans are the same for every row.
        std::vector<int32_t> cols(static_cast<size_t>(x1 - x0) * 2);
        for (int32_t dx = x0; dx < x1; ++dx) {
            Span(dx - x, width, src.width, cols[(dx - x0) * 2], cols[(dx - x0) * 2 + 1]);
        }
        std::vector<uint64_t> sums(static_cast<size_t>(x1 - x0) * 4);
        for (int32_t dy = y0; dy < y1; ++dy) {
            int32_t sy0, sy1;
            Span(dy - y, height, src.height, sy0, sy1);
            std::fill(sums.begin(), sums.end(), uint64_t{0});
            for (int32_t sy = sy0; sy < sy1; ++sy) {
                const uint8_t* line = Pixel(src, 0, sy);
                for (int32_t i = 0; i < x1 - x0; ++i) {
                    uint64_t* s = &sums[static_cast<size_t>(i) * 4];
                    for (int32_t sx = cols[i * 2]; sx < cols[i * 2 + 1]; ++sx) {
                        const uint8_t* p = line + static_cast<size_t>(sx) * 4;
                        s[0] += p[0];
                        s[1] += p[1];
                        s[2] += p[2];
                        s[3] += p[3];
                    }
                }
            }
            uint8_t* out = Pixel(dst, x0, dy);
            for (int32_t i = 0; i < x1 - x0; ++i) {
                const uint64_t area = static_cast<uint64_t>(cols[i * 2 + 1] - cols[i * 2]) *
                                      static_cast<uint64_t>(sy1 - sy0);
                for (int c = 0; c < 4; ++c) {
                    out[i * 4 + c] = static_cast<uint8_t>(
                        (sums[static_cast<size_t>(i) * 4 + c] + area / 2) / area);
                }
            }
        }
        return;
    }

    // Bilinear, sampling at pixel centres, in 8-bit fixed point.
    auto coord = [](int64_t d, int64_t n, int64_t m, int32_t& i0, int32_t& i1, uint32_t& f) {
        const int64_t pos = std::max<int64_t>(0, ((2 * d + 1) * m * 256) / (2 * n) - 128);
        i0 = static_cast<int32_t>(std::min<int64_t>(pos >> 8, m - 1));
        i1 = static_cast<int32_t>(std::min<int64_t>(i0 + 1, m - 1));
        f = static_cast<uint32_t>(pos & 255);
    };
    for (int32_t dy = y0; dy < y1; ++dy) {
        int32_t sy0, sy1;
        uint32_t fy;
        coord(dy - y, height, src.height, sy0, sy1, fy);
        uint8_t* out = Pixel(dst, x0, dy);
        for (int32_t dx = x0; dx < x1; ++dx, out += 4) {
            int32_t sx0, sx1;
            uint32_t fx;
            coord(dx - x, width, src.width, sx0, sx1, fx);
            const uint8_t* a = Pixel(src, sx0, sy0);
            const uint8_t* b = Pixel(src, sx1, sy0);
            const uint8_t* c = Pixel(src, sx0, sy1);
            const uint8_t* d = Pixel(src, sx1, sy1);
            for (int k = 0; k < 4; ++k) {
                const uint32_t top = a[k] * (256 - fx) + b[k] * fx;
                const uint32_t bottom = c[k] * (256 - fx) + d[k] * fx;
                out[k] = static_cast<uint8_t>((top * (256 - fy) + bottom * fy + 32768) >> 16);
            }
        }
    }
}

}  // namespace vantor::orvex
