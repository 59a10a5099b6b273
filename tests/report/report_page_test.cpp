// The report page on the offscreen platform over a real database in a temporary home.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <numbers>

#include "application/report_service.h"
#include "fake_clock.h"
#include "fake_repositories.h"
#include "infrastructure/database/image_repository_impl.h"
#include "l10n/l10n.h"
#include "presentation/notifier/report/report_notifier.h"
#include "presentation/view/base/legible_colour.h"
#include "presentation/view/report/donut_chart.h"
#include "presentation/view/report/month_picker.h"
#include "presentation/view/report/report_csv.h"
#include "presentation/view/report/report_page.h"
#include "presentation/view/report/report_table.h"
#include "temp_home.h"
#include "utilities/app_preferences.h"
#include "utilities/settings_store.h"
#include "wait_for.h"

namespace vantor {
namespace {

using test::at;

using test::waitFor;

QStringList listTexts(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) texts.push_back(list->item(row)->text());
    return texts;
}

class ReportPageTest : public ::testing::Test {
  protected:
    test::TempHome home;
    SettingsStore store{home.configHome() + "/settings.json"};
    AppPreferences preferences{store, nullptr};
    ImageRepositoryImpl repository{preferences};
    test::FixedClock clock{at(2024, 9, 10, 9, 30)};
    ReportService service{repository, clock, preferences};
    ReportNotifier notifier{service, clock};
    const L10n& l10n = lookupL10n(QLocale(QLocale::English));
    // The export's dialogs: the path to answer and the errors shown.
    QString savePath;
    QStringList errors;
    ExportDialogs dialogs{
        [this](QWidget*, const QString&, const QString&, const QString&) { return savePath; },
        [this](QWidget*, const QString& message) { errors.push_back(message); }};

    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        preferences.setDatabaseDirectory(home.path() + "/db");
        repository.initialize();
        ASSERT_TRUE(repository.addTag({0, 0xFF4CAF50, "code"}));     // id 1
        ASSERT_TRUE(repository.addTag({0, 0xFFF44336, "meeting"}));  // id 2
        addActivity(1, at(2024, 9, 3, 9, 0), at(2024, 9, 3, 10, 15));
        addActivity(2, at(2024, 9, 3, 10, 15), at(2024, 9, 3, 11, 0));
        // The 5th was archived, and then got an activity again.
        ASSERT_TRUE(repository.addReportHistory({0xFF4CAF50, "code", 3600}, Date(20240905), 0));
        addActivity(2, at(2024, 9, 5, 9, 0), at(2024, 9, 5, 9, 30));
        addActivity(2, at(2024, 9, 10, 9, 0), at(2024, 9, 10, 9, 20));
        // The earliest report data: July.
        ASSERT_TRUE(repository.addReportHistory({0xFF4CAF50, "code", 600}, Date(20240715), 0));
        addActivity(1, at(2024, 8, 20, 9, 0), at(2024, 8, 20, 10, 0));
    }

    void addActivity(std::int64_t tag, const QDateTime& start, const QDateTime& end) {
        ASSERT_TRUE(
            repository.addActivity({0, 0, {}, Date::fromDateTime(start), start, end, 0, tag}));
    }

    std::unique_ptr<ReportPage> shownPage() {
        auto page = std::make_unique<ReportPage>(notifier, l10n, dialogs);
        page->resize(1000, 720);
        page->show();
        EXPECT_EQ(page->state(), ReportPage::State::Loading);
        // Ready, and the view on screen (a layout shows a new child from the event loop).
        EXPECT_TRUE(waitFor([&] { return page->view() && page->view()->isVisible(); }));
        return page;
    }

