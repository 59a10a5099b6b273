#include "utilities/app_preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "utilities/autostart.h"
#include "utilities/file_system.h"
#include "utilities/logging.h"
#include "utilities/settings_store.h"
#include "vantor_version.h"

namespace vantor {

AppPreferences::AppPreferences(SettingsStore& store, Autostart* autostart)
    : _store(store), _autostart(autostart) {}

namespace {
const Logger& logger() {
    static const auto* instance = new Logger(QStringLiteral("app_preferences"));
    return *instance;
}

// A setting the user chose must not be lost without a word: the in-memory value is updated
// either way, but the caller's step fails when the file could not be written.
void saved(bool ok, const SettingsStore& store) {
    if (!ok) throw std::runtime_error(store.lastError().toStdString());
}
}  // namespace

qint64 AppPreferences::defaultOf(const char* key) {
    for (const Setting& s : kSettings) {
        if (std::strcmp(s.key, key) == 0) return s.defaultValue;
    }
    return 0;
}

int AppPreferences::getCaptureFrequency() const {
    return static_cast<int>(
        _store.getInt(kCaptureFrequency).value_or(defaultOf(kCaptureFrequency)));
}

void AppPreferences::setCaptureFrequency(int minutes) {
    saved(_store.setInt(kCaptureFrequency, minutes), _store);
}

qint64 AppPreferences::keepDaysInRange(qint64 stored) {
    return std::max<qint64>(stored, kMinKeepDays);
}

int AppPreferences::getKeepDays() const {
    const qint64 stored = _store.getInt(kKeepDays).value_or(defaultOf(kKeepDays));
    const qint64 used = keepDaysInRange(stored);
    if (used != stored && _warnedKeepDays != stored) {
        _warnedKeepDays = stored;
        logger().warning(QStringLiteral("stored keep_days %1 is out of range; %2 is used instead")
                             .arg(stored)
                             .arg(used));
    }
    return static_cast<int>(used);
}

void AppPreferences::setKeepDays(int days) {
    saved(_store.setInt(kKeepDays, days), _store);
}

QString AppPreferences::getImageDirectory(const std::optional<QDateTime>& date) const {
    QString path = _store.getString(kImagePath)
                       .value_or(documentsFolder() + QDir::separator() + "vantor/image");
    if (date) path = QDir(path).filePath(date->toString("yyyyMMdd"));
    createDirectories(path);
    return path;
}

void AppPreferences::setImageDirectory(const QString& path) {
    saved(_store.setString(kImagePath, path), _store);
}

QString AppPreferences::getDatabaseDirectory() const {
    const QString path =
        _store.getString(kDatabasePath).value_or(documentsFolder() + QDir::separator() + "vantor");
    createDirectories(path);
    return path;
}

void AppPreferences::setDatabaseDirectory(const QString& path) {
    saved(_store.setString(kDatabasePath, path), _store);
}

std::optional<QString> AppPreferences::getLanguageCode() const {
    return _store.getString(kLanguage);
}

void AppPreferences::setLanguageCode(const QString& code) {
    saved(_store.setString(kLanguage, code), _store);
}

QDateTime AppPreferences::getLastCaptureTime() const {
    const qint64 seconds =
        _store.getInt(kLastCaptureUnixtime).value_or(defaultOf(kLastCaptureUnixtime));
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000);
}

void AppPreferences::setLastCaptureTime(const QDateTime& time) {
    const qint64 ms = time.toMSecsSinceEpoch();
    // Round down, also before the epoch.
    const qint64 seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    _store.setInt(kLastCaptureUnixtime, seconds);
}

bool AppPreferences::isLaunchAtStartup() const {
    return _store.getBool(kLaunchAtStartup).value_or(defaultOf(kLaunchAtStartup) != 0);
}

void AppPreferences::setLaunchAtStartup(bool enabled) {
    const bool ok = _store.setBool(kLaunchAtStartup, enabled);
    // The entry follows the in-memory value even when the file could not be written.
    updateLaunchAtStartup();
    saved(ok, _store);
}

void AppPreferences::updateLaunchAtStartup() const {
    if (!_autostart) return;
    const QString name = QStringLiteral(VANTOR_PRODUCT_NAME);
    if (isLaunchAtStartup()) {
        const QString executable = QCoreApplication::applicationFilePath();
        if (executable.isEmpty()) {
            throw std::runtime_error("cannot register start at logon: executable path unknown");
        }
        _autostart->enable(name, executable);
    } else {
        _autostart->disable(name);
    }
}

}  // namespace vantor
