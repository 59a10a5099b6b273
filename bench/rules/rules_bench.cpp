// The report tab's month view by rules against the same by tags, over one month in real SQLite
// storage: a window stretch every 30 s for 8 hours each day (28,000+ stretches, about 200
// distinct windows), 50 rules over 8 tags (plain texts and expressions, a third of the windows
// matching none), and 200 hand-made activities. The real widgets on the offscreen platform (or
// any other given by QT_QPA_PLATFORM) in a 1280 x 800 window.
//
// Prints the time from a click on "Month" until the donut is painted, median and 95th percentile,
// with the Rules source chosen and, as the peer in the same run, with the tags' report chosen,
// and their ratio; then the rules' computation alone, as on each click and with no past day kept
// from before (the first look at a month). Target: the Rules month under 50 ms at the 95th
// percentile.
//
//   rules_bench [rounds]     (default 30)
#define QTEST_QPA_MOUSE_HANDLING
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "application/report_service.h"
#include "application/rule_service.h"
#include "bench_home.h"
#include "infrastructure/database/image_repository_impl.h"
#include "l10n/l10n.h"
#include "page_timing.h"
#include "presentation/notifier/report/report_notifier.h"
#include "presentation/notifier/report/report_source.h"
#include "presentation/notifier/report/rule_report_source.h"
#include "presentation/view/report/donut_chart.h"
#include "presentation/view/report/report_page.h"
#include "presentation/view/report/report_source_switch.h"
#include "report_data.h"
#include "utilities/app_preferences.h"
#include "utilities/date_time_generator.h"
#include "utilities/tag_rule.h"

using namespace vantor;
using bench::Figures;
using bench::print;
using bench::settle;

