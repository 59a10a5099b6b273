#include "presentation/view/base/assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

namespace vantor {

QString assetDirectory() {
    return assetDirectory(QCoreApplication::applicationDirPath());
}

QString assetDirectory(const QString& executableDir) {
    const QString candidates[] = {
        executableDir + QStringLiteral("/assets"),
        executableDir + QStringLiteral("/../share/vantor/assets"),
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isDir()) return QDir::cleanPath(candidate);
    }
    return QDir::cleanPath(candidates[0]);
}

QString assetPath(const QString& relativePath) {
    return assetDirectory() + QLatin1Char('/') + relativePath;
}

QIcon appIcon() {
    // The .ico holds every size for Windows; elsewhere the PNG needs no image-format plug-in.
#ifdef Q_OS_WIN
    const QString file = assetPath(QStringLiteral("app_icon.ico"));
#else
    const QString file = assetPath(QStringLiteral("app_icon.png"));
#endif
    return QFileInfo::exists(file) ? QIcon(file) : QIcon();
}

}  // namespace vantor
