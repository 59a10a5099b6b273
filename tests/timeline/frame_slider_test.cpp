#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "presentation/view/thumbnail_list/activity_line.h"
#include "presentation/view/thumbnail_list/capture_tab.h"
#include "presentation/view/thumbnail_list/cursor_views.h"
#include "presentation/view/thumbnail_list/picture_loader.h"
#include "presentation/view/thumbnail_list/preview_pane.h"
#include "presentation/view/thumbnail_list/range_slider.h"
#include "presentation/view/thumbnail_list/thumbnail_list.h"
#include "view_fixture.h"

namespace vantor::test {
namespace {

// The capture tab on the offscreen screen, its timeline box 1064 pixels wide (W = 1000).
class FrameSliderTest : public ViewFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path();
    }
    // A capture of kDay (or another day) with its files.
    void capture(const QDateTime& time, QColor color = Qt::red) {
        repo.addCapture(time, true, folder);
        writeCapture(folder + "/" + time.toString("yyyyMMdd_HHmmss") + ".jpg", color);
    }
    CaptureTab& open() {
        tab = std::make_unique<CaptureTab>(context());
        tab->resize(1064, 700);
        tab->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
        QTest::qWait(0);  // the opening sequence
        EXPECT_DOUBLE_EQ(thumbnails.thumbnailAreaWidth(), 1000);
        return *tab;
    }
    FrameSlider& slider() { return *tab->frameSlider(); }
    QWidget* box() { return slider().timelineBox(); }
    // A primary-button drag in the box through the given x positions (box pixels).
    void drag(QWidget* target, std::vector<QPoint> points) {
        QTest::mousePress(target, Qt::LeftButton, {}, points.front());
        for (std::size_t i = 1; i < points.size(); ++i) QTest::mouseMove(target, points[i]);
        QTest::mouseRelease(target, Qt::LeftButton, {}, points.back());
    }
    std::optional<QString> previewPath() {
        return preview.selectedImage() ? preview.selectedImage()->imagePath : std::nullopt;
    }
    QString path(const QDateTime& time) {
        return folder + "/" + time.toString("yyyyMMdd_HHmmss") + ".jpg";
    }

    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<CaptureTab> tab;
};

TEST_F(FrameSliderTest, OpeningLoadsEverythingWithoutBeingShown) {
    capture(t(120));
    addTag(1, 0xFFF44336, "work");
    addActivity(36000, 39600, 1);
    ThumbnailCache cache;
    FrameSlider hidden(context(), cache);
    QTest::qWait(0);
    EXPECT_FALSE(hidden.isVisible());
    // The scheduler is the app's to start, not the view's.
    EXPECT_TRUE(timer.findChildren<QTimer*>().empty());
    EXPECT_EQ(dateList.dateList(), std::vector<Date>{kDay});
    EXPECT_EQ(tags.tagList().size(), 1u);
    EXPECT_EQ(thumbnails.divisionList().size(), 9u);
    EXPECT_EQ(thumbnails.frameList().size(), 1u);
    EXPECT_EQ(previewPath(), path(t(120)));  // cursor 00:00, snap 5m
    EXPECT_EQ(activities.activityList().size(), 1u);
    EXPECT_EQ(hidden.activityLines().size(), 1u);
    EXPECT_EQ(hidden.cursorClock()->text(), "00:00:00");
    EXPECT_EQ(hidden.snapChooser()->currentText(), "snap 5m");
}

TEST_F(FrameSliderTest, CapturesAndPurgesReloadTheTimelineOnlyWhileItExists) {
    capture(t(120));
    ThumbnailCache cache;
    auto slider = std::make_unique<FrameSlider>(context(), cache);
    QTest::qWait(0);
    ASSERT_EQ(thumbnails.frameList().size(), 1u);

    struct Case {
        const char* name;
        std::function<void()> signal;
    } cases[] = {{"capture", [&] { emit timer.captured(); }},
                 {"purge", [&] { emit timer.purged(); }}};
    int added = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capture(t(600 + 60 * ++added));
        const int queries = repo.firstImageQueries;
        c.signal();
        EXPECT_EQ(thumbnails.frameList().size(), 1u + added);
        EXPECT_GT(repo.firstImageQueries, queries);  // the preview was asked again
    }
    // The activities are not reloaded by a refresh.
    addTag(1, 0xFFF44336, "work");
    addActivity(36000, 39600, 1);
    emit timer.captured();
    EXPECT_TRUE(activities.activityList().empty());

    slider.reset();
    capture(t(3600));
    emit timer.captured();
    EXPECT_EQ(thumbnails.frameList().size(), 3u);
}

