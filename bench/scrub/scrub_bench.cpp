// Scrubbing the capture tab: a day of 1,440 one-minute captures of a 3840 x 2160 desktop on disk,
// the real widgets on the offscreen platform, real SQLite storage. Prints the time per cursor
// move (pointer event, cursor, query, preview on screen), the time until the preview is sharp,
// and the time to rebuild the thumbnail strip after a window change at W = 1,856 (until every
// thumbnail, read off the UI thread, is painted), each against a peer measured in the same run:
// decoding the whole capture on every move, and decoding every slot's thumbnail on every rebuild.
// Then a drag at 60 moves a second while the scheduler captures every second (a clock where each
// second is a minute), with the capture on its worker as the app runs it, against the peer of the
// same capture on the UI thread. Those captures go through the real plug-in, so they need an X
// display of the desktop's size (run.sh starts one); the widgets stay on the offscreen platform.
//
// With --lane the timeline also has its application lane over a day of window stretches (one
// every 30 seconds, 8 hours): the same numbers with and without it tell what the lane costs.
//
// With --purge only the paced drag runs, twice: alone, and while a worker purges old captures
// (rows and files) in batches of 300, one batch after the other as the scheduler posts them. It
// prints each drag's 95th percentile and its longest stall of the UI thread (one move handled and
// painted), so a purge that makes the UI wait shows against the drag without one.
//
//   scrub_bench [--screenshots DIR] [--lane] [--purge]
#define QTEST_QPA_MOUSE_HANDLING
#include <SQLiteCpp/SQLiteCpp.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <ctime>
#include <string>
#include <tuple>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "application/activity_service.h"
#include "application/base_timer.h"
#include "application/image_service.h"
#include "application/report_service.h"
#include "application/tag_service.h"
#include "application/window_service.h"
#include "domain/repository/capture_repository.h"
#include "infrastructure/capture/capture_files.h"
#include "infrastructure/capture/capture_repository_impl.h"
#include "infrastructure/database/image_repository_impl.h"
#include "orvex/orvex.h"
#include "orvex_plugin/orvex_plugin_c_api.h"
#include "presentation/notifier/activity/activity_notifier.h"
#include "presentation/notifier/tag/tag_notifier.h"
#include "presentation/notifier/thumbnail_list/cursor_notifier.h"
#include "presentation/notifier/thumbnail_list/date_list_notifier.h"
#include "presentation/notifier/thumbnail_list/preview_notifier.h"
#include "presentation/notifier/thumbnail_list/thumbnail_list_notifier.h"
#include "presentation/view/thumbnail_list/activity_line.h"
#include "presentation/view/thumbnail_list/capture_tab.h"
#include "presentation/view/thumbnail_list/frame_slider.h"
#include "presentation/view/thumbnail_list/picture_loader.h"
#include "presentation/view/thumbnail_list/preview_pane.h"
#include "presentation/view/thumbnail_list/range_slider.h"
#include "utilities/app_preferences.h"
#include "utilities/file_system.h"
#include "utilities/serial_worker.h"
#include "utilities/settings_store.h"
#include "vantor_engine/plugin_registrar.h"

using namespace vantor;

namespace {

const Date kDay{20220731};

class FixedClock : public DateTimeGenerator {
  public:
    // A minute that is not due with the default interval, so the scheduler takes no capture.
    QDateTime now() const override { return kDay.toDateTime().addSecs(9 * 3600 + 4 * 60 + 57); }
};

class NoCapture : public CaptureRepository {
  public:
    std::optional<QString> captureScreen(const QString&, int, int) override { return {}; }
    QString generateThumbnail(const QString&, int, int) override { return {}; }
    void deleteCapture(const std::optional<QString>&, const std::optional<QString>&) override {}
};

// Grabs nothing; deletes capture files as the app does.
class FileDeletion : public NoCapture {
  public:
    void deleteCapture(const std::optional<QString>& image,
                       const std::optional<QString>& thumbnail) override {
        (void)deleteCaptureFiles(image, thumbnail);
    }
};

// Each real second a minute of kDay from 09:00:30 on, so the scheduler sees a due minute (with
// an interval of 1) every second, and no capture takes the name of one already there.
class FastClock : public DateTimeGenerator {
  public:
    FastClock() { _since.start(); }
    QDateTime now() const override {
        return kDay.toDateTime().addSecs(9 * 3600 + 30).addMSecs(_since.elapsed() * 60);
    }

