#include "utilities/app_preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "utilities/autostart.h"
#include "utilities/file_system.h"
#include "utilities/logging.h"
#include "utilities/settings_store.h"
#include "utilities/time_units.h"
#include "vantor_version.h"

namespace vantor {

AppPreferences::AppPreferences(SettingsStore& store, Autostart* autostart)
    : _store(store), _autostart(autostart) {}

namespace {
const Logger& logger() {
    static const auto* instance = new Logger(QStringLiteral("app_preferences"));
    return *instance;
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
    _store.setInt(kCaptureFrequency, minutes);
}

qint64 AppPreferences::keepDaysInRange(qint64 stored) {
    return std::max<qint64>(stored, kMinKeepDays);
}

int AppPreferences::getKeepDays() const {
    const qint64 stored = _store.getInt(kKeepDays).value_or(defaultOf(kKeepDays));
    const qint64 used = keepDaysInRange(stored);
    if (used != stored && _warnedKeepDays.exchange(stored) != stored) {
        logger().warning(QStringLiteral("stored keep_days %1 is out of range; %2 is used instead")
                             .arg(stored)
                             .arg(used));
    }
    return static_cast<int>(used);
}

void AppPreferences::setKeepDays(int days) {
    _store.setInt(kKeepDays, days);
}

QString AppPreferences::getImageDirectory(const std::optional<QDateTime>& date) const {
    QString path = _store.getString(kImagePath)
                       .value_or(documentsFolder() + QDir::separator() + "vantor/image");
    if (date) path = QDir(path).filePath(date->toString("yyyyMMdd"));
    createDirectories(path);
    return path;
}

void AppPreferences::setImageDirectory(const QString& path) {
    _store.setString(kImagePath, path);
}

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

void AppPreferences::setLanguageCode(const QString& code) {
    _store.setString(kLanguage, code);
}

QDateTime AppPreferences::getLastCaptureTime() const {
    const qint64 seconds =
        _store.getInt(kLastCaptureUnixtime).value_or(defaultOf(kLastCaptureUnixtime));
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000);
}

void AppPreferences::setLastCaptureTime(const QDateTime& time) {
    // Rounded down, also before the epoch. A write that does not reach the disk is not
    // reported (the store has logged it); the in-memory value holds for the rest of the run.
    try {
        _store.setInt(kLastCaptureUnixtime, epochSeconds(time));
    } catch (const std::exception&) {
    }
}

bool AppPreferences::isLaunchAtStartup() const {
    return _store.getBool(kLaunchAtStartup).value_or(defaultOf(kLaunchAtStartup) != 0);
}

void AppPreferences::setLaunchAtStartup(bool enabled) {
    // The entry follows the in-memory value even when the file could not be written; that
    // failure is reported afterwards.
    std::exception_ptr unsaved;
    try {
        _store.setBool(kLaunchAtStartup, enabled);
    } catch (const std::exception&) {
        unsaved = std::current_exception();
    }
    updateLaunchAtStartup();
    if (unsaved) std::rethrow_exception(unsaved);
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

qint64 AppPreferences::getPauseUntil() const {
    const qint64 stored = _store.getInt(kPauseUntil).value_or(defaultOf(kPauseUntil));
    return stored > 0 || stored == kPausedUntilResumed ? stored : 0;
}

void AppPreferences::setPauseUntil(qint64 value) {
    if (value == 0)
        _store.remove(kPauseUntil);
    else
        _store.setInt(kPauseUntil, value);
}

bool AppPreferences::isSkipWhenLocked() const {
    return _store.getBool(kSkipWhenLocked).value_or(defaultOf(kSkipWhenLocked) != 0);
}

void AppPreferences::setSkipWhenLocked(bool skip) {
    _store.setBool(kSkipWhenLocked, skip);
}

bool AppPreferences::isSkipWhenIdle() const {
    return _store.getBool(kSkipWhenIdle).value_or(defaultOf(kSkipWhenIdle) != 0);
}

void AppPreferences::setSkipWhenIdle(bool skip) {
    _store.setBool(kSkipWhenIdle, skip);
}

int AppPreferences::getIdleMinutes() const {
    const qint64 stored = _store.getInt(kIdleMinutes).value_or(defaultOf(kIdleMinutes));
    if (stored < kMinIdleMinutes || stored > kMaxIdleMinutes)
        return static_cast<int>(defaultOf(kIdleMinutes));
    return static_cast<int>(stored);
}

void AppPreferences::setIdleMinutes(int minutes) {
    _store.setInt(kIdleMinutes, minutes);
}

namespace {
const QString kPatternField = QStringLiteral("pattern");
const QString kSkipWhenFocusedField = QStringLiteral("skip_when_focused");
}  // namespace

std::vector<WindowPattern> AppPreferences::getWindowPatterns() const {
    std::vector<WindowPattern> patterns;
    for (const QJsonValue& value : _store.getArray(kWindowPatterns).value_or(QJsonArray())) {
        const QJsonObject entry = value.toObject();
        const QString pattern = entry.value(kPatternField).toString().trimmed();
        if (pattern.isEmpty()) continue;
        patterns.push_back({pattern, entry.value(kSkipWhenFocusedField).toBool(false)});
    }
    return patterns;
}

void AppPreferences::setWindowPatterns(const std::vector<WindowPattern>& patterns) {
    QJsonArray array;
    for (const WindowPattern& p : patterns) {
        array.append(
            QJsonObject{{kPatternField, p.pattern}, {kSkipWhenFocusedField, p.skipWhenFocused}});
    }
    _store.setArray(kWindowPatterns, array);
}

}  // namespace vantor