TEST_F(FrameSliderTest, DragOnTheTimelineMovesTheCursorAndThePreview) {
    capture(t(44700 + 60), Qt::green);  // 12:26
    capture(t(36000), Qt::blue);        // 10:00
    open();
    // x = 520: 12:28:48, snapped down to 12:25:00 with snap 5m. The drag starts on a thumbnail.
    drag(box(), {{200, 60}, {300, 60}, {552, 60}});
    EXPECT_EQ(cursor.position(), 44700);
    EXPECT_EQ(slider().cursorClock()->text(), "12:25:00");
    EXPECT_EQ(previewPath(), path(t(44760)));
    EXPECT_TRUE(waitFor([&] { return tab->previewPane()->isSharp(); }));
    EXPECT_EQ(tab->previewPane()->shownPath(), path(t(44760)));

    // Leaving the area keeps the cursor where the last move inside put it.
    drag(box(), {{449, 130}, {451, 130}, {1050, 130}, {10, 130}});
    EXPECT_EQ(cursor.position(), 36000);
    EXPECT_EQ(previewPath(), path(t(36000)));

    // A click without a drag does nothing.
    QTest::mouseClick(box(), Qt::LeftButton, {}, {900, 60});
    EXPECT_EQ(cursor.position(), 36000);
}

TEST_F(FrameSliderTest, DragOnABarStoresTheSnappedTimeAndLeavesTheCursor) {
    addTag(1, 0xFFF44336, "work");
    const auto id = addActivity(36000, 39600, 1);
    open();
    ASSERT_EQ(slider().activityLines().size(), 1u);
    ActivityLine* bar = slider().activityLines().front();
    EXPECT_EQ(bar->geometry(), QRect(449, 32, 41, 20));
    // 86.4 seconds a pixel: 2 pixels of slop, then 10 pixels (864 s) to the right.
    drag(box(), {{469, 42}, {471, 42}, {481, 42}});
    EXPECT_EQ(storedStart(id), 36600);  // 10:14:24 snapped down to 10:10
    EXPECT_EQ(storedEnd(id), 40200);
    EXPECT_EQ(cursor.position(), 0);
    ASSERT_EQ(slider().activityLines().size(), 1u);
    EXPECT_FALSE(bar->draggingHorizontally());
    EXPECT_EQ(bar->activity().start, 36600);

    // Down by 45 pixels: lane 2.
    const QPoint middle = bar->geometry().center();
    drag(box(), {middle, middle + QPoint(0, 3), middle + QPoint(0, 48)});
    EXPECT_EQ(stored(id).y, 2);
    EXPECT_EQ(bar->geometry().y(), 72);
}

TEST_F(FrameSliderTest, SecondaryClickOpensTheBarMenuOnABarAndTheTagMenuElsewhere) {
    const auto id = addActivity(36000, 39600, 1);
    open();
    ActivityLine* bar = slider().activityLines().front();

    QStringList texts;
    onNextMenu([&](QMenu* menu) {
        texts = menuTexts(menu);
        menu->close();
    });
    QTest::mousePress(bar, Qt::RightButton, {}, {20, 10});
    QTest::mouseRelease(bar, Qt::RightButton, {}, {20, 10});
    EXPECT_EQ(texts, (QStringList{"-", "Delete"}));

    // No tags: the tag menu offers only "(tag not found)", which creates nothing.
    onNextMenu([&](QMenu* menu) {
        texts = menuTexts(menu);
        choose(menu, "(tag not found)");
    });
    QTest::mouseClick(box(), Qt::RightButton, {}, {700, 60});
    EXPECT_EQ(texts, (QStringList{"(tag not found)"}));
    EXPECT_EQ(repo.activities.size(), 1u);
    EXPECT_TRUE(repo.activities.count(id));
}

TEST_F(FrameSliderTest, TagMenuAddsAnActivityAtTheCursor) {
    addTag(3, 0xFF4CAF50, "code");
    addTag(5, 0xFF2196F3, "mail");
    open();
    drag(box(), {{200, 60}, {300, 60}, {532, 60}});  // 12:00
    QStringList texts;
    onNextMenu([&](QMenu* menu) {
        texts = menuTexts(menu);
        choose(menu, "mail");
    });
    QTest::mouseClick(box(), Qt::RightButton, {}, {100, 60});  // not where the cursor is
    EXPECT_EQ(texts, (QStringList{"code", "mail"}));
    ASSERT_EQ(activities.activityList().size(), 1u);
    const ActivityVm added = activities.activityList().front();
    EXPECT_EQ(added.start, 43200);
    EXPECT_EQ(added.end, 46800);
    EXPECT_EQ(added.tagId, 5);
    EXPECT_EQ(slider().activityLines().size(), 1u);

    onNextMenu([](QMenu* menu) { menu->close(); });
    QTest::mouseClick(box(), Qt::RightButton, {}, {100, 60});
    EXPECT_EQ(activities.activityList().size(), 1u);
}

TEST_F(FrameSliderTest, ChoosingADayKeepsTheTimeOfDay) {
    capture(at(2022, 7, 30, 12, 1), Qt::yellow);
    capture(t(43200 + 120));
    open();
    drag(box(), {{200, 60}, {300, 60}, {532, 60}});  // 12:00
    ASSERT_EQ(slider().dayChooser()->count(), 2);
    EXPECT_EQ(slider().dayChooser()->currentText(), "Jul 31, 2022");
    slider().chooseDay(0);
    EXPECT_EQ(dateList.currentDate(), Date(20220730));
    EXPECT_EQ(cursor.position(), 43200);
    EXPECT_EQ(previewPath(), path(at(2022, 7, 30, 12, 1)));
    EXPECT_EQ(thumbnails.frameList().size(), 1u);
    EXPECT_EQ(slider().dayChooser()->currentText(), "Jul 30, 2022");
}

