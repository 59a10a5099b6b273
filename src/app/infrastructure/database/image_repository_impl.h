#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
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
class ImageRepositoryImpl : public ImageRepository {
  public:
    static constexpr int kSchemaVersion = 2;

    explicit ImageRepositoryImpl(AppPreferences& settingsStore);
    ~ImageRepositoryImpl() override;

    // Opens the file (created owner-only when missing), brings its schema to version 2 and keeps
    // the connection. The process holds one connection per file: every repository that opens the
    // same file shares it. Throws with a message naming the file when the folder, the file or a
    // schema step fails; a file that is not a readable database is never written to.
    void initialize() override;

    std::vector<Image> findImages(const QDateTime& from, const QDateTime& to) override;
    std::optional<Image> findFirstImage(const QDateTime& from, const QDateTime& to) override;
    std::vector<Image> findImagesUntilDate(const Date& day) override;
    bool insertImage(const Image& image) override;
    bool deleteImage(const QString& id) override;
    std::vector<Date> findDates() override;

    std::vector<Tag> findTags() override;
    bool addTag(const Tag& tag) override;
    bool updateTag(const Tag& tag) override;
    bool deleteTag(std::int64_t id) override;

    std::vector<Activity> findActivities(const Date& day) override;
    bool addActivity(const Activity& activity) override;
    bool updateActivity(const Activity& activity) override;
    bool deleteActivity(std::int64_t id) override;
    bool deleteActivitiesByDate(const Date& day) override;
    std::vector<Date> findActivityDaysUntilDate(const Date& day) override;

    std::vector<Date> findReportDays(int year, int month) override;
    std::vector<ReportItem> findReportHistory(const Date& day) override;
    bool addReportHistory(const ReportItem& item, const Date& day, int lineNumber) override;
    std::optional<Date> findFirstReportDay() override;

    // The open connection, null while not open; for diagnostics and measurements.
    SQLite::Database* connection() const { return database.get(); }

    // Whole Unix seconds of an instant, rounded down; and the local instant of such seconds.
    static std::int64_t _toUnixTime(const QDateTime& instant);
    static QDateTime _toDateTime(std::int64_t seconds);

  private:
    // Runs every schema step above `version`, each in its own transaction with its version.
    static void _migrate(SQLite::Database& connection, int version);

    // Null when not open; logs "not db loaded." when asked to.
    SQLite::Database* _open(bool logWhenClosed) const;
    // Runs an INSERT; true when it reports a new row id above 0.
    bool _insert(SQLite::Statement& statement) const;

    AppPreferences& settingsStore;
    std::shared_ptr<SQLite::Database> database;
    // The database folder of the first successful open; empty until then.
    QString _folder;
};

}  // namespace vantor
