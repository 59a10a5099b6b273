#pragma once

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace vantor {

namespace engine {
class BinaryMessenger;
}

class App;
class AppContext;
class Autostart;
class Orvex;
class SettingsStore;
class SingleInstance;
class Startup;

// The running app: the settings store, the app's context with everything it owns, started (see
// Startup), and the root view. Made in that order and ended in the reverse one.
class Application {
  public:
    // `store` is the settings store of the run. `instance` holds this user's one-instance lock
    // for the run (null: none is held); the window is shown when a later start asks for it.
    Application(engine::BinaryMessenger& messenger, std::vector<std::string> arguments,
                std::unique_ptr<SettingsStore> store,
                std::unique_ptr<SingleInstance> instance = nullptr);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The root view; the host puts it into its main window, which then owns it.
    QWidget* view() const;
    AppContext& context() { return *_context; }
    const std::vector<std::string>& arguments() const { return _arguments; }

  private:
    std::unique_ptr<SingleInstance> _instance;
    std::vector<std::string> _arguments;
    std::unique_ptr<SettingsStore> _store;
    std::unique_ptr<Autostart> _autostart;
    std::unique_ptr<Orvex> _orvex;
    std::unique_ptr<AppContext> _context;
    std::unique_ptr<Startup> _startup;
    QPointer<App> _view;
};

// The app's entry routine: the log threshold and sink, the one-instance check, the start-at-logon
// entry brought in line with the setting (a failure is logged and start-up goes on), then the
// start-up sequence of Startup. Returns the running app; the host shows its view and runs the
// event loop. Returns null when VANTOR already runs for this user: that one was asked to show its
// window, and the host ends with exit code 0.
std::unique_ptr<Application> main(engine::BinaryMessenger& messenger,
                                  std::vector<std::string> arguments);

}  // namespace vantor
