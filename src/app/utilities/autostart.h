#pragma once

#include <QString>
#include <memory>

namespace vantor {

// The operating system's start-at-logon registration for this program.
// Failures throw std::runtime_error with a clear message.
class Autostart {
  public:
    virtual ~Autostart() = default;
    // Registers `executablePath` to start at logon under `appName`, replacing an older entry.
    virtual void enable(const QString& appName, const QString& executablePath) = 0;
    // Removes the entry of `appName` if there is one.
    virtual void disable(const QString& appName) = 0;
};

// The backend of this platform.
std::unique_ptr<Autostart> makePlatformAutostart();

}  // namespace vantor
