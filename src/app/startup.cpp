#include "startup.h"

#include "application/base_timer.h"
#include "domain/repository/image_repository.h"
#include "presentation/notifier/base/startup_notifier.h"
#include "presentation/notifier/locale_notifier.h"
#include "presentation/view/app.h"
#include "presentation/view/composition_root.h"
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

void Startup::startServices() {
    StartupNotifier& startup = _root.startupNotifier();
    startup.setLanguage(
        outcome(stage("loading the language", [&] { _root.localeNotifier().initialize(); })));
    startup.setDatabase(
        outcome(stage("opening the database", [&] { _root.imageRepository().initialize(); })));
    stage("starting the capture scheduler",
          [&] { _root.timer().initialize(_root.imageService(), _root.reportService()); });
}

App* Startup::buildViews(QWidget* parent) {
    App* view = nullptr;
    stage("building the views", [&] { view = new App(_root, parent); });
    return view;
}

}  // namespace vantor
