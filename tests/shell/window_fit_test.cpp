#include <gtest/gtest.h>

#include <cmath>

#include "window_fit.h"

namespace vantor {
namespace {

// The window as the host creates it, the app's minimum size, and a Windows 10 frame.
constexpr QPoint kOrigin(10, 10);
constexpr QSize kSize(1280, 720);
constexpr QSize kMinimum(720, 480);
constexpr QMargins kFrame(8, 31, 8, 8);
// The task bar, in logical pixels, along the screen's lower edge.
constexpr int kTaskBar = 40;

struct Screen {
    int width;
    int height;
    double scale;
};

// The available area as Qt gives it: logical pixels, the task bar left out.
QRect availableArea(const Screen& screen) {
    const int width = int(std::lround(screen.width / screen.scale));
    const int height = int(std::lround(screen.height / screen.scale));
    return QRect(0, 0, width, height - kTaskBar);
}

TEST(FitFirstWindow, TheFrameLiesInsideTheAvailableAreaAndIsCentredWhereItWasShrunk) {
    struct Case {
        Screen screen;
        bool fitsAsCreated;
    };
    const Case cases[] = {
        {{1920, 1080, 1.5}, false},  // the usual laptop: 1280 x 680 logical
        {{1366, 768, 1.0}, false},   // wide enough, too low
        {{1600, 900, 1.5}, false},  {{3840, 2160, 2.0}, true},  // 1920 x 1040 logical
        {{1280, 720, 1.0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.screen.width << "x" << c.screen.height << " at " << c.screen.scale);
        const QRect available = availableArea(c.screen);
        const QRect frame = fitFirstWindow(kOrigin, kSize, kFrame, kMinimum, available);
        const QSize client = frame.size().shrunkBy(kFrame);

        EXPECT_TRUE(available.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " "
                                               << frame.width() << "x" << frame.height();
        EXPECT_LE(client.width(), kSize.width());
        EXPECT_LE(client.height(), kSize.height());
        EXPECT_GE(client.width(), kMinimum.width());
        EXPECT_GE(client.height(), kMinimum.height());
        if (c.fitsAsCreated) {
            EXPECT_EQ(frame.topLeft(), kOrigin);
            EXPECT_EQ(client, kSize);
        } else {
            // Equal room on either side, give or take the odd pixel; shrunk only as far as the
            // area needs, so one side of the frame meets the area's edges.
            EXPECT_LE(
                std::abs((frame.left() - available.left()) - (available.right() - frame.right())),
                1);
            EXPECT_LE(
                std::abs((frame.top() - available.top()) - (available.bottom() - frame.bottom())),
                1);
            EXPECT_TRUE(client.width() == kSize.width() || frame.width() == available.width());
            EXPECT_TRUE(client.height() == kSize.height() || frame.height() == available.height());
        }
    }
}

TEST(FitFirstWindow, AnAreaBelowTheMinimumSizeKeepsTheMinimumWithTheTitleBarOnScreen) {
    const QRect available(0, 0, 533, 360);  // 800 x 600 at 150 %
    const QRect frame = fitFirstWindow(kOrigin, kSize, kFrame, kMinimum, available);
    EXPECT_EQ(frame.size().shrunkBy(kFrame), kMinimum);
    EXPECT_EQ(frame.topLeft(), available.topLeft());
}

TEST(FitFirstWindow, AnAreaOfASecondScreenIsUsedWhereItLies) {
    // A screen right of a 1920-pixel one, its task bar on top.
    const QRect available(1920, 40, 1280, 680);
    const QRect frame = fitFirstWindow(kOrigin, kSize, kFrame, kMinimum, available);
    EXPECT_TRUE(available.contains(frame));
}

}  // namespace
}  // namespace vantor
