#include <QTimeZone>
#include <ctime>

#include "application/activity_service.h"
#include "application/report_service.h"
#include "l10n/l10n_ja.h"
#include "presentation/notifier/activity/activity_notifier.h"
#include "presentation/notifier/thumbnail_list/timeline_navigation.h"

#include "presentation/notifier/thumbnail_list/cursor_notifier.h"
#include "presentation/notifier/thumbnail_list/date_list_notifier.h"
#include "presentation/notifier/thumbnail_list/preview_notifier.h"
#include "presentation/notifier/thumbnail_list/thumbnail_list_notifier.h"
#include "timeline_fixture.h"
#include "zone_guard.h"

namespace vantor::test {
namespace {

using ModelTest = TimelineFixture;

struct SlotCase {
    double width;
    double slotWidth;
    std::vector<double> xs;
};

TEST_F(ModelTest, SlotsFillTheAreaWithTwoPixelGaps) {
    const std::vector<SlotCase> cases = {
        {1000, 123.25, {0, 125.25, 250.5, 375.75, 501, 626.25, 751.5, 876.75}},
        {256, 127, {0, 129}},
        {304, 100, {0, 102, 204}},
        {128, 128, {0}},
        {0, 0, {}},
    };
    ThumbnailListNotifier notifier(imageService);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        notifier.setThumbnailAreaWidth(c.width);
        notifier.generateThumbnails(kDay);
        ASSERT_EQ(notifier.thumbnails().size(), c.xs.size());
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_DOUBLE_EQ(notifier.thumbnails()[i].x, c.xs[i]);
            EXPECT_DOUBLE_EQ(notifier.thumbnails()[i].width, c.slotWidth);
        }
    }
}

TEST_F(ModelTest, EachSlotShowsTheFirstCaptureOfItsStretch) {
    // W = 1000: eight slots of three hours each.
    repo.addCapture(t(3600));       // 01:00, slot 0
    repo.addCapture(t(2 * 3600));   // 02:00, slot 0 (not first)
    repo.addCapture(t(6 * 3600));   // 06:00, on the boundary of slots 1 and 2
    repo.addCapture(t(86400 - 1));  // 23:59:59, slot 7
    ThumbnailListNotifier notifier(imageService);
    NotifyCount notified(notifier);
    notifier.setThumbnailAreaWidth(1000);
    notifier.generateThumbnails(kDay);
    EXPECT_EQ(notified.count, 1);
    const auto name = [](int hhmmss) {
        return QString("/x/thumb_20220731_%1.jpg").arg(hhmmss, 6, 10, QChar('0'));
    };
    const std::vector<std::optional<QString>> expected = {name(10000),  name(60000),  name(60000),
                                                          std::nullopt, std::nullopt, std::nullopt,
                                                          std::nullopt, name(235959)};
    ASSERT_EQ(notifier.thumbnails().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(notifier.thumbnails()[i].thumbnailPath, expected[i]) << "slot " << i;
}

TEST_F(ModelTest, DivisionLabelsAndPlaces) {
    struct Case {
        std::int64_t start, end;
        double width;
        std::vector<QString> labels;
    };
    const std::vector<Case> cases = {
        {0,
         86400,
         1000,
         {"00:00", "03:00", "06:00", "09:00", "12:00", "15:00", "18:00", "21:00", "24:00"}},
        {3600,
         7200,
         800,
         {"01:00", "01:07", "01:15", "01:22", "01:30", "01:37", "01:45", "01:52", "02:00"}},
        {0,
         86400,
         0,
         {"00:00", "03:00", "06:00", "09:00", "12:00", "15:00", "18:00", "21:00", "24:00"}},
    };
    ThumbnailListNotifier notifier(imageService);
    NotifyCount notified(notifier);
    for (const auto& c : cases) {
        notifier.setScale(c.start, c.end);
        notifier.setThumbnailAreaWidth(c.width);
        const int before = notified.count;
        notifier.generateDivisionList();
        EXPECT_EQ(notified.count, before);
        ASSERT_EQ(notifier.divisionList().size(), 9u);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(notifier.divisionList()[i].label, c.labels[i]);
            EXPECT_DOUBLE_EQ(notifier.divisionList()[i].x, c.width / 8 * i);
        }
    }
}

