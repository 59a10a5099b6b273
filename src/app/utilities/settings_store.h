#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <mutex>
#include <optional>

namespace vantor {

// The per-user key-value store: loaded whole into memory on first use, each write updates the
// copy at once and then writes the whole store back as one JSON object, atomically (temporary
// file, then rename), so a crash or a full disk never leaves a truncated file behind; a write that
// fails is taken back from the copy, so memory never holds what the file does not. Safe to use
// from several threads: writes reach the file one at a time and in order, and reads never wait
// for the disk.
class SettingsStore {
  public:
    // filePath: where the JSON object lives; defaultFilePath() in the app.
    explicit SettingsStore(QString filePath);

    // Linux $XDG_CONFIG_HOME/vantor/settings.json (~/.config when unset),
    // Windows %APPDATA%\vantor\settings.json.
    static QString defaultFilePath();

    const QString& filePath() const { return _filePath; }

    // The value as stored, undefined when absent.
    QJsonValue value(const QString& key);
    // A value of another JSON type than asked reads as absent.
    std::optional<qint64> getInt(const QString& key);
    std::optional<QString> getString(const QString& key);
    std::optional<bool> getBool(const QString& key);

    // The in-memory value is updated at once; then the store is written back, and a write that
    // does not reach the disk is undone in memory and throws std::runtime_error saying why
    // (after one warning line).
    void setInt(const QString& key, qint64 value);
    void setString(const QString& key, const QString& value);
    void setBool(const QString& key, bool value);
    void setArray(const QString& key, const QJsonArray& value);
    void remove(const QString& key);

  private:
    void set(const QString& key, const QJsonValue& value);
    // Changes the in-memory copy, then writes it out; undoes the change when that fails.
    template <typename Change>
    void write(Change&& change);
    // Both with _mutex held.
    const QJsonObject& values();
    void load();
    // Writes `values` as the whole file; with _writeMutex held.
    void persist(const QJsonObject& values) const;

    const QString _filePath;
    std::mutex _writeMutex;  // taken before _mutex, never after
    std::mutex _mutex;
    QJsonObject _values;
    bool _loaded = false;
};

}  // namespace vantor
