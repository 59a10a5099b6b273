#include "presentation/view/tray/tray.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "application/tag_service.h"
#include "l10n/l10n.h"
#include "presentation/notifier/base/startup_notifier.h"
#include "presentation/notifier/locale_notifier.h"
#include "presentation/notifier/tray/capture_status_notifier.h"
#include "presentation/notifier/tray/tracking_notifier.h"
#include "presentation/notifier/tray/tray_notifier.h"
#include "presentation/view/base/assets.h"
#include "presentation/view/base/base_page.h"
#include "presentation/view/base/content_swap.h"
#include "presentation/view/base/icons.h"
#include "presentation/view/base/progress_indicator.h"
#include "presentation/view/base/theme.h"
#include "utilities/logging.h"
#include "utilities/run_step.h"

namespace vantor {

namespace {
const Logger logger(QStringLiteral("tray"));
constexpr QSize kMinimumWindowSize(720, 480);
}  // namespace

Tray::Tray(TraySource& source, TrayNotifier& trayNotifier, QWidget* parent)
    : QWidget(parent), _source(source) {
    setObjectName(QStringLiteral("tray"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // Once the window is ready: the host has attached this view to it by the time the event
    // loop runs.
    QTimer::singleShot(0, this, [this, &trayNotifier] { _init(trayNotifier); });

    _setContent(new ProgressIndicator(this));
    connect(&_source.startupNotifier(), &ChangeNotifier::changed, this, &Tray::_showLanguageStage);
    QTimer::singleShot(0, this, &Tray::_showLanguageStage);
}

Tray::~Tray() = default;

void Tray::_setContent(QWidget* content) {
    _content = swapContent(layout(), _content, content);
}

void Tray::_showLanguageStage() {
    if (_state != State::Loading) return;
    const StartupNotifier::Stage stage = _source.startupNotifier().language();
    if (stage == StartupNotifier::Stage::Pending) return;
    if (stage == StartupNotifier::Stage::Failed) {
        _state = State::Failed;
        // No language has been read, so the text is fixed in English.
        auto* label = new QLabel(QStringLiteral("Error occurred!"), this);
        label->setObjectName(QStringLiteral("errorText"));
        label->setAlignment(Qt::AlignCenter);
        _setContent(label);
        return;
    }
    connect(&_source.localeNotifier(), &LocaleNotifier::changed, this, &Tray::_buildFrame);
    _buildFrame();
}

void Tray::_applyLocale() {
    // LocaleNotifier keeps the formatting locale and the toolkit's own translations in line.
    if (QWidget* top = window()) top->setLocale(_source.localeNotifier().locale());
}

void Tray::_buildFrame() {
    _applyLocale();
    _state = State::Ready;
    if (QWidget* top = window()) top->setWindowTitle(QStringLiteral("VANTOR"));
    const L10n& l10n = lookupL10n(_source.localeNotifier().locale());
    _page = new BasePage(_source, l10n, this);
    _setContent(_page);
}

void Tray::_init(TrayNotifier& trayNotifier) {
    try {
        _trayNotifier = &trayNotifier;
        // 1. Icon, title and tool tip.
        const QString iconFile = assetPath(trayNotifier.iconPath.section(QLatin1Char('/'), 1));
        QIcon icon(iconFile);
        if (icon.isNull()) icon = appIcon();
        if (icon.isNull())
            throw std::runtime_error("the tray icon file is missing: " + iconFile.toStdString());
        _icon = icon;
        _systemTray = new QSystemTrayIcon(icon, this);
        _systemTray->setToolTip(trayNotifier.toolTip);
        // 2, 3. The window's minimum size.
        if (QWidget* top = window()) top->setMinimumSize(kMinimumWindowSize);
        // 4. The context menu.
        if (!trayNotifier.menuItems.empty()) {
            _trayMenu = std::make_unique<QMenu>();
            _trayMenu->setTitle(trayNotifier.title);
            for (const TrayMenuItem& item : trayNotifier.menuItems) {
                if (item.kind == TrayMenuItem::Kind::Separator) {
                    _trayMenu->addSeparator();
                    continue;
                }
                QAction* action = _trayMenu->addAction(item.label);
                action->setEnabled(item.enabled);
                const auto onClick = item.onClick;
                connect(action, &QAction::triggered, this, [onClick] {
                    if (onClick) onClick();
                });
            }
            _addCaptureControls();
            _addTrackingControls();
            _systemTray->setContextMenu(_trayMenu.get());
        }
        // 5. Mouse events. The toolkit reports a click (press and release) as one activation and
        // opens the context menu on a right click itself.
        connect(_systemTray, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    switch (reason) {
                        case QSystemTrayIcon::Trigger:
                        case QSystemTrayIcon::DoubleClick:
                            handleTrayEvent(QStringLiteral("leftMouseDown"));
                            handleTrayEvent(QStringLiteral("leftMouseUp"));
                            break;
                        case QSystemTrayIcon::Context:
                            handleTrayEvent(QStringLiteral("rightMouseUp"));
                            break;
                        default:
                            break;
                    }
                });
        _systemTray->show();
    } catch (const std::exception& error) {
        logger.warning(QStringLiteral("setting up the tray icon failed: %1")
                           .arg(QString::fromUtf8(error.what())));
    }
}

void Tray::_addCaptureControls() {
    CaptureStatusNotifier& status = _source.captureStatusNotifier();
    const QList<QAction*> entries = _trayMenu->actions();
    QAction* quit = entries.isEmpty() ? nullptr : entries.last();
    auto* lengths = new QMenu(_trayMenu.get());
    for (const PauseLength length : {PauseLength::FifteenMinutes, PauseLength::OneHour,
                                     PauseLength::UntilTomorrow, PauseLength::UntilResumed}) {
        QAction* action = lengths->addAction(QString());
        connect(action, &QAction::triggered, this, [&status, length] {
            runStep(logger, "pausing capturing", [&] { status.pause(length); });
        });
        _pauseLengths.push_back(action);
    }
    _pauseAction = _trayMenu->insertMenu(quit, lengths);
    _resumeAction = new QAction(_trayMenu.get());
    connect(_resumeAction, &QAction::triggered, this,
            [&status] { runStep(logger, "resuming capturing", [&] { status.resume(); }); });
    _trayMenu->insertAction(quit, _resumeAction);
    _trayMenu->insertSeparator(quit);
    connect(&status, &ChangeNotifier::changed, this, &Tray::_syncCaptureStatus);
    // The menu has closed by then: without a word the user would take the pause for done.
    connect(&status, &CaptureStatusNotifier::storeFailed, this, [this](const QString& message) {
        if (_systemTray) {
            _systemTray->showMessage(QStringLiteral("VANTOR"), message, QSystemTrayIcon::Warning);
        }
    });
    _syncCaptureStatus();
}

void Tray::_syncCaptureStatus() {
    if (!_systemTray || !_pauseAction) return;
    const CaptureStatusNotifier& status = _source.captureStatusNotifier();
    // The pause entries speak the language the app shows; the menu's fixed entries do not.
    const L10n& l10n = L10n::of(_source.localeNotifier().locale());
    _pauseAction->setText(l10n.pauseCapturing());
    const QString lengths[] = {l10n.pauseFor15Minutes(), l10n.pauseFor1Hour(),
                               l10n.pauseUntilTomorrow(), l10n.pauseUntilResumed()};
    for (std::size_t i = 0; i < _pauseLengths.size(); ++i) _pauseLengths[i]->setText(lengths[i]);
    _resumeAction->setText(l10n.resumeCapturing());
    // While paused, a length chosen replaces the pause.
    _resumeAction->setVisible(status.paused());
    if (status.paused() && _pausedIcon.isNull()) _pausedIcon = icons::paused(_icon);
    _systemTray->setIcon(status.paused() ? _pausedIcon : _icon);
    _systemTray->setToolTip(_trayNotifier->toolTip + QLatin1Char('\n') + status.text());
}

void Tray::_addTrackingControls() {
    TrackingNotifier& tracking = _source.trackingNotifier();
    _trackMenu = new QMenu(_trayMenu.get());
    _trackAction = _trayMenu->insertMenu(_pauseAction, _trackMenu);
    _stopTrackingAction = new QAction(_trayMenu.get());
    connect(_stopTrackingAction, &QAction::triggered, this,
            [&tracking] { runStep(logger, "stopping tracking", [&] { tracking.stop(); }); });
    _trayMenu->insertAction(_pauseAction, _stopTrackingAction);
    // The tags are read each time the menu opens, so it lists them as they are now.
    connect(_trayMenu.get(), &QMenu::aboutToShow, this, &Tray::refreshTrackMenu);
    connect(&tracking, &ChangeNotifier::changed, this, &Tray::_syncTracking);
    refreshTrackMenu();
}

void Tray::refreshTrackMenu() {
    if (!_trackMenu) return;
    std::vector<Tag> tags;
    runStep(logger, "reading the tags for the tray",
            [&] { tags = _source.tagService().findTags(); });
    _trackMenu->clear();
    TrackingNotifier& tracking = _source.trackingNotifier();
    for (const Tag& tag : tags) {
        QAction* action =
            _trackMenu->addAction(icons::colorSquare(QColor::fromRgba(tag.color)), tag.title);
        connect(action, &QAction::triggered, this, [&tracking, tag] {
            runStep(logger, "starting tracking", [&] { tracking.start(tag); });
        });
    }
    _syncTracking();
}

void Tray::_syncTracking() {
    if (!_trackAction) return;
    const L10n& l10n = L10n::of(_source.localeNotifier().locale());
    _trackAction->setText(l10n.trackNow());
    _trackAction->setEnabled(!_trackMenu->isEmpty());
    _stopTrackingAction->setText(l10n.stopTracking());
    _stopTrackingAction->setVisible(_source.trackingNotifier().running().has_value());
}

void Tray::handleTrayEvent(const QString& name) {
    if (!_trayNotifier || !_systemTray) return;
    const TrayCallback* callback = nullptr;
    if (name == QLatin1String("leftMouseUp"))
        callback = &_trayNotifier->onLeftMouseUp;
    else if (name == QLatin1String("leftMouseDown"))
        callback = &_trayNotifier->onLeftMouseDown;
    else if (name == QLatin1String("rightMouseUp"))
        callback = &_trayNotifier->onRightMouseUp;
    else if (name == QLatin1String("rightMouseDown"))
        callback = &_trayNotifier->onRightMouseDown;
    if (callback && *callback) (*callback)(*_systemTray);
}

}  // namespace vantor
