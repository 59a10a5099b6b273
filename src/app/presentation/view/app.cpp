#include "presentation/view/app.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

#include "presentation/notifier/tray/tray_notifier.h"
#include "presentation/view/tray/tray.h"
#include "utilities/logging.h"

namespace vantor {

namespace {
const Logger logger(QStringLiteral("app"));
}

App::App(TraySource& source, QWidget* parent, TrayWait::Probe trayProbe)
    : QWidget(parent), _trayProbe(std::move(trayProbe)), _trayNotifier(makeTrayNotifier()) {
    setObjectName(QStringLiteral("app"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _tray = new Tray(source, *_trayNotifier, this);
    layout->addWidget(_tray);
    QTimer::singleShot(0, this, &App::_onWindowReady);
}

App::~App() {
    // The tray refers to the tray holder, which goes with this object's members, before the
    // base class deletes the children.
    delete _tray;
}

std::unique_ptr<TrayNotifier> App::makeTrayNotifier() {
    const auto showWindow = [this](QSystemTrayIcon&) { _showAppWindow(); };
    const auto popUpMenu = [](QSystemTrayIcon& icon) {
        QMenu* menu = icon.contextMenu();
        // The toolkit may already have opened it for this click.
        if (menu && !menu->isVisible()) menu->popup(QCursor::pos());
    };
    std::vector<TrayMenuItem> menu = {
        {TrayMenuItem::Kind::Label, QStringLiteral("Open VANTOR"), true,
         [this] { _showAppWindow(); }},
        {TrayMenuItem::Kind::Separator, QString(), true, nullptr},
        {TrayMenuItem::Kind::Label, QStringLiteral("Quit"), true, [this] { _closeAppWindow(); }},
    };
    return std::make_unique<TrayNotifier>(
        QStringLiteral("VANTOR"), QStringLiteral("assets/app_icon.ico"), QStringLiteral("VANTOR"),
        std::move(menu), showWindow, showWindow, popUpMenu, popUpMenu);
}

void App::_onWindowReady() {
    _window = window();
    if (_window == this) {
        _window = nullptr;
        return;
    }
    _window->installEventFilter(this);
    // Without a tray there would be no way to reach a hidden window: show it, once the tray area
    // has had its time to come up after logon.
    _trayWait = new TrayWait(_trayProbe, this);
    connect(_trayWait, &TrayWait::found, this,
            [] { logger.info(QStringLiteral("the system tray came up after the start")); });
    connect(_trayWait, &TrayWait::gaveUp, this, [this] {
        logger.info(QStringLiteral(
            "no system tray: the window is shown and its close button minimises it"));
        _showAppWindow();
    });
    if (!_trayWait->start())
        logger.info(
            QStringLiteral("no system tray yet: waiting for one before showing the window"));
}

void App::_showAppWindow() {
    QWidget* top = window();
    if (top == nullptr || top == this) return;
    top->setWindowState(top->windowState() & ~Qt::WindowMinimized);
    top->show();
    top->raise();
    top->activateWindow();
    top->update();
}

void App::_closeAppWindow() {
    QWidget* top = window();
    if (top != nullptr && top != this) top->hide();
    QCoreApplication::exit(0);
}

bool App::eventFilter(QObject* watched, QEvent* event) {
    // While no tray icon can be shown, closing would leave the app unreachable: minimise instead.
    if (watched == _window && event->type() == QEvent::Close && !_trayProbe.available()) {
        event->ignore();
        _window->showMinimized();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vantor
