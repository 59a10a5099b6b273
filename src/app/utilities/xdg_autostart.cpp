#include "utilities/xdg_autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

#include "utilities/file_system.h"

namespace vantor {

namespace {

QString configHome() {
    const QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Relative values are invalid by the base directory rules and are ignored.
    if (base.isEmpty() || QDir::isRelativePath(base)) return QDir::homePath() + "/.config";
    return base;
}

}  // namespace

QString XdgAutostart::entryPath(const QString& appName) {
    return QDir(configHome()).filePath("autostart/" + appName.toLower() + ".desktop");
}

QString XdgAutostart::execValue(const QString& executablePath) {
    if (QDir::isRelativePath(executablePath)) {
        throw std::invalid_argument("not an absolute path: " + executablePath.toStdString());
    }
    // Quoted argument: inside double quotes, `"`, '`', '$' and '\' take a backslash; '%' is
    // doubled so it is not read as a field code.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : executablePath) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        } else if (c == '%') {
            quoted += '%';
        } else if (c.unicode() < 0x20 && c != '\n' && c != '\t' && c != '\r') {
            throw std::invalid_argument("control character in path: " +
                                        executablePath.toStdString());
        }
        quoted += c;
    }
    quoted += '"';
    // Then the escapes of string values, which readers undo first (so one literal backslash in
    // the path becomes four).
    QString value;
    for (const QChar c : quoted) {
        if (c == '\\') {
            value += QStringLiteral("\\\\");
        } else if (c == '\n') {
            value += QStringLiteral("\\n");
        } else if (c == '\t') {
            value += QStringLiteral("\\t");
        } else if (c == '\r') {
            value += QStringLiteral("\\r");
        } else {
            value += c;
        }
    }
    return value;
}

void XdgAutostart::enable(const QString& appName, const QString& executablePath) {
    const QString path = entryPath(appName);
    const QByteArray entry = ("[Desktop Entry]\nType=Application\nName=" + appName +
                              "\nExec=" + execValue(executablePath) + "\n")
                                 .toUtf8();
    createDirectories(QFileInfo(path).absolutePath());
    // Written whole or not at all, replacing an entry of an older location.
    QSaveFile file(path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        reason = file.errorString();
    } else {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ReadGroup | QFileDevice::ReadOther);
        if (file.write(entry) != entry.size()) {
            reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                          : QStringLiteral("short write");
            file.cancelWriting();
        } else if (!file.commit()) {
            reason = file.errorString();
        }
    }
    if (!reason.isEmpty()) {
        throw std::runtime_error("cannot write autostart entry " + path.toStdString() + ": " +
                                 reason.toStdString());
    }
}

void XdgAutostart::disable(const QString& appName) {
    const QString path = entryPath(appName);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return;
    QFile file(path);
    if (!file.remove()) {
        throw std::runtime_error("cannot remove autostart entry " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
}

}  // namespace vantor