TEST_F(FrameSliderTest, NarrowingTheWindowHidesTheCursorUntilItComesBack) {
    capture(t(3000));
    open();
    drag(box(), {{200, 60}, {300, 60}, {532, 60}});  // 12:00
    auto* line = box()->findChild<CursorLine*>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    slider().windowSlider()->setValues(0, 3600);
    slider().changeWindow(0, 3600);
    EXPECT_EQ(slider().dayChooser()->count(), 1);
    EXPECT_EQ(thumbnails.divisionList().back().label, "01:00");
    ASSERT_EQ(thumbnails.frameList().size(), 1u);
    EXPECT_NEAR(thumbnails.frameList()[0], 3000 / 3.6, 1e-9);
    EXPECT_FALSE(line->isVisible());
    slider().changeWindow(36000, 50000);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->x(), 32 - 1 + static_cast<int>(std::lround((43200 - 36000) / 14.0)));
}

TEST_F(FrameSliderTest, WindowSliderDragsBothThumbsOrTheWindow) {
    open();
    RangeSlider* range = slider().windowSlider();
    const int y = range->height() / 2;
    const auto x = [&](double v) { return static_cast<int>(std::lround(range->valueToX(v))); };
    drag(range, {{x(86400), y}, {x(64800), y}});
    EXPECT_NEAR(thumbnails.scaleEnd(), 64800, 200);
    drag(range, {{x(0), y}, {x(21600), y}});
    EXPECT_NEAR(thumbnails.scaleStart(), 21600, 200);
    const auto length = thumbnails.scaleEnd() - thumbnails.scaleStart();
    drag(range, {{x(43200), y}, {range->width() - 4, y}});  // far past the end
    EXPECT_EQ(thumbnails.scaleEnd(), 86400);
    EXPECT_NEAR(thumbnails.scaleEnd() - thumbnails.scaleStart(), length, 1);
    EXPECT_EQ(thumbnails.divisionList().front().label,
              ThumbnailListNotifier::_getTimeStringWithoutSeconds(thumbnails.scaleStart()));
    // The thumbs never meet.
    drag(range, {{x(range->start()), y}, {range->width() - 1, y}});
    EXPECT_GE(thumbnails.scaleEnd() - thumbnails.scaleStart(), 1);
}

TEST_F(FrameSliderTest, MissingOrBrokenFilesShowBlackBoxes) {
    repo.addCapture(t(120), true, folder);  // rows whose files do not exist
    capture(t(4 * 3600));
    QFile broken(path(t(4 * 3600)));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a jpeg");
    broken.close();
    open();
    const QImage strip = slider().thumbnailList()->strip();
    EXPECT_EQ(thumbnails.thumbnails().size(), 8u);
    EXPECT_EQ(QColor(strip.pixel(60, 40)), QColor(Qt::black));
    // The preview of the missing capture: black and empty.
    EXPECT_EQ(previewPath(), path(t(120)));
    EXPECT_TRUE(tab->previewPane()->shownPictureSize().isEmpty());
    slider().updateCursor(1000.0 * 4 / 24);
    EXPECT_EQ(previewPath(), path(t(4 * 3600)));
    EXPECT_TRUE(waitFor([&] { return tab->previewPane()->isSharp(); }, 300) ||
                tab->previewPane()->shownPath() == path(t(4 * 3600)));
}

TEST_F(FrameSliderTest, PreviewFitsAndZoomsIntoFullDetail) {
    capture(t(120), Qt::cyan);
    writeCapture(path(t(120)), Qt::cyan, {3840, 2160});
    open();
    PreviewPane* pane = tab->previewPane();
    ASSERT_TRUE(waitFor([&] { return pane->isSharp(); }));
    const QSize view = pane->viewport()->size();
    const QSize shown = pane->shownPictureSize();
    EXPECT_LE(shown.width(), view.width());
    EXPECT_LE(shown.height(), view.height());
    EXPECT_TRUE(shown.width() >= view.width() - 1 || shown.height() >= view.height() - 1);
    // The captured picture fills the middle; the rest is black.
    const QImage screen = pane->viewport()->grab().toImage();
    EXPECT_EQ(QColor(screen.pixel(view.width() / 2, view.height() / 2)).green(), 255);

    for (int i = 0; i < 12; ++i) {
        QWheelEvent wheel(QPointF(view.width() / 2.0, view.height() / 2.0),
                          pane->viewport()->mapToGlobal(QPointF(view.width() / 2.0, 10)), {},
                          {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pane->viewport(), &wheel);
    }
    EXPECT_GT(pane->zoom(), 1.0);
    ASSERT_TRUE(waitFor([&] { return pane->shownPictureSize() == QSize(3840, 2160); }));
}

}  // namespace
}  // namespace vantor::test
