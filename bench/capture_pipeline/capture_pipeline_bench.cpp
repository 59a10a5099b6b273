// ImageService::captureScreen end to end, the way the app runs it: the plug-in registered on an
// engine and reached through Orvex, the thumbnail, the row in a real database. A full-screen
// window shows a desktop-like picture so the JPEG has real content. Prints the median of the
// whole call and of its parts. Usage (on a 3840x2160 display): capture_pipeline_bench [runs]
#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "application/image_service.h"
#include "infrastructure/capture/capture_repository_impl.h"
#include "infrastructure/database/image_repository_impl.h"
#include "orvex/orvex.h"
#include "orvex_plugin/orvex_plugin_c_api.h"
#include "utilities/app_preferences.h"
#include "utilities/date_time_generator.h"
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

// The capture repository with each step timed.
class TimedCapture : public CaptureRepositoryImpl {
  public:
    using CaptureRepositoryImpl::CaptureRepositoryImpl;
    std::vector<double> grab, thumbnail;
    std::optional<QString> captureScreen(const QString& path, int scale, int quality) override {
        const auto start = Clock::now();
        auto result = CaptureRepositoryImpl::captureScreen(path, scale, quality);
        grab.push_back(ms(Clock::now() - start));
        return result;
    }
    QString generateThumbnail(const QString& path, int width, int quality) override {
        const auto start = Clock::now();
        auto result = CaptureRepositoryImpl::generateThumbnail(path, width, quality);
        thumbnail.push_back(ms(Clock::now() - start));
        return result;
    }
};

class TimedStorage : public ImageRepositoryImpl {
  public:
    using ImageRepositoryImpl::ImageRepositoryImpl;
    std::vector<double> insert;
    bool insertImage(const Image& image) override {
        const auto start = Clock::now();
        const bool ok = ImageRepositoryImpl::insertImage(image);
        insert.push_back(ms(Clock::now() - start));
        return ok;
    }
};

// Each capture a minute apart, so every one gets its own file name.
class StepClock : public DateTimeGenerator {
  public:
    QDateTime now() const override { return _at = _at.addSecs(60); }

  private:
    mutable QDateTime _at{QDate(2022, 7, 31), QTime(0, 0)};
};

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

    engine::Engine engine;
    OrvexPluginRegisterWithRegistrar(engine.GetRegistrarForPlugin("OrvexPlugin"));
    Orvex orvex(engine.messenger());
    TimedCapture capture(orvex);
    TimedStorage storage(preferences);
    storage.initialize();
    StepClock clock;
    ImageService service(storage, capture, clock, preferences);

    std::vector<double> total;
    for (int i = 0; i < runs + 1; ++i) {
        const auto start = Clock::now();
        if (!service.captureScreen()) {
            std::fprintf(stderr, "the grab wrote no file\n");
            return 1;
        }
        total.push_back(ms(Clock::now() - start));
    }
    // Drop the warm-up run.
    for (auto* v : {&total, &capture.grab, &capture.thumbnail, &storage.insert}) {
        v->erase(v->begin());
    }
    const double t = median(total), g = median(capture.grab), th = median(capture.thumbnail),
                 in = median(storage.insert);
    std::printf("captureScreen on %dx%d, %d runs (medians)\n", screen.width(), screen.height(),
                runs);
    std::printf("total      %8.2f ms\n", t);
    std::printf("grab+JPEG  %8.2f ms (plug-in over the channel)\n", g);
    std::printf("thumbnail  %8.2f ms\n", th);
    std::printf("row insert %8.2f ms\n", in);
    std::printf("rest       %8.2f ms (folder, names, hash)\n", t - g - th - in);
    return 0;
}
