#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <future>
#include <mutex>

#include "application/base_timer.h"
#include "application/capture_policy.h"
#include "application/image_service.h"
#include "application/report_service.h"
#include "domain/repository/capture_repository.h"
#include "fake_clock.h"
#include "fake_repositories.h"
#include "log_capture.h"
#include "scheduler_access.h"
#include "temp_home.h"
#include "utilities/app_preferences.h"
#include "utilities/settings_store.h"

namespace vantor {

namespace {

using test::at;

// Settings are real; captures and purges are counted, with the patterns each capture got. A
// window of `focusedPattern` has the focus when set.
class FakeImageService : public ImageService {
  public:
    using ImageService::ImageService;
    std::vector<QDateTime> captures;
    std::vector<std::vector<WindowExclusion>> exclusions;
    std::optional<QString> focusedPattern;
    bool failCapture = false;
    int purged = 0;
    bool failPurge = false;
    std::function<void()> duringPurge;
    int purges = 0;

    CaptureOutcome captureScreenExcluding(const std::vector<WindowExclusion>& exclude) override {
        captures.push_back(dateTimeGenerator.now());
        exclusions.push_back(exclude);
        if (failCapture) throw std::runtime_error("grab refused");
        if (focusedPattern) return {std::nullopt, focusedPattern};
        return {QString("x.jpg"), std::nullopt};
    }
    int collectGarbage() override {
        ++purges;
        if (duringPurge) duringPurge();
        if (failPurge) throw std::runtime_error("disk gone");
        return purged;
    }
};

class FakeReportService : public ReportService {
  public:
    using ReportService::ReportService;
    int archived = 0;
    int collectGarbage() override { return archived; }
};

class BaseTimerTest : public ::testing::Test {
  protected:
    test::TempHome home;
    SettingsStore store{home.configHome() + "/settings.json"};
    AppPreferences preferences{store, nullptr};
    test::FakeImageRepository repository;
    test::FakeCaptureRepository capture;
    test::FixedClock clock{at(2022, 7, 31, 9, 0)};
    FakeImageService images{repository, capture, clock, preferences};
    FakeReportService reports{repository, clock, preferences};
    // Captures and purges run at once, on this thread.
    BaseTimer timer{std::make_unique<InlineWorker>(), clock};
    int refreshes = 0;

