// Switching the browsed day of the capture tab: two days of 1,440 one-minute captures and 20,000
// activities each (random stretches of 1 second to 10 minutes in random lanes, 8 tags), in real
// SQLite storage, with the real widgets on the offscreen platform (or any other given by
// QT_QPA_PLATFORM) in a 1280 x 800 window. Prints the time from choosing the other day until the
// timeline box is painted, median and 95th percentile, and as the peer inside the same run the
// same switch between two days of 1,440 captures and no activity (what a switch costs without
// any bar), and the part of the switch that reads the activities from storage alone. Target: a
// switch with 20,000 activities under 100 ms at the 95th percentile.
//
//   day_switch_bench [rounds [activities]]     (default 20 switches each way, 20000 activities)
#include <SQLiteCpp/SQLiteCpp.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include "application/activity_service.h"
#include "application/base_timer.h"
#include "application/image_service.h"
#include "application/report_service.h"
#include "application/tag_service.h"
#include "bench_home.h"
#include "domain/repository/capture_repository.h"
#include "infrastructure/database/image_repository_impl.h"
#include "presentation/notifier/activity/activity_notifier.h"
#include "presentation/notifier/tag/tag_notifier.h"
#include "presentation/notifier/thumbnail_list/cursor_notifier.h"
#include "presentation/notifier/thumbnail_list/date_list_notifier.h"
#include "presentation/notifier/thumbnail_list/preview_notifier.h"
#include "presentation/notifier/thumbnail_list/thumbnail_list_notifier.h"
#include "presentation/view/thumbnail_list/capture_tab.h"
#include "presentation/view/thumbnail_list/frame_slider.h"
#include "utilities/app_preferences.h"
#include "utilities/serial_worker.h"

using namespace vantor;

namespace {

const Date kBusy[] = {Date{20220730}, Date{20220731}};
const Date kQuiet[] = {Date{20220728}, Date{20220729}};

class FixedClock : public DateTimeGenerator {
  public:
    QDateTime now() const override { return Date{20220731}.toDateTime().addSecs(23 * 3600 + 59); }
};

class NoCapture : public CaptureRepository {
  public:
    std::optional<QString> captureScreen(const QString&, int, int) override { return {}; }
    QString generateThumbnail(const QString&, int, int) override { return {}; }
    void deleteCapture(const std::optional<QString>&, const std::optional<QString>&) override {}
};

double ms(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

struct Stats {
    double median = 0, p95 = 0, max = 0;
};

Stats stats(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return {n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2,
            v[static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(n))) - 1], v.back()};
}

void print(const char* name, const Stats& s, double target) {
    std::printf("%-44s median %8.2f ms  p95 %8.2f ms  max %8.2f ms%s\n", name, s.median, s.p95,
                s.max, target > 0 && s.p95 >= target ? "  (over target)" : "");
}

// Captures every minute of `day`, as rows (no files: the thumbnails stay black).
void addCaptures(ImageRepositoryImpl& repo, const Date& day, const QString& folder) {
    for (int minute = 0; minute < 1440; ++minute) {
        const QDateTime time = day.toDateTime().addSecs(minute * 60);
        const QString name = time.toString("yyyyMMdd_HHmmss") + ".jpg";
        (void)repo.insertImage(
            {Image::generateHash(time), time, day, folder + "/" + name, folder + "/thumb_" + name});
    }
}