    static void clickRow(QListWidget* list, int row) {
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    static QStringList tableRows(const ReportTable* table) {
        QStringList rows;
        for (int r = 0; r < table->rowCount(); ++r) {
            rows.push_back(table->item(r, 0)->text() + "|" + table->item(r, 1)->text() + "|" +
                           table->item(r, 2)->text());
        }
        return rows;
    }
};

TEST_F(ReportPageTest, ClickingADayHighlightsItAndShowsItsReport) {
    auto page = shownPage();
    ASSERT_EQ(page->state(), ReportPage::State::Ready);
    ReportView* view = page->view();
    EXPECT_EQ(view->monthLabel()->text(), "Sep 2024");
    EXPECT_EQ(view->pickMonthButton()->text(), "pick month...");
    // The 5th, archived and active, is listed once.
    EXPECT_EQ(listTexts(view->dayList()),
              QStringList({"Sep 5, 2024", "Sep 3, 2024", "Sep 10, 2024"}));
    // Today is selected at start.
    EXPECT_FALSE(view->isHighlighted(0));
    EXPECT_TRUE(view->isHighlighted(2));
    EXPECT_EQ(view->totalLabel()->text(), "Total: 0:20:00");

    clickRow(view->dayList(), 1);
    EXPECT_EQ(notifier.selectedDate(), Date(20240903));
    EXPECT_TRUE(view->isHighlighted(1));
    EXPECT_FALSE(view->isHighlighted(2));
    EXPECT_TRUE(view->reportContent()->isVisible());
    EXPECT_EQ(view->totalLabel()->text(), "Total: 2:00:00");
    EXPECT_TRUE(view->totalLabel()->alignment() & Qt::AlignRight);
    EXPECT_EQ(tableRows(view->table()), QStringList({"code|1:15:00|63%", "meeting|0:45:00|38%"}));
    // The tag's colour, as far as it stands out from the table (white here, without the app's
    // dark palette).
    EXPECT_EQ(view->table()->item(0, 0)->foreground().color(),
              legibleOn(QColor(0xFF4CAF50), view->table()->palette().color(QPalette::Base)));
    const std::vector<DonutSection>& sections = view->chart()->sections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_DOUBLE_EQ(sections[0].value, 4500.0 / 7200.0);
    EXPECT_EQ(sections[0].color, QColor(0xFF4CAF50));
    EXPECT_EQ(sections[0].title, "code\n63%");
    EXPECT_EQ(view->chart()->height(), DonutChart::kHeight);
}

TEST_F(ReportPageTest, MonthPickerOffersTheMonthsWithReportsAndShowsTheChosenOne) {
    auto page = shownPage();
    ReportView* view = page->view();
    QTest::mouseClick(view->pickMonthButton(), Qt::LeftButton);
    auto* picker = view->findChild<MonthPicker*>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->shownYear(), 2024);
    // From July, the first month with report data, to September, the current one.
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(picker->monthButton(m)->isEnabled(), m >= 7 && m <= 9);
        EXPECT_EQ(picker->monthButton(m)->isChecked(), m == 9);
    }
    EXPECT_FALSE(picker->previousYearButton()->isEnabled());
    EXPECT_FALSE(picker->nextYearButton()->isEnabled());

    // Dismissing changes nothing.
    QTest::keyClick(picker, Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return view->findChild<MonthPicker*>() == nullptr; }));
    EXPECT_EQ(notifier.calendar(), clock.at);
    EXPECT_EQ(notifier.selectedDate(), Date(20240910));

    // Choosing August shows its days with none selected and an empty report area.
    QTest::mouseClick(view->pickMonthButton(), Qt::LeftButton);
    picker = view->findChild<MonthPicker*>();
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker->monthButton(8), Qt::LeftButton);
    EXPECT_TRUE(picker->monthButton(8)->isChecked());
    EXPECT_FALSE(picker->monthButton(9)->isChecked());
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    EXPECT_EQ(notifier.calendar(), at(2024, 8, 1, 0, 0));
    EXPECT_EQ(notifier.selectedDate(), std::nullopt);
    EXPECT_EQ(view->monthLabel()->text(), "Aug 2024");
    EXPECT_EQ(listTexts(view->dayList()), QStringList({"Aug 20, 2024"}));
    EXPECT_FALSE(view->isHighlighted(0));
    EXPECT_FALSE(view->reportContent()->isVisible());
    EXPECT_FALSE(view->exportButton()->isEnabled());
    // The empty area says what to do.
    EXPECT_TRUE(view->hintLabel()->isVisible());
    EXPECT_EQ(view->hintLabel()->text(), "Choose a day on the left.");
    clickRow(view->dayList(), 0);
    EXPECT_FALSE(view->hintLabel()->isVisible());
}

