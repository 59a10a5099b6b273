#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>
#include <set>

#include "application/rule_service.h"
#include "fake_clock.h"
#include "infrastructure/database/image_repository_impl.h"
#include "temp_home.h"
#include "utilities/app_preferences.h"
#include "utilities/date_time_generator.h"
#include "utilities/settings_store.h"
#include "utilities/tag_rule.h"
#include "utilities/time_units.h"

namespace vantor {
namespace {

using test::at;

// Tags 1, 2 and 3 exist; rule 4 names a tag that does not and is never used.
constexpr std::int64_t kMail = 1, kCode = 2, kMeet = 3;
const std::vector<TagRule> kRules = {
    {TagRuleField::Title, "invoice", kMail},
    {TagRuleField::App, "editor", kCode},
    {TagRuleField::Either, "browser", 99},
    {TagRuleField::Title, "/stand-?up/", kMeet},
};

// The plain definition, second by second: activities covering the second share it; otherwise the
// first stretch (by start) covering it counts for its first matching rule, or as unsorted.
std::map<std::int64_t, double> referenceSeconds(const std::vector<WindowEvent>& stretches,
                                                const std::vector<Activity>& activities,
                                                const TagRuleMatcher& rules,
                                                std::int64_t midnight) {
    // Whole seconds and tags read once up front; the loop itself is the definition.
    struct Bounds {
        std::int64_t start, end, tag;
    };
    std::vector<Bounds> acts, recorded;
    for (const Activity& a : activities)
        acts.push_back({epochSeconds(a.startTime), epochSeconds(a.endTime), a.tagId});
    for (const WindowEvent& s : stretches) {
        recorded.push_back({epochSeconds(s.startTime), epochSeconds(s.endTime),
                            rules.tagFor(s.app, s.title).value_or(RuleService::kUnsorted)});
    }
    std::map<std::int64_t, double> seconds;
    for (std::int64_t t = midnight; t < midnight + 86400; ++t) {
        std::vector<std::int64_t> covering;
        for (const Bounds& a : acts) {
            if (a.start <= t && t < a.end) covering.push_back(a.tag);
        }
        for (std::int64_t tag : covering) seconds[tag] += 1.0 / covering.size();
        if (!covering.empty()) continue;
        const Bounds* first = nullptr;
        for (const Bounds& s : recorded) {
            if (s.start <= t && t < s.end && (!first || s.start < first->start)) first = &s;
        }
        if (first) seconds[first->tag] += 1.0;
    }
    return seconds;
}

class RuleServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        preferences.setDatabaseDirectory(home.path() + "/db");
        repository.initialize();
        for (const char* title : {"mail", "code", "meet"})
            ASSERT_TRUE(repository.addTag({0, 0xFF000000u + title[0], title}));
        preferences.setTagRules(kRules);
    }
    void addStretch(const QDateTime& start, const QDateTime& end, const char* app,
                    const char* title) {
        const WindowEvent e{0, Date::fromDateTime(start), start, end, app, title};
        ASSERT_TRUE(repository.insertWindowEvent(e));
        stretches.push_back(e);
    }
    void addActivity(std::int64_t tag, const QDateTime& start, const QDateTime& end) {
        const Activity a{0, 0, {}, Date::fromDateTime(start), start, end, 0, tag};
        ASSERT_TRUE(repository.addActivity(a));
        activities.push_back(a);
    }
    // The rules as the service reads them: the one with an unknown tag left out.
    TagRuleMatcher knownRules() const {
        const std::set<std::int64_t> known{kMail, kCode, kMeet};
        return TagRuleMatcher(preferences.getTagRules(&known));
    }
    QDateTime t(int h, int m, int s = 0, int ms = 0) {
        return at(2022, 7, 20, h, m, s).addMSecs(ms);
    }
    // The fixture day, 20 July 2022: every case the definition tells apart.
    void fillDay() {
        addStretch(t(9, 0), t(9, 10), "editor", "main.cpp");              // code
        addStretch(t(9, 10), t(9, 20, 30), "mail", "Invoice 12");         // mail
        addStretch(t(9, 20, 30), t(9, 25), "browser", "news");            // unknown tag: unsorted
        addStretch(t(9, 30), t(9, 40, 0, 600), "editor", "invoice.tex");  // mail, the first rule
        addStretch(t(9, 35), t(9, 45), "call", "Standup");                // overlaps: from 9:40
        addStretch(t(23, 50), t(23, 59, 59, 999), "term", "htop");        // unsorted
        addActivity(kMeet, t(9, 5), t(9, 12));                            // across a stretch's end
        addActivity(kMail, t(9, 8), t(9, 15));   // overlapping the one before
        addActivity(kCode, t(9, 22), t(9, 35));  // over unsorted time, a gap and a start
        addActivity(kMeet, t(9, 37), t(9, 37));  // empty
        addActivity(kMeet, t(8, 0), t(8, 30));   // nothing recorded
        addActivity(kCode, t(9, 44), t(9, 44, 30));
    }

