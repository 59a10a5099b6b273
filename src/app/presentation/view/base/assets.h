#pragma once

#include <QIcon>
#include <QString>

namespace vantor {

// The app's asset folder: "assets" beside the executable in the build tree, or
// "../share/vantor/assets" relative to it after installation. The first folder that exists wins.
QString assetDirectory();
// The same for an executable in `executableDir`.
QString assetDirectory(const QString& executableDir);

// A file of the asset folder, such as "app_icon.ico" or "licenses/qt.txt".
QString assetPath(const QString& relativePath);

// The app icon, from the asset folder (empty when the file cannot be found).
QIcon appIcon();

}  // namespace vantor
