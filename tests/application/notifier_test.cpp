#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <memory>
#include <set>

#include "application/activity_service.h"
#include "application/tag_service.h"
#include "fake_clock.h"
#include "fake_repositories.h"
#include "log_capture.h"
#include "presentation/notifier/activity/activity_notifier.h"
#include "presentation/notifier/base/capture_space_counter.h"
#include "presentation/notifier/tag/tag_notifier.h"
#include "temp_home.h"
#include "utilities/app_preferences.h"
#include "utilities/settings_store.h"
#include "wait_for.h"

namespace vantor {
namespace {

using test::at;

TEST(TagServiceTest, DrawsEveryPaletteColour) {
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t c = drawTagColor();
        ASSERT_NE(std::find(kTagPalette.begin(), kTagPalette.end(), c), kTagPalette.end());
        seen.insert(c);
    }
    EXPECT_EQ(seen.size(), kTagPalette.size());
}

class NotifierTest : public ::testing::Test {
  protected:
    test::FakeImageRepository repository;
    TagService tagService{repository};
    ActivityService activityService{repository};
    TagNotifier tags{tagService};
    ActivityNotifier activities{activityService};
    int tagChanges = 0;
    int activityChanges = 0;

    void SetUp() override {
        QObject::connect(&tags, &ChangeNotifier::changed, [this] { ++tagChanges; });
        QObject::connect(&activities, &ChangeNotifier::changed, [this] { ++activityChanges; });
    }
    const Date day{20220731};
};

TEST_F(NotifierTest, TagChangesReloadTheList) {
    tags.generateTagList();
    EXPECT_TRUE(tags.tagList().empty());
    tags.addTag();
    tags.addTag();
    ASSERT_EQ(tags.tagList().size(), 2u);
    for (const Tag& t : tags.tagList()) {
        EXPECT_EQ(t.title, "new tag");
        EXPECT_NE(std::find(kTagPalette.begin(), kTagPalette.end(), t.color), kTagPalette.end());
    }
    Tag renamed = tags.tagList()[1];
    renamed.title = "work";
    renamed.color = 0xFF000000;
    tags.updateTag(renamed);
    EXPECT_EQ(tags.tagList()[1], renamed);

    // Deleting a tag takes its activities along.
    repository.addTestActivity(renamed.id, at(2022, 7, 31, 9, 0), at(2022, 7, 31, 10, 0));
    tags.deleteTag(renamed.id);
    EXPECT_EQ(tags.tagList().size(), 1u);
    EXPECT_TRUE(repository.activities.empty());
    EXPECT_EQ(tagChanges, 5);
}

TEST(TagServiceTest, DeletingATagDeletesItsRulesAndKeepsEveryOtherEntryAsStored) {
    test::TempHome home;
    SettingsStore store{SettingsStore::defaultFilePath()};
    AppPreferences preferences{store, nullptr};
    test::FakeImageRepository repository;
    repository.addTestTag(1, 0xFFF44336, "accounting");
    repository.addTestTag(2, 0xFF4CAF50, "code");
    TagService service{repository, &preferences};
    TagNotifier tags{service};
    // Two rules of tag 1, one of tag 2, and an entry left out on reading (empty text) that
    // names tag 2: only what names tag 1 goes.
    const QJsonArray stored{
        QJsonObject{{"field", "title"}, {"text", "Invoice"}, {"tag_id", 1}},
        QJsonObject{{"field", "app"}, {"text", "code"}, {"tag_id", 2}},
        QJsonObject{{"field", "either"}, {"text", "/inv(oice)?\\s+\\d+/"}, {"tag_id", 1}},
        QJsonObject{{"field", "app"}, {"text", ""}, {"tag_id", 2}},
    };
    store.setArray("tag_rules", stored);
    EXPECT_EQ(tags.ruleCount(1), 2);
    EXPECT_EQ(tags.ruleCount(2), 1);
    EXPECT_EQ(tags.ruleCount(3), 0);

    tags.deleteTag(1);
    EXPECT_EQ(store.value("tag_rules").toArray(), (QJsonArray{stored[1], stored[3]}));
    EXPECT_EQ(SettingsStore(SettingsStore::defaultFilePath()).value("tag_rules").toArray(),
              (QJsonArray{stored[1], stored[3]}));
    // A tag the storage did not delete keeps its rules.
    repository.open = false;
    tags.deleteTag(2);
    EXPECT_EQ(tags.ruleCount(2), 1);
}

TEST_F(NotifierTest, ReloadsWhateverTheFlagSays) {
    repository.addTestTag(1, 0xFFF44336, "one");
    tags.generateTagList();
    activities.generateActivityList(day);
    repository.open = false;  // writes answer false, reads empty
    tags.updateTag(Tag{1, 0, "x"});
    EXPECT_TRUE(tags.tagList().empty());
    activities.deleteActivity(day, 5);
    EXPECT_EQ(tagChanges, 2);
    EXPECT_EQ(activityChanges, 2);
}

TEST_F(NotifierTest, FailingServiceSkipsTheReload) {
    repository.failAt = "addTag";
    EXPECT_THROW(tags.addTag(), std::runtime_error);
    repository.failAt = "addActivity";
    EXPECT_THROW(activities.add(day, 0, Tag{1, 0, "one"}), std::runtime_error);
    EXPECT_EQ(tagChanges, 0);
    EXPECT_EQ(activityChanges, 0);
}

TEST_F(NotifierTest, AddLastsAnHourWithinTheDay) {
    const Tag tag = repository.addTestTag(1, 0xFFF44336, "one");
    struct Case {
        std::int64_t start, end;
    };
    for (const Case c :
         {Case{0, 3600}, Case{82800, 86400}, Case{84600, 86400}, Case{86400, 86400}}) {
        SCOPED_TRACE(c.start);
        repository.activities.clear();
        repository.activities[1] =
            Activity{1, 0, {}, day, at(2022, 7, 31, 0, 0), at(2022, 7, 31, 1, 0), 0, 1};
        activities.add(day, c.start, tag);
        ASSERT_EQ(activities.activityList().size(), 2u);
        const ActivityVm& vm = activities.activityList().back();
        EXPECT_EQ(vm.start, c.start);
        EXPECT_EQ(vm.end, c.end);
        EXPECT_EQ(vm.y, 0);  // lane 0 even when taken
        EXPECT_EQ(vm.color, tag.color);
        EXPECT_EQ(vm.title, tag.title);
        EXPECT_EQ(vm.tagId, tag.id);
    }
}

TEST_F(NotifierTest, ListIsInSecondsOfTheDay) {
    repository.addTestTag(1, 0xFFF44336, "one");
    repository.addTestTag(2, 0xFF2196F3, "two");
    activities.generateActivityList(day);
    EXPECT_TRUE(activities.activityList().empty());

    repository.addTestActivity(1, at(2022, 7, 31, 9, 0), at(2022, 7, 31, 10, 30));
    activities.generateActivityList(day);
    ASSERT_EQ(activities.activityList().size(), 1u);
    ActivityVm vm = activities.activityList()[0];
    EXPECT_EQ(vm.start, 32400);
    EXPECT_EQ(vm.end, 37800);

    // Another tag brings its colour and title; the lane is stored.
    activities.update(day, vm.id, 3600, 7200, 2, 2);
    EXPECT_EQ(activities.activityList()[0],
              (ActivityVm{vm.id, 3600, 7200, 2, 0xFF2196F3, "two", 2}));

    activities.deleteActivity(day, vm.id);
    EXPECT_TRUE(activities.activityList().empty());
    EXPECT_EQ(activityChanges, 4);
}

// A count started while one runs replaces it: only the later one's figures arrive. A counter that
// goes while its count runs gets nothing back, and nothing touches it afterwards.
TEST(CaptureSpaceCounterTest, ALaterCountReplacesTheRunningOneAndAGoneCounterGetsNothing) {
    test::TempHome home;
    const auto capture = [&](const QString& folder, int bytes) {
        QDir().mkpath(folder + "/20220730");
        QFile file(folder + "/20220730/20220730_090000.jpg");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
    };
    capture(home.path() + "/first", 1000);
    capture(home.path() + "/second", 2000);

    CaptureSpaceCounter counter;
    int counted = 0;
    QObject::connect(&counter, &CaptureSpaceCounter::counted, [&] { ++counted; });
    counter.start(home.path() + "/first");
    counter.start(home.path() + "/second");
    ASSERT_TRUE(test::waitFor([&] { return counter.result().has_value(); }));
    EXPECT_EQ(counter.result()->bytes, 2000);
    // The first count's answer, had it come, would have come before the second's.
    EXPECT_EQ(counted, 1);

    auto gone = std::make_unique<CaptureSpaceCounter>();
    gone->start(home.path() + "/first", [] { return std::vector<QString>{}; });
    gone.reset();
    counter.start(home.path() + "/first");
    ASSERT_TRUE(test::waitFor([&] { return counter.result().has_value(); }));
    EXPECT_EQ(counter.result()->bytes, 1000);
}

}  // namespace
}  // namespace vantor