    test::TempHome home;
    SettingsStore store{home.configHome() + "/settings.json"};
    AppPreferences preferences{store, nullptr};
    ImageRepositoryImpl repository{preferences};
    const DateTimeGenerator clock;  // today is the real one
    RuleService service{repository, preferences, clock};
    std::vector<WindowEvent> stretches;
    std::vector<Activity> activities;
};

TEST_F(RuleServiceTest, ADaysSecondsFollowTheDefinition) {
    fillDay();
    const TagRuleMatcher matcher = knownRules();
    RuleTagCache cache(matcher);
    const std::int64_t midnight = epochSeconds(t(0, 0));
    std::vector<WindowSpan> spans;
    for (const WindowEvent& e : stretches) {
        spans.push_back(
            {e.date, epochSeconds(e.startTime), epochSeconds(e.endTime), e.app, e.title});
    }
    // As the storage gives them, which is what the report reads.
    EXPECT_EQ(repository.findWindowSpans(t(0, 0), at(2022, 7, 21)), spans);
    const auto seconds = RuleService::secondsByTag(spans, activities, cache, midnight);
    EXPECT_EQ(seconds, referenceSeconds(stretches, activities, matcher, midnight));
    // A few totals worked out by hand, so the reference itself is pinned.
    EXPECT_DOUBLE_EQ(seconds.at(RuleService::kUnsorted), 90 + 599);
    EXPECT_DOUBLE_EQ(seconds.at(kMeet), 30 * 60 + 180 + 120 + 270);
}

TEST_F(RuleServiceTest, TotalsSumTheDaysAndTakeArchivedDaysAsArchived) {
    fillDay();
    addStretch(at(2022, 7, 21, 10, 0), at(2022, 7, 21, 11, 0), "x", "INVOICE");
    ASSERT_TRUE(repository.addReportHistory({0xFF000063, "old", 500}, Date(20220719), 0));
    // A stretch of an archived day is not counted again.
    addStretch(at(2022, 7, 19, 10, 0), at(2022, 7, 19, 11, 0), "x", "invoice");

    const TagRuleMatcher matcher = knownRules();
    const auto day = referenceSeconds(stretches, activities, matcher, epochSeconds(t(0, 0)));
    const auto whole = [&](std::int64_t tag) { return static_cast<std::int64_t>(day.at(tag)); };

    const RuleService::Totals month = service.totals(Date(20220701), Date(20220731));
    const std::vector<ReportItem> expected = {
        {0xFF00006D, "mail", whole(kMail) + 3600},
        {0xFF00006D, "meet", whole(kMeet)},
        {0xFF000063, "code", whole(kCode)},
        {0xFF000063, "old", 500},
    };
    std::vector<ReportItem> sorted = expected;
    std::stable_sort(sorted.begin(), sorted.end(), [](const ReportItem& a, const ReportItem& b) {
        return a.totalTime > b.totalTime;
    });
    EXPECT_EQ(month.tags, sorted);
    EXPECT_EQ(month.unsorted, whole(RuleService::kUnsorted));
    EXPECT_EQ(service.days(Date(20220701), Date(20220731)),
              (std::vector<Date>{Date(20220719), Date(20220720), Date(20220721)}));
    EXPECT_EQ(service.totals(Date(20220722), Date(20220722)).tags.size(), 0u);
}

