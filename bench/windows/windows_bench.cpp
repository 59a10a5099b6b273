// Window stretches over 90 days: one every 30 seconds, 8 hours a day (86,400 stretches of a dozen
// applications), in real SQLite storage, the real widgets on the offscreen platform. Prints,
// median and 95th percentile:
//   search     text typed into the capture tab's search until the list of matches is painted
//              (the query on its worker), against the storage's search alone;
//   report     with the Applications source over last month, a click on "Month" until the donut
//              is painted, and a click on a day, against the storage's month totals alone;
//   scrub      a cursor move by drag until painted, with the application lane on the timeline,
//              against the same drag without the lane, in the same run.
// Target: search and report under 50 ms at the 95th percentile; the lane adds nothing visible.
//
//   windows_bench [rounds]     (default 5)
//   windows_bench --screenshots DIR    (under an X server of 720 x 480, the smallest window: the
//                                       lane with a tool tip, the search list and the report of a
//                                       day and of a month, in English and Japanese)
#define QTEST_QPA_MOUSE_HANDLING
#include <SQLiteCpp/SQLiteCpp.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "application/activity_service.h"
#include "application/base_timer.h"
#include "application/image_service.h"
#include "application/report_service.h"
#include "application/tag_service.h"
#include "application/window_service.h"
#include "bench_home.h"
#include "domain/repository/capture_repository.h"
#include "infrastructure/database/image_repository_impl.h"
#include "l10n/l10n.h"
#include "presentation/notifier/activity/activity_notifier.h"
#include "presentation/notifier/report/app_report_source.h"
#include "presentation/notifier/report/report_notifier.h"
#include "presentation/notifier/report/report_source.h"
#include "presentation/notifier/tag/tag_notifier.h"
#include "presentation/notifier/thumbnail_list/cursor_notifier.h"
#include "presentation/notifier/thumbnail_list/date_list_notifier.h"
#include "presentation/notifier/thumbnail_list/preview_notifier.h"
#include "presentation/notifier/thumbnail_list/thumbnail_list_notifier.h"
#include "presentation/notifier/window/window_search_notifier.h"
#include "presentation/view/base/theme.h"
#include "presentation/view/report/donut_chart.h"
#include "presentation/view/report/report_page.h"
#include "presentation/view/report/report_source_switch.h"
#include "presentation/view/thumbnail_list/app_lane.h"
#include "presentation/view/thumbnail_list/capture_tab.h"
#include "presentation/view/thumbnail_list/window_search_box.h"
#include "utilities/app_preferences.h"
#include "utilities/serial_worker.h"

using namespace vantor;

namespace {

// The wall clock the app reads.
const DateTimeGenerator wallClock;

class PaintWatch : public QObject {
  public:
    std::function<bool(QObject*)> wanted;
    bool seen = false;
    QEventLoop* waiting = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && wanted && wanted(watched)) {
            seen = true;
            if (waiting) waiting->quit();
        }
        return false;
    }
};

