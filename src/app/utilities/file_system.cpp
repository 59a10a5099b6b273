#include "utilities/file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace vantor {

namespace {

// Makes one folder whose parent exists; returns an empty text or the system's reason.
QString makeFolder(const QString& path) {
#ifndef _WIN32
    if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0) return {};
    const int error = errno;
    if (error == EEXIST && QFileInfo(path).isDir()) return {};
    return QString::fromLocal8Bit(std::strerror(error));
#else
    if (QDir().mkdir(path) || QFileInfo(path).isDir()) return {};
    return QStringLiteral("cannot create it");
#endif
}

}  // namespace

void createDirectories(const QString& path) {
    if (path.isEmpty()) throw std::runtime_error("cannot create a folder with an empty path");
    const QString target = QDir::cleanPath(QDir(path).absolutePath());
    QFileInfo info(target);
    if (info.isDir()) return;
    if (info.exists()) {
        throw std::runtime_error("cannot create folder " + target.toStdString() +
                                 ": a file of that name is in the way");
    }
    // Walk up to the first existing ancestor so only the folders made here get tightened.
    std::vector<QString> missing;
    QString current = target;
    while (!QFileInfo::exists(current)) {
        missing.push_back(current);
        const QString parent = QFileInfo(current).path();
        if (parent == current) break;
        current = parent;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        const QString reason = makeFolder(*it);
        if (!reason.isEmpty()) {
            throw std::runtime_error("cannot create folder " + it->toStdString() + ": " +
                                     reason.toStdString());
        }
    }
}

void restrictToOwner(const QString& filePath) {
#ifndef _WIN32
    QFile::setPermissions(filePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#else
    Q_UNUSED(filePath);
#endif
}

QString documentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

}  // namespace vantor
