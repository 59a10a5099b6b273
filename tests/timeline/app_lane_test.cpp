// The application lane along the timeline and the window search of the capture tab, over
// stretches from a fake service.
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include "application/window_service.h"
#include "l10n/l10n.h"
#include "presentation/notifier/window/window_search_notifier.h"
#include "presentation/view/thumbnail_list/app_lane.h"
#include "presentation/view/thumbnail_list/capture_tab.h"
#include "presentation/view/thumbnail_list/window_search_box.h"
#include "presentation/viewmodel/window/app_color.h"
#include "utilities/serial_worker.h"
#include "view_fixture.h"

namespace vantor::test {
namespace {

// Stretches held in memory; the search matches as the storage does for plain ASCII.
class FakeWindowService : public WindowService {
  public:
    using WindowService::WindowService;
    std::vector<WindowEvent> stretches;

    std::vector<WindowEvent> dayStretches(const Date& day) override {
        std::vector<WindowEvent> found;
        for (const WindowEvent& s : stretches)
            if (s.date == day) found.push_back(s);
        return found;
    }
    std::vector<WindowEvent> search(const QString& text, int limit) override {
        ++searches;
        std::vector<WindowEvent> found;
        for (auto s = stretches.rbegin(); s != stretches.rend(); ++s) {
            if (static_cast<int>(found.size()) < limit &&
                (s->app.contains(text, Qt::CaseInsensitive) ||
                 s->title.contains(text, Qt::CaseInsensitive)))
                found.push_back(*s);
        }
        return found;
    }
    int searches = 0;
};

class AppLaneTest : public ViewFixture {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // A stretch of `day` from and to seconds of that day, stored in the order of the calls.
    void stretch(Date day, std::int64_t from, std::int64_t to, const char* app, const char* title) {
        const QDateTime midnight = day.toDateTime();
        windows.stretches.push_back({static_cast<std::int64_t>(windows.stretches.size() + 1), day,
                                     midnight.addSecs(from), midnight.addSecs(to), app, title});
    }
    void capture(const QDateTime& time) {
        repo.addCapture(time, true, dir.path());
        writeCapture(dir.path() + "/" + time.toString("yyyyMMdd_HHmmss") + ".jpg", Qt::red);
    }

    CaptureTab& open() {
        TimelineContext withWindows = context();
        withWindows.windows = &windows;
        withWindows.windowSearch = &search;
        tab = std::make_unique<CaptureTab>(withWindows);
        tab->resize(1064, 700);
        tab->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
        tab->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(tab.get()));
        QTest::qWait(0);  // the opening sequence
        return *tab;
    }

    QTemporaryDir dir;
    FakeWindowService windows{repo};
    WindowSearchNotifier search{windows, std::make_unique<InlineWorker>()};
    std::unique_ptr<CaptureTab> tab;
};

TEST_F(AppLaneTest, SegmentsInTheAppsColourTheirTipsAndAClickMovesTheCursor) {
    stretch(kDay, 9 * 3600 + 5 * 60, 9 * 3600 + 42 * 60, "browser", "Invoice 2022-07");
    stretch(kDay, 12 * 3600, 12 * 3600 + 20, "Terminal", "");
    stretch(Date(20220730), 15 * 3600, 16 * 3600, "mail", "another day");
    open();
    AppLane* lane = tab->frameSlider()->appLane();
    ASSERT_NE(lane, nullptr);
    ASSERT_EQ(lane->stretches().size(), 2u);
    EXPECT_EQ(lane->width(), 1000);

    // W = 1000 for the whole day: 09:05 is at x = 378.5, 09:42 at 404.2, 12:00 at 500.
    EXPECT_EQ(lane->stretchAt(390), 0u);
    EXPECT_EQ(lane->stretchAt(300), std::nullopt);  // a gap: nothing recorded
    EXPECT_EQ(lane->stretchAt(500.5), 1u);          // 20 seconds still show as one pixel
    const QImage& strip = lane->strip();
    const qreal dpr = strip.devicePixelRatio();
    EXPECT_EQ(strip.pixelColor(QPoint(390, 3) * dpr).rgba(), appColor("browser"));
    EXPECT_NE(strip.pixelColor(QPoint(300, 3) * dpr).rgba(), appColor("browser"));

    EXPECT_EQ(lane->toolTipText(0),
              QString::fromUtf8("browser \u2014 Invoice 2022-07, 09:05\u201309:42 (37 min)"));
    EXPECT_EQ(lane->toolTipText(1), QString::fromUtf8("Terminal, 12:00\u201312:00 (under 1 min)"));
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_EQ(lane->toolTipText(0),
              QString::fromUtf8("browser \u2014 Invoice 2022-07、09:05\u201309:42（37分）"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    // A click puts the cursor at the time under it, never before the stretch's start.
    QTest::mouseClick(lane, Qt::LeftButton, {}, {390, 3});
    EXPECT_EQ(cursor.position(), lane->clickedTime(390));
    EXPECT_GE(cursor.position(), 9 * 3600 + 5 * 60);
    EXPECT_LT(cursor.position(), 9 * 3600 + 42 * 60);
    EXPECT_EQ(lane->clickedTime(378.4), 9 * 3600 + 5 * 60);
}

TEST_F(AppLaneTest, SearchListsMatchesFromTwoCharactersAndOpensTheChosenDay) {
    capture(t(3600));
    capture(Date(20220730).toDateTime().addSecs(3600));
    stretch(Date(20220730), 9 * 3600 + 5 * 60, 9 * 3600 + 42 * 60, "browser", "Invoice 2022-07");
    stretch(kDay, 10 * 3600, 10 * 3600 + 600, "editor", "notes");
    stretch(kDay, 11 * 3600, 11 * 3600 + 60, "viewer", "invoice.pdf");
    open();
    WindowSearchBox* box = tab->windowSearch();
    ASSERT_NE(box, nullptr);

    // Ctrl+F focuses the field.
    QTest::keyClick(tab.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(box->field()->hasFocus());
    QTest::keyClicks(box->field(), "i");
    EXPECT_FALSE(box->list()->isVisible());
    EXPECT_EQ(windows.searches, 0);
    QTest::keyClicks(box->field(), "nv");
    ASSERT_TRUE(box->list()->isVisible());
    ASSERT_EQ(box->list()->count(), 2);
    EXPECT_EQ(box->list()->item(0)->text(),
              QString::fromUtf8("2022-07-31 11:00\u201311:01 \u00b7 viewer \u00b7 invoice.pdf"));
    EXPECT_EQ(
        box->list()->item(1)->text(),
        QString::fromUtf8("2022-07-30 09:05\u201309:42 \u00b7 browser \u00b7 Invoice 2022-07"));

    // Choosing the older one opens its day with the cursor at the stretch's start.
    box->choose(1);
    EXPECT_EQ(dateList.currentDate(), Date(20220730));
    EXPECT_EQ(cursor.position(), 9 * 3600 + 5 * 60);
    ASSERT_NE(tab->frameSlider()->appLane(), nullptr);
    EXPECT_EQ(tab->frameSlider()->appLane()->stretches().size(), 1u);

    // Nothing found is said; Escape clears the field and the list.
    box->field()->setText("zz");
    ASSERT_EQ(box->list()->count(), 1);
    EXPECT_EQ(box->list()->item(0)->text(), "No window matches");
    QTest::keyClick(box->field(), Qt::Key_Escape);
    EXPECT_TRUE(box->field()->text().isEmpty());
    EXPECT_FALSE(box->list()->isVisible());
}

}  // namespace
}  // namespace vantor::test
