#pragma once

#include <QChar>
#include <QDir>
#include <QString>

class QByteArray;
class QFile;

namespace vantor {

// Creates the folder with all missing parents; the folders created here are owner-only (0700) on
// POSIX, since they hold screen captures and logs. Throws std::runtime_error naming the folder
// and the reason (also for an empty path or a file in the way).
void createDirectories(const QString& path);

// Makes an existing file owner-only (0600) on POSIX; a no-op elsewhere.
void restrictToOwner(const QString& filePath);

// What a path names itself, a symbolic link not followed.
enum class EntryKind { Missing, RegularFile, Folder, SymbolicLink, Other };
EntryKind entryKind(const QString& path);
// What a path names, in words: "a regular file", "a folder", "a symbolic link", "a FIFO", "a
// device", "a socket", "nothing".
QString describeEntry(const QString& path);

// Opens `file` read-only on `path` when the path itself names a regular file: not a symbolic
// link, folder, FIFO, device or socket, none of which is opened at all. Never blocks on what the
// path turns out to be. False, with the reason in `reason` when given, otherwise.
bool openRegularFile(QFile& file, const QString& path, QString* reason = nullptr);

// Writes `data` as a new owner-only file at `path`, never replacing what is there: the bytes go to
// a temporary file beside it that is moved to `path` only once complete, and only while nothing
// is at `path` (checked and moved in one step). Returns false when something took `path`; throws
// std::runtime_error naming the file when writing fails (a full disk, say). Either way nothing is
// left behind.
[[nodiscard]] bool writeNewFile(const QString& path, const QByteArray& data);

// The user's documents folder, with Qt's separator '/'.
QString documentsFolder();

// Folder paths are stored in one form, Qt's, with '/' only, and shown as the platform writes
// them. `separator` is the platform's; the tests pass Windows' on any platform.
// As the user reads it: each '/' as the separator (QDir::toNativeSeparators).
QString shownFolderPath(const QString& stored, QChar separator = QDir::separator());
// What the user typed or chose, or what an earlier version stored with separators mixed
// (C:/Users/someone/Documents\vantor/image), in the stored form (QDir::fromNativeSeparators).
QString storedFolderPath(const QString& text, QChar separator = QDir::separator());

}  // namespace vantor
