// The Applications report: its lines from stretches and history, and the report page showing
// and exporting it, over a real database in a temporary home.
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "application/report_service.h"
#include "application/rule_service.h"
#include "application/window_service.h"
#include "fake_clock.h"
#include "infrastructure/database/image_repository_impl.h"
#include "l10n/l10n.h"
#include "presentation/notifier/report/app_report_source.h"
#include "presentation/notifier/report/report_notifier.h"
#include "presentation/notifier/report/report_source.h"
#include "presentation/notifier/report/rule_report_source.h"
#include "presentation/view/report/report_csv.h"
#include "presentation/view/report/report_details.h"
#include "presentation/view/report/report_page.h"
#include "presentation/view/report/report_source_switch.h"
#include "presentation/view/report/report_table.h"
#include "presentation/viewmodel/window/app_color.h"
#include "temp_home.h"
#include "utilities/app_preferences.h"
#include "utilities/date_time_generator.h"
#include "utilities/settings_store.h"
#include "utilities/tag_rule.h"
#include "wait_for.h"

namespace vantor {
namespace {

using test::at;

class AppReportTest : public ::testing::Test {
  protected:
    test::TempHome home;
    SettingsStore store{home.configHome() + "/settings.json"};
    AppPreferences preferences{store, nullptr};
    ImageRepositoryImpl repository{preferences};
    test::FixedClock clock{at(2024, 9, 10, 18, 0)};
    ReportService reports{repository, clock, preferences};
    ReportNotifier notifier{reports, clock};
    WindowService windows{repository};
    const L10n& l10n = lookupL10n(QLocale(QLocale::English));
    QString savePath;
    ExportDialogs dialogs{
        [this](QWidget*, const QString&, const QString&, const QString&) { return savePath; },
        [](QWidget*, const QString& message) { ADD_FAILURE() << message.toStdString(); }};

    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        preferences.setDatabaseDirectory(home.path() + "/db");
        repository.initialize();
        // The 10th: ten applications, the smallest two summed as "Other"; a title with a comma
        // and one that a spreadsheet would run as a formula.
        for (int i = 0; i < 10; ++i) {
            const QString app = QStringLiteral("app%1").arg(i);
            stretch(at(2024, 9, 10, 8, 0).addSecs(i * 1000), 100 * (10 - i), app, "one");
        }
        stretch(at(2024, 9, 10, 12, 0), 2000, "=cmd", "a, b");
        stretch(at(2024, 9, 10, 13, 0), 500, "app0", "two");
        // The 2nd is archived: totals only.
        history(20240902, "=cmd", 4000);
        history(20240902, "mail", 300);
    }

    void stretch(const QDateTime& start, int seconds, const QString& app, const QString& title) {
        SQLite::Statement insert(*repository.connection(),
                                 "INSERT INTO window_event(date, start_time, end_time, app, title)"
                                 " VALUES (?, ?, ?, ?, ?)");
        insert.bind(1, Date::fromDateTime(start).value);
        insert.bind(2, static_cast<std::int64_t>(start.toSecsSinceEpoch()));
        insert.bind(3, static_cast<std::int64_t>(start.toSecsSinceEpoch() + seconds));
        insert.bind(4, app.toStdString());
        insert.bind(5, title.toStdString());
        insert.exec();
    }

    void history(std::int64_t day, const char* app, int seconds) {
        SQLite::Statement insert(*repository.connection(),
                                 "INSERT INTO app_history(date, app, total_time) VALUES (?, ?, ?)");
        insert.bind(1, day);
        insert.bind(2, app);
        insert.bind(3, seconds);
        insert.exec();
    }

    static QStringList lines(const std::vector<ReportItem>& items) {
        QStringList out;
        for (const ReportItem& item : items)
            out.push_back(item.title + "=" + QString::number(item.totalTime));
        return out;
    }

    // The report page offering the tags and `source`, shown.
    std::unique_ptr<ReportPage> showPage(std::unique_ptr<ReportSource> source) {
        std::vector<std::unique_ptr<ReportSource>> list;
        list.push_back(std::move(source));
        sources = std::make_unique<ReportSourceNotifier>(std::move(list));
        auto page = std::make_unique<ReportPage>(notifier, l10n, dialogs, nullptr, sources.get());
        page->resize(1000, 720);
        page->show();
        EXPECT_TRUE(test::waitFor([&] { return page->view() && page->view()->isVisible(); }));
        return page;
    }
    std::unique_ptr<ReportSourceNotifier> sources;

