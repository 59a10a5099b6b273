#include "utilities/file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>
#include <vector>

namespace vantor {

void createDirectories(const QString& path) {
    QDir dir(path);
    if (dir.exists()) return;
    // Walk up to the first existing ancestor so only the folders made here get tightened.
    std::vector<QString> missing;
    QString current = QDir::cleanPath(dir.absolutePath());
    while (!QFileInfo::exists(current)) {
        missing.push_back(current);
        const QString parent = QFileInfo(current).path();
        if (parent == current) break;
        current = parent;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!QDir().mkdir(*it, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ExeOwner) &&
            !QFileInfo(*it).isDir()) {
            throw std::runtime_error("cannot create folder " + it->toStdString());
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
