// The report page's state holder over storage in memory and the real report service.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "application/report_service.h"
#include "fake_clock.h"
#include "fake_repositories.h"
#include "presentation/notifier/report/report_notifier.h"
#include "temp_home.h"
#include "utilities/app_preferences.h"
#include "utilities/settings_store.h"

namespace vantor {
namespace {

using test::at;

class ReportNotifierTest : public ::testing::Test {
  protected:
    test::TempHome home;
    SettingsStore store{home.configHome() + "/settings.json"};
    AppPreferences preferences{store, nullptr};
    test::FakeImageRepository repository;
    test::FixedClock clock{at(2024, 9, 10, 9, 30)};
    ReportService service{repository, clock, preferences};
    ReportNotifier notifier{service, clock};
    QSignalSpy notified{&notifier, &ReportNotifier::changed};

    void SetUp() override {
        repository.addTestTag(1, 0xFF4CAF50, "code");
        repository.addTestTag(2, 0xFFF44336, "meeting");
        // 3 September: 1:15:00 of code, 0:45:00 of meetings.
        repository.addTestActivity(1, at(2024, 9, 3, 9, 0), at(2024, 9, 3, 10, 15));
        repository.addTestActivity(2, at(2024, 9, 3, 10, 15), at(2024, 9, 3, 11, 0));
        // 5 September: archived, and an activity added afterwards.
        repository.history[{20240905, 0}] = {0xFF4CAF50, "code", 3600};
        repository.addTestActivity(2, at(2024, 9, 5, 9, 0), at(2024, 9, 5, 9, 30));
        // Today.
        repository.addTestActivity(2, at(2024, 9, 10, 9, 0), at(2024, 9, 10, 9, 20));
    }

