// Writes a week of activities for 6 tags into the database the app would open (the settings of
// $HOME / $XDG_CONFIG_HOME), through the app's own repository, for looking at the report page.
// Run the app afterwards with a small "keep_days" and the archiving turns the older days into
// report history. --months N adds archived lines for the weekdays of the N months before.
//
//   report_sample_data LAST_DAY [--ja] [--months N]   (LAST_DAY as 2024-09-10)
#include <QCoreApplication>
#include <QDate>
#include <cstdio>
#include <random>

#include "infrastructure/database/image_repository_impl.h"
#include "report_data.h"
#include "utilities/app_preferences.h"
#include "utilities/settings_store.h"

using namespace vantor;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QDate last = args.size() > 1 ? QDate::fromString(args[1], Qt::ISODate) : QDate();
    if (!last.isValid()) {
        std::fprintf(stderr, "usage: report_sample_data LAST_DAY [--ja]\n");
        return 2;
    }
    const bool japanese = args.contains(QStringLiteral("--ja"));
    const qsizetype monthsAt = args.indexOf(QStringLiteral("--months"));
    const int months = monthsAt > 0 && monthsAt + 1 < args.size() ? args[monthsAt + 1].toInt() : 0;
    try {
        SettingsStore store(SettingsStore::defaultFilePath());
        AppPreferences preferences(store, nullptr);
        ImageRepositoryImpl repository(preferences);
        repository.initialize();
        const QStringList titles =
            japanese ? QStringList{"開発", "会議", "レビュー", "メール", "設計", "サポート"}
                     : QStringList{"coding", "meeting", "review", "mail", "design", "support"};
        const std::vector<std::int64_t> tagIds = bench::addTags(repository, titles);
        std::mt19937 random(42);
        for (QDate day = last.addDays(-6); day <= last; day = day.addDays(1)) {
            bench::addWorkingDay(repository, day, tagIds, random);
        }
        const std::vector<Tag> tags = repository.findTags();
        const QDate firstOfMonth(last.year(), last.month(), 1);
        for (QDate day = firstOfMonth.addMonths(-months); day < firstOfMonth;
             day = day.addDays(1)) {
            if (day.dayOfWeek() <= 5) bench::addHistoryDay(repository, day, tags, random);
        }
        std::printf("7 days of activities up to %s in %s\n", qPrintable(args[1]),
                    qPrintable(preferences.getDatabaseDirectory()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "report_sample_data: %s\n", e.what());
        return 1;
    }
    return 0;
}