namespace {

bool isChart(QObject* o) {
    return qobject_cast<DonutChart*>(o) != nullptr;
}

const char* const kApps[] = {"editor", "browser", "mail",  "chat",     "terminal", "office",
                             "viewer", "player",  "notes", "calendar", "design",   "shell"};

// The month's stretches (every 30 s from 09:00 for 8 hours) and activities (200 in all).
void fill(ImageRepository& repository, const QDate& first, const std::vector<std::int64_t>& tags,
          std::mt19937& random) {
    std::uniform_int_distribution<int> app(0, 11), title(0, 15), minutes(10, 90), start(0, 420);
    std::uniform_int_distribution<std::size_t> tag(0, tags.size() - 1);
    const int days = first.daysInMonth();
    int activities = 0;
    repository.transaction([&] {
        for (int d = 0; d < days; ++d) {
            const QDate day = first.addDays(d);
            const QDateTime nine(day, QTime(9, 0), Qt::LocalTime);
            for (int i = 0; i < 8 * 120; ++i) {
                const QDateTime from = nine.addSecs(30 * i);
                const int a = app(random);
                const QString t = QStringLiteral("%1 %2 - project %3")
                                      .arg(i % 7 == 0 ? "Invoice" : "Page")
                                      .arg(title(random))
                                      .arg(a);
                if (!repository.insertWindowEvent(
                        {0, Date::fromDateTime(from), from, from.addSecs(30), kApps[a], t}))
                    throw std::runtime_error("adding a stretch failed");
            }
            const int wanted = 200 * (d + 1) / days - activities;
            for (int k = 0; k < wanted; ++k, ++activities) {
                const QDateTime from = nine.addSecs(60 * start(random));
                if (!repository.addActivity({0,
                                             0,
                                             {},
                                             Date::fromDateTime(from),
                                             from,
                                             from.addSecs(60 * minutes(random)),
                                             0,
                                             tags[tag(random)]}))
                    throw std::runtime_error("adding an activity failed");
            }
        }
    });
}

// 50 rules: 47 that a window passes by (plain texts and expressions), then the 3 that match most,
// so most windows are tried against every rule before their own or none matches.
std::vector<TagRule> rules(const std::vector<std::int64_t>& tags) {
    std::vector<TagRule> out;
    for (int i = 0; i < 47; ++i) {
        const std::int64_t tag = tags[static_cast<std::size_t>(i) % tags.size()];
        if (i % 10 == 9) {
            out.push_back({TagRuleField::Title,
                           QStringLiteral("/page\\s+%1\\b.*project [0-3]$/").arg(i % 16), tag});
        } else if (i % 3 == 0) {
            out.push_back({TagRuleField::App, QStringLiteral("app-%1").arg(i), tag});
        } else {
            out.push_back({TagRuleField::Either, QStringLiteral("ticket %1").arg(i), tag});
        }
    }
    out.push_back({TagRuleField::Title, QStringLiteral("invoice"), tags[0]});
    out.push_back({TagRuleField::App, QStringLiteral("editor"), tags[1]});
    out.push_back({TagRuleField::App, QStringLiteral("mail"), tags[2]});
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const bench::BenchHome home;
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    bench::BenchStorage storage(home.path());
    AppPreferences& preferences = storage.preferences;
    ImageRepositoryImpl& repository = storage.repository;

    // The month before the current one: a whole month in the past.
    const QDate today = QDate::currentDate();
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    std::mt19937 random(7);
    QElapsedTimer filling;
    filling.start();
    const std::vector<std::int64_t> tagIds = bench::addTags(
        repository,
        {"code", "meeting", "review", "mail", "design", "support", "planning", "break"});
    fill(repository, first, tagIds, random);
    const std::vector<TagRule> tagRules = rules(tagIds);
    preferences.setTagRules(tagRules);
    std::printf("data: %d days x 960 stretches, 200 activities, %zu rules (%.1f s to write)\n",
                first.daysInMonth(), tagRules.size(), filling.elapsed() / 1000.0);

    // On the 20th of the month measured, so the page opens on that month.
    const bench::StillClock clock(QDateTime(first.addDays(19), QTime(12, 0), Qt::LocalTime));
    ReportService service(repository, clock, preferences);
    // The rules' today is the real one, after the whole month: every day of it may be kept.
    const DateTimeGenerator wallClock;
    RuleService ruleService(repository, preferences, wallClock);
    ReportNotifier notifier(service, clock);
    std::vector<std::unique_ptr<ReportSource>> sources;
    sources.push_back(std::make_unique<RuleReportSource>(ruleService));
    ReportSourceNotifier sourceNotifier(std::move(sources));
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
    auto* page = new ReportPage(notifier, l10n, noDialogs, &window, &sourceNotifier);
    layout->addWidget(page);
    while (!page->view()) QCoreApplication::processEvents();
    ReportView* view = page->view();
    settle(view);

    // Each round: with each source chosen in the day view, a click on "Month" until painted.
    std::vector<double> byRules, byTags, rulesAlone;
    const auto& buttons = view->sourceSwitch()->buttons();
    for (int round = 0; round < rounds; ++round) {
        for (int source : {round % 2, 1 - round % 2}) {
            QTest::mouseClick(view->dayViewButton(), Qt::LeftButton);
            QTest::mouseClick(buttons[static_cast<std::size_t>(source)], Qt::LeftButton);
            settle(view);
            (source ? byRules : byTags).push_back(bench::timeUntilPainted(watch, isChart, [&] {
                QTest::mouseClick(view->monthViewButton(), Qt::LeftButton);
            }));
            settle(view);
        }
        QElapsedTimer timer;
        timer.start();
        (void)ruleService.totals(
            Date::fromDateTime(first.startOfDay()),
            Date::fromDateTime(first.addDays(first.daysInMonth() - 1).startOfDay()));
        rulesAlone.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    // The same with nothing kept from before, as on the first look at a month.
    std::vector<double> coldAlone;
    for (int round = 0; round < std::max(3, rounds / 5); ++round) {
        RuleService cold(repository, preferences, wallClock);
        QElapsedTimer timer;
        timer.start();
        (void)cold.totals(Date::fromDateTime(first.startOfDay()),
                          Date::fromDateTime(first.addDays(first.daysInMonth() - 1).startOfDay()));
        coldAlone.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    const Figures rulesFigures = print("Rules, click Month -> painted", byRules);
    const Figures tagsFigures = print("  peer: Tags, click Month -> painted", byTags);
    print("  the rules' month computation alone", rulesAlone);
    print("  the same with no day kept from before", coldAlone);
    std::printf("ratio Rules / Tags: median %.2f  p95 %.2f; Rules p95 %s 50 ms\n",
                rulesFigures.median / tagsFigures.median, rulesFigures.p95 / tagsFigures.p95,
                rulesFigures.p95 < 50.0 ? "under" : "OVER");
    delete page;
    return 0;
}
