#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "presentation/notifier/change_notifier.h"

class QSystemTrayIcon;

namespace vantor {

// One entry of the tray icon's context menu.
struct TrayMenuItem {
    enum class Kind { Label, Separator };
    Kind kind = Kind::Label;
    QString label;
    bool enabled = true;
    std::function<void()> onClick;

    // The kind tag the tray facility knows the entry by ("lable" is its spelling).
    QString kindTag() const {
        return kind == Kind::Label ? QStringLiteral("lable") : QStringLiteral("separator");
    }
};

using TrayCallback = std::function<void(QSystemTrayIcon&)>;

// What the tray icon shows and does; fixed for the life of the app, so it never notifies.
class TrayNotifier : public ChangeNotifier {
    Q_OBJECT
  public:
    TrayNotifier(QString title, QString iconPath, QString toolTip,
                 std::vector<TrayMenuItem> menuItems, TrayCallback onLeftMouseDown,
                 TrayCallback onLeftMouseUp, TrayCallback onRightMouseDown,
                 TrayCallback onRightMouseUp, QObject* parent = nullptr)
        : ChangeNotifier(parent),
          title(std::move(title)),
          iconPath(std::move(iconPath)),
          toolTip(std::move(toolTip)),
          menuItems(std::move(menuItems)),
          onLeftMouseDown(std::move(onLeftMouseDown)),
          onLeftMouseUp(std::move(onLeftMouseUp)),
          onRightMouseDown(std::move(onRightMouseDown)),
          onRightMouseUp(std::move(onRightMouseUp)) {}

    const QString title;
    const QString iconPath;
    const QString toolTip;
    const std::vector<TrayMenuItem> menuItems;
    const TrayCallback onLeftMouseDown;
    const TrayCallback onLeftMouseUp;
    const TrayCallback onRightMouseDown;
    const TrayCallback onRightMouseUp;
};

}  // namespace vantor
