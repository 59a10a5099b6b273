#include <gtest/gtest.h>

#include <vector>

#include "canvas.h"
#include "file_names.h"
#include "resample.h"

namespace vantor::orvex {
namespace {

TEST(FileNames, NextFreeCandidateAndThumbnail) {
    const struct {
        const char* path;
        const char* next;
        const char* thumbnail;
    } cases[] = {
        {"/c/20220731/20220731_090000.jpg", "/c/20220731/20220731_090000-1.jpg",
         "/c/20220731/thumb_20220731_090000.jpg"},
        {"/c/20220731/20220731_090000-1.jpg", "/c/20220731/20220731_090000-2.jpg",
         "/c/20220731/thumb_20220731_090000-1.jpg"},
        {"C:\\c\\20220731_090000-9.jpg", "C:\\c\\20220731_090000-10.jpg",
         "C:\\c\\thumb_20220731_090000-9.jpg"},
        {"/c.d/shot", "/c.d/shot-1", "/c.d/thumb_shot"},
        {"-5.jpg", "-5-1.jpg", "thumb_-5.jpg"},
        {"a-123456789.jpg", "a-123456789-1.jpg", "thumb_a-123456789.jpg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextFreeCandidate(c.path), c.next) << c.path;
        EXPECT_EQ(ThumbnailOf(c.path), c.thumbnail) << c.path;
    }
}

TEST(LayoutCanvas, Table) {
    struct Case {
        const char* name;
        int32_t screenWidth, screenHeight;
        std::vector<MonitorRect> monitors;
        int32_t scale;
        int32_t width, height;
        std::vector<CanvasRect> destinations;
    };
    const std::vector<Case> cases = {
        {"one 1920x1080", 1920, 1080, {{0, 0, 1920, 1080}}, 100, 1920, 1080, {{0, 0, 1920, 1080}}},
        {"second monitor left of the primary",
         3840,
         1080,
         {{0, 0, 1920, 1080}, {-1920, 0, 0, 1080}},
         100,
         3840,
         1080,
         {{1920, 0, 1920, 1080}, {0, 0, 1920, 1080}}},
        {"different heights side by side",
         4480,
         1440,
         {{0, 0, 2560, 1440}, {2560, 0, 4480, 1080}},
         100,
         4480,
         1440,
         {{0, 0, 2560, 1440}, {2560, 0, 1920, 1080}}},
        {"scale 50 on 1366x768", 1366, 768, {{0, 0, 1366, 768}}, 50, 683, 384, {{0, 0, 683, 384}}},
        {"scale 50 truncates offsets and sizes",
         2733,
         769,
         {{0, 0, 1367, 769}, {1367, 1, 2733, 768}},
         50,
         1366,
         384,
         {{0, 0, 683, 384}, {683, 0, 683, 383}}},
        {"monitor above the primary",
         1920,
         2160,
         {{0, 0, 1920, 1080}, {0, -1080, 1920, 0}},
         100,
         1920,
         2160,
         {{0, 1080, 1920, 1080}, {0, 0, 1920, 1080}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layout = LayoutCanvas(c.screenWidth, c.screenHeight, c.monitors, c.scale);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->width, c.width);
        EXPECT_EQ(layout->height, c.height);
        EXPECT_EQ(layout->destinations, c.destinations);
    }
}

TEST(LayoutCanvas, RefusesWhatCannotBeDrawn) {
    const std::vector<MonitorRect> one = {{0, 0, 1920, 1080}};
    EXPECT_FALSE(LayoutCanvas(1920, 1080, one, 0));
    EXPECT_FALSE(LayoutCanvas(1920, 1080, one, -50));
    EXPECT_FALSE(LayoutCanvas(1920, 1080, one, 200000000));  // past 32 bits
    EXPECT_FALSE(LayoutCanvas(0, 1080, one, 100));
    EXPECT_FALSE(LayoutCanvas(1920, 1080, one, 3414));  // 65548 wide: more than a JPEG holds
    EXPECT_TRUE(LayoutCanvas(1920, 1080, one, 3413));   // 65529 wide
}

TEST(DrawScaled, CopiesAveragesAndClips) {
    // 4x2 source: left half 0, right half 200 (every channel).
    std::vector<uint8_t> src(4 * 2 * 4, 0);
    for (int y = 0; y < 2; ++y) {
        for (int x = 2; x < 4; ++x) {
            for (int k = 0; k < 4; ++k) src[(y * 4 + x) * 4 + k] = 200;
        }
    }
    const PixelView s{src.data(), 4, 2, 16};

    std::vector<uint8_t> half(2 * 1 * 4, 7);
    DrawScaled(s, {half.data(), 2, 1, 8}, 0, 0, 2, 1);
    EXPECT_EQ(half, (std::vector<uint8_t>{0, 0, 0, 0, 200, 200, 200, 200}));

    std::vector<uint8_t> mixed(1 * 1 * 4, 7);
    DrawScaled(s, {mixed.data(), 1, 1, 4}, 0, 0, 1, 1);
    EXPECT_EQ(mixed, (std::vector<uint8_t>{100, 100, 100, 100}));

    // Placed at x = 3 in a 5-wide target: one column lands, the rest is clipped.
    std::vector<uint8_t> clipped(5 * 2 * 4, 7);
    DrawScaled(s, {clipped.data(), 5, 2, 20}, 3, 0, 4, 2);
    EXPECT_EQ(clipped[3 * 4], 0);
    EXPECT_EQ(clipped[4 * 4], 0);
    EXPECT_EQ(clipped[2 * 4], 7);

    // Doubling keeps flat areas flat.
    std::vector<uint8_t> big(8 * 4 * 4, 7);
    DrawScaled(s, {big.data(), 8, 4, 32}, 0, 0, 8, 4);
    EXPECT_EQ(big[0], 0);
    EXPECT_EQ(big[(3 * 8 + 7) * 4], 200);
}

}  // namespace
}  // namespace vantor::orvex
