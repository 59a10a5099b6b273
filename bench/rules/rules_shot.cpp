// Shows the report page with the Rules source chosen over a sample week, for looking at it: the
// day (or with --month the month) in a window of the app's smallest size, in English or (--ja)
// Japanese. Stays open until closed, so a screen grab can be taken.
//
//   rules_shot [--ja] [--month]
#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

#include "application/report_service.h"
#include "application/rule_service.h"
#include "infrastructure/database/image_repository_impl.h"
#include "l10n/l10n.h"
#include "presentation/notifier/report/report_notifier.h"
#include "presentation/notifier/report/report_source.h"
#include "presentation/notifier/report/rule_report_source.h"
#include "presentation/view/report/report_page.h"
#include "report_data.h"
#include "utilities/app_preferences.h"
#include "utilities/settings_store.h"
#include "utilities/tag_rule.h"

using namespace vantor;

namespace {

struct Window {
    const char* app;
    const char* title;
    int minutes;
};

// A working day of windows from 09:00, and two hand-made activities.
void addDay(ImageRepository& repository, const QDate& day, const std::vector<std::int64_t>& tags,
            std::mt19937& random) {
    static const Window windows[] = {
        {"editor", "report_page.cpp", 50},
        {"mail", "Invoice 2024-118", 20},
        {"browser", "News", 25},
        {"chat", "Stand-up", 15},
        {"editor", "rule_service.cpp", 70},
        {"browser", "Qt documentation", 30},
        {"office", "Budget", 40},
        {"mail", "Inbox", 25},
        {"player", "Music", 20},
        {"design", "Mock-ups", 45},
    };
    std::uniform_int_distribution<int> skew(-5, 10);
    QDateTime at(day, QTime(9, 0), Qt::LocalTime);
    for (const Window& w : windows) {
        const QDateTime end = at.addSecs(60 * std::max(5, w.minutes + skew(random)));
        if (!repository.insertWindowEvent({0, Date::fromDateTime(at), at, end, w.app, w.title}))
            throw std::runtime_error("adding a stretch failed");
        at = end.addSecs(60);
    }
    const QDateTime meeting(day, QTime(11, 0), Qt::LocalTime);
    (void)repository.addActivity(
        {0, 0, {}, Date::fromDateTime(meeting), meeting, meeting.addSecs(3600), 0, tags[1]});
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    QApplication app(argc, argv);
    const bool japanese = app.arguments().contains(QStringLiteral("--ja"));
    const bool month = app.arguments().contains(QStringLiteral("--month"));
    const QLocale locale = japanese ? QLocale(QLocale::Japanese, QLocale::Japan)
                                    : QLocale(QLocale::English, QLocale::UnitedStates);
    QLocale::setDefault(locale);

    SettingsStore store(home.path() + "/settings.json");
    AppPreferences preferences(store, nullptr);
    preferences.setDatabaseDirectory(home.path() + "/db");
    ImageRepositoryImpl repository(preferences);
    repository.initialize();
    const std::vector<std::int64_t> tags = bench::addTags(
        repository, japanese ? QStringList{"開発", "会議", "経理", "設計"}
                             : QStringList{"Coding", "Meetings", "Accounting", "Design"});
    preferences.setTagRules({{TagRuleField::Title, "invoice", tags[2]},
                             {TagRuleField::Title, "budget", tags[2]},
                             {TagRuleField::App, "editor", tags[0]},
                             {TagRuleField::Title, "/stand-?up/", tags[1]},
                             {TagRuleField::Either, "design", tags[3]}});
    const QDate last(2026, 12, 11);
    std::mt19937 random(3);
    for (QDate day = last.addDays(-4); day <= last; day = day.addDays(1))
        addDay(repository, day, tags, random);

    const bench::StillClock clock(QDateTime(last, QTime(18, 0), Qt::LocalTime));
    ReportService service(repository, clock, preferences);
    RuleService rules(repository, preferences, clock);
    ReportNotifier notifier(service, clock);
    std::vector<std::unique_ptr<ReportSource>> sources;
    sources.push_back(std::make_unique<RuleReportSource>(rules));
    ReportSourceNotifier sourceNotifier(std::move(sources));
    sourceNotifier.choose(1);
    notifier.setMonthView(month);
    const ExportDialogs noDialogs{
        [](QWidget*, const QString&, const QString&, const QString&) { return QString(); },
        [](QWidget*, const QString&) {}};
    ReportPage page(notifier, lookupL10n(locale), noDialogs, nullptr, &sourceNotifier);
    page.resize(720, 480);
    page.move(0, 0);
    page.show();
    return app.exec();
}