TEST_F(ModelTest, FramesAreCapturesOfTheWindowIncludingBothEnds) {
    for (int s : {3599, 3600, 5400, 7200, 7201}) repo.addCapture(t(s));
    ThumbnailListNotifier notifier(imageService);
    NotifyCount notified(notifier);
    notifier.setScale(3600, 7200);
    notifier.setThumbnailAreaWidth(1000);
    const int before = notified.count;
    notifier.generateFrameList(kDay);
    EXPECT_EQ(notifier.frameList(), (std::vector<double>{0, 500, 1000}));
    EXPECT_EQ(notified.count, before);

    notifier.setThumbnailAreaWidth(0);
    notifier.generateFrameList(kDay);
    EXPECT_EQ(notifier.frameList(), (std::vector<double>{0, 0, 0}));
}

TEST_F(ModelTest, EmptyWindowCountsAsOneSecond) {
    repo.addCapture(t(3600));
    ThumbnailListNotifier notifier(imageService);
    notifier.setThumbnailAreaWidth(300);
    notifier.setScale(3600, 3600);
    notifier.generateFrameList(kDay);
    notifier.generateDivisionList();
    notifier.generateThumbnails(kDay);
    EXPECT_EQ(notifier.frameList(), (std::vector<double>{0}));
    EXPECT_EQ(notifier.thumbnails().size(), 3u);
    EXPECT_EQ(notifier.divisionList().back().label, "01:00");
}

TEST_F(ModelTest, FailedQueryKeepsTheListsAndDoesNotNotify) {
    repo.addCapture(t(3600));
    ThumbnailListNotifier notifier(imageService);
    notifier.setThumbnailAreaWidth(256);
    notifier.generateThumbnails(kDay);
    notifier.generateFrameList(kDay);
    const auto thumbnails = notifier.thumbnails();
    const auto frames = notifier.frameList();
    NotifyCount notified(notifier);
    repo.failing = true;
    EXPECT_THROW(notifier.generateThumbnails(kDay), std::exception);
    EXPECT_THROW(notifier.generateFrameList(kDay), std::exception);
    EXPECT_EQ(notifier.thumbnails(), thumbnails);
    EXPECT_EQ(notifier.frameList(), frames);
    EXPECT_EQ(notified.count, 0);
}

TEST_F(ModelTest, DayListFallsBackToToday) {
    struct Case {
        std::vector<QDateTime> captures;
        std::optional<Date> browsed;
        std::vector<Date> dates;
        Date current;
    };
    const std::vector<Case> cases = {
        {{}, std::nullopt, {kDay}, kDay},
        {{at(2022, 7, 29, 10), at(2022, 7, 30, 10)},
         Date(20220101),
         {Date(20220729), Date(20220730)},
         kDay},
        {{at(2022, 7, 29, 10), at(2022, 7, 30, 10)},
         Date(20220729),
         {Date(20220729), Date(20220730)},
         Date(20220729)},
    };
    for (const auto& c : cases) {
        repo.images.clear();
        for (const auto& time : c.captures) repo.addCapture(time);
        DateListNotifier notifier(imageService, clock);
        EXPECT_EQ(notifier.currentDate(), kDay);
        if (c.browsed) notifier.setCurrentDate(c.browsed);
        NotifyCount notified(notifier);
        notifier.generateDateList();
        EXPECT_EQ(notifier.dateList(), c.dates);
        EXPECT_EQ(notifier.currentDate(), c.current);
        EXPECT_GE(notified.count, 1);
    }
}

