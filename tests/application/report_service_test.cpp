#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>
#include <random>

#include "application/report_service.h"
#include "fake_clock.h"
#include "fake_repositories.h"
#include "infrastructure/database/image_repository_impl.h"
#include "log_capture.h"
#include "temp_home.h"
#include "utilities/app_preferences.h"
#include "utilities/settings_store.h"
#include "utilities/time_units.h"

namespace vantor {
namespace {

using test::at;

// The plain definition: every second of the day, each covering activity adds 1/k to its tag.
std::map<std::int64_t, double> referenceSecondsByTag(const std::vector<Activity>& activities,
                                                     std::int64_t midnight) {
    // Whole seconds read once up front; the loop itself is the definition.
    std::vector<std::pair<std::int64_t, std::int64_t>> bounds;
    for (const Activity& a : activities) {
        bounds.emplace_back(epochSeconds(a.startTime), epochSeconds(a.endTime));
    }
    std::map<std::int64_t, double> seconds;
    std::vector<std::size_t> covering;
    for (std::int64_t i = 0; i < 86400; ++i) {
        const std::int64_t t = midnight + i;
        covering.clear();
        for (std::size_t j = 0; j < activities.size(); ++j) {
            if (bounds[j].first <= t && bounds[j].second > t) covering.push_back(j);
        }
        for (std::size_t j : covering) seconds[activities[j].tagId] += 1.0 / covering.size();
    }
    return seconds;
}

class ReportServiceTest : public ::testing::Test {
  protected:
    test::TempHome home;
    SettingsStore store{home.configHome() + "/settings.json"};
    AppPreferences preferences{store, nullptr};
    test::FakeImageRepository repository;
    test::FixedClock clock{at(2022, 7, 31, 9, 5)};
    ReportService service{repository, clock, preferences};

