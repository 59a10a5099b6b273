// A capture end to end, the way the app runs it: the plug-in registered on an engine and reached
// through Orvex, the thumbnail, the row in a real database. A full-screen window shows a
// desktop-like picture so the JPEG has real content.
//
// Two ways, measured in the same run:
// The scheduler ticks once a second on a clock where every second is a new minute, and takes:
//  - each capture on the UI thread, as captures used to run (the peer);
//  - each capture on its worker thread, as the app runs them now.
// Prints the medians of the whole capture and of its parts, and the time the UI thread spends on
// each capture: its tick, and the hand-back of the result. That is handler time, not the event
// loop's stalls, so other load on the machine does not count in it.
// Usage (on a 3840x2160 display): capture_pipeline_bench [runs]
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <vector>

#include "application/base_timer.h"
#include "application/image_service.h"
#include "application/report_service.h"
#include "infrastructure/capture/capture_repository_impl.h"
#include "infrastructure/database/image_repository_impl.h"
#include "orvex/orvex.h"
#include "orvex_plugin/orvex_plugin_c_api.h"
#include "utilities/app_preferences.h"
#include "utilities/date_time_generator.h"
#include "utilities/serial_worker.h"
#include "utilities/settings_store.h"
#include "vantor_engine/plugin_registrar.h"

using namespace vantor;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Timings noted from the worker and the UI thread alike.
struct Timings {
    std::mutex mutex;
    std::vector<double> total, grab, thumbnail, insert;
    void add(std::vector<double>& to, double value) {
        const std::lock_guard lock(mutex);
        to.push_back(value);
    }
    void clear() {
        for (auto* v : {&total, &grab, &thumbnail, &insert}) v->clear();
    }
};

// The capture repository with each step timed.
class TimedCapture : public CaptureRepositoryImpl {
  public:
    TimedCapture(Orvex& orvex, Timings& timings) : CaptureRepositoryImpl(orvex), _t(timings) {}
    std::optional<QString> captureScreen(const QString& path, int scale, int quality) override {
        const auto start = Clock::now();
        auto result = CaptureRepositoryImpl::captureScreen(path, scale, quality);
        _t.add(_t.grab, ms(Clock::now() - start));
        return result;
    }
    QString generateThumbnail(const QString& path, int width, int quality) override {
        const auto start = Clock::now();
        auto result = CaptureRepositoryImpl::generateThumbnail(path, width, quality);
        _t.add(_t.thumbnail, ms(Clock::now() - start));
        return result;
    }

  private:
    Timings& _t;
};

class TimedStorage : public ImageRepositoryImpl {
  public:
    TimedStorage(AppPreferences& preferences, Timings& timings)
        : ImageRepositoryImpl(preferences), _t(timings) {}
    bool insertImage(const Image& image) override {
        const auto start = Clock::now();
        const bool ok = ImageRepositoryImpl::insertImage(image);
        _t.add(_t.insert, ms(Clock::now() - start));
        return ok;
    }

  private:
    Timings& _t;
};

class TimedService : public ImageService {
  public:
    TimedService(ImageRepository& r, CaptureRepository& c, const DateTimeGenerator& clock,
                 AppPreferences& p, Timings& timings)
        : ImageService(r, c, clock, p), _t(timings) {}
    CaptureOutcome captureScreenExcluding(const std::vector<WindowExclusion>& exclude) override {
        const auto start = Clock::now();
        auto result = ImageService::captureScreenExcluding(exclude);
        _t.add(_t.total, ms(Clock::now() - start));
        return result;
    }

  private:
    Timings& _t;
};

// A minute further on every reading, so every tick of the scheduler is a new minute and every
// capture gets its own file name.
class StepClock : public DateTimeGenerator {
  public:
    QDateTime now() const override {
        const std::lock_guard lock(_mutex);
        return _at = _at.addSecs(60);
    }

  private:
    mutable std::mutex _mutex;
    mutable QDateTime _at{QDate(2022, 7, 31), QTime(0, 0)};
};

// The scheduler's time on the UI thread: each 1-second tick, from its timer event to the end of
// its handlers, and each result handed back, from its queued call to the captured signal.
class UiTime : public QObject {
  public:
    std::vector<double> ticks, handBacks;

    explicit UiTime(BaseTimer& scheduler) : _scheduler(scheduler) {
        _clock.start();
        for (QTimer* t : scheduler.findChildren<QTimer*>()) {
            if (t->interval() != 1000) continue;
            _tick = t;
            t->installEventFilter(this);
            // Connected after the scheduler's own handler, so it runs once that has returned.
            connect(t, &QTimer::timeout, this, [this] { ticks.push_back(since(_tickStart)); });
        }
        scheduler.installEventFilter(this);
        connect(&scheduler, &BaseTimer::captured, this, [this] {
            if (_handBackStart >= 0) handBacks.push_back(since(_handBackStart));
            _handBackStart = -1;
        });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == _tick && event->type() == QEvent::Timer) _tickStart = now();
        if (watched == &_scheduler && event->type() == QEvent::MetaCall) _handBackStart = now();
        return false;
    }

  private:
    double now() const { return static_cast<double>(_clock.nsecsElapsed()) / 1e6; }
    double since(double start) const { return now() - start; }

    BaseTimer& _scheduler;
    QTimer* _tick = nullptr;
    QElapsedTimer _clock;
    double _tickStart = 0, _handBackStart = -1;
};