TEST_F(RuleServiceTest, KeptDaysAreWorkedOutAgainWhenWhatTheyCameFromChanges) {
    fillDay();
    addStretch(at(2022, 7, 21, 10, 0), at(2022, 7, 21, 11, 0), "x", "INVOICE");
    const Date first(20220701), last(20220731);
    const auto summed = [](const RuleService::Totals& totals) {
        std::vector<std::pair<std::string, std::int64_t>> out{{"unsorted", totals.unsorted}};
        for (const ReportItem& item : totals.tags)
            out.emplace_back(item.title.toStdString(), item.totalTime);
        return out;
    };
    // What a service with nothing kept makes of the days as they are now.
    const auto afresh = [&] {
        RuleService fresh(repository, preferences, clock);
        return summed(fresh.totals(first, last));
    };
    auto before = summed(service.totals(first, last));
    ASSERT_EQ(before, afresh());
    const auto activityIds = [&] {
        std::vector<std::int64_t> ids;
        for (const Activity& a : repository.findActivities(Date(20220720))) ids.push_back(a.id);
        return ids;
    };
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"a stretch added", [&] { addStretch(t(12, 0), t(12, 30), "editor", "new.cpp"); }},
        {"a stretch grown",
         [&] {
             ASSERT_TRUE(repository.updateWindowEventEnd(
                 {0, Date(20220720), t(12, 0), t(12, 45), "editor", "new.cpp"}));
         }},
        {"a stretch deleted",
         [&] { EXPECT_EQ(repository.deleteWindowEvents(t(9, 0), t(9, 10)), 1); }},
        {"a stretch's start cut",
         [&] { EXPECT_EQ(repository.deleteWindowEvents(t(23, 50), t(23, 55)), 1); }},
        {"an activity edited",
         [&] {
             Activity a = repository.findActivities(Date(20220720)).front();
             a.tagId = kCode;
             ASSERT_TRUE(repository.updateActivity(a));
         }},
        {"an activity deleted",
         [&] { ASSERT_TRUE(repository.deleteActivity(activityIds().back())); }},
        {"a rule changed",
         [&] {
             std::vector<TagRule> rules = kRules;
             rules[1].tagId = kMeet;
             preferences.setTagRules(rules);
         }},
        {"a tag deleted", [&] { ASSERT_TRUE(repository.deleteTag(kMail)); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.change();
        const auto after = summed(service.totals(first, last));
        EXPECT_NE(after, before);  // so the change is one the report shows
        EXPECT_EQ(after, afresh());
        before = after;
    }

    // Today is worked out afresh even when its stretches' stamp stays the same (here: a change
    // written past the count of changes).
    test::FixedClock noon(t(12, 0));
    RuleService onTheDay(repository, preferences, noon);
    const auto day = summed(onTheDay.totals(Date(20220720), Date(20220720)));
    repository.connection()->exec("DROP TRIGGER window_day_update");
    repository.connection()->exec("UPDATE window_event SET app = 'editor' WHERE app = 'term'");
    EXPECT_NE(summed(onTheDay.totals(Date(20220720), Date(20220720))), day);
}

