#include "main.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>
#include <exception>
#include <stdexcept>

#include "app_context.h"
#include "application/base_timer.h"
#include "infrastructure/capture/capture_repository_impl.h"
#include "infrastructure/database/image_repository_impl.h"
#include "orvex/orvex.h"
#include "presentation/view/app.h"
#include "startup.h"
#include "utilities/app_preferences.h"
#include "utilities/autostart.h"
#include "utilities/log_sink.h"
#include "utilities/logging.h"
#include "utilities/settings_store.h"
#include "utilities/single_instance.h"

namespace vantor {

namespace {
const Logger logger(QStringLiteral("main"));
}

Application::Application(engine::BinaryMessenger& messenger, std::vector<std::string> arguments,
                         std::unique_ptr<SettingsStore> store,
                         std::unique_ptr<SingleInstance> instance)
    : _instance(std::move(instance)),
      _arguments(std::move(arguments)),
      _store(std::move(store)),
      _autostart(makePlatformAutostart()),
      _orvex(std::make_unique<Orvex>(messenger)) {
    Orvex& orvex = *_orvex;
    _context = std::make_unique<AppContext>(
        *_store, _autostart.get(),
        AppContext::Factories{
            [&orvex] { return std::make_unique<CaptureRepositoryImpl>(orvex); },
            [](AppPreferences& preferences) {
                return std::make_unique<ImageRepositoryImpl>(preferences);
            },
        });
    _startup = std::make_unique<Startup>(*_context);
    _startup->startServices();
    _view = _startup->buildViews();
    if (_view.isNull()) throw std::runtime_error("the root view could not be built");
    // Logging off may end the process without a return from the event loop: the window
    // stretch being recorded is written when the session asks to save.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        AppContext* context = _context.get();
        QObject::connect(gui, &QGuiApplication::commitDataRequest, _view.data(),
                         [context] { context->timer().closeWindowStretch(); });
    }
    if (_instance) {
        App* view = _view.data();
        QObject::connect(_instance.get(), &SingleInstance::showRequested, view, [view] {
            logger.info(QStringLiteral("another start of VANTOR asked for the window"));
            view->_showAppWindow();
        });
    }
}

Application::~Application() {
    // The reverse of the making: the views before what they refer to, the start-up (it may still
    // be trying to open the database) before the context, and the one-instance lock last.
    delete _view.data();
    _startup.reset();
    _context.reset();
    _orvex.reset();
    _autostart.reset();
    _store.reset();
    _instance.reset();
}

QWidget* Application::view() const {
    return _view.data();
}

std::unique_ptr<Application> main(engine::BinaryMessenger& messenger,
                                  std::vector<std::string> arguments) {
    Logging::setThreshold(Level::INFO.value);
    installAppLogSink();
    // Qt's own warnings (an image plug-in that fails, the platform) go to the day's log too.
    Logging::installMessageHandler();

    // Two instances would take every capture twice; the settings folder is this user's.
    auto store = std::make_unique<SettingsStore>(SettingsStore::defaultFilePath());
    auto instance = std::make_unique<SingleInstance>(QFileInfo(store->filePath()).absolutePath());
    if (instance->acquire() == SingleInstance::Outcome::AlreadyRunning) {
        logger.info(QStringLiteral(
            "VANTOR already runs for this user: it was asked to show its window, and this start "
            "ends"));
        return nullptr;
    }

    // Before any screen: an entry left by an older location is rewritten, one left while the
    // setting was off is removed.
    try {
        std::unique_ptr<Autostart> autostart = makePlatformAutostart();
        AppPreferences(*store, autostart.get()).updateLaunchAtStartup();
    } catch (const std::exception& error) {
        logger.warning(QStringLiteral("updating the start-at-logon entry failed: %1")
                           .arg(QString::fromUtf8(error.what())));
    }

    return std::make_unique<Application>(messenger, std::move(arguments), std::move(store),
                                         std::move(instance));
}

}  // namespace vantor
