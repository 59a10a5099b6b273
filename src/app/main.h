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
class Autostart;
class CompositionRoot;
class Orvex;
class SingleInstance;
class Startup;

// The running app: the composition root with everything it owns, started (see Startup), and the
// root view.
class Application {
  public:
    // `instance` holds this user's one-instance lock for the run (null: none is held); the
    // window is shown when a later start asks for it.
    Application(engine::BinaryMessenger& messenger, std::vector<std::string> arguments,
                std::unique_ptr<SingleInstance> instance = nullptr);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The root view; the host puts it into its main window, which then owns it.
    QWidget* view() const;
    CompositionRoot& root() { return *_root; }
    const std::vector<std::string>& arguments() const { return _arguments; }

  private:
    // First, so the lock is let go only after everything else has ended.
    std::unique_ptr<SingleInstance> _instance;
    std::vector<std::string> _arguments;
    std::unique_ptr<Autostart> _autostart;
    std::unique_ptr<Orvex> _orvex;
    std::unique_ptr<CompositionRoot> _root;
    // Goes before the root: it may still be trying to open the database.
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