    void SetUp() override {
        QObject::connect(&timer, &BaseTimer::captured, [this] { ++refreshes; });
        QObject::connect(&timer, &BaseTimer::purged, [this] { ++refreshes; });
    }
    void start() { timer.initialize(images, reports); }
    // One tick per second from `from` to `to`, both included.
    void run(const QDateTime& from, const QDateTime& to) {
        for (clock.at = from; clock.at <= to; clock.at = clock.at.addSecs(1)) {
            BaseTimerTestAccess::tick(timer);
        }
    }
    std::vector<QString> captureMinutes() const {
        std::vector<QString> out;
        for (const QDateTime& t : images.captures) out.push_back(t.toString("dd HH:mm:ss"));
        return out;
    }
};

TEST_F(BaseTimerTest, CapturesOnDueMinutesOnly) {
    start();
    // A quarter second into each second, so the stored time shows the rounding down.
    run(at(2022, 7, 31, 9, 3, 30).addMSecs(250), at(2022, 7, 31, 9, 16));
    EXPECT_EQ(captureMinutes(),
              (std::vector<QString>{"31 09:05:00", "31 09:10:00", "31 09:15:00"}));
    EXPECT_EQ(store.getInt(AppPreferences::kLastCaptureUnixtime),
              at(2022, 7, 31, 9, 15).toSecsSinceEpoch());
    EXPECT_EQ(refreshes, 3);
}

TEST_F(BaseTimerTest, IntervalChangeIsPickedUpAtTheNextMinute) {
    start();
    run(at(2022, 7, 31, 9, 3, 30), at(2022, 7, 31, 9, 6, 59));
    preferences.setCaptureFrequency(15);
    run(at(2022, 7, 31, 9, 7), at(2022, 7, 31, 9, 31));
    EXPECT_EQ(captureMinutes(),
              (std::vector<QString>{"31 09:05:00", "31 09:15:00", "31 09:30:00"}));
}

TEST_F(BaseTimerTest, MinuteCheckComparesTheWholeMinute) {
    struct Case {
        const char* name;
        QDateTime stored;
        std::vector<std::pair<QDateTime, QDateTime>> runs;
        std::vector<QString> expected;
    };
    const std::vector<Case> cases = {
        {"restart within the minute of the last capture",
         at(2022, 7, 31, 9, 5, 2),
         {{at(2022, 7, 31, 9, 5, 40), at(2022, 7, 31, 9, 10, 0)}},
         {"31 09:10:00"}},
        {"same minute of an earlier day",
         at(2022, 7, 30, 9, 5),
         {{at(2022, 7, 31, 9, 5, 0), at(2022, 7, 31, 9, 10, 0)}},
         {"31 09:05:00", "31 09:10:00"}},
        {"jump forward across a due minute",
         at(2022, 7, 31, 8, 0),
         {{at(2022, 7, 31, 9, 4, 50), at(2022, 7, 31, 9, 4, 59)},
          {at(2022, 7, 31, 9, 6, 0), at(2022, 7, 31, 9, 6, 5)}},
         {}},
        {"jump back is a new minute",
         at(2022, 7, 31, 8, 0),
         {{at(2022, 7, 31, 9, 10, 0), at(2022, 7, 31, 9, 10, 5)},
          {at(2022, 7, 31, 9, 5, 0), at(2022, 7, 31, 9, 5, 5)}},
         {"31 09:10:00", "31 09:05:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        images.captures.clear();
        preferences.setLastCaptureTime(c.stored);
        start();
        for (const auto& [from, to] : c.runs) run(from, to);
        EXPECT_EQ(captureMinutes(), c.expected);
    }
}

TEST_F(BaseTimerTest, FailedCaptureIsLoggedAndTheNextMinuteCaptures) {
    start();
    images.failCapture = true;
    test::LogCapture log;
    run(at(2022, 7, 31, 9, 5), at(2022, 7, 31, 9, 5, 59));
    EXPECT_EQ(log.lines, std::vector<QString>{"base_timer: capture failed: grab refused"});
    EXPECT_EQ(refreshes, 0);
    images.failCapture = false;
    run(at(2022, 7, 31, 9, 6), at(2022, 7, 31, 9, 10));
    EXPECT_EQ(captureMinutes(), (std::vector<QString>{"31 09:05:00", "31 09:10:00"}));
    EXPECT_EQ(refreshes, 1);

    // A hand-edited interval of 0 reads as 5 (one warning): no division by zero, no spinning.
    preferences.setCaptureFrequency(0);
    test::LogCapture zero;
    run(at(2022, 7, 31, 9, 11), at(2022, 7, 31, 9, 15, 5));
    EXPECT_EQ(zero.lines, std::vector<QString>{"app_preferences: stored capture_frequency 0 is "
                                               "out of range; 5 is used instead"});
    EXPECT_EQ(captureMinutes(),
              (std::vector<QString>{"31 09:05:00", "31 09:10:00", "31 09:15:00"}));
}

TEST_F(BaseTimerTest, PurgeRefreshesOnlyWhenSomethingWentAndNeverOverlaps) {
    start();
    struct Case {
        int purged, archived, refreshes;
    };
    for (const Case c : {Case{0, 0, 0}, Case{3, 0, 1}, Case{0, 2, 1}}) {
        refreshes = 0;
        images.purged = c.purged;
        reports.archived = c.archived;
        BaseTimerTestAccess::collect(timer);
        EXPECT_EQ(refreshes, c.refreshes) << c.purged << " " << c.archived;
    }

    // A tick arriving while a purge runs does not start a second one.
    images.purges = 0;
    images.duringPurge = [this] { BaseTimerTestAccess::collect(timer); };
    BaseTimerTestAccess::collect(timer);
    EXPECT_EQ(images.purges, 1);

    // A failed purge is logged, refreshes nothing and leaves the next one free to run.
    images.duringPurge = nullptr;
    images.failPurge = true;
    test::LogCapture log;
    refreshes = 0;
    BaseTimerTestAccess::collect(timer);
    EXPECT_EQ(log.lines, std::vector<QString>{"base_timer: collect garbage failed: disk gone"});
    EXPECT_EQ(refreshes, 0);
    images.failPurge = false;
    BaseTimerTestAccess::collect(timer);
    EXPECT_EQ(images.purges, 3);
}

TEST_F(BaseTimerTest, RepeatedInitializeKeepsOnePairOfTimers) {
    EXPECT_TRUE(timer.findChildren<QTimer*>().empty());
    start();
    preferences.setLastCaptureTime(at(2022, 7, 31, 9, 5));
    timer.initialize(images, reports);  // rebinds and reloads
    const auto timers = timer.findChildren<QTimer*>();
    ASSERT_EQ(timers.size(), 2);
    std::set<int> intervals;
    for (QTimer* t : timers) {
        EXPECT_TRUE(t->isActive());
        intervals.insert(t->interval());
    }
    EXPECT_EQ(intervals, (std::set<int>{1000, 60000}));
    run(at(2022, 7, 31, 9, 5), at(2022, 7, 31, 9, 10, 30));
    EXPECT_EQ(captureMinutes(), std::vector<QString>{"31 09:10:00"});
    EXPECT_EQ(refreshes, 1);
}

TEST_F(BaseTimerTest, SessionStateDecidesEachDueCapture) {
    struct Case {
        const char* name;
        bool skipWhenLocked;
        std::optional<int> idleMinutes;  // skip when idle that long
        std::optional<SessionState> session;
        bool captured;
    };
    const Case cases[] = {
        {"unknown platform", true, 10, std::nullopt, true},
        {"unlocked and busy", true, 10, SessionState{false, 0}, true},
        {"locked", true, std::nullopt, SessionState{true, 0}, false},
        {"locked, rule turned off", false, std::nullopt, SessionState{true, 0}, true},
        {"idle under N", true, 10, SessionState{false, 599}, true},
        {"idle N exactly", true, 10, SessionState{false, 600}, false},
        {"idle over N", false, 10, SessionState{false, 3600}, false},
        {"idle over N, rule off (the default)", true, std::nullopt, SessionState{false, 3600},
         true},
    };
    start();
    QDateTime minute = at(2022, 7, 31, 9, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        preferences.setSkipWhenLocked(c.skipWhenLocked);
        preferences.setSkipWhenIdle(c.idleMinutes.has_value());
        if (c.idleMinutes) preferences.setIdleMinutes(*c.idleMinutes);
        capture.session = c.session;
        images.captures.clear();
        run(minute, minute.addSecs(2));
        EXPECT_EQ(images.captures.size(), c.captured ? 1u : 0u);
        // A skipped minute is not stored as a capture time.
        EXPECT_EQ(preferences.getLastCaptureTime() == minute, c.captured);
        minute = minute.addSecs(5 * 60);
    }

    // With both rules off the plug-in is not even asked.
    preferences.setSkipWhenLocked(false);
    preferences.setSkipWhenIdle(false);
    capture.sessionQueries = 0;
    run(minute, minute.addSecs(2));
    EXPECT_EQ(capture.sessionQueries, 0);
}

TEST_F(BaseTimerTest, EachStretchOfSkippedCapturesIsOneLogLine) {
    start();
    test::LogCapture log;
    capture.session = SessionState{true, 0};
    run(at(2022, 7, 31, 9, 4, 59), at(2022, 7, 31, 9, 20));  // 4 due minutes, locked
    capture.session = SessionState{false, 0};
    run(at(2022, 7, 31, 9, 25), at(2022, 7, 31, 9, 25, 1));
    images.focusedPattern = "bank";
    run(at(2022, 7, 31, 9, 30), at(2022, 7, 31, 9, 35, 1));  // 2 due minutes, grab skipped
    images.focusedPattern.reset();
    capture.sessionFails = true;  // cannot tell: captures as without the rule
    run(at(2022, 7, 31, 9, 40), at(2022, 7, 31, 9, 45, 1));
    EXPECT_EQ(log.lines,
              (std::vector<QString>{
                  "base_timer: capture skipped: the session is locked",
                  "base_timer: capture skipped: a window matching \"bank\" has the focus",
                  "base_timer: the session state is unknown, capturing as usual: no "
                  "screen saver extension",
              }));
    EXPECT_EQ(captureMinutes(), (std::vector<QString>{"31 09:25:00", "31 09:30:00", "31 09:35:00",
                                                      "31 09:40:00", "31 09:45:00"}));
    // Skipped grabs refresh nothing.
    EXPECT_EQ(refreshes, 3);
}

TEST_F(BaseTimerTest, PauseSkipsCapturesUntilItsEndButNotPurges) {
    start();
    preferences.setWindowPatterns({{"bank", true}});
    test::LogCapture log;
    // Paused at 09:03 for 15 minutes: until 09:18.
    clock.at = at(2022, 7, 31, 9, 3);
    preferences.setPauseUntil(pauseUntilValue(PauseLength::FifteenMinutes, clock.at));
    run(at(2022, 7, 31, 9, 3), at(2022, 7, 31, 9, 20, 1));
    images.purged = 1;
    BaseTimerTestAccess::collect(timer);
    EXPECT_EQ(images.purges, 1);
    EXPECT_EQ(captureMinutes(), std::vector<QString>{"31 09:20:00"});
    EXPECT_EQ(log.count("capture skipped: capturing is paused until 2022-07-31 09:18"), 1);
    // The stored patterns travel with the capture.
    ASSERT_EQ(images.exclusions.size(), 1u);
    EXPECT_EQ(images.exclusions[0], (std::vector<WindowExclusion>{{"bank", true}}));

    // Until resumed: also over a restart of the scheduler.
    preferences.setPauseUntil(AppPreferences::kPausedUntilResumed);
    BaseTimer restarted{std::make_unique<InlineWorker>(), clock};
    restarted.initialize(images, reports);
    for (clock.at = at(2022, 8, 1, 9, 0); clock.at <= at(2022, 8, 1, 10, 0);
         clock.at = clock.at.addSecs(30))
        BaseTimerTestAccess::tick(restarted);
    EXPECT_EQ(images.captures.size(), 1u);
}

TEST_F(BaseTimerTest, AWallClockSetAheadWhileRunningHoldsPurgesUntilItHeldStillForAnHour) {
    constexpr qint64 kHour = 3600, kDay = 24 * kHour, kYear = 365 * kDay;
    const auto held = [](int minutes) { return std::string(std::size_t(minutes), '-'); };
    // `moves`, then a move of `move` seconds, then `steady` readings where the clock keeps time.
    const auto then = [](std::vector<qint64> moves, qint64 move, int steady) {
        moves.push_back(move);
        moves.resize(moves.size() + std::size_t(steady), 0);
        return moves;
    };
    const struct {
        const char* name;
        // Seconds the wall clock moves beyond the minute, a reading each.
        std::vector<qint64> moves;
        std::string purges;  // a purge ran at that reading (p) or waited (-)
    } cases[] = {
        {"steady", {0, 0, 0}, "ppp"},
        // The hour counts from the clock's last move, its way back here.
        {"a year ahead for a minute, then back", then({0, kYear}, -kYear, 60),
         "p--" + held(59) + "p"},
        {"two days ahead and kept", then({0}, 2 * kDay, 60), "p-" + held(59) + "p"},
        {"ahead again within the hour", then(then({0}, 2 * kDay, 29), 2 * kDay, 60),
         "p-" + held(29) + "-" + held(59) + "p"},
        {"23 hours ahead", {0, 23 * kHour, 0}, "ppp"},
        {"a year back", {0, -kYear, 0}, "ppp"},
        // Cannot be told from a long absence.
        {"a year ahead at start", {kYear, 0}, "pp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock.at = at(2022, 7, 31, 9, 0);
        clock.monotonic = 0;
        BaseTimer fresh{std::make_unique<InlineWorker>(), clock};
        BaseTimerTestAccess::bind(fresh, images, reports);
        test::LogCapture log;
        std::string purges;
        for (const qint64 move : c.moves) {
            clock.at = clock.at.addSecs(60 + move);
            *clock.monotonic += 60 * 1000;
            const int before = images.purges;
            BaseTimerTestAccess::collect(fresh);
            purges += images.purges > before ? 'p' : '-';
        }
        EXPECT_EQ(purges, c.purges);
        EXPECT_EQ(log.lines.size(), c.purges.find('-') == std::string::npos ? 0u : 1u);
    }
    clock.monotonic.reset();
}

TEST_F(BaseTimerTest, TheHoldOfPurgesIsOneLogLine) {
    clock.monotonic = 0;
    BaseTimerTestAccess::bind(timer, images, reports);
    BaseTimerTestAccess::collect(timer);
    test::LogCapture log;
    clock.at = clock.at.addDays(365);
    BaseTimerTestAccess::collect(timer);
    EXPECT_EQ(log.lines, std::vector<QString>{"base_timer: the clock jumped 365.0 days ahead while "
                                              "VANTOR ran; purges wait until the new time has "
                                              "held steady for an hour"});
    clock.monotonic.reset();
}

// A grab that holds until the test lets it go, then writes its file; file deletions are noted in
// the same list, so their order shows whether the two ever overlapped.
class SlowCapture : public CaptureRepository {
  public:
    std::promise<void> release;
    std::promise<void> started;

    std::optional<QString> captureScreen(const QString& path, int, int) override {
        note("grab " + QFileInfo(path).fileName());
        started.set_value();
        release.get_future().wait();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("jpeg") != 4) return std::nullopt;
        note("grab done");
        return path;
    }
    QString generateThumbnail(const QString& path, int, int) override { return path; }
    void deleteCapture(const std::optional<QString>& imagePath,
                       const std::optional<QString>&) override {
        note("delete " + QFileInfo(imagePath.value_or("")).fileName());
    }
    std::vector<QString> events() {
        const std::lock_guard lock(_mutex);
        return _events;
    }

  private:
    void note(const QString& event) {
        const std::lock_guard lock(_mutex);
        _events.push_back(event);
    }
    std::mutex _mutex;
    std::vector<QString> _events;
};

TEST(CaptureWorker, CaptureAndPurgeRunOneAfterTheOtherAwayFromTheTicks) {
    test::TempHome home;
    SettingsStore store{home.configHome() + "/settings.json"};
    AppPreferences preferences{store, nullptr};
    preferences.setImageDirectory(home.path() + "/images");
    test::FakeImageRepository repository;
    repository.addCapture(at(2022, 7, 20, 10, 0), true, home.path() + "/images/20220720");
    SlowCapture capture;
    test::FixedClock clock{at(2022, 7, 31, 9, 5)};
    ImageService images{repository, capture, clock, preferences};
    ReportService reports{repository, clock, preferences};
    BaseTimer timer{std::make_unique<WorkerThread>("capture"), clock};
    int captured = 0, purged = 0;
    QObject::connect(&timer, &BaseTimer::captured, [&] { ++captured; });
    QObject::connect(&timer, &BaseTimer::purged, [&] { ++purged; });
    timer.initialize(images, reports);

    // Both ticks return while the grab is still held: neither waits for the worker.
    BaseTimerTestAccess::tick(timer);
    capture.started.get_future().wait();
    BaseTimerTestAccess::collect(timer);
    QTest::qWait(50);
    EXPECT_EQ(capture.events(), std::vector<QString>{"grab 20220731_090500.jpg"});
    EXPECT_EQ(captured + purged, 0);

    capture.release.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return captured == 1 && purged == 1; }, 10000));
    EXPECT_EQ(capture.events(), (std::vector<QString>{"grab 20220731_090500.jpg", "grab done",
                                                      "delete 20220720_100000.jpg"}));
    ASSERT_EQ(repository.images.size(), 1u);
    EXPECT_EQ(repository.images[0].date, Date(20220731));
}

}  // namespace
}  // namespace vantor
