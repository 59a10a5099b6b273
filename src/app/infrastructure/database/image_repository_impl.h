#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "domain/repository/image_repository.h"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace vantor {

class AppPreferences;

// The storage on one SQLite file, "database.db" in the database folder of the settings.
// Not open until initialize() has succeeded; until then reads return empty results and writes
// return false. A statement that fails throws its SQLite::Exception (a std::runtime_error).
// Each thread works through a connection of its own, opened on its first use: in write-ahead-log
// mode a read never waits for another thread's write transaction, and writes wait for each
// other in SQLite (up to the busy timeout), not behind a lock of ours.
class ImageRepositoryImpl : public ImageRepository {
  public:
    static constexpr int kSchemaVersion = 2;
    // How long a statement waits for a lock held by another program before it fails with
    // "database is locked". Opening waits less: the app's start-up tries again later.
    static constexpr int kBusyTimeoutMs = 5000;
    static constexpr int kOpenBusyTimeoutMs = 500;
    // Captures per purge batch.
    static constexpr std::size_t kPurgeBatch = 300;

    explicit ImageRepositoryImpl(AppPreferences& settingsStore);
    ~ImageRepositoryImpl() override;

    // Opens the file (created owner-only when missing), brings its schema to version 2 and keeps
    // the connection as the calling thread's. Once open, calling it again does nothing. Throws
    // with a message naming the file when the folder, the file or a schema step fails,
    // DatabaseBusy when another program holds it locked; a file that is not a readable database,
    // or whose schema version is newer than 2 (written by a newer release), is never written to.
    void initialize() override;
    bool isOpen() override;
    void transaction(const std::function<void()>& work) override;

    std::vector<Image> findImages(const QDateTime& from, const QDateTime& to) override;
    std::optional<Image> findFirstImage(const QDateTime& from, const QDateTime& to) override;
    std::vector<Image> findImagesUntilDate(const Date& day) override;
    [[nodiscard]] bool insertImage(const Image& image) override;
    [[nodiscard]] bool deleteImage(const QString& id) override;
    std::vector<Date> findDates() override;
    std::vector<QString> findCaptureFolders() override;

    std::vector<Tag> findTags() override;
    [[nodiscard]] bool addTag(const Tag& tag) override;
    [[nodiscard]] bool updateTag(const Tag& tag) override;
    [[nodiscard]] bool deleteTag(std::int64_t id) override;
    std::int64_t countTagActivities(std::int64_t tagId) override;

    std::vector<Activity> findActivities(const Date& day) override;
    std::vector<ActivitySpan> findActivitySpans(const Date& day) override;
    [[nodiscard]] bool addActivity(const Activity& activity) override;
    [[nodiscard]] bool updateActivity(const Activity& activity) override;
    [[nodiscard]] bool deleteActivity(std::int64_t id) override;
    [[nodiscard]] bool deleteActivitiesByDate(const Date& day) override;
    std::vector<Date> findActivityDaysUntilDate(const Date& day) override;

    std::vector<Date> findReportDays(int year, int month) override;
    std::vector<ReportItem> findReportHistory(const Date& day) override;
    [[nodiscard]] bool addReportHistory(const ReportItem& item, const Date& day,
                                        int lineNumber) override;
    std::optional<Date> findFirstReportDay() override;
    // With SQLite's online backup, from one read snapshot of the calling thread's connection.
    void copyDatabaseTo(const QString& folder) override;

    // Writes of window stretches: image_repository_window_writes.cpp.
    [[nodiscard]] bool insertWindowEvent(const WindowEvent& event) override;
    [[nodiscard]] bool updateWindowEventEnd(const WindowEvent& event) override;
    void archiveWindowEventsUntilDate(const Date& day) override;
    int deleteWindowEvents(const QDateTime& from, const QDateTime& to) override;
    // Reads of window stretches and application totals: image_repository_window_reads.cpp.
    std::vector<WindowEvent> findWindowEvents(const QDateTime& from, const QDateTime& to) override;
    std::vector<WindowSpan> findWindowSpans(const QDateTime& from, const QDateTime& to) override;
    std::vector<WindowDayStamp> findWindowDayStamps(const Date& from, const Date& to) override;
    std::vector<WindowEvent> searchWindowEvents(const QString& text, int limit) override;
    std::vector<WindowTotal> findAppTotals(const Date& from, const Date& to) override;
    std::vector<WindowTotal> findAppTitleTotals(const QString& app, const Date& from,
                                                const Date& to, int limit) override;
    std::vector<Date> findAppDays(const Date& from, const Date& to) override;

    // The calling thread's connection, null while not open; for diagnostics and measurements.
    SQLite::Database* connection() const { return _open(false); }

    // Whole Unix seconds of an instant, rounded down; and the local instant of such seconds.
    static std::int64_t _toUnixTime(const QDateTime& instant);
    static QDateTime _toDateTime(std::int64_t seconds);

  private:
    // Runs every schema step above `version`, each in its own transaction with its version.
    static void _migrate(SQLite::Database& connection, int version);
    // Creates the window stretch and application history tables when missing. They are not part
    // of a schema version, so older releases still open the file and simply ignore them.
    // The titles of window stretches (what a search matches first) are built from the stretches
    // when missing.
    static void _createWindowTables(SQLite::Database& connection);
    // Works out again the titles of the days that lost stretches; inside a write transaction.
    static void _refreshWindowTitles(SQLite::Database& connection);

    // The calling thread's connection, opened on its first use; null when not open; logs "not
    // db loaded." when asked to.
    SQLite::Database* _open(bool logWhenClosed) const;
    // Up to `limit` captures of a statement that selects rowid and every column of `image`. A
    // row that cannot be read is left out and reported once for the life of the repository.
    std::vector<Image> _readImages(SQLite::Statement& statement, std::size_t limit);
    // Runs an INSERT on `db`; true when it reports a new row id above 0.
    [[nodiscard]] static bool _insert(SQLite::Database* db, SQLite::Statement& statement);

    AppPreferences& settingsStore;
    // Guards the file's path and the connections map only; never held while a statement runs.
    mutable std::mutex _connectionsMutex;
    // The open file; empty until initialize() succeeds.
    QString _path;
    // One connection per thread that used the repository, closed with it.
    mutable std::map<std::thread::id, std::unique_ptr<SQLite::Database>> _connections;
    std::mutex _unreadableMutex;
    // Row ids of captures that could not be read and were reported.
    std::set<std::int64_t> _unreadableRows;
    // The database folder of the first successful open; empty until then.
    QString _folder;
};

}  // namespace vantor