void addActivities(ImageRepositoryImpl& repo, const Date& day, int count,
                   const std::vector<Tag>& tags, std::mt19937& random) {
    std::uniform_int_distribution<int> start(0, 86400 - 600), length(1, 600), lane(0, 3);
    std::uniform_int_distribution<std::size_t> tag(0, tags.size() - 1);
    for (int i = 0; i < count; ++i) {
        const QDateTime from = day.toDateTime().addSecs(start(random));
        if (!repo.addActivity({0,
                               0,
                               {},
                               day,
                               from,
                               from.addSecs(length(random)),
                               lane(random),
                               tags[tag(random)].id}))
            throw std::runtime_error("adding an activity failed");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int count = argc > 2 ? std::max(0, std::atoi(argv[2])) : 20000;
    const bench::BenchHome home;
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    bench::BenchStorage storage(home.path());
    AppPreferences& prefs = storage.preferences;
    ImageRepositoryImpl& repo = storage.repository;

    QElapsedTimer made;
    made.start();
    static const std::uint32_t colours[] = {0xFFF44336, 0xFF2196F3, 0xFF4CAF50, 0xFFFF9800,
                                            0xFF9C27B0, 0xFF00BCD4, 0xFFFFEB3B, 0xFF050505};
    for (int i = 0; i < 8; ++i) (void)repo.addTag({0, colours[i], QString("tag %1").arg(i + 1)});
    const std::vector<Tag> tags = repo.findTags();
    std::mt19937 random(7);
    {
        SQLite::Transaction transaction(*repo.connection());
        for (const Date& day : kQuiet) addCaptures(repo, day, home.path() + "/image");
        for (const Date& day : kBusy) {
            addCaptures(repo, day, home.path() + "/image");
            addActivities(repo, day, count, tags, random);
        }
        transaction.commit();
    }
    std::printf("data: 4 days of 1440 captures, 2 of them with %d activities (%.1f s to write)\n",
                count, made.elapsed() / 1000.0);

    NoCapture capture;
    FixedClock clock;
    ImageService imageService(repo, capture, clock, prefs);
    TagService tagService(repo);
    ActivityService activityService(repo);
    CursorNotifier cursor;
    DateListNotifier dateList(imageService, clock);
    ThumbnailListNotifier thumbnails(imageService);
    PreviewNotifier preview(imageService);
    TagNotifier tagNotifier(tagService);
    ActivityNotifier activities(activityService);
    BaseTimer idleTimer(std::make_unique<InlineWorker>(), clock);  // never started
    const TimelineContext context{cursor,      dateList,   thumbnails, preview,
                                  tagNotifier, activities, idleTimer};

    auto tab = std::make_unique<CaptureTab>(context);
    tab->resize(1280, 800);
    tab->show();
    if (!QTest::qWaitForWindowExposed(tab.get())) return 1;
    QTest::qWait(50);
    FrameSlider& slider = *tab->frameSlider();
    QWidget* box = slider.timelineBox();

    const auto indexOf = [&](const Date& day) {
        const auto& days = dateList.dateList();
        return static_cast<int>(std::find(days.begin(), days.end(), day) - days.begin());
    };
    // Choosing the day, the handlers and the box painted, with what the switch left to delete.
    const auto switchTo = [&](const Date& day) {
        QElapsedTimer t;
        t.start();
        slider.chooseDay(indexOf(day));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        box->repaint();
        return ms(t);
    };
    const auto measure = [&](const Date(&days)[2]) {
        switchTo(days[0]);  // the first time, when the day's rows are read from disk
        std::vector<double> times;
        for (int i = 0; i < 2 * rounds; ++i) times.push_back(switchTo(days[(i + 1) % 2]));
        return times;
    };
    const Stats quiet = stats(measure(kQuiet));
    const Stats busy = stats(measure(kBusy));
    // Where the switch goes: reading the day's activities alone, before any view work.
    std::vector<double> loading;
    for (int i = 0; i < 2 * rounds; ++i) {
        QElapsedTimer t;
        t.start();
        activities.generateActivityList(kBusy[i % 2]);
        loading.push_back(ms(t));
    }
    std::printf("timeline: W = %.0f, %zu bars on the last day\n", thumbnails.thumbnailAreaWidth(),
                slider.activityLines().size());
    print("peer, day switch without activities", quiet, 0);
    char name[64];
    std::snprintf(name, sizeof name, "day switch with %d activities", count);
    print(name, busy, 100);
    print("  of which reading the activities (no view)", stats(loading), 0);
    std::printf("  ratio switch / peer: median %.1fx, p95 %.1fx   (target: p95 under 100 ms)\n",
                busy.median / quiet.median, busy.p95 / quiet.p95);
    return 0;
}
