#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QToolTip>
#include <QWheelEvent>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "application/rule_service.h"
#include "presentation/notifier/activity/rule_tagging.h"
#include "presentation/notifier/tray/capture_status_notifier.h"
#include "presentation/view/thumbnail_list/activity_line.h"
#include "presentation/view/thumbnail_list/capture_tab.h"
#include "presentation/view/thumbnail_list/cursor_views.h"
#include "presentation/view/thumbnail_list/picture_loader.h"
#include "presentation/view/thumbnail_list/preview_pane.h"
#include "presentation/view/thumbnail_list/range_slider.h"
#include "presentation/view/thumbnail_list/span_band.h"
#include "presentation/view/thumbnail_list/status_line.h"
#include "presentation/view/thumbnail_list/thumbnail_list.h"
#include "presentation/view/thumbnail_list/undo_notice.h"
#include "scheduler_access.h"
#include "utilities/date_time_generator.h"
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
    CaptureTab& open(std::optional<TimelineContext> with = std::nullopt) {
        tab = std::make_unique<CaptureTab>(with.value_or(context()));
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

    // A click is a drag of no length: x = 868 is 20:49:55, snapped down to 20:45.
    QTest::mouseClick(box(), Qt::LeftButton, {}, {900, 60});
    EXPECT_EQ(cursor.position(), 74700);
    EXPECT_EQ(slider().cursorClock()->text(), "20:45:00");
    EXPECT_EQ(previewPath(), std::nullopt);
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
    const QPoint onBar = bar->geometry().topLeft() + QPoint(20, 10);
    QTest::mousePress(box(), Qt::RightButton, {}, onBar);
    QTest::mouseRelease(box(), Qt::RightButton, {}, onBar);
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

#ifndef _WIN32
// Opens the FIFOs for writing once `seconds` have passed, which releases a reader stuck in
// opening one, so a test of something that must not wait fails instead of hanging.
class FifoWatchdog {
  public:
    FifoWatchdog(std::vector<QString> fifos, int seconds)
        : _thread([this, fifos = std::move(fifos), seconds] {
              std::unique_lock lock(_mutex);
              if (_done.wait_for(lock, std::chrono::seconds(seconds), [this] { return _stop; }))
                  return;
              fired = true;
              while (!_stop) {
                  for (const QString& fifo : fifos) {
                      const int fd =
                          ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
                      if (fd >= 0) ::close(fd);
                  }
                  _done.wait_for(lock, std::chrono::milliseconds(50), [this] { return _stop; });
              }
          }) {}
    ~FifoWatchdog() {
        {
            const std::lock_guard lock(_mutex);
            _stop = true;
        }
        _done.notify_all();
        _thread.join();
    }
    std::atomic<bool> fired = false;

  private:
    std::mutex _mutex;
    std::condition_variable _done;
    bool _stop = false;
    std::thread _thread;
};

// A FIFO at a capture's paths, with nothing writing to it, would block whoever opens it for
// reading; the timeline and the preview never open one.
TEST_F(FrameSliderTest, AFifoWhereAPictureShouldBeBlocksNothing) {
    repo.addCapture(t(120), true, folder);
    const QString capture = path(t(120));
    const QString thumbnail = folder + "/thumb_" + QFileInfo(capture).fileName();
    for (const QString& fifo : {capture, thumbnail})
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    FifoWatchdog watchdog({capture, thumbnail}, 10);
    EXPECT_TRUE(picture::load(capture).isNull());
    EXPECT_FALSE(picture::fullSize(thumbnail).isValid());
    open();
    EXPECT_TRUE(waitFor([&] { return !tab->thumbnailCache().loading(); }, 10000));
    const QImage strip = slider().thumbnailList()->strip();
    EXPECT_EQ(QColor(strip.pixel(60, 40)), QColor(Qt::black));
    EXPECT_EQ(previewPath(), capture);
    EXPECT_TRUE(tab->previewPane()->shownPictureSize().isEmpty());
    EXPECT_FALSE(watchdog.fired);
}
#endif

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

TEST_F(FrameSliderTest, TagChangesReachTheBarsAtOnce) {
    addTag(1, 0xFFF44336, "work");
    addTag(2, 0xFF2196F3, "mail");
    addActivity(36000, 39600, 1);
    addActivity(43200, 46800, 2);
    open();
    ASSERT_EQ(slider().activityLines().size(), 2u);
    const auto bar = [&] { return slider().activityLines().front(); };
    const auto painted = [&] {
        return box()->grab(bar()->geometry()).toImage().pixelColor(2, 2).rgba();
    };

    tags.updateTag({1, 0xFFF44336, "deep work"});
    EXPECT_EQ(bar()->activity().title, "deep work");
    EXPECT_TRUE(bar()->toolTip().startsWith("deep work\n"));
    tags.updateTag({1, 0xFF4CAF50, "deep work"});
    EXPECT_EQ(bar()->activity().color, 0xFF4CAF50u);
    EXPECT_EQ(painted(), 0xFF4CAF50u);

    // The deleted tag's bar goes, and the other one stays as it was.
    QPointer<ActivityLine> extra = slider().activityLines().back();
    tags.deleteTag(1);
    ASSERT_EQ(slider().activityLines().size(), 1u);
    EXPECT_EQ(bar()->activity().tagId, 2);
    EXPECT_EQ(bar()->activity().title, "mail");
    activities.reload();  // the next list of bars
    EXPECT_TRUE(extra.isNull());
}

// Qt paints sibling widgets recursively; a day of 20,000 activities is painted by one widget.
TEST_F(FrameSliderTest, ADayOfTwentyThousandActivitiesOpensAndItsBarsStillWork) {
    addTag(1, 0xFFF44336, "work");
    for (int i = 0; i < 1440; ++i) repo.addCapture(t(60 * i), true, folder);
    constexpr int kCount = 20000;
    for (int i = 0; i < kCount; ++i) addActivity(i * 4, i * 4 + 3, 1, 1 + i % 3);
    const auto wide = addActivity(36000, 39600, 1, 0);  // alone in lane 0
    open();
    ASSERT_EQ(slider().activityLines().size(), kCount + 1u);
    EXPECT_LE(box()->findChildren<QWidget*>().size(), 8);  // no widget per bar
    const auto& lines = slider().activityLines();
    ActivityLine* bar = *std::find_if(lines.begin(), lines.end(),
                                      [&](ActivityLine* l) { return l->activity().id == wide; });
    const QImage painted = box()->grab().toImage();
    EXPECT_EQ(painted.pixelColor(bar->geometry().topLeft() + QPoint(2, 2)).rgba(), 0xFFF44336u);

    // A bar among them still takes a drag: 10 pixels (864 s) to the right.
    const QPoint middle = bar->geometry().center();
    drag(box(), {middle, middle + QPoint(2, 0), middle + QPoint(12, 0)});
    EXPECT_EQ(storedStart(wide), 36600);
}

TEST_F(FrameSliderTest, NarrowedWindowSliderShowsTheChosenStretchAndATranslucentHalo) {
    open();
    RangeSlider* range = slider().windowSlider();
    range->setValues(21600, 43200);
    const int y = range->height() / 2;
    const auto x = [&](double v) { return static_cast<int>(std::lround(range->valueToX(v))); };
    const QImage image = range->grab().toImage();
    // ARGB values, premultiplied over whatever lies below.
    const QRgb chosen = image.pixel(x(32400), y);
    const QRgb outside = image.pixel(x(64800), y);
    const QRgb background = image.pixel(x(64800), 1);
    EXPECT_EQ(chosen, 0xFF2196F3u);
    EXPECT_NE(outside, chosen);
    EXPECT_NE(outside, background);  // the rest of the track is drawn, fainter

    // The halo around a hovered thumb lets what lies below show through.
    QTest::mouseMove(range, {x(43200), y});
    const QImage hovered = range->grab().toImage();
    const QRgb halo = hovered.pixel(x(43200), y - 10);
    EXPECT_NE(halo, chosen);
    EXPECT_NE(halo, background);
    EXPECT_EQ(hovered.pixel(x(43200), y), 0xFF2196F3u);  // the thumb itself
}

TEST_F(FrameSliderTest, ChoosersLeaveRoomForTheirTextInBothLanguages) {
    repo.addCapture(t(120), true, folder);
    struct RestoreLocale {
        QLocale saved;
        ~RestoreLocale() { QLocale::setDefault(saved); }
    } restore;
    struct Case {
        const char* locale;
        QString day, snap;
    } cases[] = {{"en", "Jul 31, 2022", "snap 5m"}, {"ja", "2022年7月31日", "5分間隔"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        QLocale::setDefault(QLocale(c.locale));
        ThumbnailCache cache;
        FrameSlider view(context(), cache);
        QTest::qWait(0);
        ASSERT_EQ(view.dayChooser()->currentText(), c.day);
        ASSERT_EQ(view.snapChooser()->currentText(), c.snap);
        for (QComboBox* chooser : {view.dayChooser(), view.snapChooser()}) {
            // Where the style draws the text of a box of the hinted size.
            QStyleOptionComboBox option;
            option.initFrom(chooser);
            option.rect = QRect(QPoint(), chooser->sizeHint());
            option.currentText = chooser->currentText();
            option.frame = true;
            const QRect field = chooser->style()->subControlRect(
                QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, chooser);
            for (int i = 0; i < chooser->count(); ++i) {
                SCOPED_TRACE(chooser->itemText(i).toStdString());
                QTextLayout layout(chooser->itemText(i), chooser->font());
                layout.beginLayout();
                const QTextLine line = layout.createLine();
                layout.endLayout();
                EXPECT_LE(line.height(), field.height());
                // Some air between the text and the arrow.
                EXPECT_LE(line.naturalTextWidth() + 4, field.width());
            }
        }
    }
}

TEST_F(FrameSliderTest, DeletingCapturesAsksFirstThenTakesRowsAndFilesAndReloads) {
    capture(t(36000));                // 10:00
    capture(t(36300));                // 10:05
    capture(t(43200));                // 12:00
    capture(at(2022, 7, 30, 10, 0));  // another day
    BaseTimerTestAccess::bind(timer, imageService, reportService);
    open();
    tab->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tab.get()));
    bool answer = false;
    QStringList asked;
    slider().setConfirmDeletion(
        [&](QWidget*, const QString& title, const QString& question, const QString& detail) {
            asked << title << question << detail;
            return answer;
        });
    slider().moveCursor(navigation::CursorMove::FirstCapture);
    ASSERT_EQ(previewPath(), path(t(36000)));
    const auto rows = [&] {
        QStringList out;
        for (const Image& i : repo.images) out << i.time.toString("dd HH:mm");
        return out;
    };

    // Declined from the menu: nothing goes.
    QStringList texts;
    onNextMenu([&](QMenu* menu) {
        texts = menuTexts(menu);
        choose(menu, "Delete this capture");
    });
    QTest::mouseClick(box(), Qt::RightButton, {}, {700, 60});
    EXPECT_EQ(texts, (QStringList{"(tag not found)", "-", "Delete this capture",
                                  "Delete captures from 00:00 to 24:00..."}));
    EXPECT_EQ(asked, (QStringList{"Delete captures", "Delete the capture of 10:00:00?",
                                  "1 capture and 2 files on disk will be deleted. This cannot be "
                                  "undone."}));
    EXPECT_EQ(rows().size(), 4);

    // Confirmed with the Delete key: its row and both files, and the timeline shows it.
    answer = true;
    QTest::keyClick(tab.get(), Qt::Key_Delete);
    EXPECT_EQ(rows(), (QStringList{"31 10:05", "31 12:00", "30 10:00"}));
    EXPECT_EQ(TimelineFixture::capture.deleted,
              (std::vector<QString>{path(t(36000)),
                                    folder + "/thumb_" + QFileInfo(path(t(36000))).fileName()}));
    EXPECT_EQ(thumbnails.frameList().size(), 2u);

    // The shown window, with Shift+Delete: 10:00 to 11:00 holds one capture.
    slider().changeWindow(36000, 39600);
    asked.clear();
    QTest::keyClick(tab.get(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(asked.mid(1), (QStringList{"Delete the captures from 10:00 to 11:00?",
                                         "1 capture and 2 files on disk will be deleted. This "
                                         "cannot be undone. The record of which applications "
                                         "and windows were in front in this span is deleted "
                                         "too."}));
    EXPECT_EQ(rows(), (QStringList{"31 12:00", "30 10:00"}));
    EXPECT_TRUE(thumbnails.frameList().empty());

    // An empty window and an empty slot offer no deletion and ask nothing.
    asked.clear();
    QTest::keyClick(tab.get(), Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(tab.get(), Qt::Key_Delete);
    EXPECT_TRUE(asked.isEmpty());
    onNextMenu([&](QMenu* menu) {
        texts = menuTexts(menu);
        menu->close();
    });
    QTest::mouseClick(box(), Qt::RightButton, {}, {700, 60});
    EXPECT_EQ(texts, QStringList{"(tag not found)"});
}

TEST_F(FrameSliderTest, ShiftDragChoosesASpanToTagOrToDeleteAndEscapeClearsIt) {
    addTag(3, 0xFF4CAF50, "code");
    addTag(5, 0xFF2196F3, "mail");
    capture(t(33000));  // 09:10
    capture(t(43200));  // 12:00
    BaseTimerTestAccess::bind(timer, imageService, reportService);
    open();
    tab->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tab.get()));
    bool asked = false;
    slider().setConfirmDeletion(
        [&](QWidget*, const QString&, const QString& question, const QString&) {
            asked = true;
            EXPECT_EQ(question, "Delete the captures from 09:05 to 10:20?");
            return true;
        });
    // 09:00 to 11:00 over 1000 pixels: 7.2 seconds a pixel.
    slider().changeWindow(32400, 39600);
    const auto x = [](std::int64_t time) {
        return static_cast<int>(std::lround(32 + static_cast<double>(time - 32400) / 7.2));
    };
    const auto bar = addActivity(36000, 39600, 3);
    activities.generateActivityList(kDay);
    const auto shiftDrag = [&](std::int64_t from, std::int64_t to) {
        QTest::mousePress(box(), Qt::LeftButton, Qt::ShiftModifier, {x(from), 40});
        QTest::mouseMove(box(), {x(from) + 3, 40});
        QTest::mouseMove(box(), {x(to), 40});
        QTest::mouseRelease(box(), Qt::LeftButton, Qt::ShiftModifier, {x(to), 40});
    };
    using Span = std::optional<std::pair<std::int64_t, std::int64_t>>;
    // From a bar leftwards, snapped to 5 minutes; the bar and the cursor stay as they are.
    shiftDrag(37202, 32702);
    EXPECT_EQ(slider().spanBand()->span(), (Span{{32700, 37200}}));
    EXPECT_TRUE(slider().spanBand()->isVisible());
    EXPECT_EQ(slider().spanBand()->geometry().left(), x(32700));
    EXPECT_EQ(cursor.position(), 0);
    EXPECT_EQ(storedStart(bar), 36000);

    QStringList texts, tagTexts;
    onNextMenu([&](QMenu* menu) {
        texts = menuTexts(menu);
        QMenu* tagAs = menu->actions().front()->menu();
        ASSERT_NE(tagAs, nullptr);
        tagTexts = menuTexts(tagAs);
        tagAs->actions().back()->trigger();
        menu->close();
    });
    QTest::mouseClick(box(), Qt::RightButton, {}, {x(38000), 120});
    EXPECT_EQ(texts, (QStringList{"Tag 09:05–10:20 as", "Delete captures in this span...", "-",
                                  "code", "mail", "-", "Delete captures from 09:00 to 11:00..."}));
    EXPECT_EQ(tagTexts, (QStringList{"code", "mail"}));
    ASSERT_EQ(activities.activityList().size(), 2u);
    const ActivityVm tagged = activities.activityList().back();
    EXPECT_EQ(std::make_tuple(tagged.start, tagged.end, tagged.y, tagged.tagId),
              std::make_tuple(32700, 37200, 0, 5));
    EXPECT_EQ(slider().spanBand()->span(), std::nullopt);
    EXPECT_FALSE(slider().spanBand()->isVisible());

    // Escape clears a span; a span that is empty once snapped is none.
    shiftDrag(32702, 37202);
    QTest::keyClick(tab.get(), Qt::Key_Escape);
    EXPECT_EQ(slider().spanBand()->span(), std::nullopt);
    shiftDrag(32702, 32760);
    EXPECT_EQ(slider().spanBand()->span(), std::nullopt);

    // Its captures go after the confirmation; the others stay.
    shiftDrag(32702, 37202);
    slider().applyTagChoice(FrameSlider::kDeleteSpan);
    EXPECT_TRUE(asked);
    ASSERT_EQ(repo.images.size(), 1u);
    EXPECT_EQ(repo.images.front().time, t(43200));
    EXPECT_EQ(slider().spanBand()->span(), std::nullopt);
}

TEST_F(FrameSliderTest, HeaderShowsTheCaptureStatus) {
    CaptureStatusNotifier status{prefs, clock};
    TimelineContext withStatus = context();
    withStatus.captureStatus = &status;
    ThumbnailCache cache;
    FrameSlider slider(withStatus, cache);
    EXPECT_EQ(slider.statusText()->line(), "Capturing every 5 minutes · next 09:05");
    status.pause(PauseLength::OneHour);
    EXPECT_EQ(slider.statusText()->line(), "Paused until 10:04");
    EXPECT_LT(slider.statusText()->font().pointSizeF(), slider.cursorClock()->font().pointSizeF());
}

TEST(StatusLine, BreaksAfterItsDotOnlyWhenTheRoomIsTooNarrow) {
    struct Case {
        QString line;
        QString narrow;  // as shown where the whole line does not fit
    };
    const Case cases[] = {
        {"Capturing every 5 minutes · next 09:05", "Capturing every 5 minutes ·\nnext 09:05"},
        // Plain word wrapping would break this between any two characters.
        {"5分ごとにキャプチャ中 · 次回 09:10", "5分ごとにキャプチャ中 ·\n次回 09:10"},
        {"Paused until 10:04", "Paused until 10:04"},
    };
    for (const Case& c : cases) {
        StatusLine line;
        line.setLine(c.line);
        line.show();
        const int whole = line.fontMetrics().horizontalAdvance(c.line);
        line.resize(whole + 10, 60);
        EXPECT_EQ(line.text(), c.line);
        line.resize(whole * 2 / 3, 60);
        EXPECT_EQ(line.text(), c.narrow);
        line.resize(whole + 10, 60);
        EXPECT_EQ(line.text(), c.line);
    }
}

// A day of five-minute captures from 09:00 to 12:00, one capture the day before and one after.
class NavigationTest : public FrameSliderTest {
  protected:
    void SetUp() override {
        FrameSliderTest::SetUp();
        for (int s = 9 * 3600; s <= 12 * 3600; s += 300) repo.addCapture(t(s), true, folder);
        repo.addCapture(at(2022, 7, 30, 10, 1), true, folder);
        repo.addCapture(at(2022, 8, 1, 9, 30), true, folder);
    }
    void openActive() {
        open();
        tab->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tab.get()));
    }
    // A key pressed where the focus is, as a user presses it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, tab.get());
        QTest::keyClick(focus, key, modifiers);
    }
    QLabel* emptySlot() { return tab->previewPane()->emptySlotMessage(); }
};

