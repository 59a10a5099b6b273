#include "utilities/folder_check.h"

#include <QDir>
#include <QTemporaryFile>
#include <exception>

#include "utilities/file_system.h"

namespace vantor {

FolderCheck checkFolder(const QString& path) {
    if (path.trimmed().isEmpty()) return {FolderProblem::Empty, {}};
    // A relative folder would depend on where the app happened to be started.
    if (QDir::isRelativePath(path)) return {FolderProblem::Relative, {}};
    try {
        createDirectories(path);
    } catch (const std::exception& error) {
        // The message names the folder, which the page shows beside it anyway: keep the reason.
        const QString message = QString::fromUtf8(error.what());
        return {FolderProblem::NotCreatable, message.section(QStringLiteral(": "), -1)};
    }
    // Permission bits do not tell (access lists, read-only mounts): try it.
    QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".vantor-write-check-XXXXXX")));
    if (!probe.open()) return {FolderProblem::NotWritable, probe.errorString()};
    return {};
}

}  // namespace vantor