TEST(RulePlanTest, MergesClipsAndDrops) {
    using P = RuleService::Piece;
    constexpr std::int64_t kA = 1, kB = 2, kEnd = 86400;
    const struct {
        const char* name;
        std::vector<P> matched;
        std::vector<std::pair<std::int64_t, std::int64_t>> existing;
        std::vector<P> expected;
    } cases[] = {
        {"gap under two minutes merges", {{0, 100, kA}, {219, 400, kA}}, {}, {{0, 400, kA}}},
        {"gap of two minutes does not",
         {{0, 100, kA}, {220, 400, kA}},
         {},
         {{0, 100, kA}, {220, 400, kA}}},
        {"another tag between does not",
         {{0, 100, kA}, {100, 130, kB}, {130, 300, kA}},
         {},
         {{0, 100, kA}, {130, 300, kA}}},
        {"under a minute dropped, a minute kept",
         {{0, 59, kA}, {500, 560, kB}},
         {},
         {{500, 560, kB}}},
        {"short pieces merged first", {{0, 30, kA}, {60, 100, kA}}, {}, {{0, 100, kA}}},
        {"clipped around activities",
         {{0, 600, kA}},
         {{100, 200}, {150, 180}, {550, 620}},
         {{0, 100, kA}, {200, 550, kA}}},
        {"what activities leave under a minute dropped", {{0, 600, kA}}, {{30, 580}}, {}},
        {"never across midnight",
         {{-300, 100, kA}, {kEnd - 100, kEnd + 500, kB}},
         {},
         {{0, 100, kA}, {kEnd - 100, kEnd, kB}}},
        {"overlapping stretches",
         {{0, 300, kA}, {200, 500, kB}},
         {},
         {{0, 300, kA}, {300, 500, kB}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Activity> existing;
        for (const auto& [from, to] : c.existing) {
            existing.push_back({0,
                                0,
                                {},
                                Date(0),
                                QDateTime::fromSecsSinceEpoch(from),
                                QDateTime::fromSecsSinceEpoch(to),
                                0,
                                7});
        }
        EXPECT_EQ(RuleService::plan(c.matched, existing, 0, kEnd), c.expected);
    }
}

// Storage whose n-th added activity fails, as a full disk would.
class FailingAdds : public ImageRepositoryImpl {
  public:
    using ImageRepositoryImpl::ImageRepositoryImpl;
    int failAt = 0;
    bool addActivity(const Activity& activity) override {
        if (--failAt == 0) throw std::runtime_error("disk I/O error");
        return ImageRepositoryImpl::addActivity(activity);
    }
};

TEST_F(RuleServiceTest, TaggingADayMakesOrdinaryActivitiesAndUndoRemovesExactlyThose) {
    addStretch(t(9, 0), t(9, 10), "editor", "a");
    addStretch(t(9, 11), t(9, 30), "editor", "b");       // merged with the one before
    addStretch(t(9, 30), t(9, 30, 50), "x", "invoice");  // dropped
    addStretch(t(10, 0), t(11, 0), "x", "Stand-up");
    addActivity(kMail, t(10, 20), t(10, 40));  // hand-made before
    addStretch(at(2022, 7, 21, 9, 0), at(2022, 7, 21, 10, 0), "editor", "next day");

    const std::vector<Activity> planned = service.planDay(Date(20220720));
    ASSERT_EQ(planned.size(), 3u);
    EXPECT_EQ(planned[0].startTime, t(9, 0));
    EXPECT_EQ(planned[0].endTime, t(9, 30));
    EXPECT_EQ(planned[0].title, "code");
    EXPECT_EQ(planned[1].endTime, t(10, 20));
    EXPECT_EQ(planned[2].startTime, t(10, 40));

    // Tagged by hand between the confirmation and the creation: the plan makes room.
    addActivity(kMail, t(9, 25), t(9, 35));
    const std::vector<std::int64_t> made = service.createActivities(Date(20220720), planned);
    ASSERT_EQ(made.size(), 3u);
    std::vector<std::pair<QDateTime, QDateTime>> spans;
    for (const Activity& a : repository.findActivities(Date(20220720)))
        spans.emplace_back(a.startTime, a.endTime);
    EXPECT_EQ(spans.size(), 5u);
    EXPECT_TRUE(std::count(spans.begin(), spans.end(), std::pair{t(9, 0), t(9, 25)}));
    EXPECT_TRUE(repository.findActivities(Date(20220721)).empty());
    // The plan of a tagged day is empty: tagging twice makes nothing more.
    EXPECT_TRUE(service.planDay(Date(20220720)).empty());

    EXPECT_EQ(service.removeActivities(made), 3);
    const std::vector<Activity> left = repository.findActivities(Date(20220720));
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].startTime, t(10, 20));
    EXPECT_EQ(left[1].startTime, t(9, 25));
}

TEST_F(RuleServiceTest, AFailedTaggingLeavesNothing) {
    FailingAdds failing{preferences};
    failing.initialize();
    RuleService tagging{failing, preferences, clock};
    addStretch(t(9, 0), t(9, 10), "editor", "a");
    addStretch(t(10, 0), t(10, 10), "editor", "b");
    const auto planned = tagging.planDay(Date(20220720));
    ASSERT_EQ(planned.size(), 2u);
    failing.failAt = 2;
    EXPECT_THROW(tagging.createActivities(Date(20220720), planned), std::runtime_error);
    EXPECT_TRUE(repository.findActivities(Date(20220720)).empty());
}

}  // namespace
}  // namespace vantor
