#pragma once

#ifdef _WIN32

#include "utilities/autostart.h"

namespace vantor {

// Start at logon on Windows: the current user's Run value named after the app, holding the
// executable's full path in double quotes.
class WindowsAutostart : public Autostart {
  public:
    void enable(const QString& appName, const QString& executablePath) override;
    void disable(const QString& appName) override;
};

}  // namespace vantor

#endif  // _WIN32
