#pragma once

#include <QWidget>
#include <memory>

#include "presentation/view/tray/tray_wait.h"

namespace vantor {

class CompositionRoot;
class Tray;
class TrayNotifier;

// The root view: registers the tray holder, builds Tray with the main page, and owns the two
// window operations of the tray menu.
class App : public QWidget {
    Q_OBJECT
  public:
    // `trayProbe` tells whether the desktop has a tray; tests give their own.
    explicit App(CompositionRoot& root, QWidget* parent = nullptr,
                 TrayWait::Probe trayProbe = TrayWait::Probe::system());

    Tray* tray() const { return _tray; }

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

    CompositionRoot& _root;
    TrayWait::Probe _trayProbe;
    Tray* _tray;
    QWidget* _window = nullptr;
    TrayWait* _trayWait = nullptr;
};

}  // namespace vantor
