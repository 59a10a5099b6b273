#include <gtest/gtest.h>

#include "l10n/l10n_en.h"
#include "l10n/l10n_ja.h"
#include "presentation/notifier/thumbnail_list/timeline_navigation.h"

namespace vantor::test {
namespace {

using navigation::CursorMove;

TEST(Navigation, SnapStepGoesToTheNeighbouringGridPointWithinTheDay) {
    struct Case {
        std::int64_t position, snap;
        bool forward;
        std::int64_t expected;
    } cases[] = {
        {36000, 300, true, 36300},  {36000, 300, false, 35700},
        {44997, 300, true, 45000},  {44997, 300, false, 44700},  // off the grid after a snap change
        {44997, 1, true, 44998},    {44997, 1, false, 44996},
        {0, 900, false, 0},         {86400, 60, true, 86400},  // the ends of the day hold
        {86100, 1800, true, 86400}, {300, 1800, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " snap " << c.snap << " "
                                        << (c.forward ? "forward" : "back"));
        EXPECT_EQ(navigation::snapStep(c.position, c.snap, c.forward), c.expected);
    }
}

TEST(Navigation, CaptureMovesGoToTheSlotOfTheNeighbouringCapture) {
    // Captures at 09:00, 09:05, 09:10, then 10:02.
    const std::vector<std::int64_t> captures = {32400, 32700, 33000, 36120};
    struct Case {
        CursorMove move;
        std::int64_t position, snap;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {CursorMove::NextCapture, 32400, 300, 32700},
        {CursorMove::NextCapture, 33000, 300, 36000},  // 10:02 lies in the 10:00 slot
        {CursorMove::NextCapture, 33000, 1, 36120},
        {CursorMove::NextCapture, 36000, 300, std::nullopt},
        {CursorMove::NextCapture, 36000, 3600, std::nullopt},  // its own slot holds the last one
        {CursorMove::NextCapture, 0, 600, 32400},
        {CursorMove::PreviousCapture, 36000, 300, 33000},
        {CursorMove::PreviousCapture, 33100, 1, 33000},
        {CursorMove::PreviousCapture, 32400, 300, std::nullopt},
        {CursorMove::PreviousCapture, 86400, 1800, 36000},  // 10:02 lies in the 10:00 slot
        {CursorMove::FirstCapture, 50000, 300, 32400},
        {CursorMove::LastCapture, 0, 300, 36000},
        {CursorMove::LastCapture, 0, 1, 36120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.move) << " from " << c.position << " snap " << c.snap);
        EXPECT_EQ(navigation::captureTarget(c.move, c.position, c.snap, captures), c.expected);
    }
    for (const auto move : {CursorMove::NextCapture, CursorMove::PreviousCapture,
                            CursorMove::FirstCapture, CursorMove::LastCapture})
        EXPECT_EQ(navigation::captureTarget(move, 36000, 300, {}), std::nullopt);
}

TEST(Navigation, TheWindowFollowsACursorTakenOutOfIt) {
    struct Case {
        std::int64_t t, start, end, expectedStart, expectedEnd;
    } cases[] = {
        {5000, 3600, 7200, 3600, 7200},     // inside: unchanged
        {7200, 3600, 7200, 3600, 7200},     // on its edge
        {1000, 3600, 7200, 1000, 4600},     // before: moved just far enough
        {43200, 3600, 7200, 39600, 43200},  // after
        {86400, 0, 86400, 0, 86400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(navigation::windowShowing(c.t, c.start, c.end),
                  std::pair(c.expectedStart, c.expectedEnd));
    }
}

TEST(Navigation, AdjacentDayIsTheNearestOneInTheList) {
    const std::vector<Date> days = {Date(20220728), Date(20220730), Date(20220731)};
    struct Case {
        Date current;
        bool forward;
        std::optional<Date> expected;
    } cases[] = {
        {Date(20220730), false, Date(20220728)},
        {Date(20220730), true, Date(20220731)},
        {Date(20220728), false, std::nullopt},
        {Date(20220731), true, std::nullopt},
        // A browsed day that has no captures (today) still has neighbours.
        {Date(20220729), true, Date(20220730)},
        {Date(20220801), false, Date(20220731)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current.value);
        EXPECT_EQ(navigation::adjacentDay(days, c.current, c.forward), c.expected);
    }
}

TEST(Navigation, ASpanStandsForTheActivityBetweenItsNearestSnapEdges) {
    using Span = std::optional<std::pair<std::int64_t, std::int64_t>>;
    struct Case {
        std::int64_t from, to, snap;
        Span expected;
    } cases[] = {
        {32700, 37200, 300, {{32700, 37200}}},  // 09:05-10:20, on the grid
        {32849, 37351, 300, {{32700, 37500}}},  // each end to its nearest edge
        {32850, 37349, 300, {{33000, 37200}}},
        {37200, 32700, 300, {{32700, 37200}}},  // dragged leftwards
        {32701, 32760, 1, {{32701, 32760}}},    // snap 1s: exactly as chosen
        {0, 86400, 3600, {{0, 86400}}},         // the whole day
        {85000, 86400, 900, {{84600, 86400}}},  // up to midnight, not past it
        {86000, 86401, 60, std::nullopt},       // across midnight
        {-1, 3600, 60, std::nullopt},           // from the day before
        {36000, 36000, 300, std::nullopt},      // no length
        {36000, 36100, 300, std::nullopt},      // no length once snapped
        {36149, 36151, 300, {{36000, 36300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "-" << c.to << " snap " << c.snap);
        EXPECT_EQ(navigation::spanActivity(c.from, c.to, c.snap), c.expected);
    }
}

TEST(Navigation, TextsInBothLanguages) {
    const L10nEn en;
    const L10nJa ja;
    EXPECT_EQ(navigation::pointerTimeText(500, 1000, 0, 86400), "12:00:00");
    EXPECT_EQ(navigation::pointerTimeText(0, 1000, 3600, 7200), "01:00:00");
    EXPECT_EQ(navigation::pointerTimeText(-1, 1000, 0, 86400), std::nullopt);
    EXPECT_EQ(navigation::pointerTimeText(1001, 1000, 0, 86400), std::nullopt);

    const ActivityVm activity{7, 36000, 41430, 0, 0xFFF44336, "work", 1};
    EXPECT_EQ(navigation::activityToolTip(activity, en),
              "work\n10:00:00 – 11:30:30\nDuration: 1:30:30");
    EXPECT_EQ(navigation::activityToolTip(activity, ja),
              "work\n10:00:00 – 11:30:30\n所要時間: 1:30:30");
    // A bar whose end is before its start covers no time.
    EXPECT_TRUE(navigation::activityToolTip({7, 36000, 35000, 0, 0, "x", 1}, en)
                    .endsWith("Duration: 0:00:00"));

    EXPECT_EQ(navigation::emptySlotText(38280, 38340, en), "No capture between 10:38 and 10:39");
    EXPECT_EQ(navigation::emptySlotText(38280, 38340, ja),
              "10:38 から 10:39 までのキャプチャはありません");
    EXPECT_EQ(navigation::emptySlotText(38292, 38293, en),
              "No capture between 10:38:12 and 10:38:13");
}

}  // namespace
}  // namespace vantor::test
