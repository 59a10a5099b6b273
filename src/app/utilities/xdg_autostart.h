#pragma once

#include <QString>

#include "utilities/autostart.h"

namespace vantor {

// Start at logon on Linux desktops: an XDG autostart entry
// $XDG_CONFIG_HOME/autostart/<app name in lower case>.desktop (~/.config when unset).
class XdgAutostart : public Autostart {
  public:
    void enable(const QString& appName, const QString& executablePath) override;
    void disable(const QString& appName) override;

    static QString entryPath(const QString& appName);
    // The Exec value that starts exactly `executablePath`: the path as one quoted argument, with
    // the quoting and string escapes of desktop entries applied. Throws std::invalid_argument for
    // a relative path or one with control characters that an entry cannot carry.
    static QString execValue(const QString& executablePath);
};

}  // namespace vantor