TEST(CursorTest, MovesToTheSnappedTimeUnderThePointer) {
    struct Case {
        double x;
        std::int64_t snap, start, end;
        double width;
        std::int64_t position;
        double cursorX;
        const char* clock;
    };
    const std::vector<Case> cases = {
        {520.8, 300, 0, 86400, 1000, 44700, 44700 / 86.4, "12:25:00"},
        {520.8, 1, 0, 86400, 1000, 44997, 44997 / 86.4, "12:29:57"},
        {0, 900, 3700, 7200, 1000, 3600, -100 / 3.5, "01:00:00"},
        {1000, 300, 0, 86400, 1000, 86400, 1000, "24:00:00"},
        {0, 300, 0, 86400, 1000, 0, 0, "00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock);
        CursorNotifier cursor;
        cursor.setCurrentSnapSize(SnapVm{"", c.snap});
        NotifyCount notified(cursor);
        cursor.setPositionWithScale(c.x, c.width, c.start, c.end);
        EXPECT_EQ(cursor.position(), c.position);
        EXPECT_NEAR(cursor.cursorX(), c.cursorX, 1e-9);
        EXPECT_EQ(cursor.currentTimeString(), c.clock);
        EXPECT_EQ(notified.count, 1);
    }
}

TEST(CursorTest, PointerOutsideTheAreaLeavesTheCursor) {
    CursorNotifier cursor;
    cursor.setPositionWithScale(500, 1000, 0, 86400);
    NotifyCount notified(cursor);
    for (double x : {-0.01, 1000.01, -500.0}) cursor.setPositionWithScale(x, 1000, 0, 86400);
    EXPECT_EQ(cursor.position(), 43200);
    EXPECT_DOUBLE_EQ(cursor.cursorX(), 500);
    EXPECT_EQ(notified.count, 0);
}

TEST(CursorTest, SnapChangeKeepsTheCursorAndTheNextMoveUsesTheNewGrid) {
    CursorNotifier cursor;
    cursor.setCurrentSnapSize(SnapVm{"free", 1});
    cursor.setPositionWithScale(520.8, 1000, 0, 86400);
    cursor.setCurrentSnapSize(SnapVm{"snap 30m", 1800});
    EXPECT_EQ(cursor.position(), 44997);
    EXPECT_EQ(cursor.getCurrentSnapSize(), (SnapVm{"snap 30m", 1800}));
    cursor.setPositionWithScale(520.8, 1000, 0, 86400);
    EXPECT_EQ(cursor.position(), 43200);
    cursor.setCurrentSnapSize(std::nullopt);
    EXPECT_EQ(cursor.currentSnapSize(), 300);
}

TEST(CursorTest, WindowChangeKeepsTheTimeAndMovesTheX) {
    CursorNotifier cursor;
    cursor.setPositionWithScale(500, 1000, 0, 86400);  // 12:00
    cursor.updatePositionWithScale(1000, 43200, 46800);
    EXPECT_EQ(cursor.position(), 43200);
    EXPECT_DOUBLE_EQ(cursor.cursorX(), 0);
    cursor.updatePositionWithScale(1000, 50000, 60000);
    EXPECT_LT(cursor.cursorX(), 0);
    cursor.updatePositionWithScale(1000, 43200, 43200);  // empty window: no division by zero
    EXPECT_DOUBLE_EQ(cursor.cursorX(), 0);
}

TEST(CursorTest, SnapLabelsInBothLanguages) {
    CursorNotifier cursor;
    const auto labels = [&] {
        QStringList out;
        for (const auto& s : cursor.snapList()) out << s.label;
        return out;
    };
    EXPECT_EQ(labels(),
              (QStringList{"free", "snap 1m", "snap 5m", "snap 10m", "snap 15m", "snap 30m"}));
    NotifyCount notified(cursor);
    cursor.initSnapList(L10nJa());
    EXPECT_EQ(notified.count, 1);
    EXPECT_EQ(labels(),
              (QStringList{"フリー", "1分間隔", "5分間隔", "10分間隔", "15分間隔", "30分間隔"}));
    EXPECT_EQ(cursor.getCurrentSnapSize(), (SnapVm{"5分間隔", 300}));
    std::vector<std::int64_t> seconds;
    for (const auto& s : cursor.snapList()) seconds.push_back(s.seconds);
    EXPECT_EQ(seconds, (std::vector<std::int64_t>{1, 60, 300, 600, 900, 1800}));
    EXPECT_NE(SnapVm({"free", 1}), SnapVm({"フリー", 1}));
}

TEST_F(ModelTest, PreviewIsTheFirstCaptureOfTheSnapInterval) {
    repo.addCapture(t(44700 + 120));        // 12:27:00
    repo.addCapture(t(44700 + 300));        // 12:30:00, end of the interval
    repo.addCapture(at(2022, 8, 1, 0, 3));  // next day 00:03
    struct Case {
        std::int64_t position, snap;
        std::optional<QString> path;
    };
    const std::vector<Case> cases = {
        {44700, 300, "/x/20220731_122700.jpg"},
        {44820, 1, "/x/20220731_122700.jpg"},
        {44821, 1, std::nullopt},
        {45000, 1, "/x/20220731_123000.jpg"},
        {86400, 300, "/x/20220801_000300.jpg"},  // the cursor at 24:00 looks at the next day
        {0, 300, std::nullopt},
    };
    PreviewNotifier preview(imageService);
    EXPECT_FALSE(preview.selectedImage().has_value());
    for (const auto& c : cases) {
        NotifyCount notified(preview);
        preview.previewImage(kDay, c.position, c.snap);
        ASSERT_TRUE(preview.selectedImage().has_value());
        EXPECT_EQ(preview.selectedImage()->imagePath, c.path) << c.position;
        EXPECT_EQ(notified.count, 1);
    }
    preview.previewImage(kDay, 44700, 300);
    NotifyCount notified(preview);
    repo.failing = true;
    EXPECT_THROW(preview.previewImage(kDay, 0, 300), std::exception);
    EXPECT_EQ(preview.selectedImage()->imagePath, "/x/20220731_122700.jpg");
    EXPECT_EQ(notified.count, 0);
}

}  // namespace
}  // namespace vantor::test

