#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "redaction.h"

namespace vantor::orvex {
namespace {

TEST(Redaction, MatchesIgnoringCase) {
    struct Case {
        const char* text;
        const char* pattern;
        bool contains;
    };
    const Case cases[] = {
        {"Secret Bank - statement", "bank", true},
        {"Secret Bank - statement", "BANK - S", true},
        {"Banque privée", "PRIVÉE", true},           // Latin-1 letters
        {"ŁÓDŹ Żółć", "łódź żÓŁĆ", true},            // Latin Extended-A
        {"ΚΩΔΙΚΟΣ", "κωδικός", false},               // accents are not case
        {"ΚΩΔΙΚΟΣ", "κωδικος", true},                // Greek, final sigma
        {"Пароль", "ПАРОЛЬ", true},                  // Cyrillic
        {"ＫｅｅＰａｓｓ", "ｋｅｅｐａｓｓ", true},  // full-width Latin
        {"KeePass", "ｋｅｅｐａｓｓ", false},        // ... is not plain Latin
        {"パスワード管理", "パスワード", true},      // no case, plain bytes
        {"Bank", "bänk", false},
        {"x\xff\xfe Bank", "bank", true},  // stray bytes do not stop the search
        {"Notes", "bank", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContainsIgnoringCase(c.text, c.pattern), c.contains)
            << c.text << " / " << c.pattern;
    }
}

TEST(Redaction, SurveyKeepsMatchingWindowsAndStopsOnAFocusedOne) {
    const std::vector<ListedWindow> windows = {
        {{"Secret Bank - statement", "firefox"}, {10, 10, 110, 60}, false},
        {{"Notes", "gedit"}, {200, 0, 300, 50}, true},
        {{"Vault", "KeePassXC"}, {-50, 100, 40, 150}, false},
    };
    const WindowLister list = [&] { return std::optional(windows); };

    WindowRedaction r({{"bank", false}, {"keepass", true}, {"notes", false}});
    ASSERT_TRUE(r.Survey(list));
    EXPECT_EQ(r.skippedFor(), std::nullopt);
    // Scale 100, origin at -50,0 (a monitor left of the primary), canvas 350 x 200.
    EXPECT_EQ(r.CanvasAreas(-50, 0, 100, 350, 200),
              (std::vector<CanvasRect>{{60, 10, 100, 50}, {250, 0, 100, 50}, {0, 100, 90, 50}}));

    // A focused window stops the capture only for a pattern that asks for it.
    WindowRedaction skip({{"bank", true}, {"GEDIT", true}});
    EXPECT_FALSE(skip.Survey(list));
    EXPECT_EQ(skip.skippedFor(), "GEDIT");

    // A list that cannot be read stops the capture; no exclusions, no listing at all.
    EXPECT_FALSE(WindowRedaction({{"bank", false}}).Survey([] { return std::nullopt; }));
    bool listed = false;
    EXPECT_TRUE(WindowRedaction().Survey([&] {
        listed = true;
        return std::nullopt;
    }));
    EXPECT_FALSE(listed);
}

TEST(Redaction, CanvasAreasScaleOutwardsAndClip) {
    struct Case {
        const char* name;
        MonitorRect window;
        int32_t scale;
        std::vector<CanvasRect> areas;  // on a canvas of 1000 x 500 at scale 100
    };
    const std::vector<Case> cases = {
        {"inside, full size", {100, 50, 300, 150}, 100, {{100, 50, 200, 100}}},
        {"half: odd edges rounded outwards, a pixel to spare",
         {101, 51, 301, 151},
         50,
         {{49, 24, 103, 53}}},
        {"partly off the left and bottom", {-40, 450, 60, 600}, 100, {{0, 450, 60, 50}}},
        {"beyond the canvas", {1200, 0, 1300, 100}, 100, {}},
        {"empty", {100, 100, 100, 200}, 100, {}},
        {"huge coordinates do not overflow",
         {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
         400,
         {{0, 0, 4000, 2000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowRedaction r({{"x", false}});
        ASSERT_TRUE(r.Survey([&] {
            return std::optional(std::vector<ListedWindow>{{{"x"}, c.window, false}});
        }));
        EXPECT_EQ(r.CanvasAreas(0, 0, c.scale, 1000 * c.scale / 100, 500 * c.scale / 100), c.areas);
    }
}

TEST(Redaction, FillBlackPaintsOnlyTheAreas) {
    std::vector<uint8_t> pixels(8 * 4 * 4, 0xAB);
    const PixelView canvas{pixels.data(), 8, 4, 8 * 4};
    FillBlack(canvas, {{2, 1, 3, 2}, {6, 3, 10, 10}});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool black = (x >= 2 && x < 5 && y >= 1 && y < 3) || (x >= 6 && y == 3);
            for (int b = 0; b < 4; ++b) {
                EXPECT_EQ(pixels[size_t(y) * 32 + size_t(x) * 4 + size_t(b)], black ? 0 : 0xAB)
                    << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace vantor::orvex