    void SetUp() override {
        repository.addTestTag(1, 0xFFF44336, "one");
        repository.addTestTag(2, 0xFF2196F3, "two");
        repository.addTestTag(3, 0xFF4CAF50, "three");
    }
};

TEST_F(ReportServiceTest, ComputesSharedSecondsPerTag) {
    struct Span {
        std::int64_t tag;
        QTime start, end;
        int endDayOffset = 0;
    };
    struct Case {
        const char* name;
        std::vector<Span> spans;
        std::vector<std::pair<QString, std::int64_t>> expected;  // in report order
    };
    const QTime midnight(0, 0);
    const std::vector<Case> cases = {
        {"overlap of two tags",
         {{1, QTime(9, 0), QTime(10, 0)}, {2, QTime(9, 30), QTime(11, 0)}},
         {{"two", 4500}, {"one", 2700}}},
        {"two activities of one tag count once",
         {{1, QTime(9, 0), QTime(10, 0)}, {1, QTime(9, 0), QTime(10, 0)}},
         {{"one", 3600}}},
        {"three tags sharing one second each keep a third, floored",
         {{1, QTime(9, 0), QTime(9, 0, 1)},
          {2, QTime(9, 0), QTime(9, 0, 1)},
          {3, QTime(9, 0), QTime(9, 0, 1)}},
         {{"one", 0}, {"two", 0}, {"three", 0}}},
        {"six shared seconds add up just below two",
         {{1, QTime(9, 0), QTime(9, 0, 6)},
          {2, QTime(9, 0), QTime(9, 0, 6)},
          {3, QTime(9, 0), QTime(9, 0, 6)}},
         {{"one", 1}, {"two", 1}, {"three", 1}}},
        {"zero length counts nothing", {{1, QTime(10, 0), QTime(10, 0)}}, {}},
        {"ending at the next midnight counts the last second",
         {{2, QTime(23, 0), midnight, 1}},
         {{"two", 3600}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        repository.activities.clear();
        const QDate day(2022, 7, 20);
        for (const Span& s : c.spans) {
            repository.addTestActivity(s.tag, QDateTime(day, s.start),
                                       QDateTime(day.addDays(s.endDayOffset), s.end));
        }
        const auto items = service.calcReportItemFromActivities(Date(20220720));
        std::vector<std::pair<QString, std::int64_t>> got;
        for (const ReportItem& i : items) got.emplace_back(i.title, i.totalTime);
        EXPECT_EQ(got, c.expected);
        for (const ReportItem& i : items) {
            if (i.title == "two") {
                EXPECT_EQ(i.color, 0xFF2196F3u);
            }
        }
    }
}

TEST_F(ReportServiceTest, MatchesThePerSecondDefinitionOnRandomDays) {
    std::mt19937 random(20220731);
    const std::int64_t midnight = epochSeconds(Date(20220731).toDateTime());
    for (int day = 0; day < 40; ++day) {
        std::vector<Activity> activities;
        const int count = std::uniform_int_distribution<int>(0, day < 4 ? 120 : 30)(random);
        const int tags = std::uniform_int_distribution<int>(1, 8)(random);
        for (int i = 0; i < count; ++i) {
            // Some start before the day or end after it; some are empty or reversed.
            std::int64_t start = std::uniform_int_distribution<std::int64_t>(-3600, 86400)(random);
            // The first days hold long, heavily stacked activities: long runs of equal shares.
            const std::int64_t longest = day < 2 ? 90000 : (i % 3 ? 5400 : 30);
            std::int64_t length = std::uniform_int_distribution<std::int64_t>(-60, longest)(random);
            const QDateTime base = QDateTime::fromSecsSinceEpoch(midnight);
            // Sub-second parts are floored on both ends.
            const int ms = std::uniform_int_distribution<int>(0, 999)(random);
            activities.push_back(Activity{i,
                                          0,
                                          {},
                                          Date(20220731),
                                          base.addMSecs(start * 1000 + ms),
                                          base.addMSecs((start + length) * 1000 + ms / 2),
                                          0,
                                          std::uniform_int_distribution<int>(1, tags)(random)});
        }
        const auto expected = referenceSecondsByTag(activities, midnight);
        const auto got = ReportService::secondsByTag(activities, midnight);
        ASSERT_EQ(got.size(), expected.size()) << "day " << day;
        for (const auto& [tag, seconds] : expected) {
            // Bit for bit, so flooring loses a second exactly where the definition does.
            ASSERT_EQ(got.at(tag), seconds) << "day " << day << " tag " << tag;
        }
    }
}

TEST_F(ReportServiceTest, UnknownTagFails) {
    repository.addTestActivity(99, at(2022, 7, 20, 9, 0), at(2022, 7, 20, 10, 0));
    EXPECT_THROW(service.calcReportItemFromActivities(Date(20220720)), std::runtime_error);
}

TEST_F(ReportServiceTest, HistoryTakesPrecedence) {
    repository.history[{20220720, 1}] = ReportItem{1, "second", 10};
    repository.history[{20220720, 0}] = ReportItem{2, "first", 20};
    repository.addTestActivity(1, at(2022, 7, 20, 9, 0), at(2022, 7, 20, 10, 0));
    const auto items = service.findReportItem(Date(20220720));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].title, "first");
    EXPECT_EQ(items[1].title, "second");
    EXPECT_EQ(service.findReportItem(Date(20220721)), std::vector<ReportItem>{});
}

TEST_F(ReportServiceTest, ArchivesDaysNoLongerKept) {
    struct Case {
        int keepDays;
        std::vector<std::int64_t> archived;
        std::vector<std::int64_t> kept;
    };
    for (const Case& c :
         {Case{2, {20220720, 20220724, 20220725, 20220729}, {20220730, 20220731}},
          Case{7, {20220720, 20220724}, {20220725, 20220729, 20220730, 20220731}}}) {
        SCOPED_TRACE(c.keepDays);
        repository.activities.clear();
        repository.history.clear();
        preferences.setKeepDays(c.keepDays);
        for (int d : {20, 24, 25, 29, 30, 31}) {
            repository.addTestActivity(1, at(2022, 7, d, 9, 0), at(2022, 7, d, 10, 0));
            repository.addTestActivity(2, at(2022, 7, d, 9, 30), at(2022, 7, d, 11, 0));
        }
        test::LogCapture log;
        const int written = service.collectGarbage();
        EXPECT_EQ(written, 2 * static_cast<int>(c.archived.size()));
        for (std::int64_t d : c.archived) {
            EXPECT_TRUE(repository.findActivities(Date(d)).empty()) << d;
            const auto lines = repository.findReportHistory(Date(d));
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[0], (ReportItem{0xFF2196F3, "two", 4500}));  // sub 0 is the largest
        }
        for (std::int64_t d : c.kept) {
            EXPECT_EQ(repository.findActivities(Date(d)).size(), 2u) << d;
        }
        EXPECT_EQ(log.lines, std::vector<QString>{"report_service: collect garbage. activities = " +
                                                  QString::number(written)});
        // Nothing left to archive: no rows, no line.
        test::LogCapture quiet;
        EXPECT_EQ(service.collectGarbage(), 0);
        EXPECT_TRUE(quiet.lines.empty());
    }
}

// The real storage, with a failure that can be injected where a day's archive goes from writing
// its lines to deleting its activities.
class FailingRepository : public ImageRepositoryImpl {
  public:
    using ImageRepositoryImpl::ImageRepositoryImpl;
    std::int64_t failDeletingDay = 0;
    bool deleteActivitiesByDate(const Date& day) override {
        if (day.value == failDeletingDay) throw std::runtime_error("database is locked");
        return ImageRepositoryImpl::deleteActivitiesByDate(day);
    }
};

class ArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        preferences.setDatabaseDirectory(home.path() + "/db");
        preferences.setKeepDays(7);
        repository.initialize();
        ASSERT_TRUE(repository.addTag({0, 0xFFF44336, "one"}));
        ASSERT_TRUE(repository.addTag({0, 0xFF2196F3, "two"}));
        // Each day: "two" 4500 s, "one" 2700 s.
        for (int d : {20, 21, 22}) {
            addActivity(1, at(2022, 7, d, 9, 0), at(2022, 7, d, 10, 0));
            addActivity(2, at(2022, 7, d, 9, 30), at(2022, 7, d, 11, 0));
        }
    }
    void addActivity(std::int64_t tag, const QDateTime& start, const QDateTime& end) {
        ASSERT_TRUE(repository.addActivity(
            Activity{0, 0, {}, Date::fromDateTime(start), start, end, 0, tag}));
    }
    std::size_t activitiesOf(int day) { return repository.findActivities(Date(day)).size(); }

    const std::vector<ReportItem> kLines = {{0xFF2196F3, "two", 4500}, {0xFFF44336, "one", 2700}};
    test::TempHome home;
    SettingsStore store{home.configHome() + "/settings.json"};
    AppPreferences preferences{store, nullptr};
    FailingRepository repository{preferences};
    test::FixedClock clock{at(2022, 7, 31, 9, 5)};
    ReportService service{repository, clock, preferences};
};