namespace vantor::test {
namespace {

TEST_F(ModelTest, FramesFollowElapsedTimeOnClockChangeDays) {
    struct Case {
        const char* zone;
        Date day;
        std::vector<QTime> captures;
        std::vector<double> seconds;  // elapsed since the day's first instant
    };
    const std::vector<Case> cases = {
        // 27 March 2022: 02:00 becomes 03:00.
        {"Europe/Berlin", Date(20220327), {QTime(1, 0), QTime(4, 0)}, {3600, 3 * 3600}},
        // 30 October 2022: 03:00 becomes 02:00 again.
        {"Europe/Berlin", Date(20221030), {QTime(1, 0), QTime(4, 0)}, {3600, 5 * 3600}},
        {"Europe/Berlin", Date(20220731), {QTime(1, 0), QTime(4, 0)}, {3600, 4 * 3600}},
        // Midnight skipped: the day starts at 01:00.
        {"America/Santiago", Date(20220911), {QTime(1, 0), QTime(4, 0)}, {0, 3 * 3600}},
        {"Africa/Cairo", Date(20230428), {QTime(1, 0), QTime(23, 59, 59)}, {0, 82799}},
    };
    ThumbnailListNotifier notifier(imageService);
    notifier.setThumbnailAreaWidth(86400);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.day.value);
        ZoneGuard zone(c.zone);
        repo.images.clear();
        for (const auto& time : c.captures)
            repo.addCapture(QDateTime(c.day.toDateTime().date(), time, Qt::LocalTime));
        notifier.generateFrameList(c.day);
        ASSERT_EQ(notifier.frameList().size(), c.seconds.size());
        for (std::size_t i = 0; i < c.seconds.size(); ++i)
            EXPECT_DOUBLE_EQ(notifier.frameList()[i], c.seconds[i]);
    }
}