  private:
    QElapsedTimer _since;
};

// A desktop: a wallpaper, a task bar and a few windows full of text.
QImage desktop(int seed) {
    QRandomGenerator rng(static_cast<quint32>(seed) * 7919u + 1u);
    QImage image(3840, 2160, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient wallpaper(0, 0, 3840, 2160);
    wallpaper.setColorAt(0, QColor::fromHsv(rng.bounded(360), 120, 120));
    wallpaper.setColorAt(1, QColor::fromHsv(rng.bounded(360), 160, 200));
    p.fillRect(image.rect(), wallpaper);
    QFont font;
    font.setPixelSize(15);
    p.setFont(font);
    for (int w = 0; w < 5; ++w) {
        const QRect r(rng.bounded(2600), rng.bounded(1200), 900 + rng.bounded(600),
                      600 + rng.bounded(300));
        p.fillRect(r, QColor(250, 250, 250));
        p.fillRect(r.x(), r.y(), r.width(), 36, QColor::fromHsv(rng.bounded(360), 80, 90));
        p.setPen(QColor(30, 30, 30));
        for (int y = r.y() + 60; y < r.bottom() - 10; y += 19) {
            QString line;
            const int words = 4 + rng.bounded(14);
            for (int i = 0; i < words; ++i) line += QString("word%1 ").arg(rng.bounded(100000));
            p.drawText(r.x() + 12 + rng.bounded(40), y, line);
        }
    }
    p.fillRect(0, 2160 - 60, 3840, 60, QColor(32, 32, 40));
    return image;
}

struct Stats {
    double median, p95;
};

Stats stats(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) {
        return v[std::min(v.size() - 1, static_cast<std::size_t>(q * (v.size() - 1) + 0.5))];
    };
    return {at(0.5), at(0.95)};
}

double ms(QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

void settle() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The CPU time the calling thread has used, in ms: a wall-clock stall is either the thread's own
// work or the machine running something else; this tells them apart.
double threadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The calling thread's context switches so far: {voluntary (it waited: a lock, a read, the event
// loop), involuntary (it was ready, but another thread had the core)}.
std::pair<long, long> threadSwitches() {
    std::pair<long, long> counts{0, 0};
    QFile status(QStringLiteral("/proc/thread-self/status"));
    if (!status.open(QIODevice::ReadOnly)) return counts;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:"))
            counts.first = line.mid(24).trimmed().toLong();
        else if (line.startsWith("nonvoluntary_ctxt_switches:"))
            counts.second = line.mid(27).trimmed().toLong();
    }
    return counts;
}

bool waitFor(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    return done();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(var, home.path().toUtf8());
    QApplication app(argc, argv);
    QString shots;
    for (int i = 1; i + 1 < argc; ++i)
        if (QString(argv[i]) == "--screenshots") shots = argv[i + 1];
    const bool lane = QCoreApplication::arguments().contains(QStringLiteral("--lane"));
    const bool purge = QCoreApplication::arguments().contains(QStringLiteral("--purge"));

    SettingsStore store(home.path() + "/settings.json");
    AppPreferences prefs(store, nullptr);
    prefs.setImageDirectory(home.path() + "/image");
    prefs.setDatabaseDirectory(home.path() + "/db");
    ImageRepositoryImpl repo(prefs);
    repo.initialize();

    // Twelve distinct desktops, each capture file a hard link to one of them: every capture has
    // its own path (nothing is shared by a cache) without writing 1,440 x 1 MB.
    QElapsedTimer made;
    made.start();
    const QString folder = prefs.getImageDirectory(kDay.toDateTime());
    createDirectories(folder);
    const QString variants = home.path() + "/variants";
    QDir().mkpath(variants);
    constexpr int kVariants = 12;
    qint64 bytes = 0;
    for (int v = 0; v < kVariants; ++v) {
        const QImage image = desktop(v);
        image.save(QString("%1/%2.jpg").arg(variants).arg(v), "JPG", 90);
        image.scaledToWidth(128, Qt::SmoothTransformation)
            .save(QString("%1/thumb_%2.jpg").arg(variants).arg(v), "JPG", 90);
        bytes += QFileInfo(QString("%1/%2.jpg").arg(variants).arg(v)).size();
    }
    {
        SQLite::Transaction transaction(*repo.connection());
        for (int minute = 0; minute < 1440; ++minute) {
            const QDateTime time = kDay.toDateTime().addSecs(minute * 60);
            const QString name = time.toString("yyyyMMdd_HHmmss") + ".jpg";
            const int v = minute % kVariants;
            const QString image = folder + "/" + name;
            const QString thumb = folder + "/thumb_" + name;
            ::link(QString("%1/%2.jpg").arg(variants).arg(v).toLocal8Bit().constData(),
                   image.toLocal8Bit().constData());
            ::link(QString("%1/thumb_%2.jpg").arg(variants).arg(v).toLocal8Bit().constData(),
                   thumb.toLocal8Bit().constData());
            (void)repo.insertImage({Image::generateHash(time), time, kDay, image, thumb});
        }
        transaction.commit();
    }
    std::printf("day: 1440 captures 3840x2160, %.0f KB average JPEG, made in %.1f s\n",
                bytes / 1024.0 / kVariants, made.elapsed() / 1000.0);

    NoCapture capture;
    FixedClock clock;
    ImageService imageService(repo, capture, clock, prefs);
    TagService tagService(repo);
    ActivityService activityService(repo);
    ReportService reportService(repo, clock, prefs);
    CursorNotifier cursor;
    DateListNotifier dateList(imageService, clock);
    ThumbnailListNotifier thumbnails(imageService);
    PreviewNotifier preview(imageService);
    TagNotifier tags(tagService);
    ActivityNotifier activities(activityService);
    BaseTimer idleTimer(std::make_unique<InlineWorker>(), clock);  // never started
    TimelineContext context{cursor, dateList, thumbnails, preview, tags, activities, idleTimer};
    WindowService windowService(repo);
    if (lane) {
        SQLite::Transaction transaction(*repo.connection());
        SQLite::Statement insert(*repo.connection(),
                                 "INSERT INTO window_event(date, start_time, end_time, app, title)"
                                 " VALUES (?, ?, ?, ?, ?)");
        const std::int64_t nine = kDay.toDateTime().toSecsSinceEpoch() + 9 * 3600;
        for (int i = 0; i < 960; ++i) {
            insert.bind(1, kDay.value);
            insert.bind(2, nine + i * 30);
            insert.bind(3, nine + i * 30 + 30);
            insert.bind(4, "app" + std::to_string(i / 7 % 12));
            insert.bind(5, "Document " + std::to_string(i / 3));
            insert.exec();
            insert.reset();
        }
        transaction.commit();
        context.windows = &windowService;
        std::printf("with the application lane: 960 stretches\n");
    }

    auto tab = std::make_unique<CaptureTab>(context);
    tab->resize(1920, 1080);
    tab->show();
    if (!QTest::qWaitForWindowExposed(tab.get())) return 1;
    settle();
    FrameSlider& slider = *tab->frameSlider();
    PreviewPane& pane = *tab->previewPane();
    QWidget* box = slider.timelineBox();
    std::printf("timeline: W = %.0f, %zu slots, %zu ticks; preview %dx%d\n",
                thumbnails.thumbnailAreaWidth(), thumbnails.thumbnails().size(),
                thumbnails.frameList().size(), pane.viewport()->width(), pane.viewport()->height());

    const double width = thumbnails.thumbnailAreaWidth();
    {
        QElapsedTimer t;
        t.start();
        const auto all = imageService.findImages(kDay.toDateTime(), kDay.toDateTime().addDays(1));
        const double find = ms(t);
        t.restart();
        thumbnails.generateThumbnails(kDay);
        const double slotQueries = ms(t);
        t.restart();
        thumbnails.generateFrameList(kDay);
        std::printf(
            "queries: findImages of the day (%zu) %.2f ms, 15 slots %.2f ms, frames %.2f ms\n",
            all.size(), find, slotQueries, ms(t));
    }
    const auto boxPoint = [&](double x) { return QPoint(static_cast<int>(x) + 32, 60); };

    // A drag at 60 moves a second across the day for ten seconds while the scheduler captures
    // every second; each move's time runs from when it was due until it is painted, so a move
    // that waited for a blocked UI thread counts its wait.
    engine::Engine engine;
    OrvexPluginRegisterWithRegistrar(engine.GetRegistrarForPlugin("OrvexPlugin"));
    Orvex orvex(engine.messenger());
    CaptureRepositoryImpl realCapture(orvex);
    FastClock fastClock;
    ImageService capturingService(repo, realCapture, fastClock, prefs);
    prefs.setCaptureFrequency(1);
    struct Scrub {
        Stats moves;
        double worst;
        int captures;
        int files;     // captures that wrote a file
        double stall;  // the longest a move kept the UI thread busy (handled and painted)
        double work;   // the most CPU time the UI thread spent on one move
        // In the move of the longest stall: the UI thread's CPU time, and how often it waited
        // and how often it was ready but had no core.
        double stallWork;
        long stallWaits, stallPreempted;
    };
    // `worker` null: the same drag without captures. `alongside` starts other work as the drag
    // starts.
    const auto scrubWhileCapturing = [&](std::unique_ptr<SerialWorker> worker,
                                         const std::function<void()>& alongside = {}) {
        const bool capturing = worker != nullptr;
        if (!worker) worker = std::make_unique<InlineWorker>();
        BaseTimer timer(std::move(worker), fastClock);
        const TimelineContext live{cursor, dateList, thumbnails, preview, tags, activities, timer};
        auto liveTab = std::make_unique<CaptureTab>(live);
        liveTab->resize(1920, 1080);
        liveTab->show();
        (void)QTest::qWaitForWindowExposed(liveTab.get());
        settle();
        QWidget* liveBox = liveTab->frameSlider()->timelineBox();
        int captures = 0;
        QObject::connect(&timer, &BaseTimer::captured, [&] { ++captures; });
        const auto written = [&] {
            int n = 0;
            for (const Image& i :
                 imageService.findImages(kDay.toDateTime(), kDay.toDateTime().addDays(1)))
                n += i.imagePath ? 1 : 0;
            return n;
        };
        const int before = written();
        if (capturing) timer.initialize(capturingService, reportService);
        if (alongside) alongside();
        // The pointer is at position i from i/60 s on. Like the window system, the drag skips
        // to the latest position when it fell behind; every position counts from when it was
        // due until a frame showing it (or a later one) is painted.
        constexpr int kPaced = 600;
        const auto due = [](int i) { return i * 1000.0 / 60; };
        std::vector<double> times;
        double stall = 0;
        double work = 0;
        double stallWork = 0;
        long stallWaits = 0, stallPreempted = 0;
        QElapsedTimer drag;
        QTest::mousePress(liveBox, Qt::LeftButton, {}, boxPoint(1));
        drag.start();
        const auto elapsed = [&] { return static_cast<double>(drag.nsecsElapsed()) / 1e6; };
        for (int shown = -1; shown < kPaced - 1;) {
            // Waits in the event loop proper (a loop of processEvents would spin and take a
            // core from the worker); the scheduler's ticks and their results come in here.
            const auto left = static_cast<int>(std::ceil(due(shown + 1) - elapsed()));
            if (left > 0) {
                QEventLoop wait;
                QTimer::singleShot(left, Qt::PreciseTimer, &wait, &QEventLoop::quit);
                wait.exec();
            }
            const int latest = std::min(kPaced - 1, static_cast<int>(elapsed() * 60 / 1000));
            const double busyFrom = elapsed();
            const double cpuFrom = threadCpuMs();
            const auto switchesFrom = threadSwitches();
            QTest::mouseMove(liveBox, boxPoint(5 + (width - 6) * latest / (kPaced - 1)));
            settle();
            const double moveCpu = threadCpuMs() - cpuFrom;
            const auto switches = threadSwitches();
            if (elapsed() - busyFrom > stall) {
                stall = elapsed() - busyFrom;
                stallWork = moveCpu;
                stallWaits = switches.first - switchesFrom.first;
                stallPreempted = switches.second - switchesFrom.second;
            }
            work = std::max(work, moveCpu);
            for (int i = shown + 1; i <= latest; ++i) times.push_back(elapsed() - due(i));
            shown = latest;
        }
        QTest::mouseRelease(liveBox, Qt::LeftButton, {}, boxPoint(width - 1));
        settle();
        liveTab.reset();
        const int files = written() - before;
        const double worst = *std::max_element(times.begin(), times.end());
        return Scrub{stats(times), worst,     captures,   files,         stall,
                     work,         stallWork, stallWaits, stallPreempted};
    };

    if (purge) {
        // Old captures to purge: 100 batches of one-minute captures 30 days back, each file a hard
        // link as above, so a purge unlinks real files.
        prefs.setKeepDays(7);
        const QDateTime old = kDay.toDateTime().addDays(-30);
        const QString oldFolder = prefs.getImageDirectory(old);
        constexpr int kOld = 100 * static_cast<int>(ImageRepositoryImpl::kPurgeBatch);
        {
            SQLite::Transaction transaction(*repo.connection());
            for (int minute = 0; minute < kOld; ++minute) {
                const QDateTime time = old.addSecs(minute * 60);
                const QString dayFolder = prefs.getImageDirectory(time);
                createDirectories(dayFolder);
                const QString name = time.toString("yyyyMMdd_HHmmss") + ".jpg";
                const int v = minute % kVariants;
                ::link(QString("%1/%2.jpg").arg(variants).arg(v).toLocal8Bit().constData(),
                       (dayFolder + "/" + name).toLocal8Bit().constData());
                ::link(QString("%1/thumb_%2.jpg").arg(variants).arg(v).toLocal8Bit().constData(),
                       (dayFolder + "/thumb_" + name).toLocal8Bit().constData());
                (void)repo.insertImage({Image::generateHash(time), time, Date::fromDateTime(time),
                                        dayFolder + "/" + name, dayFolder + "/thumb_" + name});
            }
            transaction.commit();
        }
        std::printf("to purge: %d captures from %s on\n", kOld, qPrintable(oldFolder));
        FileDeletion deletion;
        ImageService purgeService(repo, deletion, clock, prefs);
        WorkerThread purger(QStringLiteral("purge"));
        QObject receiver;
        int batches = 0;
        bool stop = false;
        bool inFlight = false;
        // One batch after the other, each posted when the one before is done, as the scheduler
        // does; until the drag is over or nothing is left.
        std::function<void()> next = [&] {
            inFlight = true;
            purger.run<int>(
                &receiver, [&] { return purgeService.collectGarbage(); },
                [&](Outcome<int> outcome) {
                    inFlight = false;
                    ++batches;
                    if (!stop && !outcome.error && outcome.value > 0) next();
                });
        };
        const auto startPurge = [&] {
            stop = false;
            next();
        };
        const auto stopPurge = [&] {
            stop = true;
            waitFor([&] { return !inFlight; }, 60000);
        };
        // The query of a cursor move, over and over on the UI thread for 3 s: what one query
        // waits at most, alone and while the worker purges.
        const auto queries = [&](bool purging) {
            if (purging) startPurge();
            std::vector<double> times;
            double work = 0;
            QElapsedTimer span;
            span.start();
            for (int i = 0; span.elapsed() < 3000; ++i) {
                const QDateTime from = kDay.toDateTime().addSecs(i % 1440 * 60);
                QElapsedTimer t;
                t.start();
                const double cpuFrom = threadCpuMs();
                (void)imageService.getFirstImage(from, from.addSecs(59));
                work = std::max(work, threadCpuMs() - cpuFrom);
                times.push_back(ms(t));
                QCoreApplication::processEvents();  // the purge's batches are posted here
            }
            if (purging) stopPurge();
            return std::make_tuple(stats(times), *std::max_element(times.begin(), times.end()),
                                   work);
        };
        const auto [quietQuery, quietQueryMax, quietQueryWork] = queries(false);
        const auto [busyQuery, busyQueryMax, busyQueryWork] = queries(true);
        const int queryBatches = batches;
        (void)scrubWhileCapturing(nullptr);  // warms the caches and the preview
        const Scrub quiet = scrubWhileCapturing(nullptr);
        const Scrub busy = scrubWhileCapturing(nullptr, startPurge);
        stopPurge();
        const int dragBatches = batches - queryBatches;
        std::printf("drag at 60 positions/s for 10 s, from each position to its frame:\n");
        std::printf(
            "  alone: median %.2f ms, 95th percentile %.2f ms, worst %.1f ms, longest UI "
            "stall %.1f ms (its own work at most %.1f ms of CPU)\n",
            quiet.moves.median, quiet.moves.p95, quiet.worst, quiet.stall, quiet.work);
        std::printf(
            "  while the worker purges: median %.2f ms, 95th percentile %.2f ms, worst %.1f "
            "ms, longest UI stall %.1f ms (its own work at most %.1f ms of CPU)   (targets: 95th "
            "as alone, stall 16 ms)\n",
            busy.moves.median, busy.moves.p95, busy.worst, busy.stall, busy.work);
        for (const auto& [name, scrub] : {std::pair{"alone", &quiet}, std::pair{"purging", &busy}})
            std::printf(
                "  the longest stall %s: %.1f ms of CPU; the UI thread waited %ld times and "
                "was ready without a core %ld times\n",
                name, scrub->stallWork, scrub->stallWaits, scrub->stallPreempted);
        std::printf("  purged during the drag: %d batches of up to %zu captures\n", dragBatches,
                    ImageRepositoryImpl::kPurgeBatch);
        std::printf("a cursor move's query on the UI thread, 3 s in a loop:\n");
        std::printf(
            "  alone: median %.3f ms, 95th percentile %.3f ms, longest %.2f ms (at most %.2f ms "
            "of CPU)\n",
            quietQuery.median, quietQuery.p95, quietQueryMax, quietQueryWork);
        std::printf(
            "  while the worker purges: median %.3f ms, 95th percentile %.3f ms, longest "
            "%.2f ms (at most %.2f ms of CPU); %d batches purged meanwhile\n",
            busyQuery.median, busyQuery.p95, busyQueryMax, busyQueryWork, queryBatches);
        return 0;
    }

    // Cursor moves: one drag from left to right across the day (snap 1m, so each move lands on
    // its own capture), every move painted before the next.
    cursor.setCurrentSnapSize(SnapVm{"", 60});
    constexpr int kMoves = 300;
    std::vector<double> moves;
    QTest::mousePress(box, Qt::LeftButton, {}, boxPoint(1));
    QTest::mouseMove(box, boxPoint(4));
    settle();
    for (int i = 0; i < kMoves; ++i) {
        const double x = 5 + (width - 6) * i / (kMoves - 1);
        QElapsedTimer t;
        t.start();
        QTest::mouseMove(box, boxPoint(x));
        settle();
        moves.push_back(ms(t));
    }
    QTest::mouseRelease(box, Qt::LeftButton, {}, boxPoint(width - 1));
    settle();
    const Stats move = stats(moves);

    // Where a move's time goes: the handlers (cursor, query, preview chosen) and the painting.
    std::vector<double> handle, paint;
    for (int i = 0; i < 100; ++i) {
        const double x = 5 + (width - 6) * ((i * 53) % 100) / 100.0;
        QElapsedTimer t;
        t.start();
        slider.updateCursor(x);
        handle.push_back(ms(t));
        t.restart();
        settle();
        paint.push_back(ms(t));
    }
    const Stats handleStats = stats(handle);
    const Stats paintStats = stats(paint);

    // The timeline's reload after a capture, on the UI thread: handlers, then painting.
    std::vector<double> refreshHandle, refreshPaint;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer t;
        t.start();
        slider.refresh();
        refreshHandle.push_back(ms(t));
        t.restart();
        settle();
        refreshPaint.push_back(ms(t));
    }
    const Stats refreshHandleStats = stats(refreshHandle);
    const Stats refreshPaintStats = stats(refreshPaint);