TEST_F(NavigationTest, ClickAndKeysMoveTheCursorTheClockAndThePreview) {
    openActive();
    slider().chooseSnap(1);  // snap 1m
    // 10:00:28, snapped down.
    QTest::mouseClick(box(), Qt::LeftButton, {}, {32 + 417, 60});
    EXPECT_EQ(cursor.position(), 36000);
    EXPECT_EQ(previewPath(), path(t(36000)));
    EXPECT_FALSE(emptySlot()->isVisible());

    struct Step {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::int64_t position;
        const char* clock;
        std::optional<std::int64_t> previewed;
    } steps[] = {
        {"Right: one snap step", Qt::Key_Right, {}, 36060, "10:01:00", std::nullopt},
        {"Shift+Right: the next capture", Qt::Key_Right, Qt::ShiftModifier, 36300, "10:05:00",
         36300},
        {"Left: one snap step", Qt::Key_Left, {}, 36240, "10:04:00", 36300},
        {"Shift+Left: the previous capture", Qt::Key_Left, Qt::ShiftModifier, 36000, "10:00:00",
         36000},
        {"Home: the first capture", Qt::Key_Home, {}, 32400, "09:00:00", 32400},
        {"Shift+Left before the first stays", Qt::Key_Left, Qt::ShiftModifier, 32400, "09:00:00",
         32400},
        {"End: the last capture", Qt::Key_End, {}, 43200, "12:00:00", 43200},
        {"Shift+Right after the last stays", Qt::Key_Right, Qt::ShiftModifier, 43200, "12:00:00",
         43200},
        {"Right into the empty afternoon", Qt::Key_Right, {}, 43260, "12:01:00", std::nullopt},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        press(s.key, s.modifiers);
        EXPECT_EQ(cursor.position(), s.position);
        EXPECT_EQ(slider().cursorClock()->text(), s.clock);
        EXPECT_EQ(previewPath(), s.previewed ? std::optional(path(t(*s.previewed))) : std::nullopt);
        EXPECT_EQ(emptySlot()->isVisible(), !s.previewed);
    }
    EXPECT_EQ(emptySlot()->text(), "No capture between 12:01 and 12:02");
    // Small and grey, the colour the label really draws with.
    EXPECT_EQ(emptySlot()->palette().color(emptySlot()->foregroundRole()),
              QColor(0x9E, 0x9E, 0x9E));

    // PageUp and PageDown walk the day list, keeping the time of day; the ends hold.
    const std::pair<Qt::Key, Date> days[] = {
        {Qt::Key_PageUp, Date(20220730)},   {Qt::Key_PageUp, Date(20220730)},
        {Qt::Key_PageDown, Date(20220731)}, {Qt::Key_PageDown, Date(20220801)},
        {Qt::Key_PageDown, Date(20220801)}, {Qt::Key_PageUp, Date(20220731)},
        {Qt::Key_PageUp, Date(20220730)},
    };
    for (const auto& [key, day] : days) {
        SCOPED_TRACE(day.value);
        press(key);
        EXPECT_EQ(dateList.currentDate(), day);
        EXPECT_EQ(slider().dayChooser()->currentText(), day.getLocaledDate());
        EXPECT_EQ(cursor.position(), 43260);
    }
    press(Qt::Key_Home);
    EXPECT_EQ(slider().cursorClock()->text(), "10:01:00");
    EXPECT_EQ(previewPath(), path(at(2022, 7, 30, 10, 1)));
}