TEST_F(ArchiveTest, AFailureBetweenADaysLinesAndItsActivitiesLeavesNeither) {
    repository.failDeletingDay = 20220721;
    EXPECT_THROW(service.collectGarbage(), std::runtime_error);
    // The day before is done, the failing day and the one after untouched.
    EXPECT_EQ(repository.findReportHistory(Date(20220720)), kLines);
    EXPECT_EQ(activitiesOf(20220720), 0u);
    for (int day : {20220721, 20220722}) {
        SCOPED_TRACE(day);
        EXPECT_TRUE(repository.findReportHistory(Date(day)).empty());
        EXPECT_EQ(activitiesOf(day), 2u);
    }

    repository.failDeletingDay = 0;
    EXPECT_EQ(service.collectGarbage(), 4);
    for (int day : {20220721, 20220722}) {
        EXPECT_EQ(repository.findReportHistory(Date(day)), kLines);
        EXPECT_EQ(activitiesOf(day), 0u);
    }
}

TEST_F(ArchiveTest, ADayFoundWithBothLinesAndActivitiesIsArchivedWithoutDuplicates) {
    const struct {
        const char* name;
        std::vector<ReportItem> stored;  // lines of the 21st already in the history
        std::vector<ReportItem> after;
        int written;  // by the pass, the 20th and 22nd included
        const char* warning;
    } cases[] = {
        {"every line written, activities not deleted", kLines, kLines, 4,
         "day 20220721 was found archived (2 of its 2 lines) with its activities still there"},
        {"stopped after the first line",
         {kLines[0]},
         kLines,
         5,
         "day 20220721 was found archived (1 of its 2 lines)"},
        {"lines that the activities no longer give",
         {{0xFF000000, "gone", 60}},
         {{0xFF000000, "gone", 60}},
         4,
         "day 20220721 already had 1 archived lines that its activities no longer give"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        repository.connection()->exec("DELETE FROM report_history; DELETE FROM activity");
        for (int d : {20, 21, 22}) {
            addActivity(1, at(2022, 7, d, 9, 0), at(2022, 7, d, 10, 0));
            addActivity(2, at(2022, 7, d, 9, 30), at(2022, 7, d, 11, 0));
        }
        for (std::size_t i = 0; i < c.stored.size(); ++i) {
            ASSERT_TRUE(repository.addReportHistory(c.stored[i], Date(20220721), int(i)));
        }
        test::LogCapture log;
        EXPECT_EQ(service.collectGarbage(), c.written);
        EXPECT_EQ(repository.findReportHistory(Date(20220721)), c.after);
        for (int day : {20220720, 20220722})
            EXPECT_EQ(repository.findReportHistory(Date(day)), kLines);
        for (int day : {20220720, 20220721, 20220722}) EXPECT_EQ(activitiesOf(day), 0u);
        EXPECT_EQ(log.count(c.warning), 1);
        EXPECT_EQ(log.count("report_service: day "), 1);
    }
}

}  // namespace
}  // namespace vantor
