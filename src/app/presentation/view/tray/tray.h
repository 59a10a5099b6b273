#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "presentation/view/base/base_page.h"

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace vantor {

class CaptureStatusNotifier;
class TagService;
class TrackingNotifier;
class TrayNotifier;

// What the tray works with besides the main page under it; the app's context gives each on the
// first ask.
class TraySource : public PageSource {
  public:
    virtual CaptureStatusNotifier& captureStatusNotifier() = 0;
    virtual TrackingNotifier& trackingNotifier() = 0;
    // The tags that "Track now" lists.
    virtual TagService& tagService() = 0;

  protected:
    ~TraySource() = default;
};

// Sets up the tray icon once the window is ready, and shows the application
// frame once the app's start-up has loaded the language: a progress indicator until then,
// "Error occurred!" when it could not be read. The frame is rebuilt in the new language whenever
// the language changes.
class Tray : public QWidget {
    Q_OBJECT
  public:
    enum class State { Loading, Failed, Ready };

    // `trayNotifier` describes the icon and its menu; it outlives the tray.
    Tray(TraySource& source, TrayNotifier& trayNotifier, QWidget* parent = nullptr);
    ~Tray() override;

    State state() const { return _state; }
    BasePage* page() const { return _page; }
    QSystemTrayIcon* systemTray() const { return _systemTray; }
    QMenu* trayMenu() const { return _trayMenu.get(); }
    // The pause entries of the tray menu: the "Pause capturing" submenu and "Resume capturing"
    // (only one of them is visible).
    QAction* pauseAction() const { return _pauseAction; }
    QAction* resumeAction() const { return _resumeAction; }
    // "Track now" with a submenu of the tags, and "Stop tracking" (visible while tracking).
    QAction* trackAction() const { return _trackAction; }
    QAction* stopTrackingAction() const { return _stopTrackingAction; }
    // Lists the tags in "Track now" afresh; the tray menu does it whenever it opens.
    void refreshTrackMenu();

    // The tray set-up: icon, title and tool tip, the window's minimum size, the context menu and
    // the mouse-event handler. A failed step ends the set-up with one log line.
    void _init(TrayNotifier& trayNotifier);
    // One mouse event on the icon by name ("leftMouseDown", "leftMouseUp", "rightMouseDown",
    // "rightMouseUp"); other names are ignored.
    void handleTrayEvent(const QString& name);

  private:
    void _showLanguageStage();
    void _buildFrame();
    void _applyLocale();
    void _setContent(QWidget* content);
    // Adds the pause entries above "Quit" and follows the capture status from then on.
    void _addCaptureControls();
    void _syncCaptureStatus();
    // Adds "Track now" and "Stop tracking" above the pause entries.
    void _addTrackingControls();
    void _syncTracking();

    TraySource& _source;
    State _state = State::Loading;
    QWidget* _content = nullptr;
    BasePage* _page = nullptr;
    QSystemTrayIcon* _systemTray = nullptr;
    std::unique_ptr<QMenu> _trayMenu;
    TrayNotifier* _trayNotifier = nullptr;
    QIcon _icon;
    QIcon _pausedIcon;
    QAction* _pauseAction = nullptr;
    QAction* _resumeAction = nullptr;
    std::vector<QAction*> _pauseLengths;
    QMenu* _trackMenu = nullptr;
    QAction* _trackAction = nullptr;
    QAction* _stopTrackingAction = nullptr;
};

}  // namespace vantor