TEST_F(NavigationTest, TheWindowFollowsTheCursorThatKeysTakeOutOfIt) {
    openActive();
    QTest::mouseClick(box(), Qt::LeftButton, {}, {32 + 417, 60});  // 10:00
    slider().changeWindow(0, 3600);
    auto* line = box()->findChild<CursorLine*>();
    EXPECT_FALSE(line->isVisible());
    press(Qt::Key_End);
    EXPECT_EQ(cursor.position(), 43200);
    EXPECT_EQ(thumbnails.scaleStart(), 39600);
    EXPECT_EQ(thumbnails.scaleEnd(), 43200);
    EXPECT_EQ(slider().windowSlider()->start(), 39600);
    EXPECT_DOUBLE_EQ(cursor.cursorX(), 1000);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(thumbnails.divisionList().front().label, "11:00");
}

TEST_F(NavigationTest, HoverShowsTheTimeUnderThePointer) {
    open();
    GestureLayer* layer = slider().gestureLayer();
    const auto hover = [&](QPoint at) {
        QHelpEvent help(QEvent::ToolTip, at, layer->mapToGlobal(at));
        QApplication::sendEvent(layer, &help);
    };
    hover({532, 60});  // x = 500 of 1000
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "12:00:00");
    // Moving on keeps the tip on the time under the pointer.
    // (The tests before leave the pointer at 10:00:28, and a move to where it is is no move.)
    QTest::mouseMove(layer, {32 + 300, 60});
    QTest::mouseMove(layer, {32 + 417, 60});
    EXPECT_EQ(QToolTip::text(), "10:00:28");
    hover({10, 60});  // in the margin, outside the area
    EXPECT_TRUE(waitFor([] { return !QToolTip::isVisible(); }));
}

