#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor::orvex {

// A view of 32-bit pixels (4 bytes each, channels in any order), `stride` bytes per row.
struct PixelView {
    uint8_t* data;
    int32_t width, height;
    size_t stride;
};

// Draws `src` into `dst` at (x, y) scaled to `width` x `height`, clipped to `dst`: a plain copy
// at equal size, an area average when shrinking, bilinear when growing.
void DrawScaled(const PixelView& src, const PixelView& dst, int32_t x, int32_t y, int32_t width,
                int32_t height);

}  // namespace vantor::orvex
