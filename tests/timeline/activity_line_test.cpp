#include "presentation/view/thumbnail_list/activity_line.h"
#include "view_fixture.h"

namespace vantor::test {
namespace {

// A timeline box 864 pixels wide inside, the full day visible.
class ActivityLineTest : public ViewFixture {
  protected:
    ActivityLineTest() {
        box.resize(864 + 64, 144);
        thumbnails.setThumbnailAreaWidth(864);
        addTag(1, 0xFFF44336, "work");
        addTag(2, 0xFF2196F3, "mail");
        tags.generateTagList();
    }
    ActivityLineContext lineContext() { return {cursor, activities, dateList, thumbnails, tags}; }
    std::unique_ptr<ActivityLine> line(std::int64_t id, std::int64_t start, std::int64_t end,
                                       std::int64_t lane = 0) {
        return std::make_unique<ActivityLine>(
            ActivityVm{id, start, end, lane, 0xFFF44336, "work", 1}, lineContext(), &box);
    }
    QWidget box;
};

TEST_F(ActivityLineTest, PlacementInTheStack) {
    struct Case {
        std::int64_t scaleStart, scaleEnd, start, end, lane;
        bool visible;
        QRect geometry;
    };
    const std::vector<Case> cases = {
        {0, 86400, 36000, 39600, 0, true, {392, 32, 36, 20}},
        {0, 86400, 36000, 39600, 2, true, {392, 72, 36, 20}},
        {0, 86400, 36000, 36800, 0, true, {392, 32, 8, 20}},
        {0, 86400, 39600, 36000, 0, true, {428, 32, 0, 20}},  // end before start: no width
        {0, 86400, 86400, 86400, 0, true, {896, 32, 0, 20}},
        {36000, 72000, 0, 39600, 0, true, {32, 32, 86, 20}},       // starts before the window
        {36000, 72000, 68400, 86400, 0, true, {810, 32, 86, 20}},  // ends after it
        {36000, 72000, 0, 3600, 0, false, {}},                     // wholly before
        {36000, 72000, 80000, 86400, 0, false, {}},                // wholly after
        {36000, 72000, 0, 86400, 0, true, {32, 32, 864, 20}},      // covers it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.start << "-" << c.end << " in " << c.scaleStart << "-" << c.scaleEnd);
        thumbnails.setScale(c.scaleStart, c.scaleEnd);
        auto bar = line(1, c.start, c.end, c.lane);
        EXPECT_EQ(bar->placement().visible, c.visible);
        if (c.visible) {
            EXPECT_EQ(bar->geometry(), c.geometry);
        }
    }
}

TEST_F(ActivityLineTest, TitleIsElidedToTheBarAndTheTooltipTellsTagTimesAndDuration) {
    auto wide = line(1, 36000, 72000);  // 360 pixels
    EXPECT_EQ(wide->shownTitle(), "work");
    EXPECT_EQ(wide->toolTip(), "work\n10:00:00 – 20:00:00\nDuration: 10:00:00");

    auto narrow = std::make_unique<ActivityLine>(
        ActivityVm{2, 36000, 40800, 0, 0xFF2196F3, "Quarterly planning meeting", 2}, lineContext(),
        &box);  // 48 pixels, 32 of them for the title
    const QString shown = narrow->shownTitle();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(QString("Quarterly planning meeting").startsWith(shown.chopped(1)));
    // Too narrow for any text: none is drawn.
    EXPECT_EQ(line(3, 36000, 36100)->shownTitle(), "");
}

TEST_F(ActivityLineTest, InputZones) {
    struct Case {
        std::int64_t end;
        std::vector<std::pair<double, ActivityLine::Zone>> zones;
    };
    using Z = ActivityLine::Zone;
    const std::vector<Case> cases = {
        {39600, {{0, Z::Left}, {3.9, Z::Left}, {4, Z::Middle}, {31.9, Z::Middle}, {32, Z::Right}}},
        // 8 pixels: two handles of 4 and no middle.
        {36800, {{0, Z::Left}, {3.9, Z::Left}, {4, Z::Right}, {7.9, Z::Right}}},
        {36600, {{2.9, Z::Left}, {3, Z::Right}}},
    };
    for (const auto& c : cases) {
        auto bar = line(1, 36000, c.end);
        for (const auto& [x, zone] : c.zones) EXPECT_EQ(bar->zoneAt(x), zone) << c.end << " @" << x;
    }
}

TEST_F(ActivityLineTest, DragStepsClampToTheDay) {
    // Full day over 864 pixels: 100 seconds per pixel.
    struct Case {
        const char* step;
        double dx;
        std::int64_t start, end;
    };
    const std::vector<Case> cases = {
        {"move", -1000, 0, 3600},       {"move", 1000, 82800, 86400},
        {"move", 1.5, 36150, 39750},    {"move", 0.001, 36000, 39600},
        {"move", -0.001, 35999, 39599}, {"left", -1000, 0, 39600},
        {"left", 50, 41000, 39600},     {"right", 1000, 36000, 86400},
        {"right", -50, 36000, 34600},   {"right", -0.001, 36000, 39599},
    };
    for (const auto& c : cases) {
        auto bar = line(1, 36000, 39600);
        bar->loadDrag();
        const std::string step = c.step;
        if (step == "move") bar->_move(c.dx, 864, 0, 86400);
        if (step == "left") bar->_resizeLeft(c.dx, 864, 0, 86400);
        if (step == "right") bar->_resizeRight(c.dx, 864, 0, 86400);
        EXPECT_EQ(bar->dragStart(), c.start) << c.step << " " << c.dx;
        EXPECT_EQ(bar->dragEnd(), c.end) << c.step << " " << c.dx;
    }
}

TEST_F(ActivityLineTest, ReleaseSnapsDownAndStores) {
    struct Case {
        ActivityLine::Zone zone;
        std::int64_t snap, start, end;
    };
    using Z = ActivityLine::Zone;
    // Dragged to 09:04:59 - 10:04:59.
    const std::vector<Case> cases = {
        {Z::Middle, 300, 32400, 36000},
        {Z::Middle, 1, 32699, 36299},
        {Z::Left, 300, 32400, 36299},
        {Z::Right, 1800, 32699, 36000},
    };
    for (const auto& c : cases) {
        cursor.setCurrentSnapSize(SnapVm{"", c.snap});
        const auto id = addActivity(32699, 36299, 1, 2);
        auto bar = line(id, 32699, 36299, 2);
        bar->loadDrag();
        bar->endHorizontalDrag(c.zone);
        EXPECT_EQ(storedStart(id), c.start);
        EXPECT_EQ(storedEnd(id), c.end);
        EXPECT_EQ(stored(id).y, 2);
        EXPECT_EQ(stored(id).tagId, 1);
        EXPECT_FALSE(bar->draggingHorizontally());
    }
}

TEST_F(ActivityLineTest, FailedStoreKeepsTheDraggedBar) {
    const auto id = addActivity(36000, 39600, 1);
    auto bar = line(id, 36000, 39600);
    bar->loadDrag();
    bar->_move(10, 864, 0, 86400);
    repo.failing = true;
    EXPECT_THROW(bar->endHorizontalDrag(ActivityLine::Zone::Middle), std::exception);
    EXPECT_TRUE(bar->draggingHorizontally());
    EXPECT_EQ(bar->geometry().x(), 401);  // 37000 snapped to 36900
}

TEST_F(ActivityLineTest, VerticalReleasePicksTheLaneAtOrAboveTheBar) {
    struct Case {
        std::int64_t from;
        std::vector<double> moves;
        std::int64_t lane;
    };
    const std::vector<Case> cases = {
        {0, {59}, 2}, {0, {60}, 3}, {0, {30, 29.5}, 2}, {1, {-30}, 0}, {0, {500}, 3}, {3, {-19}, 2},
    };
    for (const auto& c : cases) {
        const auto id = addActivity(36000, 39600, 1, c.from);
        auto bar = line(id, 36000, 39600, c.from);
        bar->startVerticalDrag();
        for (double dy : c.moves) bar->moveVertically(dy);
        EXPECT_GE(bar->dragY(), 0);
        EXPECT_LE(bar->dragY(), 60);
        bar->endVerticalDrag();
        EXPECT_EQ(stored(id).y, c.lane);
        EXPECT_EQ(storedStart(id), 36000);
        EXPECT_FALSE(bar->draggingVertically());
    }
}

TEST_F(ActivityLineTest, ChangeMenuRetagsDeletesOrDoesNothing) {
    struct Case {
        const char* choice;  // nullptr: dismissed
        bool kept;
        std::int64_t tagId;
    };
    const std::vector<Case> cases = {
        {"mail", true, 2}, {"work", true, 1}, {"Delete", false, 0}, {nullptr, true, 1}};
    for (const auto& c : cases) {
        const auto id = addActivity(36000, 39600, 1, 1);
        activities.generateActivityList(kDay);
        auto bar = line(id, 36000, 39600, 1);
        QStringList texts;
        onNextMenu([&](QMenu* menu) {
            texts = menuTexts(menu);
            if (c.choice)
                choose(menu, c.choice);
            else
                menu->close();
        });
        bar->_showChangePopup(QPoint(100, 100));
        EXPECT_EQ(texts, (QStringList{"work", "mail", "-", "Delete"}));
        ASSERT_EQ(repo.activities.count(id), c.kept ? 1u : 0u) << (c.choice ? c.choice : "-");
        if (c.kept) {
            EXPECT_EQ(stored(id).tagId, c.tagId);
            EXPECT_EQ(stored(id).y, 1);
            EXPECT_EQ(storedEnd(id), 39600);
        }
    }
}

TEST_F(ActivityLineTest, ChangeMenuWithoutTagsOffersOnlyDelete) {
    repo.tags.clear();
    tags.generateTagList();
    const auto id = addActivity(36000, 39600, 1);
    auto bar = line(id, 36000, 39600);
    QStringList texts;
    onNextMenu([&](QMenu* menu) {
        texts = menuTexts(menu);
        menu->close();
    });
    bar->_showChangePopup(QPoint(10, 10));
    EXPECT_EQ(texts, (QStringList{"-", "Delete"}));
}

}  // namespace
}  // namespace vantor::test
