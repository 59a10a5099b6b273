#include "utilities/file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <stdio.h>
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

QString describeEntry(const QString& path) {
#ifndef _WIN32
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return QStringLiteral("nothing");
    if (S_ISREG(st.st_mode)) return QStringLiteral("a regular file");
    return kindOf(st.st_mode);
#else
    switch (entryKind(path)) {
        case EntryKind::Missing:
            return QStringLiteral("nothing");
        case EntryKind::RegularFile:
            return QStringLiteral("a regular file");
        case EntryKind::Folder:
            return QStringLiteral("a folder");
        case EntryKind::SymbolicLink:
            return QStringLiteral("a symbolic link");
        case EntryKind::Other:
            break;
    }
    return QStringLiteral("not a regular file");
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

namespace {

// Removes a name with the platform's own call: QFile::remove() gives up when closing the file
// fails again, as it does after a failed flush on a full disk.
void removeName(const QString& path) {
#ifndef _WIN32
    ::unlink(QFile::encodeName(path).constData());
#else
    QFile::remove(path);  // a fresh handle that was never written
#endif
}

enum class Move { Done, Taken, Failed };

// Moves `from` to `to` in one step unless something is at `to`; the reason of a failure goes to
// `error`.
Move moveWithoutReplacing(const QString& from, const QString& to, QString& error) {
#ifdef __linux__
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
    int rc =
        ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    // File systems that cannot rename without replacing can still link without replacing.
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
        rc = ::link(source.constData(), target.constData());
        if (rc == 0) ::unlink(source.constData());
    }
    if (rc == 0) return Move::Done;
    if (errno == EEXIST) return Move::Taken;
    error = QString::fromLocal8Bit(std::strerror(errno));
    return Move::Failed;
#else
    // Qt's rename never replaces (MoveFileEx without replacing on Windows).
    QFile file(from);
    if (file.rename(to)) return Move::Done;
    if (entryKind(to) != EntryKind::Missing) return Move::Taken;
    error = file.errorString();
    return Move::Failed;
#endif
}

}  // namespace

namespace {

// Writes `data` to a new owner-only file beside `path` and returns its name; on failure an empty
// name, the reason in `error`, and nothing left behind.
QString writeTemporary(const QString& path, const QByteArray& data, QString& error) {
#ifndef _WIN32
    // The system's own calls, so the reason (no space left, say) is the system's.
    QByteArray name = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);  // created 0600
    if (fd < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    int failure = 0;
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t n = ::write(fd, data.constData() + done, std::size_t(data.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failure = errno;
            break;
        }
        done += n;
    }
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure != 0) {
        ::unlink(name.constData());
        error = QString::fromLocal8Bit(std::strerror(failure));
        return {};
    }
    return QFile::decodeName(name);
#else
    QTemporaryFile temp(path + QStringLiteral(".XXXXXX"));
    temp.setAutoRemove(false);
    if (!temp.open()) {
        error = temp.errorString();
        return {};
    }
    const QString name = temp.fileName();
    if (temp.write(data) != data.size() || !temp.flush()) error = temp.errorString();
    temp.close();
    if (error.isEmpty() && temp.error() != QFileDevice::NoError) error = temp.errorString();
    if (error.isEmpty()) return name;
    removeName(name);
    return {};
#endif
}

}  // namespace

bool writeNewFile(const QString& path, const QByteArray& data) {
    QString error;
    const QString temp = writeTemporary(path, data, error);
    if (!temp.isEmpty()) {
        switch (moveWithoutReplacing(temp, path, error)) {
            case Move::Done:
                return true;
            case Move::Taken:
                removeName(temp);
                return false;
            case Move::Failed:
                removeName(temp);
                break;
        }
    }
    throw std::runtime_error(("cannot write " + path + ": " + error).toStdString());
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