TEST_F(ReportPageTest, BeforeAnyActivityTheEmptyAreaSaysHowToMakeOne) {
    notifier.setCalendar(at(2024, 6, 1, 0, 0));  // a month without report data
    for (const QLocale::Language language : {QLocale::English, QLocale::Japanese}) {
        SCOPED_TRACE(language);
        const L10n& texts = lookupL10n(QLocale(language));
        ReportView view(notifier, texts, dialogs);
        view.resize(1000, 720);
        view.show();
        EXPECT_TRUE(view.hintLabel()->isVisible());
        EXPECT_EQ(view.hintLabel()->text(), texts.noActivitiesHint());
    }
    EXPECT_EQ(lookupL10n(QLocale(QLocale::English)).noActivitiesHint(),
              "No activities yet. On the Capture tab, tag a stretch of the timeline to see it "
              "here.");
}

TEST_F(ReportPageTest, MonthAndDaySurviveLeavingThePageAndAreReloaded) {
    {
        auto page = shownPage();
        notifier.setCalendar(at(2024, 9, 1, 0, 0));
        clickRow(page->view()->dayList(), 1);  // the 3rd
    }
    addActivity(1, at(2024, 9, 3, 13, 0), at(2024, 9, 3, 13, 45));
    auto page = shownPage();
    EXPECT_EQ(page->view()->monthLabel()->text(), "Sep 2024");
    EXPECT_TRUE(page->view()->isHighlighted(1));
    EXPECT_EQ(page->view()->totalLabel()->text(), "Total: 2:45:00");
}

TEST_F(ReportPageTest, TableAndTotalTextsCanBeSelectedAndCopied) {
    auto page = shownPage();
    ReportView* view = page->view();
    clickRow(view->dayList(), 1);
    ReportTable* table = view->table();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "code\t1:15:00\t63%\nmeeting\t0:45:00\t38%");
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);

    QLabel* total = view->totalLabel();
    EXPECT_TRUE(total->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_FALSE(total->textInteractionFlags() & Qt::TextEditable);
    total->setSelection(0, static_cast<int>(total->text().size()));
    EXPECT_EQ(total->selectedText(), "Total: 2:00:00");
}

TEST_F(ReportPageTest, MonthViewShowsTheMonthsSumsAndADayClickGoesBack) {
    auto page = shownPage();
    ReportView* view = page->view();
    EXPECT_TRUE(view->dayViewButton()->isChecked());
    QTest::mouseClick(view->monthViewButton(), Qt::LeftButton);
    EXPECT_TRUE(view->monthViewButton()->isChecked());
    EXPECT_EQ(tableRows(view->table()), QStringList({"code|2:15:00|68%", "meeting|1:05:00|33%"}));
    EXPECT_EQ(view->totalLabel()->text(), "Total: 3:20:00");
    EXPECT_FALSE(view->isHighlighted(2));

    clickRow(view->dayList(), 1);
    EXPECT_TRUE(view->dayViewButton()->isChecked());
    EXPECT_TRUE(view->isHighlighted(1));
    EXPECT_EQ(view->totalLabel()->text(), "Total: 2:00:00");
}

TEST_F(ReportPageTest, ExportSavesTheShownReportAsCsv) {
    auto page = shownPage();
    ReportView* view = page->view();
    clickRow(view->dayList(), 1);

    // Cancelled: nothing written.
    savePath.clear();
    QTest::mouseClick(view->exportButton(), Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty());

    savePath = home.path() + "/day";  // the suffix is added
    QTest::mouseClick(view->exportButton(), Qt::LeftButton);
    QFile day(home.path() + "/day.csv");
    ASSERT_TRUE(day.open(QIODevice::ReadOnly));
    EXPECT_EQ(day.readAll(), reportCsv("2024-09-03", notifier.reportItems(), 7200));

    QTest::mouseClick(view->monthViewButton(), Qt::LeftButton);
    savePath = home.path() + "/month.csv";
    QTest::mouseClick(view->exportButton(), Qt::LeftButton);
    QFile month(savePath);
    ASSERT_TRUE(month.open(QIODevice::ReadOnly));
    EXPECT_EQ(month.readAll(), reportCsv("2024-09", notifier.monthItems(), 12000));
    EXPECT_TRUE(errors.isEmpty());

    // A folder that does not exist: the user is told, and nothing is left behind.
    savePath = home.path() + "/missing/report.csv";
    QTest::mouseClick(view->exportButton(), Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("The file could not be saved.\n" + savePath));
    EXPECT_FALSE(QFile::exists(savePath));
}