    static QStringList tableRows(const ReportTable* table) {
        QStringList rows;
        for (int r = 0; r < table->rowCount(); ++r) {
            rows.push_back(table->item(r, 0)->text() + "|" + table->item(r, 1)->text() + "|" +
                           table->item(r, 2)->text());
        }
        return rows;
    }
};

TEST_F(AppReportTest, ADayShowsTheLargestEightAndTheRestAsOtherAMonthAddsTheHistory) {
    AppReportSource source(windows);
    const ReportPeriod day{Date(20240910), Date(20240910)};
    EXPECT_EQ(lines(source.lines(day, l10n)),
              QStringList({"=cmd=2000", "app0=1500", "app1=900", "app2=800", "app3=700", "app4=600",
                           "app5=500", "app6=400", "Other=600"}));
    const std::vector<ReportItem> shown = source.lines(day, l10n);
    EXPECT_EQ(shown[1].color, appColor("app0"));
    EXPECT_EQ(shown.back().color, kOtherAppsColor);
    // An application's details are its titles; Other's are the applications it sums.
    EXPECT_EQ(lines(source.details(shown[1], day, l10n)), QStringList({"one=1000", "two=500"}));
    EXPECT_EQ(lines(source.details(shown.back(), day, l10n)),
              QStringList({"app7=300", "app8=200", "app9=100"}));

    const ReportPeriod month{Date(20240901), Date(20240930)};
    EXPECT_EQ(lines(source.lines(month, l10n)).mid(0, 2), QStringList({"=cmd=6000", "app0=1500"}));
    EXPECT_EQ(lines(source.lines(month, l10n)).back(), "Other=900");  // app7, mail, app8 and app9
    EXPECT_EQ(source.days(month), (std::vector<Date>{Date(20240902), Date(20240910)}));
}

TEST_F(AppReportTest, AppColoursAreStableAndTellApplicationsApart) {
    EXPECT_EQ(appColor("browser"), appColor(QStringLiteral("browser")));
    EXPECT_NE(appColor("browser"), appColor("editor"));
    EXPECT_EQ(qAlpha(appColor("")), 255);
}

TEST_F(AppReportTest, ThePageSwitchesToApplicationsShowsTitlesAndExportsWhatIsShown) {
    const auto page = showPage(std::make_unique<AppReportSource>(windows));
    ASSERT_TRUE(page->view());
    ReportView* view = page->view();
    ASSERT_NE(view->sourceSwitch(), nullptr);
    ASSERT_EQ(view->sourceSwitch()->buttons().size(), 2u);
    EXPECT_EQ(view->sourceSwitch()->buttons()[0]->text(), "Tags");
    EXPECT_TRUE(view->sourceSwitch()->buttons()[0]->isChecked());
    EXPECT_FALSE(view->reportContent()->isVisible());  // no tags on the 10th

    QTest::mouseClick(view->sourceSwitch()->buttons()[1], Qt::LeftButton);
    EXPECT_EQ(sources->chosen(), 1);
    EXPECT_EQ(view->dayList()->count(), 2);
    EXPECT_EQ(view->totalLabel()->text(), "Total: 2:13:20");
    EXPECT_EQ(view->table()->rowCount(), 9);
    EXPECT_EQ(tableRows(view->table()).first(), "=cmd|0:33:20|25%");
    EXPECT_EQ(tableRows(view->table()).last(), "Other|0:10:00|8%");

    // A row opens the application's titles; the same row again closes them.
    view->toggleDetails(1);
    EXPECT_TRUE(view->details()->isVisible());
    EXPECT_EQ(view->details()->heading()->text(), "Windows of app0");
    EXPECT_EQ(tableRows(view->details()->table()),
              QStringList({"one|0:16:40|67%", "two|0:08:20|33%"}));
    view->toggleDetails(1);
    EXPECT_FALSE(view->details()->isVisible());

    savePath = home.path() + "/apps.csv";
    QTest::mouseClick(view->exportButton(), Qt::LeftButton);
    QFile day(savePath);
    ASSERT_TRUE(day.open(QIODevice::ReadOnly));
    const QByteArray csv = day.readAll();
    EXPECT_EQ(csv, reportCsv("2024-09-10", sources->items(), 8000, "app"));
    const QList<QByteArray> records = csv.mid(3).split('\n');
    EXPECT_EQ(records[0], "date,app,seconds,hh:mm:ss,percent\r");
    EXPECT_EQ(records[1], "2024-09-10,'=cmd,2000,0:33:20,25\r");  // never run as a formula
    EXPECT_EQ(records[9], "2024-09-10,Other,600,0:10:00,8\r");

    QTest::mouseClick(view->monthViewButton(), Qt::LeftButton);
    EXPECT_EQ(view->totalLabel()->text(), "Total: 3:25:00");
    savePath = home.path() + "/month.csv";
    QTest::mouseClick(view->exportButton(), Qt::LeftButton);
    QFile month(savePath);
    ASSERT_TRUE(month.open(QIODevice::ReadOnly));
    EXPECT_EQ(month.readAll(), reportCsv("2024-09", sources->items(), 12300, "app"));

    // Back to the tags' report.
    QTest::mouseClick(view->sourceSwitch()->buttons()[0], Qt::LeftButton);
    EXPECT_EQ(sources->chosen(), 0);
    EXPECT_FALSE(view->reportContent()->isVisible());
}

TEST_F(AppReportTest, TheTagsMonthIsLeftUnreadBehindAnotherSourceAndShownWhenChosenAgain) {
    ASSERT_TRUE(repository.addTag({0, 0xFF4CAF50u, "work"}));
    const std::int64_t work = repository.findTags().front().id;
    ASSERT_TRUE(repository.addActivity(
        {0, 0, {}, Date(20240903), at(2024, 9, 3, 9, 0), at(2024, 9, 3, 10, 0), 0, work}));
    const auto page = showPage(std::make_unique<AppReportSource>(windows));
    ASSERT_TRUE(page->view());
    ReportView* view = page->view();

    QTest::mouseClick(view->sourceSwitch()->buttons()[1], Qt::LeftButton);
    QTest::mouseClick(view->monthViewButton(), Qt::LeftButton);
    EXPECT_EQ(view->totalLabel()->text(), "Total: 3:25:00");
    EXPECT_TRUE(notifier.monthItems().empty());
    QTest::mouseClick(view->sourceSwitch()->buttons()[0], Qt::LeftButton);
    EXPECT_TRUE(view->reportContent()->isVisible());
    EXPECT_EQ(view->totalLabel()->text(), "Total: 1:00:00");
}

TEST_F(AppReportTest, TheRulesSourceSortsTheStretchesByRuleAfterHandMadeActivities) {
    for (const auto& [color, title] :
         {std::pair{0xFF4CAF50u, "work"}, {0xFFF44336u, "=sheet"}, {0xFF2196F3u, "meet"}})
        ASSERT_TRUE(repository.addTag({0, color, title}));
    std::map<QString, std::int64_t> ids;
    for (const Tag& tag : repository.findTags()) ids[tag.title] = tag.id;
    preferences.setTagRules(
        {{TagRuleField::Title, "ONE", ids["work"]}, {TagRuleField::App, "=cmd", ids["=sheet"]}});
    // Over the first 10 minutes of app0's "one": hand-made wins.
    ASSERT_TRUE(repository.addActivity(
        {0, 0, {}, Date(20240910), at(2024, 9, 10, 8, 0), at(2024, 9, 10, 8, 10), 0, ids["meet"]}));
    const DateTimeGenerator clock;
    RuleService rules{repository, preferences, clock};
    const auto page = showPage(std::make_unique<RuleReportSource>(rules));
    ASSERT_TRUE(page->view());
    ReportView* view = page->view();
    EXPECT_EQ(view->sourceSwitch()->buttons()[1]->text(), "Rules");

    QTest::mouseClick(view->sourceSwitch()->buttons()[1], Qt::LeftButton);
    EXPECT_EQ(lines(sources->items()),
              QStringList({"work=4900", "=sheet=2000", "meet=600", "Unsorted=500"}));
    EXPECT_EQ(sources->items().front().color, 0xFF4CAF50u);
    EXPECT_EQ(sources->items().back().color, RuleReportSource::kUnsortedColor);
    EXPECT_EQ(view->totalLabel()->text(), "Total: 2:13:20");
    EXPECT_EQ(view->table()->rowCount(), 4);

    savePath = home.path() + "/rules.csv";
    QTest::mouseClick(view->exportButton(), Qt::LeftButton);
    QFile day(savePath);
    ASSERT_TRUE(day.open(QIODevice::ReadOnly));
    const QByteArray csv = day.readAll();
    EXPECT_EQ(csv, reportCsv("2024-09-10", sources->items(), 8000, "tag"));
    const QList<QByteArray> records = csv.mid(3).split('\n');
    EXPECT_EQ(records[0], "date,tag,seconds,hh:mm:ss,percent\r");
    EXPECT_EQ(records[2], "2024-09-10,'=sheet,2000,0:33:20,25\r");

    // The 2nd keeps application totals only, which no rule can sort: the month adds nothing.
    QTest::mouseClick(view->monthViewButton(), Qt::LeftButton);
    EXPECT_EQ(view->totalLabel()->text(), "Total: 2:13:20");
}

}  // namespace
}  // namespace vantor