// Rules that suggest a fixed plan: what they make of stretches is the service's own test.
class PlannedRules : public RuleService {
  public:
    using RuleService::RuleService;
    std::vector<Activity> planned;
    std::vector<Activity> planDay(const Date&) override { return planned; }
};

TEST_F(FrameSliderTest, TaggingTheDayFromRulesAsksThenMakesWhatAnUndoRemovesAgain) {
    addTag(3, 0xFF4CAF50, "code");
    const DateTimeGenerator clock;
    PlannedRules rules{repo, prefs, clock};
    RuleTagging tagging{rules, activities};
    const auto planned = [&](std::int64_t start, std::int64_t end) {
        return Activity{0, 0xFF4CAF50, "code", kDay, t(start), t(end), 0, 3};
    };
    rules.planned = {planned(32400, 36000), planned(39600, 41520)};  // 1 h and 32 min
    const auto handMade = addActivity(28800, 30000, 3);
    TimelineContext with = context();
    with.ruleTagging = &tagging;
    open(with);
    tab->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tab.get()));
    QStringList asked;
    bool answer = false;
    slider().setConfirmTagging(
        [&](QWidget*, const QString& title, const QString& question, bool canCreate) {
            asked << title << question << (canCreate ? "can create" : "nothing");
            return answer;
        });
    const auto fromMenu = [&] {
        asked.clear();
        onNextMenu([](QMenu* menu) { choose(menu, "Tag this day from rules..."); });
        QTest::mouseClick(box(), Qt::RightButton, {}, {700, 60});
    };
    UndoNotice& notice = *tab->undoNotice();
    const auto undoWithKeys = [&] {
        // The offscreen platform leaves no window active once the menu closed.
        tab->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tab.get()));
        QTest::keyClick(tab.get(), Qt::Key_Z, Qt::ControlModifier);
    };

    // Declined: nothing made.
    fromMenu();
    EXPECT_EQ(asked,
              (QStringList{"Tag this day from rules",
                           "Create 2 activities (1 h 32 min) from the rules?", "can create"}));
    EXPECT_EQ(repo.activities.size(), 1u);
    EXPECT_FALSE(notice.isVisible());

    // Accepted: made and shown, with the notice; Ctrl+Z removes exactly those.
    answer = true;
    fromMenu();
    EXPECT_EQ(repo.activities.size(), 3u);
    EXPECT_EQ(activities.activityList().size(), 3u);
    ASSERT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.text()->text(), "Created 2 activities from the rules.");
    undoWithKeys();
    EXPECT_EQ(repo.activities.size(), 1u);
    EXPECT_TRUE(repo.activities.contains(handMade));
    EXPECT_EQ(activities.activityList().size(), 1u);
    EXPECT_FALSE(notice.isVisible());

    // The notice's button undoes as well.
    fromMenu();
    ASSERT_TRUE(notice.isVisible());
    QTest::mouseClick(notice.undoButton(), Qt::LeftButton);
    EXPECT_EQ(repo.activities.size(), 1u);

    // Any other edit of activities ends the chance to undo.
    fromMenu();
    activities.update(kDay, handMade, 28800, 29000, 0, 3);
    EXPECT_FALSE(notice.isVisible());
    undoWithKeys();
    EXPECT_EQ(repo.activities.size(), 3u);

    // Nothing left to make: the user is told so, and nothing is asked.
    rules.planned.clear();
    fromMenu();
    EXPECT_EQ(asked.value(2), "nothing");
    EXPECT_EQ(repo.activities.size(), 3u);
}

}  // namespace
}  // namespace vantor::test
