#include "main.h"

#include <QWidget>
#include <exception>
#include <stdexcept>

#include "infrastructure/capture/capture_repository_impl.h"
#include "infrastructure/database/image_repository_impl.h"
#include "orvex/orvex.h"
#include "presentation/view/app.h"
#include "presentation/view/composition_root.h"
#include "startup.h"
#include "utilities/app_preferences.h"
#include "utilities/autostart.h"
#include "utilities/log_sink.h"
#include "utilities/logging.h"
#include "utilities/settings_store.h"

namespace vantor {

namespace {
const Logger logger(QStringLiteral("main"));
}

Application::Application(engine::BinaryMessenger& messenger, std::vector<std::string> arguments)
    : _arguments(std::move(arguments)),
      _autostart(makePlatformAutostart()),
      _orvex(std::make_unique<Orvex>(messenger)) {
    Orvex& orvex = *_orvex;
    _root = std::make_unique<CompositionRoot>(
        SettingsStore::shared(), _autostart.get(),
        CompositionRoot::Factories{
            [&orvex] { return std::make_unique<CaptureRepositoryImpl>(orvex); },
            [](AppPreferences& preferences) {
                return std::make_unique<ImageRepositoryImpl>(preferences);
            },
        });
    _startup = std::make_unique<Startup>(*_root);
    _startup->startServices();
    _view = _startup->buildViews();
    if (_view.isNull()) throw std::runtime_error("the root view could not be built");
}

Application::~Application() {
    // The views go before what they refer to.
    delete _view.data();
}

QWidget* Application::view() const {
    return _view.data();
}

std::unique_ptr<Application> main(engine::BinaryMessenger& messenger,
                                  std::vector<std::string> arguments) {
    Logging::setThreshold(Level::INFO.value);
    installAppLogSink();

    // Before any screen: an entry left by an older location is rewritten, one left while the
    // setting was off is removed.
    try {
        std::unique_ptr<Autostart> autostart = makePlatformAutostart();
        AppPreferences(SettingsStore::shared(), autostart.get()).updateLaunchAtStartup();
    } catch (const std::exception& error) {
        logger.warning(QStringLiteral("updating the start-at-logon entry failed: %1")
                           .arg(QString::fromUtf8(error.what())));
    }

    return std::make_unique<Application>(messenger, std::move(arguments));
}

}  // namespace vantor
