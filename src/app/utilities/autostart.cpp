#include "utilities/autostart.h"

#ifdef _WIN32
#include "utilities/windows_autostart.h"
#else
#include "utilities/xdg_autostart.h"
#endif

namespace vantor {

// The one place that picks the backend of this platform.
std::unique_ptr<Autostart> makePlatformAutostart() {
#ifdef _WIN32
    return std::make_unique<WindowsAutostart>();
#else
    return std::make_unique<XdgAutostart>();
#endif
}

}  // namespace vantor
