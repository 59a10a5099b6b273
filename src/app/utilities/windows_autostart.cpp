#ifdef _WIN32

#include "utilities/windows_autostart.h"

#include <QDir>

#include "utilities/windows_run_key.h"

namespace vantor {

void WindowsAutostart::enable(const QString& appName, const QString& executablePath) {
    setRunValue(appName.toStdWString(),
                quoteRunCommand(QDir::toNativeSeparators(executablePath).toStdWString()));
}

void WindowsAutostart::disable(const QString& appName) {
    deleteRunValue(appName.toStdWString());
}

}  // namespace vantor

#endif  // _WIN32
