#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace vantor {

// The per-user key-value store: loaded whole into memory on first use, each write updates the
// copy at once and then writes the whole store back as one JSON object, atomically (temporary
// file, then rename), so a crash or a full disk never leaves a truncated file behind.
class SettingsStore {
  public:
    // filePath: where the JSON object lives; defaultFilePath() in the app.
    explicit SettingsStore(QString filePath);

    // Linux $XDG_CONFIG_HOME/vantor/settings.json (~/.config when unset),
    // Windows %APPDATA%\vantor\settings.json.
    static QString defaultFilePath();

    // The app's one store at defaultFilePath(), made on first use and kept for the whole run, so
    // every AppPreferences of the app sees the same in-memory copy. Tests make their own stores.
    static SettingsStore& shared();

    const QString& filePath() const { return _filePath; }

    // A value of another JSON type than asked reads as absent.
    std::optional<qint64> getInt(const QString& key);
    std::optional<QString> getString(const QString& key);
    std::optional<bool> getBool(const QString& key);

    // Return whether the store reached the disk; the in-memory value is updated either way.
    bool setInt(const QString& key, qint64 value);
    bool setString(const QString& key, const QString& value);
    bool setBool(const QString& key, bool value);
    bool remove(const QString& key);
    // Why the last write did not reach the disk (empty after a successful one).
    const QString& lastError() const { return _lastError; }

  private:
    const QJsonObject& values();
    bool set(const QString& key, const QJsonValue& value);
    void load();
    bool persist();

    QString _filePath;
    QJsonObject _values;
    QString _lastError;
    bool _loaded = false;
};

}  // namespace vantor