    static std::vector<std::int64_t> values(const std::vector<Date>& days) {
        std::vector<std::int64_t> out;
        for (const Date& d : days) out.push_back(d.value);
        return out;
    }
};

TEST_F(ReportNotifierTest, OpensOnTodayAndListsEachDayOnceInTheServicesOrder) {
    EXPECT_EQ(notifier.calendar(), clock.at);
    EXPECT_EQ(notifier.selectedDate(), Date(20240910));
    EXPECT_EQ(notifier.dayTotal(), 1);

    notifier.initParams();
    // History days first, then activity days; the 5th, in both, once at its first place.
    EXPECT_EQ(values(notifier.targetList()),
              (std::vector<std::int64_t>{20240905, 20240903, 20240910}));
    ASSERT_EQ(notifier.reportItems().size(), 1u);
    EXPECT_EQ(notifier.reportItems()[0].title, "meeting");
    EXPECT_EQ(notifier.dayTotal(), 1200);
    EXPECT_EQ(notified.count(), 2);

    notifier.setSelectedDate(Date(20240903));
    EXPECT_EQ(notifier.reportItems(),
              (std::vector<ReportItem>{{0xFF4CAF50, "code", 4500}, {0xFFF44336, "meeting", 2700}}));
    EXPECT_EQ(notifier.dayTotal(), 7200);
    // The archived day is reported from its history alone.
    notifier.setSelectedDate(Date(20240905));
    EXPECT_EQ(notifier.reportItems(), (std::vector<ReportItem>{{0xFF4CAF50, "code", 3600}}));
}

TEST_F(ReportNotifierTest, AMonthOrADayWithoutDataShowsNothingAndKeepsTheTotalAtOne) {
    notifier.setCalendar(at(2024, 6, 1, 0, 0));
    EXPECT_TRUE(notifier.targetList().empty());
    notifier.setSelectedDate(Date(20240611));
    EXPECT_TRUE(notifier.reportItems().empty());
    EXPECT_EQ(notifier.dayTotal(), 1);
    EXPECT_EQ(notified.count(), 2);
}

TEST_F(ReportNotifierTest, ChoosingAMonthClearsTheSelection) {
    notifier.initParams();
    notified.clear();
    notifier.setCalendar(at(2024, 8, 1, 0, 0));
    EXPECT_EQ(notifier.selectedDate(), std::nullopt);
    EXPECT_TRUE(notifier.reportItems().empty());
    EXPECT_EQ(notifier.dayTotal(), 1);
    EXPECT_TRUE(notifier.targetList().empty());
    EXPECT_EQ(notified.count(), 1);  // the list's, which redraws the page

    // Clearing the selection by itself does not notify.
    notifier.setSelectedDate(std::nullopt);
    EXPECT_EQ(notified.count(), 1);
}

TEST_F(ReportNotifierTest, AFailedLoadThrowsWithoutNotifyingAndKeepsWhatWasLoaded) {
    notifier.initParams();
    const std::vector<ReportItem> before = notifier.reportItems();
    notified.clear();

    repository.failAt = "findReportHistory";
    EXPECT_THROW(notifier.initParams(), std::runtime_error);
    EXPECT_EQ(notified.count(), 1);  // the day list reloaded; the report did not
    EXPECT_EQ(values(notifier.targetList()),
              (std::vector<std::int64_t>{20240905, 20240903, 20240910}));
    EXPECT_EQ(notifier.reportItems(), before);

    // A click on another day: the selection moves, the report stays until a load succeeds.
    EXPECT_THROW(notifier.setSelectedDate(Date(20240903)), std::runtime_error);
    EXPECT_EQ(notifier.selectedDate(), Date(20240903));
    EXPECT_EQ(notifier.reportItems(), before);
    EXPECT_EQ(notified.count(), 1);
}

TEST_F(ReportNotifierTest, MonthViewSumsEachTagOverTheMonthsDays) {
    notifier.initParams();
    EXPECT_FALSE(notifier.monthView());
    notifier.setMonthView(true);
    // code: 4500 (3rd) + 3600 (5th, archived); meeting: 2700 (3rd) + 1200 (10th). The 5th's
    // later activity is not counted, as its day report does not count it either.
    EXPECT_EQ(notifier.monthItems(),
              (std::vector<ReportItem>{{0xFF4CAF50, "code", 8100}, {0xFFF44336, "meeting", 3900}}));
    EXPECT_EQ(notifier.monthTotal(), 12000);

    // Another month is summed as it is shown; a click on a day goes back to the day view.
    notifier.setCalendar(at(2024, 8, 1, 0, 0));
    EXPECT_TRUE(notifier.monthItems().empty());
    EXPECT_EQ(notifier.monthTotal(), 1);
    notifier.setCalendar(at(2024, 9, 1, 0, 0));
    EXPECT_EQ(notifier.monthTotal(), 12000);
    notified.clear();
    notifier.selectDay(Date(20240903));
    EXPECT_FALSE(notifier.monthView());
    EXPECT_EQ(notifier.dayTotal(), 7200);
    EXPECT_EQ(notified.count(), 1);
}

TEST_F(ReportNotifierTest, TheMonthReportIsLoadedOnlyWhileWanted) {
    notifier.initParams();
    notifier.setMonthReportWanted(false);
    // Not read at all: a read would fail here.
    repository.failAt = "findReportHistory";
    notifier.setMonthView(true);
    notifier.setCalendar(at(2024, 9, 2, 0, 0));
    EXPECT_TRUE(notifier.monthItems().empty());
    EXPECT_EQ(notifier.monthTotal(), 1);
    repository.failAt.clear();

    notified.clear();
    notifier.setMonthReportWanted(true);
    EXPECT_EQ(notifier.monthTotal(), 12000);
    EXPECT_EQ(notified.count(), 1);
    // Wanted again with nothing skipped, or outside the month view: nothing to load or tell.
    notifier.setMonthReportWanted(true);
    notifier.setMonthReportWanted(false);
    notifier.setMonthView(false);
    notifier.setMonthReportWanted(true);
    EXPECT_EQ(notified.count(), 2);  // the day view's own notification
}

TEST_F(ReportNotifierTest, PickerRangeWithoutReportDataGoesBackTwoYears) {
    EXPECT_EQ(notifier.currentMonth(), QDate(2024, 9, 1));
    EXPECT_EQ(notifier.firstPickableMonth(), QDate(2022, 9, 1));
}

}  // namespace
}  // namespace vantor