void printParts(const char* how, Timings& t) {
    const double total = median(t.total), g = median(t.grab), th = median(t.thumbnail),
                 in = median(t.insert);
    std::printf("%s\n", how);
    std::printf("  total      %8.2f ms\n", total);
    std::printf("  grab+JPEG  %8.2f ms (plug-in over the channel)\n", g);
    std::printf("  thumbnail  %8.2f ms\n", th);
    std::printf("  row insert %8.2f ms\n", in);
    std::printf("  rest       %8.2f ms (folder, names, hash)\n", total - g - th - in);
}

QPixmap desktop(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(236, 239, 244));
    QPainter p(&image);
    p.fillRect(0, size.height() - 60, size.width(), 60, QColor(32, 34, 40));
    p.fillRect(0, 0, 500, size.height() - 60, QColor(250, 250, 252));
    QFont font("DejaVu Sans");
    font.setPixelSize(18);
    p.setFont(font);
    QRandomGenerator random(7);
    for (int y = 30; y < size.height() - 80; y += 26) {
        p.setPen(QColor::fromRgb(random.bounded(100), random.bounded(100), random.bounded(140)));
        QString line;
        for (int w = 0; w < 40; ++w) line += QString::number(random.generate(), 36) + ' ';
        p.drawText(520, y, line);
    }
    QLinearGradient sky(size.width() * 0.6, 200, size.width() * 0.95, size.height() * 0.7);
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(1, QColor(40, 70, 30));
    p.fillRect(QRectF(size.width() * 0.6, 200, size.width() * 0.35, size.height() * 0.5), sky);
    return QPixmap::fromImage(image);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const QSize screen = app.primaryScreen()->size();

    QLabel window;
    window.setPixmap(desktop(screen));
    window.showFullScreen();
    for (int i = 0; i < 20; ++i) {
        app.processEvents();
        QThread::msleep(20);
    }

    QTemporaryDir dir;
    SettingsStore store(dir.filePath("settings.json"));
    AppPreferences preferences(store, nullptr);
    preferences.setImageDirectory(dir.filePath("image"));
    preferences.setDatabaseDirectory(dir.filePath("db"));
    preferences.setCaptureFrequency(1);

    Timings timings;
    engine::Engine engine;
    OrvexPluginRegisterWithRegistrar(engine.GetRegistrarForPlugin("OrvexPlugin"));
    Orvex orvex(engine.messenger());
    TimedCapture capture(orvex, timings);
    TimedStorage storage(preferences, timings);
    storage.initialize();
    StepClock clock;
    TimedService service(storage, capture, clock, preferences, timings);
    ReportService reports(storage, clock, preferences);

    // The scheduler ticking on this thread, once with each capture on this thread too (the
    // peer: as captures used to run) and once with the app's worker thread.
    struct Result {
        double blocked, worst, total;
    };
    const auto measure = [&](std::unique_ptr<SerialWorker> worker, const char* how) {
        timings.clear();
        BaseTimer timer(std::move(worker), clock);
        int captured = 0;
        // Waits in the event loop proper: a loop of processEvents with a time limit would spin
        // and take a core from the worker.
        QEventLoop loop;
        QObject::connect(&timer, &BaseTimer::captured, &loop, [&] {
            if (++captured == runs + 1) loop.quit();
        });
        QTimer::singleShot((runs + 10) * 3000, &loop, &QEventLoop::quit);
        timer.initialize(service, reports);
        UiTime ui(timer);
        loop.exec();
        if (captured < runs + 1) {
            std::fprintf(stderr, "only %d captures\n", captured);
            std::exit(1);
        }
        for (auto* v :
             {&timings.total, &timings.grab, &timings.thumbnail, &timings.insert, &ui.ticks}) {
            v->erase(v->begin());  // the warm-up run
        }
        printParts(how, timings);
        const double handBack = median(ui.handBacks);
        double worst = 0;
        for (double t : ui.ticks) worst = std::max(worst, t);
        for (double t : ui.handBacks) worst = std::max(worst, t);
        std::printf("  UI thread: tick %.2f ms + hand-back %.2f ms (medians), longest %.2f ms\n",
                    median(ui.ticks), handBack, worst);
        return Result{median(ui.ticks) + handBack, worst, median(timings.total)};
    };
    std::printf("capture on %dx%d, %d captures each way (medians)\n", screen.width(),
                screen.height(), runs);
    const Result worker = measure(std::make_unique<WorkerThread>(QStringLiteral("capture")),
                                  "on the capture worker:");
    const Result peer = measure(std::make_unique<InlineWorker>(), "on the UI thread (the peer):");
    std::printf("UI thread blocked per capture: %.2f ms (target 5 ms), longest %.2f ms\n",
                worker.blocked, worker.worst);
    std::printf("  peer, capture on the UI thread: %.2f ms; ratio peer / worker %.0fx\n",
                peer.blocked, peer.blocked / std::max(worker.blocked, 0.01));
    std::printf("capture total on the worker / on the UI thread: %.2f\n",
                worker.total / peer.total);
    return 0;
}