// Days whose local midnight a clock change skips start at their first instant, 01:00, and have
// 23 hours; before, every time of theirs was formed from an invalid midnight and read as 1970.
TEST_F(ModelTest, DaysWithoutMidnightKeepTheirCapturesAndActivities) {
    const std::vector<std::pair<const char*, QDate>> cases = {
        {"America/Santiago", QDate(2022, 9, 11)}, {"America/Asuncion", QDate(2022, 10, 2)},
        {"America/Havana", QDate(2023, 3, 12)},   {"Atlantic/Azores", QDate(2023, 3, 26)},
        {"Asia/Beirut", QDate(2023, 3, 26)},      {"Africa/Cairo", QDate(2023, 4, 28)},
    };
    ActivityService activityService(repo);
    ReportService reportService(repo, clock, prefs);
    const Tag work = repo.addTestTag(1, 0xFF4CAF50, "work");
    for (const auto& [zoneName, date] : cases) {
        SCOPED_TRACE(zoneName);
        ZoneGuard zone(zoneName);
        const Date day = Date::fromDateTime(QDateTime(date, QTime(12, 0), Qt::LocalTime));
        // The zone's rules are there: its midnight of that day does not exist.
        ASSERT_FALSE(QDateTime(date, QTime(0, 0), Qt::LocalTime).isValid());

        const QDateTime start = day.toDateTime();
        ASSERT_TRUE(start.isValid());
        EXPECT_EQ(start, QDateTime(date, QTime(1, 0), Qt::LocalTime));
        EXPECT_EQ(Date::fromDateTime(start.addSecs(-1)).value, day.value - 1);

        // Its captures, at its start, at 09:00 (8 hours in) and at its last second; the next
        // day's 00:30 lies within the 86400 seconds of the timeline but is not the day's own.
        const QDateTime nine(date, QTime(9, 0), Qt::LocalTime);
        const QDateTime last(date, QTime(23, 59, 59), Qt::LocalTime);
        repo.images.clear();
        for (const QDateTime& time :
             {start, nine, last, QDateTime(date.addDays(1), QTime(0, 30), Qt::LocalTime)})
            repo.addCapture(time);
        EXPECT_EQ(navigation::captureTimes(imageService, day),
                  (std::vector<std::int64_t>{0, 8 * 3600, 82799}));
        ThumbnailListNotifier timeline(imageService);
        timeline.setThumbnailAreaWidth(1000);  // eight slots of three hours
        timeline.generateThumbnails(day);
        ASSERT_EQ(timeline.thumbnails().size(), 8u);
        EXPECT_EQ(timeline.thumbnails()[2].thumbnailPath, repo.images[1].thumbnailPath);
        PreviewNotifier preview(imageService);
        preview.previewImage(day, 8 * 3600, 300);
        EXPECT_EQ(preview.selectedImage()->imagePath, repo.images[1].imagePath);

        // An activity added with the cursor on the 09:00 capture is stored at 09:00 of the day,
        // shown there, moved an hour on, and counted in the day's report.
        repo.activities.clear();
        ActivityNotifier activities(activityService);
        activities.add(day, 8 * 3600, work);
        ASSERT_EQ(repo.activities.size(), 1u);
        const Activity& stored = repo.activities.begin()->second;
        EXPECT_EQ(stored.startTime, nine);
        EXPECT_EQ(stored.endTime, nine.addSecs(3600));
        ASSERT_EQ(activities.activityList().size(), 1u);
        EXPECT_EQ(activities.activityList()[0].start, 8 * 3600);
        activities.update(day, stored.id, 9 * 3600, 10 * 3600, 0, work.id);
        EXPECT_EQ(stored.startTime, nine.addSecs(3600));
        EXPECT_EQ(activities.activityList()[0].end, 10 * 3600);
        const auto report = reportService.calcReportItemFromActivities(day);
        ASSERT_EQ(report.size(), 1u);
        EXPECT_EQ(report[0].totalTime, 3600);
    }
}

}  // namespace
}  // namespace vantor::test
