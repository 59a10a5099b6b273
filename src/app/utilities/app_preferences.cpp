#include "utilities/app_preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <cstring>

#include "utilities/autostart.h"
#include "utilities/file_system.h"
#include "utilities/settings_store.h"
#include "vantor_version.h"

namespace vantor {

AppPreferences::AppPreferences(SettingsStore& store, Autostart* autostart)
    : _store(store), _autostart(autostart) {}

qint64 AppPreferences::defaultOf(const char* key) {
    for (const Setting& s : kSettings) {
        if (std::strcmp(s.key, key) == 0) return s.defaultValue;
    }
    return 0;
}

int AppPreferences::getCaptureFrequency() const {
    return static_cast<int>(_store.getInt(kCaptureFrequency).value_or(defaultOf(kCaptureFrequency)));
}

void AppPreferences::setCaptureFrequency(int minutes) { _store.setInt(kCaptureFrequency, minutes); }

int AppPreferences::getKeepDays() const {
    return static_cast<int>(_store.getInt(kKeepDays).value_or(defaultOf(kKeepDays)));
}

void AppPreferences::setKeepDays(int days) { _store.setInt(kKeepDays, days); }

QString AppPreferences::getImageDirectory(const std::optional<QDateTime>& date) const {
    QString path = _store.getString(kImagePath)
                       .value_or(documentsFolder() + QDir::separator() + "vantor/image");
    if (date) path = QDir(path).filePath(date->toString("yyyyMMdd"));
    createDirectories(path);
    return path;
}

void AppPreferences::setImageDirectory(const QString& path) { _store.setString(kImagePath, path); }

QString AppPreferences::getDatabaseDirectory() const {
    const QString path =
        _store.getString(kDatabasePath).value_or(documentsFolder() + QDir::separator() + "vantor");
    createDirectories(path);
    return path;
}

void AppPreferences::setDatabaseDirectory(const QString& path) {
    _store.setString(kDatabasePath, path);
}

std::optional<QString> AppPreferences::getLanguageCode() const {
    return _store.getString(kLanguage);
}

void AppPreferences::setLanguageCode(const QString& code) { _store.setString(kLanguage, code); }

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
    _store.setBool(kLaunchAtStartup, enabled);
    updateLaunchAtStartup();
}

void AppPreferences::updateLaunchAtStartup() const {
    if (!_autostart) return;
    const QString name = QStringLiteral(VANTOR_PRODUCT_NAME);
    if (isLaunchAtStartup()) {
        _autostart->enable(name, QCoreApplication::applicationFilePath());
    } else {
        _autostart->disable(name);
    }
}

}  // namespace vantor
