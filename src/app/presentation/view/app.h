#pragma once

#include <QWidget>
#include <memory>

#include "presentation/view/tray/tray_wait.h"

namespace vantor {

class Tray;
class TraySource;
class TrayNotifier;

// The root view: makes the tray holder from its two window operations (those of the tray menu)
// and builds Tray with the main page.
class App : public QWidget {
    Q_OBJECT
  public:
    // `trayProbe` tells whether the desktop has a tray; tests give their own.
    explicit App(TraySource& source, QWidget* parent = nullptr,
                 TrayWait::Probe trayProbe = TrayWait::Probe::system());
    ~App() override;

    Tray* tray() const { return _tray; }
    const TrayNotifier& trayNotifier() const { return *_trayNotifier; }

    // Shows the main window where it was, at its size, on top and active.
    void _showAppWindow();
    // Hides the main window and ends the event loop with exit code 0; the program then returns
    // from its entry point normally, so every pending write has completed.
    void _closeAppWindow();

    // The tray holder of this app: title, icon, tool tip, menu and mouse callbacks.
    std::unique_ptr<TrayNotifier> makeTrayNotifier();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _onWindowReady();

    TrayWait::Probe _trayProbe;
    std::unique_ptr<TrayNotifier> _trayNotifier;
    Tray* _tray;
    QWidget* _window = nullptr;
    TrayWait* _trayWait = nullptr;
};

}  // namespace vantor
