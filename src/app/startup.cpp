#include "startup.h"

#include <QTimer>
#include <algorithm>

#include "app_context.h"
#include "application/base_timer.h"
#include "domain/repository/image_repository.h"
#include "presentation/notifier/base/startup_notifier.h"
#include "presentation/notifier/locale_notifier.h"
#include "presentation/view/app.h"
#include "presentation/view/base/theme.h"
#include "utilities/logging.h"
#include "utilities/run_step.h"

namespace vantor {

namespace {

const Logger& logger() {
    static const auto* l = new Logger(QStringLiteral("startup"));
    return *l;
}

// Runs one stage; returns whether it succeeded. A failure is its one log line.
template <typename F>
bool stage(const char* name, F&& f) {
    bool done = false;
    runStep(logger(), name, [&] {
        f();
        done = true;
    });
    return done;
}

StartupNotifier::Stage outcome(bool done) {
    return done ? StartupNotifier::Stage::Ready : StartupNotifier::Stage::Failed;
}

}  // namespace

Startup::Startup(AppContext& context, std::chrono::milliseconds firstRetry)
    : _context(context), _nextRetry(firstRetry), _retry(std::make_unique<QTimer>()) {
    _retry->setSingleShot(true);
    QObject::connect(_retry.get(), &QTimer::timeout, [this] { _openDatabase(); });
}

Startup::~Startup() = default;

void Startup::startServices() {
    StartupNotifier& startup = _context.startupNotifier();
    startup.setLanguage(
        outcome(stage("loading the language", [&] { _context.localeNotifier().initialize(); })));
    _openDatabase();
    stage("starting the capture scheduler", [&] {
        _context.timer().initialize(_context.imageService(), _context.reportService());
        _context.timer().recordWindows(_context.windowRecorder());
    });
}

void Startup::_openDatabase() {
    ++_attempts;
    StartupNotifier& startup = _context.startupNotifier();
    bool busy = false;
    const bool opened = stage("opening the database", [&] {
        try {
            _context.imageRepository().initialize();
        } catch (const DatabaseBusy& error) {
            busy = true;
            logger().warning(QStringLiteral("opening the database failed: %1; trying again in %2 s")
                                 .arg(QString::fromUtf8(error.what()))
                                 .arg(double(_nextRetry.count()) / 1000.0));
        }
    });
    if (busy) {
        if (startup.database() != StartupNotifier::Stage::Failed) {
            startup.setDatabase(StartupNotifier::Stage::Failed);
        }
        _retry->start(_nextRetry);
        _nextRetry = std::min(_nextRetry * 2, kMaxRetry);
        return;
    }
    if (opened && _attempts > 1) {
        logger().info(QStringLiteral("the database opened at attempt %1").arg(_attempts));
        // The captures taken meanwhile get their rows now, not at the next capture.
        _context.timer().recordLateCaptures();
    }
    startup.setDatabase(outcome(opened));
}

App* Startup::buildViews(QWidget* parent) {
    App* view = nullptr;
    stage("building the views", [&] {
        theme::applyDarkScheme();
        view = new App(_context, parent);
    });
    return view;
}

}  // namespace vantor
