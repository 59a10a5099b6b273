// The report tab over a year of data: 12 months of archived lines for 8 tags every day, and the
// last 8 days as activities (14 a day), in real SQLite storage, with the real widgets on the
// offscreen platform (or any other given by QT_QPA_PLATFORM) in a 1280 x 800 window. Prints the
// time from a user's action to the painted result, median and 95th percentile:
//   open     building the tab until its report is painted (the first time, when fonts and styles
//            are loaded, shown on its own);
//   month    OK in the month picker until the new month's day list is painted;
//   day      a click on a day until its donut is painted;
// and, as the peer inside the same run, the report service's own time for the same days (what the
// click costs before any widget work). Target: every action under 50 ms at the 95th percentile.
//
//   report_page_bench [rounds]     (default 5: 5 x 12 month switches, 3 day clicks each)
#define QTEST_QPA_MOUSE_HANDLING
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "application/report_service.h"
#include "bench_home.h"
#include "infrastructure/database/image_repository_impl.h"
#include "l10n/l10n.h"
#include "page_timing.h"
#include "presentation/notifier/report/report_notifier.h"
#include "presentation/view/report/donut_chart.h"
#include "presentation/view/report/month_picker.h"
#include "presentation/view/report/report_page.h"
#include "report_data.h"
#include "utilities/app_preferences.h"

using namespace vantor;
using bench::print;
using bench::settle;
using bench::timeUntilPainted;

namespace {

bool isChart(QObject* o) {
    return qobject_cast<DonutChart*>(o) != nullptr;
}

bool isDayList(QObject* o) {
    return o->parent() && o->parent()->objectName() == QLatin1String("dayList");
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const bench::BenchHome home;
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    bench::BenchStorage storage(home.path());
    AppPreferences& preferences = storage.preferences;
    ImageRepositoryImpl& repository = storage.repository;

    std::mt19937 random(7);
    QElapsedTimer filling;
    filling.start();
    const std::vector<std::int64_t> tagIds = bench::addTags(
        repository,
        {"code", "meeting", "review", "mail", "design", "support", "planning", "break"});
    const std::vector<Tag> tags = repository.findTags();
    const QDate today = QDate::currentDate();
    int historyDays = 0;
    for (QDate day = today.addMonths(-12); day < today.addDays(-7); day = day.addDays(1)) {
        bench::addHistoryDay(repository, day, tags, random);
        ++historyDays;
    }
    for (QDate day = today.addDays(-7); day <= today; day = day.addDays(1)) {
        bench::addWorkingDay(repository, day, tagIds, random);
    }
    std::printf("data: %d archived days x 8 tags, 8 days x 14 activities (%.1f s to write)\n",
                historyDays, filling.elapsed() / 1000.0);

    const DateTimeGenerator clock;
    ReportService service(repository, clock, preferences);
    ReportNotifier notifier(service, clock);
    const L10n& l10n = lookupL10n(QLocale(QLocale::English));
    const ExportDialogs noDialogs{
        [](QWidget*, const QString&, const QString&, const QString&) { return QString(); },
        [](QWidget*, const QString&) {}};

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    window.resize(1280, 800);
    window.show();
    bench::PaintWatch watch;
    app.installEventFilter(&watch);

    // Opening the tab: the page is built, loads, and paints today's report.
    std::vector<double> firstOpen, open;
    ReportPage* page = nullptr;
    for (int i = 0; i <= 6 * rounds; ++i) {
        delete page;
        page = nullptr;
        (i == 0 ? firstOpen : open).push_back(timeUntilPainted(watch, isChart, [&] {
            page = new ReportPage(notifier, l10n, noDialogs, &window);
            layout->addWidget(page);
        }));
    }
    ReportView* view = page->view();
    settle(view);

    std::vector<double> month, day, serviceOnly;
    for (int round = 0; round < rounds; ++round) {
        for (int back = 1; back <= 12; ++back) {
            // Alternate between going back in time and coming forward again.
            const QDate target = today.addMonths(round % 2 ? -(13 - back) : -back + 1);
            QTest::mouseClick(view->pickMonthButton(), Qt::LeftButton);
            auto* picker = view->findChild<MonthPicker*>();
            picker->showYear(target.year());
            QTest::mouseClick(picker->monthButton(target.month()), Qt::LeftButton);
            month.push_back(timeUntilPainted(
                watch, isDayList, [&] { QTest::mouseClick(picker->okButton(), Qt::LeftButton); }));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            settle(view);

            QListWidget* list = view->dayList();
            for (int k = 0; k < 3 && list->count() > 0; ++k) {
                const int row = (round * 7 + back * 3 + k * 11) % list->count();
                list->scrollToItem(list->item(row));
                settle(view);
                const QPoint at = list->visualItemRect(list->item(row)).center();
                day.push_back(timeUntilPainted(watch, isChart, [&] {
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                }));
                settle(view);
                // The peer: the service alone, for the same day.
                const Date date(list->item(row)->data(Qt::UserRole).toLongLong());
                QElapsedTimer timer;
                timer.start();
                (void)service.findReportItem(date);
                serviceOnly.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            }
        }
    }
    print("open the tab, first time", firstOpen);
    print("open the tab -> report painted", open);
    print("pick a month (OK) -> days painted", month);
    print("click a day -> report painted", day);
    print("  peer: report service alone", serviceOnly);
    delete page;
    return 0;
}
