#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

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

    // Several writes as one file write. While a batch lives, the writes of its thread change the
    // in-memory copy only, and other threads' writes wait; commit() writes the file once. A
    // failed commit, or a batch that ends without one, takes every change of the batch back.
    class Batch {
      public:
        explicit Batch(SettingsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Throws NotWritten (after one warning line) when the file could not be written.
        void commit();

      private:
        SettingsStore& _store;
        std::unique_lock<std::mutex> _writing;
        QJsonObject _before;
        bool _done = false;
    };
    // Whether the calling thread has a Batch open on this store.
    bool inBatch() const { return _batchThread.load() == std::this_thread::get_id(); }
    // A batch whose write failed: the keys whose stored values it would have changed, in the
    // order they were first written.
    class NotWritten : public std::runtime_error {
      public:
        NotWritten(const std::string& what, QStringList keys)
            : std::runtime_error(what), keys(std::move(keys)) {}
        QStringList keys;
    };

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
    // The thread whose Batch holds _writeMutex, and the keys it wrote so far.
    std::atomic<std::thread::id> _batchThread;
    QStringList _batchKeys;
};

}  // namespace vantor