    // Until the capture itself is on screen at the size shown, and the peer: decoding the whole
    // capture and scaling it to the pane on every move.
    std::vector<double> sharp, peer;
    const QSize view = pane.viewport()->size();
    for (int i = 0; i < 30; ++i) {
        const double x = 3 + (width - 6) * (i * 37 % 30) / 30.0;
        QElapsedTimer t;
        t.start();
        slider.updateCursor(x);
        settle();
        waitFor([&] { return pane.isSharp(); });
        settle();
        sharp.push_back(ms(t));
        if (preview.selectedImage() && preview.selectedImage()->imagePath) {
            QElapsedTimer p;
            p.start();
            const QImage full = QImageReader(*preview.selectedImage()->imagePath).read();
            const QImage fit = full.scaled(view, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            peer.push_back(ms(p));
        }
    }
    const Stats sharpStats = stats(sharp);
    const Stats peerStats = stats(peer);

    // Thumbnail strip rebuilds after window changes: the same 60 windows with every thumbnail
    // still to decode (the peer: no cache, or a window never seen), then with the cache warm.
    RangeSlider& range = *slider.windowSlider();
    std::vector<std::pair<int, int>> windows;
    QRandomGenerator rng(42);
    for (int i = 0; i < 60; ++i) {
        const int length = 600 + rng.bounded(86400 - 600);
        const int start = rng.bounded(86400 - length + 1);
        windows.emplace_back(start, start + length);
    }
    std::vector<double> rebuildHandlers, rebuildPaint;
    const auto rebuildAll = [&](bool cold) {
        std::vector<double> times;
        for (std::size_t i = 0; i < windows.size(); ++i) {
            // Between two passes over the same windows, a different one, so the strip changes.
            const auto [start, end] = windows[i];
            if (cold) tab->thumbnailCache().clear();
            QElapsedTimer t;
            t.start();
            range.setValues(start, end);
            slider.changeWindow(start, end);
            const double handled = ms(t);
            settle();
            // Thumbnails not in memory are read off the UI thread: the strip counts as rebuilt
            // once every one of them is read and painted.
            if (tab->thumbnailCache().loading()) {
                waitFor([&] { return !tab->thumbnailCache().loading(); });
                settle();
            }
            times.push_back(ms(t));
            if (!cold) {
                rebuildHandlers.push_back(handled);
                rebuildPaint.push_back(times.back() - handled);
            }
        }
        return stats(times);
    };
    const Stats rebuildPeerStats = rebuildAll(true);
    const Stats rebuild = rebuildAll(false);

    std::printf("\ncursor move (event, cursor, query, preview painted), %d moves:\n", kMoves);
    std::printf("  median %.2f ms, 95th percentile %.2f ms   (targets 16 / 33 ms)\n", move.median,
                move.p95);
    std::printf(
        "  of which handlers median %.2f / 95th %.2f ms, painting median %.2f / 95th %.2f ms\n",
        handleStats.median, handleStats.p95, paintStats.median, paintStats.p95);
    std::printf(
        "timeline reload after a capture: handlers median %.2f / 95th %.2f ms, painting "
        "median %.2f / 95th %.2f ms\n",
        refreshHandleStats.median, refreshHandleStats.p95, refreshPaintStats.median,
        refreshPaintStats.p95);
    std::printf("preview sharp at the size shown after a move, 30 moves:\n");
    std::printf("  median %.1f ms, 95th percentile %.1f ms\n", sharpStats.median, sharpStats.p95);
    std::printf("peer, full decode and scale on every move: median %.1f ms, 95th %.1f ms\n",
                peerStats.median, peerStats.p95);
    std::printf("  ratio peer / move: median %.1fx, 95th %.1fx\n", peerStats.median / move.median,
                peerStats.p95 / move.p95);
    std::printf("thumbnail strip rebuild after a window change (W = %.0f), 60 windows:\n", width);
    std::printf("  thumbnails cached: median %.2f ms, 95th percentile %.2f ms   (target 50 ms)\n",
                rebuild.median, rebuild.p95);
    std::printf("  of which handlers (queries, lists) median %.2f ms, painting median %.2f ms\n",
                stats(rebuildHandlers).median, stats(rebuildPaint).median);
    std::printf("  peer, every thumbnail decoded: median %.2f ms, 95th %.2f ms   (target 50 ms)\n",
                rebuildPeerStats.median, rebuildPeerStats.p95);
    std::printf("  ratio peer / cached: median %.1fx, 95th %.1fx\n",
                rebuildPeerStats.median / rebuild.median, rebuildPeerStats.p95 / rebuild.p95);

    const Scrub onWorker = scrubWhileCapturing(std::make_unique<WorkerThread>("capture"));
    const Scrub onUi = scrubWhileCapturing(std::make_unique<InlineWorker>());
    const Scrub idle = scrubWhileCapturing(nullptr);
    std::printf(
        "drag at 60 positions/s for 10 s while capturing every second, from each "
        "position to its frame:\n");
    std::printf(
        "  captures on the worker: median %.2f ms, 95th percentile %.2f ms, worst %.1f ms"
        "   (target 95th 33 ms); %d captures, %d files\n",
        onWorker.moves.median, onWorker.moves.p95, onWorker.worst, onWorker.captures,
        onWorker.files);
    std::printf(
        "  peer, captures on the UI thread: median %.2f ms, 95th percentile %.2f ms, "
        "worst %.1f ms; %d captures, %d files\n",
        onUi.moves.median, onUi.moves.p95, onUi.worst, onUi.captures, onUi.files);
    std::printf(
        "  the same drag without captures: median %.2f ms, 95th percentile %.2f ms, "
        "worst %.1f ms\n",
        idle.moves.median, idle.moves.p95, idle.worst);
    if (onWorker.files == 0 || onUi.files == 0) {
        std::printf("  (grabs wrote no files: is there an X display for the plug-in?)\n");
    }

    if (shots.isEmpty()) return 0;

    // Screenshots of the tab as a user sees it.
    QDir().mkpath(shots);
    Tag work{0, 0xFF4CAF50, "work"}, mail{0, 0xFF2196F3, "mail"}, meeting{0, 0xFFFF9800, "meeting"};
    for (const Tag& t : {work, mail, meeting}) (void)repo.addTag(t);
    tags.generateTagList();
    const auto& list = tags.tagList();
    activities.add(kDay, 9 * 3600, list[0]);
    activities.add(kDay, 10 * 3600 + 1800, list[1]);
    activities.add(kDay, 13 * 3600, list[2]);
    activities.update(kDay, activities.activityList()[1].id, 10 * 3600 + 1800, 12 * 3600, 1,
                      list[1].id);
    range.setValues(0, 86400);
    slider.changeWindow(0, 86400);
    cursor.setCurrentSnapSize(SnapVm{"", 300});
    slider.updateCursor(width * 11.5 / 24);
    waitFor([&] { return pane.isSharp(); });
    settle();
    tab->grab().save(shots + "/1_full_day.png");

    range.setValues(9 * 3600, 12 * 3600);
    slider.changeWindow(9 * 3600, 12 * 3600);
    slider.updateCursor(width * 0.4);
    waitFor([&] { return pane.isSharp(); });
    settle();
    tab->grab().save(shots + "/2_narrowed_window.png");

    // A bar dragged to the right, mid-drag.
    ActivityLine* bar = slider.activityLines().front();
    const QPoint middle = bar->geometry().center();
    QTest::mousePress(box, Qt::LeftButton, {}, middle);
    QTest::mouseMove(box, middle + QPoint(3, 0));
    QTest::mouseMove(box, middle + QPoint(180, 0));
    settle();
    tab->grab().save(shots + "/3_drag_in_progress.png");
    QTest::mouseRelease(box, Qt::LeftButton, {}, middle + QPoint(180, 0));
    settle();

    // The tag menu over the timeline.
    QTimer::singleShot(100, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        QImage shot = tab->grab().toImage();
        QPainter p(&shot);
        p.drawPixmap(tab->mapFromGlobal(menu->pos()), menu->grab());
        p.end();
        shot.save(shots + "/4_tag_menu.png");
        menu->close();
    });
    QTest::mouseClick(box, Qt::RightButton, {}, QPoint(900, 100));
    std::printf("screenshots in %s\n", qPrintable(shots));
    return 0;
}
