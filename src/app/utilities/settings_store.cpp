#include "utilities/settings_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <cmath>
#include <stdexcept>

#include "utilities/file_system.h"
#include "utilities/logging.h"

namespace vantor {

namespace {
const Logger& log() {
    static const auto* logger = new Logger("settings_store");
    return *logger;
}
}  // namespace

SettingsStore::SettingsStore(QString filePath) : _filePath(std::move(filePath)) {}

QString SettingsStore::defaultFilePath() {
#ifdef _WIN32
    QString base = qEnvironmentVariable("APPDATA");
    if (base.isEmpty()) base = QDir::homePath() + "/AppData/Roaming";
#else
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + "/.config";
#endif
    return QDir(base).filePath("vantor/settings.json");
}

const QJsonObject& SettingsStore::values() {
    if (!_loaded) load();
    return _values;
}

void SettingsStore::load() {
    _loaded = true;
    const QFileInfo info(_filePath);
    if (!info.exists() && !info.isSymLink()) return;
    QString problem;
    QFile file(_filePath);
    if (!info.isFile()) {
        // Say what is there (a FIFO, a device, a link to nothing) without opening it.
        QString what = QStringLiteral("a folder");
        if (!info.isDir()) {
            QFile probe;
            const QString target = info.canonicalFilePath();
            openRegularFile(probe, target.isEmpty() ? _filePath : target, &what);
        }
        problem = "cannot be read (" + what + ")";
    } else if (!file.open(QIODevice::ReadOnly)) {
        problem = "cannot be read (" + file.errorString() + ")";
    } else {
        const QByteArray data = file.readAll();
        file.close();
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
        if (error.error == QJsonParseError::NoError && doc.isObject()) {
            _values = doc.object();
            return;
        }
        problem = QStringLiteral("is not a JSON object");
    }
    // Start from the defaults, but move the old file out of the way first, so the next write
    // does not destroy what the user may still want back.
    const QString stem =
        _filePath + ".corrupt-" + QDateTime::currentDateTime().toString("yyyyMMddHHmmss");
    QString kept = stem;
    for (int n = 1; QFileInfo::exists(kept); ++n) kept = stem + '-' + QString::number(n);
    const bool renamed = QDir().rename(_filePath, kept);
    log().warning("settings file " + _filePath + " " + problem + "; starting from defaults" +
                  (renamed ? ", the file was kept as " + kept : QString()));
}

void SettingsStore::persist(const QJsonObject& values) const {
    try {
        createDirectories(QFileInfo(_filePath).absolutePath());
    } catch (const std::exception& e) {
        log().warning(QString::fromStdString(e.what()));
        throw;
    }
    QSaveFile file(_filePath);
    // Unbuffered and checked: a short write in QSaveFile's own final flush goes unnoticed, and
    // commit() would then replace the good file with a truncated one.
    QString reason;
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QByteArray data = QJsonDocument(values).toJson(QJsonDocument::Indented);
        if (file.write(data) != data.size()) {
            reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                          : QStringLiteral("short write");
            file.cancelWriting();
        } else if (!file.commit()) {
            reason = file.errorString();
        }
    } else {
        reason = file.errorString();
    }
    if (reason.isEmpty()) return;
    // The old file stays as it was: QSaveFile only replaces it once the new one is complete.
    const QString error = "cannot write settings file " + _filePath + ": " + reason;
    log().warning(error);
    throw std::runtime_error(error.toStdString());
}

QJsonValue SettingsStore::value(const QString& key) {
    const std::lock_guard lock(_mutex);
    return values().value(key);
}

std::optional<qint64> SettingsStore::getInt(const QString& key) {
    const std::lock_guard lock(_mutex);
    const QJsonValue v = values().value(key);
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    // Only whole numbers that survive the trip through a double count as integers.
    if (std::floor(d) != d || std::fabs(d) > 9007199254740992.0) return std::nullopt;
    return static_cast<qint64>(d);
}

std::optional<QString> SettingsStore::getString(const QString& key) {
    const std::lock_guard lock(_mutex);
    const QJsonValue v = values().value(key);
    if (!v.isString()) return std::nullopt;
    return v.toString();
}

std::optional<bool> SettingsStore::getBool(const QString& key) {
    const std::lock_guard lock(_mutex);
    const QJsonValue v = values().value(key);
    if (!v.isBool()) return std::nullopt;
    return v.toBool();
}

void SettingsStore::setInt(const QString& key, qint64 value) {
    set(key, QJsonValue(value));
}
void SettingsStore::setString(const QString& key, const QString& value) {
    set(key, QJsonValue(value));
}
void SettingsStore::setBool(const QString& key, bool value) {
    set(key, QJsonValue(value));
}
void SettingsStore::setArray(const QString& key, const QJsonArray& value) {
    set(key, QJsonValue(value));
}

template <typename Change>
void SettingsStore::write(Change&& change) {
    if (inBatch()) {
        // Inside a batch of this thread, which holds _writeMutex: the file waits for commit().
        const std::lock_guard lock(_mutex);
        values();
        change(_values);
        return;
    }
    // One writer at a time, so the file follows the order of the writes; readers only wait for
    // the in-memory change, not for the disk (the file is synced before it replaces the old one).
    const std::lock_guard writing(_writeMutex);
    QJsonObject before;
    QJsonObject snapshot;
    {
        const std::lock_guard lock(_mutex);
        before = values();
        change(_values);
        snapshot = _values;
    }
    try {
        persist(snapshot);
    } catch (...) {
        // A change the file does not hold would otherwise act for the rest of the run and reach
        // the disk with the next write of any key. No other write ran in between (_writeMutex).
        const std::lock_guard lock(_mutex);
        _values = before;
        throw;
    }
}

void SettingsStore::set(const QString& key, const QJsonValue& value) {
    write([&](QJsonObject& values) { values.insert(key, value); });
    if (inBatch()) _batchKeys.append(key);
}

void SettingsStore::remove(const QString& key) {
    write([&](QJsonObject& values) { values.remove(key); });
    if (inBatch()) _batchKeys.append(key);
}

SettingsStore::Batch::Batch(SettingsStore& store) : _store(store), _writing(store._writeMutex) {
    {
        const std::lock_guard lock(_store._mutex);
        _before = _store.values();
    }
    _store._batchKeys.clear();
    _store._batchThread = std::this_thread::get_id();
}

SettingsStore::Batch::~Batch() {
    _store._batchThread = std::thread::id();
    if (_done) return;
    const std::lock_guard lock(_store._mutex);
    _store._values = _before;
}

void SettingsStore::Batch::commit() {
    QJsonObject snapshot;
    {
        const std::lock_guard lock(_store._mutex);
        snapshot = _store._values;
    }
    _store._batchThread = std::thread::id();
    try {
        _store.persist(snapshot);
    } catch (const std::exception& error) {
        QStringList changed;
        for (const QString& key : std::as_const(_store._batchKeys)) {
            if (!changed.contains(key) && _before.value(key) != snapshot.value(key))
                changed.append(key);
        }
        throw NotWritten(error.what(), changed);
    }
    _done = true;
}

}  // namespace vantor
