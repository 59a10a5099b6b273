// "Track now": the tracked activity's start and end as the minutes pass, its split at midnight,
// its end when stopped, replaced or gone, and the status line while it runs.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>

#include "application/activity_tracker.h"
#include "fake_clock.h"
#include "fake_repositories.h"
#include "l10n/l10n.h"
#include "presentation/notifier/tray/capture_status_notifier.h"
#include "presentation/notifier/tray/tracking_notifier.h"
#include "temp_home.h"
#include "utilities/app_preferences.h"
#include "utilities/settings_store.h"

namespace vantor {
namespace {

using test::at;

// An activity as stored: its day, start and end.
struct Stored {
    std::int64_t day;
    QDateTime start, end;
    std::int64_t tagId;
    friend bool operator==(const Stored&, const Stored&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Stored& s) {
        return out << s.day << " " << s.start.toString("MM-dd HH:mm:ss").toStdString() << "–"
                   << s.end.toString("MM-dd HH:mm:ss").toStdString() << " tag " << s.tagId;
    }
};

std::vector<Stored> stored(const test::FakeImageRepository& repository) {
    std::vector<Stored> out;
    for (const auto& [id, a] : repository.activities)
        out.push_back({a.date.value, a.startTime, a.endTime, a.tagId});
    return out;
}

TEST(ActivityTracker, FollowsTheClockSplitsAtMidnightAndEnds) {
    const Tag coding{1, 0xFF2196F3, "Coding"};
    const Tag meeting{2, 0xFFF44336, "Meeting"};
    enum class Do { Start, StartMeeting, Advance, Stop, DeleteIt, MoveItsStart };
    struct Step {
        Do what;
        QDateTime now;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<Stored> expected;
        bool runningAfter;
    } cases[] = {
        {"starts at its minute, at least a minute long",
         {{Do::Start, at(2022, 7, 31, 9, 5, 40)}},
         {{20220731, at(2022, 7, 31, 9, 5), at(2022, 7, 31, 9, 6), 1}},
         true},
        {"the end follows each minute",
         {{Do::Start, at(2022, 7, 31, 9, 5, 40)},
          {Do::Advance, at(2022, 7, 31, 9, 6, 0)},
          {Do::Advance, at(2022, 7, 31, 9, 7, 0)},
          {Do::Advance, at(2022, 7, 31, 10, 20, 30)}},
         {{20220731, at(2022, 7, 31, 9, 5), at(2022, 7, 31, 10, 20), 1}},
         true},
        {"stopped within its first minute",
         {{Do::Start, at(2022, 7, 31, 9, 5, 10)}, {Do::Stop, at(2022, 7, 31, 9, 5, 50)}},
         {{20220731, at(2022, 7, 31, 9, 5), at(2022, 7, 31, 9, 6), 1}},
         false},
        {"stopped later ends at that minute",
         {{Do::Start, at(2022, 7, 31, 9, 5)}, {Do::Stop, at(2022, 7, 31, 11, 42, 59)}},
         {{20220731, at(2022, 7, 31, 9, 5), at(2022, 7, 31, 11, 42), 1}},
         false},
        {"split at midnight",
         {{Do::Start, at(2022, 7, 31, 23, 58, 30)}, {Do::Advance, at(2022, 8, 1, 0, 3, 10)}},
         {{20220731, at(2022, 7, 31, 23, 58), at(2022, 8, 1, 0, 0), 1},
          {20220801, at(2022, 8, 1, 0, 0), at(2022, 8, 1, 0, 3), 1}},
         true},
        {"stopped just after midnight",
         {{Do::Start, at(2022, 7, 31, 23, 30)}, {Do::Stop, at(2022, 8, 1, 0, 0, 20)}},
         {{20220731, at(2022, 7, 31, 23, 30), at(2022, 8, 1, 0, 0), 1},
          {20220801, at(2022, 8, 1, 0, 0), at(2022, 8, 1, 0, 1), 1}},
         false},
        {"each midnight passed splits it",
         {{Do::Start, at(2022, 7, 31, 22, 0)}, {Do::Advance, at(2022, 8, 2, 8, 0)}},
         {{20220731, at(2022, 7, 31, 22, 0), at(2022, 8, 1, 0, 0), 1},
          {20220801, at(2022, 8, 1, 0, 0), at(2022, 8, 2, 0, 0), 1},
          {20220802, at(2022, 8, 2, 0, 0), at(2022, 8, 2, 8, 0), 1}},
         true},
        {"another tag ends the first",
         {{Do::Start, at(2022, 7, 31, 9, 5)}, {Do::StartMeeting, at(2022, 7, 31, 9, 30, 15)}},
         {{20220731, at(2022, 7, 31, 9, 5), at(2022, 7, 31, 9, 30), 1},
          {20220731, at(2022, 7, 31, 9, 30), at(2022, 7, 31, 9, 31), 2}},
         true},
        {"deleted by the user, tracking ends",
         {{Do::Start, at(2022, 7, 31, 9, 5)},
          {Do::DeleteIt, {}},
          {Do::Advance, at(2022, 7, 31, 9, 10)}},
         {},
         false},
        {"a start moved by the user stays",
         {{Do::Start, at(2022, 7, 31, 9, 5)},
          {Do::MoveItsStart, at(2022, 7, 31, 8, 50)},
          {Do::Advance, at(2022, 7, 31, 9, 10)}},
         {{20220731, at(2022, 7, 31, 8, 50), at(2022, 7, 31, 9, 10), 1}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeImageRepository repository;
        repository.addTestTag(coding.id, coding.color, coding.title);
        repository.addTestTag(meeting.id, meeting.color, meeting.title);
        ActivityTracker tracker(repository);
        for (const Step& step : c.steps) {
            switch (step.what) {
                case Do::Start:
                    ASSERT_TRUE(tracker.start(coding, step.now));
                    break;
                case Do::StartMeeting:
                    ASSERT_TRUE(tracker.start(meeting, step.now));
                    break;
                case Do::Advance:
                    tracker.advance(step.now);
                    break;
                case Do::Stop:
                    tracker.stop(step.now);
                    break;
                case Do::DeleteIt:
                    repository.activities.clear();
                    break;
                case Do::MoveItsStart:
                    repository.activities.begin()->second.startTime = step.now;
                    repository.activities.begin()->second.y = 2;
                    break;
            }
        }
        EXPECT_EQ(stored(repository), c.expected);
        EXPECT_EQ(tracker.running().has_value(), c.runningAfter);
        if (c.runningAfter) {
            // Since when it runs: its first start, across midnights.
            EXPECT_EQ(tracker.running()->since.time().second(), 0);
            EXPECT_EQ(tracker.running()->activityId, repository.activities.rbegin()->first);
        }
    }
}

TEST(ActivityTracker, AFailedStoreLeavesNothingRunning) {
    test::FakeImageRepository repository;
    repository.open = false;  // writes answer false
    ActivityTracker tracker(repository);
    EXPECT_FALSE(tracker.start(Tag{1, 0, "Coding"}, at(2022, 7, 31, 9, 5)));
    EXPECT_FALSE(tracker.running());
}

class TrackingNotifierTest : public ::testing::Test {
  protected:
    TrackingNotifierTest() { repository.addTestTag(1, 0xFF2196F3, "Coding"); }

    test::TempHome home;
    SettingsStore store{home.configHome() + "/settings.json"};
    AppPreferences preferences{store, nullptr};
    test::FixedClock clock{at(2022, 7, 31, 9, 5, 30)};
    test::FakeImageRepository repository;
    std::unique_ptr<TrackingNotifier> tracking =
        std::make_unique<TrackingNotifier>(repository, clock);
    CaptureStatusNotifier status{preferences, clock};
};

TEST_F(TrackingNotifierTest, TheStatusLineSaysWhatIsTrackedSinceWhenInBothLanguages) {
    status.setTracking(tracking.get());
    QSignalSpy changed(&status, &ChangeNotifier::changed);
    tracking->start(repository.tags[0]);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(status.text(),
              "Capturing every 5 minutes · next 09:10 · tracking Coding since 09:05");
    const L10n& japanese = lookupL10n(QLocale(QLocale::Japanese));
    EXPECT_EQ(tracking->statusText(japanese), "Coding を 09:05 から記録中");

    // A renamed tag shows its new title from the next minute on.
    repository.tags[0].title = "Deep work";
    clock.at = at(2022, 7, 31, 9, 7, 0);
    tracking->advance();
    EXPECT_EQ(status.text(),
              "Capturing every 5 minutes · next 09:10 · tracking Deep work since 09:05");

    tracking->stop();
    EXPECT_EQ(status.text(), "Capturing every 5 minutes · next 09:10");
    EXPECT_EQ(stored(repository),
              (std::vector<Stored>{{20220731, at(2022, 7, 31, 9, 5), at(2022, 7, 31, 9, 7), 1}}));
}

TEST_F(TrackingNotifierTest, QuittingEndsTheTrackedActivityAtThatMinute) {
    tracking->start(repository.tags[0]);
    clock.at = at(2022, 7, 31, 11, 15, 20);
    tracking.reset();  // as the root goes at quit
    EXPECT_EQ(stored(repository),
              (std::vector<Stored>{{20220731, at(2022, 7, 31, 9, 5), at(2022, 7, 31, 11, 15), 1}}));
}

}  // namespace
}  // namespace vantor
