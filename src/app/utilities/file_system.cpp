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
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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

#ifndef _WIN32
QString kindOf(mode_t mode) {
    if (S_ISLNK(mode)) return QStringLiteral("a symbolic link");
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    if (S_ISFIFO(mode)) return QStringLiteral("a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("a device");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}
#endif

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

EntryKind entryKind(const QString& path) {
#ifndef _WIN32
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return EntryKind::Missing;
    if (S_ISREG(st.st_mode)) return EntryKind::RegularFile;
    if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
    if (S_ISLNK(st.st_mode)) return EntryKind::SymbolicLink;
    return EntryKind::Other;
#else
    const QFileInfo info(path);
    if (info.isSymLink() || info.isJunction()) return EntryKind::SymbolicLink;
    if (!info.exists()) return EntryKind::Missing;
    if (info.isDir()) return EntryKind::Folder;
    if (info.isFile()) return EntryKind::RegularFile;
    return EntryKind::Other;
#endif
}

bool openRegularFile(QFile& file, const QString& path, QString* reason) {
    const auto refuse = [reason](const QString& why) {
        if (reason) *reason = why;
        return false;
    };
#ifndef _WIN32
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(st.st_mode)) return refuse(kindOf(st.st_mode));
    // What was opened is checked again, as the path may have changed in between; O_NONBLOCK keeps
    // a FIFO put there meanwhile from blocking the open.
    const int fd =
        ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(kindOf(st.st_mode));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(file.errorString());
    }
    return true;
#else
    const QFileInfo info(path);
    if (info.isSymLink()) return refuse(QStringLiteral("a symbolic link"));
    if (!info.exists()) return refuse(QStringLiteral("No such file or directory"));
    if (!info.isFile()) return refuse(QStringLiteral("not a regular file"));
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) return refuse(file.errorString());
    return true;
#endif
}

QString documentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString shownFolderPath(const QString& stored, QChar separator) {
    QString shown = stored;
    if (separator != u'/') shown.replace(u'/', separator);
    return shown;
}

QString storedFolderPath(const QString& text, QChar separator) {
    QString stored = text;
    // Elsewhere a backslash is an ordinary letter of a name.
    if (separator != u'/') stored.replace(separator, u'/');
    return stored;
}

}  // namespace vantor