// A service whose month lookup fails, as a database gone bad would.
class FailingReportService : public ReportService {
  public:
    using ReportService::ReportService;
    std::vector<Date> findReportDays(int, int) override {
        throw std::runtime_error("disk I/O error");
    }
};

TEST_F(ReportPageTest, AFailedLoadShowsTheErrorText) {
    FailingReportService failing{repository, clock, preferences};
    ReportNotifier failingNotifier{failing, clock};
    ReportPage page(failingNotifier, l10n, dialogs);
    ASSERT_TRUE(waitFor([&] { return page.state() != ReportPage::State::Loading; }));
    EXPECT_EQ(page.state(), ReportPage::State::Failed);
    EXPECT_EQ(page.view(), nullptr);
    auto* error = page.findChild<QLabel*>("errorText");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), "Error occurred!");
}

// Pixels of the donut at a radius and an angle clockwise from 12 o'clock.
class DonutGeometry : public ::testing::Test {
  protected:
    DonutChart chart;

    void SetUp() override { chart.resize(400, DonutChart::kHeight); }

    QImage render(const std::vector<DonutSection>& sections) {
        chart.setSections(sections);
        chart.finishAnimation();
        return grab();
    }
    QImage grab() {
        QImage image(chart.size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        chart.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    static QColor at(const QImage& image, double radius, double degrees) {
        const double a = degrees * std::numbers::pi / 180.0;
        const QPointF p(200 + radius * std::sin(a), 128 - radius * std::cos(a));
        return image.pixelColor(static_cast<int>(std::floor(p.x())),
                                static_cast<int>(std::floor(p.y())));
    }
};

TEST_F(DonutGeometry, RingSectionsGapsAndHole) {
    const QColor red(0xFFF44336), green(0xFF4CAF50), blue(0xFF2196F3), yellow(0xFFFFEB3B);
    // Half, a quarter, nothing (not drawn), a quarter; titles empty so only the ring shows.
    const QImage image =
        render({{0.5, red, {}}, {0.25, green, {}}, {0.0, blue, {}}, {0.25, yellow, {}}});
    struct Case {
        double radius, degrees;
        QColor expected;
    } cases[] = {
        {64, 90, red},      {64, 225, green},     {64, 315, yellow},    {94.5, 90, red},
        {33.5, 90, red},    {20, 90, Qt::black},  {98, 90, Qt::black},   // hole and outside
        {64, 0, Qt::black}, {64, 180, Qt::black}, {64, 270, Qt::black},  // the gaps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.radius << " at " << c.degrees);
        EXPECT_EQ(at(image, c.radius, c.degrees), c.expected);
    }
    // The gap is 2 pixels wide: 3 pixels beside a boundary there is colour again.
    EXPECT_EQ(image.pixelColor(202, 128 + 64), red);
    EXPECT_EQ(image.pixelColor(197, 128 + 64), green);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ASSERT_NE(image.pixelColor(x, y), blue);
    }
    // One section is a whole ring without a gap.
    const QImage whole = render({{1.0, green, {}}});
    EXPECT_EQ(at(whole, 64, 0), green);
    EXPECT_EQ(at(whole, 20, 0), Qt::black);
}

TEST_F(DonutGeometry, AChangeAnimatesLinearlyFromTheShownSections) {
    const QColor red(0xFFF44336), green(0xFF4CAF50);
    render({{1.0, red, {}}});
    chart.setSections({{0.5, red, {}}, {0.5, green, {}}});
    ASSERT_TRUE(chart.animating());
    EXPECT_EQ(chart.animation().duration(), DonutChart::kAnimationMs);
    EXPECT_EQ(chart.animation().easingCurve().type(), QEasingCurve::Linear);
    // Halfway the new section has grown to a quarter: from 270 to 360 degrees.
    chart.animation().setCurrentTime(DonutChart::kAnimationMs / 2);
    QImage image = grab();
    EXPECT_EQ(at(image, 64, 240), red);
    EXPECT_EQ(at(image, 64, 300), green);
    chart.finishAnimation();
    EXPECT_FALSE(chart.animating());
    image = grab();
    EXPECT_EQ(at(image, 64, 240), green);
}

}  // namespace
}  // namespace vantor