// The time from the action until the wanted widget paints. The wait sleeps in an event loop, as
// the program does: polling here would take a core from the worker doing the query.
double timeUntilPainted(PaintWatch& watch, std::function<bool(QObject*)> wanted,
                        const std::function<void()>& action) {
    watch.wanted = std::move(wanted);
    watch.seen = false;
    QEventLoop loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    action();
    if (!watch.seen) {
        watch.waiting = &loop;
        loop.exec();
        watch.waiting = nullptr;
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (!watch.seen) std::fprintf(stderr, "no paint within 10 s\n");
    return ms;
}

void settle(int ms = 20) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double p95(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[static_cast<std::size_t>(std::ceil(0.95 * ms.size())) - 1];
}

void print(const char* name, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    std::printf("%-44s n=%4zu  median %7.2f ms  p95 %7.2f ms  max %7.2f ms\n", name, n, median,
                p95(ms), ms.back());
}

class NoCapture : public CaptureRepository {
  public:
    std::optional<QString> captureScreen(const QString&, int, int) override { return {}; }
    QString generateThumbnail(const QString&, int, int) override { return {}; }
    void deleteCapture(const std::optional<QString>&, const std::optional<QString>&) override {}
};

// Every state holder of the capture tab over the real storage, with window stretches.
struct CaptureWorld {
    CaptureWorld(ImageRepositoryImpl& repository, AppPreferences& prefs, WindowService& windows)
        : imageService(repository, capture, wallClock, prefs),
          tagService(repository),
          activityService(repository),
          dateList(imageService, wallClock),
          thumbnails(imageService),
          preview(imageService),
          tags(tagService),
          activities(activityService),
          search(windows, std::make_unique<WorkerThread>("window search")),
          windows(windows) {}

    TimelineContext context() {
        TimelineContext c{cursor, dateList, thumbnails, preview, tags, activities, idle};
        c.windows = &windows;
        c.windowSearch = &search;
        return c;
    }

    NoCapture capture;
    ImageService imageService;
    TagService tagService;
    ActivityService activityService;
    CursorNotifier cursor;
    DateListNotifier dateList;
    ThumbnailListNotifier thumbnails;
    PreviewNotifier preview;
    TagNotifier tags;
    ActivityNotifier activities;
    BaseTimer idle{std::make_unique<InlineWorker>(), wallClock};
    WindowSearchNotifier search;
    WindowService& windows;
};

// 90 days to today, 09:00 to 17:00, a stretch every 30 seconds; a dozen applications with
// titles that repeat the way documents and pages do.
int fill(ImageRepositoryImpl& repository, const QDate& today) {
    static const char* const apps[] = {"browser", "editor", "mail",     "terminal",
                                       "chat",    "office", "viewer",   "メモ帳",
                                       "music",   "files",  "calendar", "settings"};
    SQLite::Database& db = *repository.connection();
    SQLite::Transaction transaction(db);
    SQLite::Statement insert(
        db, "INSERT INTO window_event(date, start_time, end_time, app, title) VALUES (?,?,?,?,?)");
    int rows = 0;
    for (int d = 89; d >= 0; --d) {
        const QDate day = today.addDays(-d);
        const std::int64_t start = QDateTime(day, QTime(9, 0)).toSecsSinceEpoch();
        for (int i = 0; i < 960; ++i) {
            const int app = (i / 7 + d) % 12;
            const QString title = QStringLiteral("Document %1 – Report %2 (draft)")
                                      .arg((i / 3 + d * 5) % 300)
                                      .arg(app);
            insert.bind(
                1, static_cast<std::int64_t>(day.year() * 10000 + day.month() * 100 + day.day()));
            insert.bind(2, start + i * 30);
            insert.bind(3, start + i * 30 + 30);
            insert.bind(4, apps[app]);
            insert.bind(5, title.toStdString());
            insert.exec();
            insert.reset();
            ++rows;
        }
    }
    transaction.commit();
    return rows;
}

bool isNamed(QObject* o, const char* name) {
    return o->objectName() == QLatin1String(name) ||
           (o->parent() && o->parent()->objectName() == QLatin1String(name));
}

// The whole X screen as a PNG, tool tips included.
void shoot(const QString& path) {
    settle(300);
    QProcess::execute(QStringLiteral("import"), {"-window", "root", path});
    std::printf("%s\n", qPrintable(path));
}

int takeScreenshots(ImageRepositoryImpl& repository, AppPreferences& prefs, WindowService& windows,
                    const QString& folder, const QDate& today) {
    QDir().mkpath(folder);
    theme::applyDarkScheme();
    for (const char* language : {"en", "ja"}) {
        const bool japanese = QString(language) == "ja";
        QLocale::setDefault(japanese ? QLocale(QLocale::Japanese, QLocale::Japan)
                                     : QLocale(QLocale::English, QLocale::UnitedStates));
        const L10n& l10n = L10n::of();
        {
            CaptureWorld world(repository, prefs, windows);
            WindowSearchNotifier& search = world.search;
            CaptureTab tab(world.context());
            tab.setGeometry(0, 0, 720, 480);
            tab.show();
            if (!QTest::qWaitForWindowExposed(&tab)) return 1;
            settle(200);
            tab.frameSlider()->changeWindow(9 * 3600 - 600, 12 * 3600);
            settle(100);
            AppLane* lane = tab.frameSlider()->appLane();
            const double x = lane->width() * 0.42;
            const auto index = lane->stretchAt(x);
            if (index) {
                QTest::mouseMove(lane, QPoint(static_cast<int>(x), 3));
                QToolTip::showText(lane->mapToGlobal(QPoint(static_cast<int>(x), 3)),
                                   lane->toolTipText(*index), lane);
            }
            shoot(folder + "/lane_tooltip_" + language + ".png");
            QToolTip::hideText();
            tab.windowSearch()->focusField();
            tab.windowSearch()->field()->setText(japanese ? "メモ" : "report 7");
            while (!search.ready()) QCoreApplication::processEvents();
            shoot(folder + "/search_" + language + ".png");
        }
        {
            ReportService reports(repository, wallClock, prefs);
            ReportNotifier notifier(reports, wallClock);
            std::vector<std::unique_ptr<ReportSource>> list;
            list.push_back(std::make_unique<AppReportSource>(windows));
            ReportSourceNotifier sources(std::move(list));
            const ExportDialogs noDialogs{
                [](QWidget*, const QString&, const QString&, const QString&) { return QString(); },
                [](QWidget*, const QString&) {}};
            ReportPage page(notifier, l10n, noDialogs, nullptr, &sources);
            page.setGeometry(0, 0, 720, 480);
            page.show();
            if (!QTest::qWaitForWindowExposed(&page)) return 1;
            while (!page.view()) QCoreApplication::processEvents();
            sources.choose(1);
            page.view()->toggleDetails(0);
            shoot(folder + "/report_day_" + language + ".png");
            notifier.setMonthView(true);
            shoot(folder + "/report_month_" + language + ".png");
        }
    }
    (void)today;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QString shots;
    for (int i = 1; i + 1 < argc; ++i)
        if (QString(argv[i]) == "--screenshots") shots = argv[i + 1];
    const int rounds = argc > 1 && shots.isEmpty() ? std::max(1, std::atoi(argv[1])) : 5;
    const bench::BenchHome home{true};
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    bench::BenchStorage storage(home.path());
    AppPreferences& prefs = storage.preferences;
    ImageRepositoryImpl& repository = storage.repository;
    const QDate today = QDate::currentDate();
    QElapsedTimer filling;
    filling.start();
    const int rows = fill(repository, today);
    const qint64 pages = repository.connection()->execAndGet("PRAGMA page_count").getInt64();
    const qint64 pageSize = repository.connection()->execAndGet("PRAGMA page_size").getInt64();
    std::printf(
        "data: %d stretches over 90 days (%.1f s to write); database %.0f KiB, %.0f KiB "
        "a day\n",
        rows, filling.elapsed() / 1000.0, pages * pageSize / 1024.0,
        pages * pageSize / 1024.0 / 90.0);

    WindowService windows(repository);
    if (!shots.isEmpty()) return takeScreenshots(repository, prefs, windows, shots, today);
    PaintWatch watch;
    app.installEventFilter(&watch);

    // The search: each query typed at once into a cleared field, the list painted.
    {
        CaptureWorld world(repository, prefs, windows);
        DateListNotifier& dateList = world.dateList;
        CaptureTab tab(world.context());
        tab.resize(1280, 800);
        tab.show();
        if (!QTest::qWaitForWindowExposed(&tab)) return 1;
        settle(100);
        WindowSearchBox* box = tab.windowSearch();
        // Common, rare, absent (a full scan), beyond ASCII, by application.
        const QStringList queries = {"document", "report 7",  "draft)",  "no such window",
                                     "メモ",     "REPORT 11", "browser", "Document 299"};
        std::vector<double> typed, alone;
        for (int round = 0; round < rounds; ++round) {
            for (const QString& query : queries) {
                box->clear();
                settle(5);
                typed.push_back(timeUntilPainted(
                    watch, [](QObject* o) { return isNamed(o, "windowSearchList"); },
                    [&] { box->field()->setText(query); }));
                QElapsedTimer t;
                t.start();
                (void)repository.searchWindowEvents(query, WindowSearchNotifier::kLimit);
                alone.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
            }
        }
        print("search: typed -> list painted", typed);
        print("  peer: storage search alone", alone);

        // Scrubbing: a drag across the day, every move painted before the next, with the lane
        // (this tab) and without it (a tab with no window stretches).
        const auto drag = [&](CaptureTab& on) {
            QWidget* timeline = on.frameSlider()->timelineBox();
            const int width = timeline->width() - 64;
            std::vector<double> moves;
            QTest::mousePress(timeline, Qt::LeftButton, {}, QPoint(33, 60));
            QTest::mouseMove(timeline, QPoint(36, 60));
            settle();
            for (int i = 0; i < 300; ++i) {
                const QPoint at(32 + 5 + (width - 6) * i / 299, 60);
                QElapsedTimer t;
                t.start();
                QTest::mouseMove(timeline, at);
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
                moves.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
            }
            QTest::mouseRelease(timeline, Qt::LeftButton, {}, QPoint(32 + width - 1, 60));
            settle();
            return moves;
        };
        dateList.setCurrentDate(Date::fromDateTime(today.startOfDay()));
        tab.frameSlider()->refresh();
        settle(50);
        std::vector<double> withLane, withoutLane;
        TimelineContext plain = world.context();
        plain.windows = nullptr;
        plain.windowSearch = nullptr;
        for (int round = 0; round < rounds; ++round) {
            tab.show();
            settle(50);
            const auto a = drag(tab);
            withLane.insert(withLane.end(), a.begin(), a.end());
            tab.hide();
            CaptureTab bare(plain);
            bare.resize(1280, 800);
            bare.show();
            if (!QTest::qWaitForWindowExposed(&bare)) return 1;
            settle(50);
            const auto b = drag(bare);
            withoutLane.insert(withoutLane.end(), b.begin(), b.end());
        }
        print("scrub: cursor move painted, with the lane", withLane);
        print("  peer: the same without the lane", withoutLane);
    }

    // The Applications report: the month view and a day back, each until the donut is painted.
    {
        ReportService reports(repository, wallClock, prefs);
        ReportNotifier notifier(reports, wallClock);
        std::vector<std::unique_ptr<ReportSource>> list;
        list.push_back(std::make_unique<AppReportSource>(windows));
        ReportSourceNotifier sources(std::move(list));
        const L10n& l10n = lookupL10n(QLocale(QLocale::English));
        const ExportDialogs noDialogs{
            [](QWidget*, const QString&, const QString&, const QString&) { return QString(); },
            [](QWidget*, const QString&) {}};
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        window.resize(1280, 800);
        window.show();
        auto* page = new ReportPage(notifier, l10n, noDialogs, &window, &sources);
        layout->addWidget(page);
        while (!page->view()) QCoreApplication::processEvents();
        ReportView* view = page->view();
        settle(100);
        const auto isChart = [](QObject* o) { return qobject_cast<DonutChart*>(o) != nullptr; };
        // Last month: a whole month of stretches.
        const QDate last = today.addMonths(-1);
        notifier.setCalendar(QDateTime(QDate(last.year(), last.month(), 15), QTime(12, 0)));
        QTest::mouseClick(view->sourceSwitch()->buttons()[1], Qt::LeftButton);
        settle(100);
        std::vector<double> month, day, alone;
        for (int round = 0; round < 6 * rounds; ++round) {
            month.push_back(timeUntilPainted(watch, isChart, [&] {
                QTest::mouseClick(view->monthViewButton(), Qt::LeftButton);
            }));
            settle(200);  // the donut's animation
            QListWidget* days = view->dayList();
            const int row = (round * 7) % days->count();
            days->scrollToItem(days->item(row));
            settle(20);
            const QPoint at = days->visualItemRect(days->item(row)).center();
            day.push_back(timeUntilPainted(watch, isChart, [&] {
                QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, at);
            }));
            settle(200);
            const QDate first(last.year(), last.month(), 1);
            QElapsedTimer t;
            t.start();
            (void)repository.findAppTotals(
                Date::fromDateTime(first.startOfDay()),
                Date::fromDateTime(first.addMonths(1).addDays(-1).startOfDay()));
            alone.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        print("report: Month clicked -> donut painted", month);
        print("report: a day clicked -> donut painted", day);
        print("  peer: storage month totals alone", alone);
    }
    return 0;
}
