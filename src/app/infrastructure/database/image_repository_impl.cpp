#include "infrastructure/database/image_repository_impl.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>
#include <algorithm>
#include <limits>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "infrastructure/database/entity/image_entity.h"
#include "infrastructure/database/entity/report_history_entity.h"
#include "infrastructure/database/entity/row_columns.h"
#include "infrastructure/database/entity/tag_entity.h"
#include "infrastructure/database/statements.h"
#include "utilities/app_preferences.h"
#include "utilities/logging.h"
#include "utilities/time_units.h"

namespace vantor {

namespace {

struct SchemaStep {
    const char* version;
    std::span<const char* const> statements;
};

// The statements that bring the schema from the version before to `version`.
constexpr SchemaStep kSchemaSteps[] = {
    {"1", sql::kSchemaStep1},
    {"2", sql::kSchemaStep2},
};

std::span<const char* const> schemaStep(const std::string& version) {
    for (const SchemaStep& step : kSchemaSteps) {
        if (version == step.version) return step.statements;
    }
    return {};
}

// Creates a missing database file empty and owner-only, before SQLite would create it with the
// default mode. An empty file is a valid new database.
void createOwnerOnly(const QString& path) {
#ifndef _WIN32
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
        // Any failure (already there, no access) is left to the open that follows to report.
#else
    Q_UNUSED(path);
#endif
}

// A thread's connection to the open file: statements wait for another writer's lock instead of
// failing at once, and commits sync as the first open set it up.
std::unique_ptr<SQLite::Database> connectTo(const QString& path) {
    auto connection =
        std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READWRITE);
    connection->setBusyTimeout(ImageRepositoryImpl::kBusyTimeoutMs);
    connection->exec("PRAGMA synchronous=NORMAL");
    return connection;
}

// The schema version, after making SQLite read the header and the schema: a file that is not a
// database, or whose schema is damaged, fails here, before anything is written to it.
int readVersion(SQLite::Database& connection) {
    SQLite::Statement schema(connection, "SELECT count(*) FROM sqlite_master");
    schema.executeStep();
    SQLite::Statement version(connection, "PRAGMA user_version");
    if (!version.executeStep()) throw std::runtime_error("no schema version");
    return version.getColumn(0).getInt();
}

// The schema version of an existing file through a read-only open, so that a file this release
// refuses is never written to: a read-write open of a newer release's file in write-ahead-log
// mode would make side files beside it and checkpoint its log into it on closing. Without a log
// file beside it the file alone holds every commit and is read as unchangeable (no locks, no
// side files); with one, read-only (never a checkpoint). Nothing when the file cannot be read
// so; the read-write open that follows then reports why.
std::optional<int> probeVersion(const QString& path) {
    if (!QFileInfo(path).isFile()) return std::nullopt;
    QUrl uri = QUrl::fromLocalFile(path);
    uri.setQuery(QFileInfo::exists(path + "-wal") ? QStringLiteral("mode=ro")
                                                  : QStringLiteral("mode=ro&immutable=1"));
    try {
        SQLite::Database probe(uri.toString(QUrl::FullyEncoded).toStdString(),
                               SQLite::OPEN_READONLY | SQLite::OPEN_URI);
        return readVersion(probe);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void writeVersion(SQLite::Database& connection, int version) {
    // A pragma takes no bound parameters; the value is our own integer.
    connection.exec("PRAGMA user_version = " + std::to_string(version));
}

// A transaction on the connection, or nothing when one is already open on it (the outer one then
// commits or rolls back everything), so operations with a transaction of their own can run inside
// ImageRepository::transaction. It takes the write lock at its start: a transaction that read
// first could not wait for another connection's commit and would fail at its first write.
class Atomic {
  public:
    explicit Atomic(SQLite::Database& db) {
        if (sqlite3_get_autocommit(db.getHandle()) != 0)
            _transaction.emplace(db, SQLite::TransactionBehavior::IMMEDIATE);
    }
    void commit() {
        if (_transaction) _transaction->commit();
    }

  private:
    std::optional<SQLite::Transaction> _transaction;
};

std::uint32_t low32(std::int64_t color) {
    return static_cast<std::uint32_t>(color & 0xFFFFFFFF);
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

Image toImage(const ImageEntity& entity) {
    return Image{entity.id, ImageRepositoryImpl::_toDateTime(entity.time), Date(entity.date),
                 entity.imagePath, entity.thumbnailPath};
}

// Rows of one day column, as an integer or, where the caller reads it so, through its text form.
std::vector<Date> readDates(SQLite::Statement& statement, const char* table, bool throughText) {
    std::vector<Date> dates;
    while (statement.executeStep()) {
        dates.push_back(throughText ? Date::fromDateStr(anyColumnAsText(statement, "date"))
                                    : Date(integerColumn(statement, table, "date")));
    }
    return dates;
}

}  // namespace

ImageRepositoryImpl::ImageRepositoryImpl(AppPreferences& settingsStore)
    : settingsStore(settingsStore) {}

ImageRepositoryImpl::~ImageRepositoryImpl() = default;

std::int64_t ImageRepositoryImpl::_toUnixTime(const QDateTime& instant) {
    return epochSeconds(instant);
}

QDateTime ImageRepositoryImpl::_toDateTime(std::int64_t seconds) {
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::LocalTime);
}

void ImageRepositoryImpl::initialize() {
    const int rc = sqlite3_initialize();
    if (rc != SQLITE_OK) {
        throw std::runtime_error(std::string("cannot set up SQLite: ") + sqlite3_errstr(rc));
    }
    // The folder is read at the first successful open only: a folder saved in the meantime takes
    // effect at the next start instead of switching files mid-run.
    const QString folder = _folder.isEmpty() ? settingsStore.getDatabaseDirectory() : _folder;
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QString path = QDir(canonical.isEmpty() ? folder : canonical).filePath("database.db");

    const auto failure = [&](const char* what) {
        return "cannot open the database " + path.toStdString() + ": " + what;
    };
    // A newer release made this file; writing to it (even only the version) would make that
    // release run its migrations again. Nothing is written before this check.
    const auto refuseNewer = [](int version) {
        if (version <= kSchemaVersion) return;
        throw std::runtime_error("its schema version " + std::to_string(version) +
                                 " is newer than this VANTOR knows (" +
                                 std::to_string(kSchemaVersion) + "); the file was left untouched");
    };
    if (isOpen()) return;
    try {
        if (const std::optional<int> version = probeVersion(path)) refuseNewer(*version);
        if (!QFileInfo::exists(path)) createOwnerOnly(path);
        auto connection = std::make_unique<SQLite::Database>(
            path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Opening waits only briefly for another program's lock; statements wait longer.
        connection->setBusyTimeout(kOpenBusyTimeoutMs);
        const int version = readVersion(*connection);
        refuseNewer(version);
        // Write-ahead log with normal sync: a purge commits up to 300 single-row deletes, and a
        // full sync per commit would hold the writer for seconds. The database still never
        // corrupts; at worst the last commits before a power cut are lost. Readers on other
        // connections go on beside a writer.
        connection->exec("PRAGMA journal_mode=WAL");
        connection->exec("PRAGMA synchronous=NORMAL");
        // Each step writes its own version; a file already at version 2 is not written to.
        _migrate(*connection, version);
        _createWindowTables(*connection);
        connection->setBusyTimeout(kBusyTimeoutMs);
        const std::lock_guard lock(_connectionsMutex);
        _connections[std::this_thread::get_id()] = std::move(connection);
        _path = path;
        _folder = folder;
    } catch (const SQLite::Exception& e) {
        const int code = e.getErrorCode() & 0xff;
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) throw DatabaseBusy(failure(e.what()));
        throw std::runtime_error(failure(e.what()));
    } catch (const std::exception& e) {
        throw std::runtime_error(failure(e.what()));
    }
}

void ImageRepositoryImpl::_migrate(SQLite::Database& connection, int version) {
    // A step and its version commit together: a step that fails halfway leaves nothing behind,
    // and the next start runs it again from its first statement.
    for (int k = std::max(version, 0) + 1; k <= kSchemaVersion; ++k) {
        SQLite::Transaction transaction(connection, SQLite::TransactionBehavior::IMMEDIATE);
        // Another connection may have run it since the version was read.
        if (readVersion(connection) >= k) continue;
        for (const char* statement : schemaStep(std::to_string(k))) connection.exec(statement);
        writeVersion(connection, k);
        transaction.commit();
    }
}

void ImageRepositoryImpl::_createWindowTables(SQLite::Database& connection) {
    // A file that has them already is not written to at all, unless stretches were deleted by a
    // program that left the titles of their days to be worked out again. Tables added later are
    // filled from the stretches already there.
    SQLite::Statement present(
        connection,
        "SELECT count(*), sum(name = 'window_title'), sum(name = 'window_day') FROM sqlite_master "
        "WHERE name IN ('window_event', 'idx_window_event_date', 'idx_window_event_app', "
        "'app_history', 'window_title', 'window_title_day', 'idx_window_title_day_title', "
        "'window_title_stale', 'window_title_insert', 'window_title_delete', 'window_day', "
        "'window_day_insert', 'window_day_update', 'window_day_delete')");
    present.executeStep();
    const bool complete = present.getColumn(0).getInt() == 14;
    const bool titlesPresent = present.getColumn(1).getInt() == 1;
    const bool daysPresent = present.getColumn(2).getInt() == 1;
    present.reset();
    if (complete && connection.execAndGet("SELECT count(*) FROM window_title_stale").getInt() == 0)
        return;
    SQLite::Transaction transaction(connection, SQLite::TransactionBehavior::IMMEDIATE);
    for (const char* statement : sql::kWindowTables) connection.exec(statement);
    for (const char* statement : sql::kWindowTitleTables) connection.exec(statement);
    for (const char* statement : sql::kWindowDayTables) connection.exec(statement);
    if (!titlesPresent) {
        for (const char* statement : sql::kFillWindowTitles) connection.exec(statement);
    }
    if (!daysPresent) {
        for (const char* statement : sql::kFillWindowDays) connection.exec(statement);
    }
    for (const char* statement : sql::kWindowTitleTriggers) connection.exec(statement);
    for (const char* statement : sql::kWindowDayTriggers) connection.exec(statement);
    _refreshWindowTitles(connection);
    transaction.commit();
}

void ImageRepositoryImpl::_refreshWindowTitles(SQLite::Database& connection) {
    for (const char* statement : sql::kRefreshStaleWindowTitles) connection.exec(statement);
}

SQLite::Database* ImageRepositoryImpl::_open(bool logWhenClosed) const {
    const std::lock_guard lock(_connectionsMutex);
    if (_path.isEmpty()) {
        if (logWhenClosed) Logger("image_repository_impl").info("not db loaded.");
        return nullptr;
    }
    std::unique_ptr<SQLite::Database>& connection = _connections[std::this_thread::get_id()];
    if (!connection) {
        try {
            connection = connectTo(_path);
        } catch (...) {
            _connections.erase(std::this_thread::get_id());
            throw;
        }
    }
    return connection.get();
}

bool ImageRepositoryImpl::_insert(SQLite::Database* db, SQLite::Statement& statement) {
    if (statement.exec() <= 0) return false;
    return db->getLastInsertRowid() > 0;
}

bool ImageRepositoryImpl::isOpen() {
    const std::lock_guard lock(_connectionsMutex);
    return !_path.isEmpty();
}

void ImageRepositoryImpl::transaction(const std::function<void()>& work) {
    SQLite::Database* const db = _open(false);
    if (!db) {
        work();
        return;
    }
    Atomic transaction(*db);
    work();
    transaction.commit();
}

// Captures

std::vector<Image> ImageRepositoryImpl::findImages(const QDateTime& from, const QDateTime& to) {
    SQLite::Database* const db = _open(false);
    if (!db) return {};
    SQLite::Statement statement(*db, sql::kFindImages);
    statement.bind(1, _toUnixTime(from));
    statement.bind(2, _toUnixTime(to));
    return _readImages(statement, std::numeric_limits<std::size_t>::max());
}

std::optional<Image> ImageRepositoryImpl::findFirstImage(const QDateTime& from,
                                                         const QDateTime& to) {
    SQLite::Database* const db = _open(false);
    if (!db) return std::nullopt;
    SQLite::Statement statement(*db, sql::kFindFirstImage);
    statement.bind(1, _toUnixTime(from));
    statement.bind(2, _toUnixTime(to));
    std::vector<Image> images = _readImages(statement, 1);
    if (images.empty()) return std::nullopt;
    return std::move(images.front());
}

std::vector<Image> ImageRepositoryImpl::findImagesUntilDate(const Date& day) {
    SQLite::Database* const db = _open(false);
    if (!db) return {};
    SQLite::Statement statement(*db, sql::kFindImagesUntilDate);
    statement.bind(1, day.value);
    return _readImages(statement, kPurgeBatch);
}

std::vector<Image> ImageRepositoryImpl::_readImages(SQLite::Statement& statement,
                                                    std::size_t limit) {
    std::vector<Image> images;
    while (images.size() < limit && statement.executeStep()) {
        try {
            images.push_back(toImage(ImageEntity::fromRow(statement)));
        } catch (const std::runtime_error& e) {
            // Left in place (what it names is unknown) and reported once; the rows after it are
            // shown and purged as ever.
            const std::int64_t row = statement.getColumn("rowid").getInt64();
            const std::lock_guard lock(_unreadableMutex);
            if (_unreadableRows.insert(row).second) {
                Logger("image_repository_impl")
                    .warning(QStringLiteral("capture row %1 cannot be read and is neither shown "
                                            "nor purged: %2")
                                 .arg(row)
                                 .arg(QString::fromUtf8(e.what())));
            }
        }
    }
    return images;
}

bool ImageRepositoryImpl::insertImage(const Image& image) {
    SQLite::Database* const db = _open(false);
    if (!db) return false;
    SQLite::Statement statement(*db, sql::kInsertImage);
    statement.bind(1, utf8(image.id));
    statement.bind(2, _toUnixTime(image.time));
    statement.bind(3, image.date.value);
    if (image.imagePath) {
        statement.bind(4, utf8(*image.imagePath));
    } else {
        statement.bind(4);
    }
    if (image.thumbnailPath) {
        statement.bind(5, utf8(*image.thumbnailPath));
    } else {
        statement.bind(5);
    }
    return _insert(db, statement);
}

bool ImageRepositoryImpl::deleteImage(const QString& id) {
    SQLite::Database* const db = _open(false);
    if (!db) return false;
    SQLite::Statement statement(*db, sql::kDeleteImage);
    statement.bind(1, utf8(id));
    return statement.exec() > 0;
}

std::vector<Date> ImageRepositoryImpl::findDates() {
    SQLite::Database* const db = _open(true);
    if (!db) return {};
    SQLite::Statement statement(*db, sql::kFindDates);
    return readDates(statement, "image", true);
}

std::vector<QString> ImageRepositoryImpl::findCaptureFolders() {
    SQLite::Database* const db = _open(false);
    if (!db) return {};
    SQLite::Statement statement(*db, sql::kFindCaptureDayFolders);
    std::set<QString> folders;
    while (statement.executeStep()) {
        // "<folder>/yyyyMMdd/": the day folder with its trailing separator; its parent is wanted.
        QString day = QString::fromStdString(statement.getColumn(0).getString());
        day.chop(1);
        const qsizetype cut =
            std::max(day.lastIndexOf(QLatin1Char('/')), day.lastIndexOf(QLatin1Char('\\')));
        if (cut > 0) folders.insert(day.left(cut));
    }
    return {folders.begin(), folders.end()};
}

// Tags

std::vector<Tag> ImageRepositoryImpl::findTags() {
    SQLite::Database* const db = _open(true);
    if (!db) return {};
    SQLite::Statement statement(*db, sql::kFindTags);
    std::vector<Tag> tags;
    while (statement.executeStep()) {
        const TagEntity entity = TagEntity::fromRow(statement);
        tags.push_back(Tag{entity.id, low32(entity.color), entity.title});
    }
    return tags;
}

bool ImageRepositoryImpl::addTag(const Tag& tag) {
    SQLite::Database* const db = _open(true);
    if (!db) return false;
    SQLite::Statement statement(*db, sql::kAddTag);
    statement.bind(1, static_cast<std::int64_t>(tag.color));
    statement.bind(2, utf8(tag.title));
    return _insert(db, statement);
}

bool ImageRepositoryImpl::updateTag(const Tag& tag) {
    SQLite::Database* const db = _open(true);
    if (!db) return false;
    SQLite::Statement statement(*db, sql::kUpdateTag);
    statement.bind(1, static_cast<std::int64_t>(tag.color));
    statement.bind(2, utf8(tag.title));
    statement.bind(3, tag.id);
    return statement.exec() > 0;
}

bool ImageRepositoryImpl::deleteTag(std::int64_t id) {
    SQLite::Database* const db = _open(true);
    if (!db) return false;
    // The tag and its activities go together or not at all.
    Atomic transaction(*db);
    SQLite::Statement activities(*db, sql::kDeleteTagActivities);
    activities.bind(1, id);
    activities.exec();
    SQLite::Statement tag(*db, sql::kDeleteTag);
    tag.bind(1, id);
    const bool deleted = tag.exec() > 0;
    transaction.commit();
    return deleted;
}

std::int64_t ImageRepositoryImpl::countTagActivities(std::int64_t tagId) {
    SQLite::Database* const db = _open(true);
    if (!db) return 0;
    SQLite::Statement statement(*db, sql::kCountTagActivities);
    statement.bind(1, tagId);
    return statement.executeStep() ? statement.getColumn(0).getInt64() : 0;
}

// Activities

std::vector<Activity> ImageRepositoryImpl::findActivities(const Date& day) {
    SQLite::Database* const db = _open(true);
    if (!db) return {};
    SQLite::Statement statement(*db, sql::kFindActivities);
    statement.bind(1, day.value);
    constexpr const char* table = "activity";
    std::vector<Activity> activities;
    while (statement.executeStep()) {
        Activity activity;
        activity.id = integerColumn(statement, table, "id");
        activity.color = low32(integerColumn(statement, table, "color"));
        activity.title = textColumn(statement, table, "title");
        activity.date = Date::fromDateStr(anyColumnAsText(statement, "date"));
        activity.startTime = _toDateTime(integerColumn(statement, table, "start_time"));
        activity.endTime = _toDateTime(integerColumn(statement, table, "end_time"));
        activity.y = integerColumn(statement, table, "y");
        activity.tagId = integerColumn(statement, table, "tag_id");
        activities.push_back(std::move(activity));
    }
    return activities;
}

bool ImageRepositoryImpl::addActivity(const Activity& activity) {
    SQLite::Database* const db = _open(true);
    if (!db) return false;
    SQLite::Statement statement(*db, sql::kAddActivity);
    statement.bind(1, activity.tagId);
    statement.bind(2, activity.date.value);
    statement.bind(3, _toUnixTime(activity.startTime));
    statement.bind(4, _toUnixTime(activity.endTime));
    return _insert(db, statement);
}

bool ImageRepositoryImpl::updateActivity(const Activity& activity) {
    SQLite::Database* const db = _open(true);
    if (!db) return false;
    SQLite::Statement statement(*db, sql::kUpdateActivity);
    statement.bind(1, activity.tagId);
    statement.bind(2, _toUnixTime(activity.startTime));
    statement.bind(3, _toUnixTime(activity.endTime));
    statement.bind(4, activity.y);
    statement.bind(5, activity.id);
    return statement.exec() > 0;
}

bool ImageRepositoryImpl::deleteActivity(std::int64_t id) {
    SQLite::Database* const db = _open(true);
    if (!db) return false;
    SQLite::Statement statement(*db, sql::kDeleteActivity);
    statement.bind(1, id);
    return statement.exec() > 0;
}

bool ImageRepositoryImpl::deleteActivitiesByDate(const Date& day) {
    SQLite::Database* const db = _open(true);
    if (!db) return false;
    SQLite::Statement statement(*db, sql::kDeleteActivitiesByDate);
    statement.bind(1, day.value);
    return statement.exec() > 0;
}

std::vector<Date> ImageRepositoryImpl::findActivityDaysUntilDate(const Date& day) {
    SQLite::Database* const db = _open(true);
    if (!db) return {};
    SQLite::Statement statement(*db, sql::kFindActivityDaysUntilDate);
    statement.bind(1, day.value);
    return readDates(statement, "activity", false);
}

// Archived report lines

std::vector<Date> ImageRepositoryImpl::findReportDays(int year, int month) {
    SQLite::Database* const db = _open(true);
    if (!db) return {};
    // yyyyMM00 to yyyyMM31 takes in every day of the month, whatever its length.
    const std::int64_t low = static_cast<std::int64_t>(year) * 10000 + month * 100;
    const std::int64_t high = low + 31;
    SQLite::Statement archived(*db, sql::kFindReportHistoryDays);
    archived.bind(1, low);
    archived.bind(2, high);
    std::vector<Date> days = readDates(archived, "report_history", false);
    SQLite::Statement active(*db, sql::kFindActivityDays);
    active.bind(1, low);
    active.bind(2, high);
    const std::vector<Date> activeDays = readDates(active, "activity", false);
    days.insert(days.end(), activeDays.begin(), activeDays.end());
    return days;
}

std::vector<ReportItem> ImageRepositoryImpl::findReportHistory(const Date& day) {
    SQLite::Database* const db = _open(true);
    if (!db) return {};
    SQLite::Statement statement(*db, sql::kFindReportHistory);
    statement.bind(1, day.value);
    std::vector<ReportItem> items;
    while (statement.executeStep()) {
        const ReportHistoryEntity entity = ReportHistoryEntity::fromRow(statement);
        items.push_back(ReportItem{low32(entity.tagColor), entity.tagTitle, entity.totalTime});
    }
    return items;
}

bool ImageRepositoryImpl::addReportHistory(const ReportItem& item, const Date& day,
                                           int lineNumber) {
    SQLite::Database* const db = _open(true);
    if (!db) return false;
    SQLite::Statement statement(*db, sql::kAddReportHistory);
    statement.bind(1, day.value);
    statement.bind(2, lineNumber);
    statement.bind(3, static_cast<std::int64_t>(item.color));
    statement.bind(4, utf8(item.title));
    statement.bind(5, item.totalTime);
    return _insert(db, statement);
}

std::optional<Date> ImageRepositoryImpl::findFirstReportDay() {
    SQLite::Database* const db = _open(true);
    if (!db) return std::nullopt;
    SQLite::Statement statement(*db, sql::kFindFirstReportDay);
    if (!statement.executeStep() || statement.getColumn(0).isNull()) return std::nullopt;
    return Date(statement.getColumn(0).getInt64());
}

void ImageRepositoryImpl::copyDatabaseTo(const QString& folder) {
    const QString target = QDir(folder).filePath(QStringLiteral("database.db"));
    const auto failure = [&](const std::string& what) {
        return "cannot copy the database to " + target.toStdString() + ": " + what;
    };
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        throw DatabaseExists(failure("a database is already there"));
    SQLite::Database* const db = _open(false);
    if (!db) throw std::runtime_error(failure("no database is open"));
    if (!QDir().mkpath(folder)) throw std::runtime_error(failure("the folder cannot be created"));

    // Created owner-only; removed with what SQLite wrote beside it unless the rename succeeds.
    QTemporaryFile temporary(QDir(folder).filePath(QStringLiteral("database.db.XXXXXX.part")));
    temporary.setAutoRemove(false);
    if (!temporary.open()) throw std::runtime_error(failure(temporary.errorString().toStdString()));
    const QString part = temporary.fileName();
    temporary.close();
    struct Leftovers {
        QString part;
        bool keep = false;
        ~Leftovers() {
            if (keep) return;
            for (const char* suffix : {"", "-journal", "-wal", "-shm"})
                QFile::remove(part + QLatin1String(suffix));
        }
    } leftovers{part};

    try {
        SQLite::Database copy(part.toStdString(), SQLite::OPEN_READWRITE);
        sqlite3_backup* backup =
            sqlite3_backup_init(copy.getHandle(), "main", db->getHandle(), "main");
        if (!backup) throw std::runtime_error(sqlite3_errmsg(copy.getHandle()));
        const int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errstr(rc));
    } catch (const std::exception& e) {
        throw std::runtime_error(failure(e.what()));
    }
    // Renaming never replaces a file of that name, even one that appeared meanwhile.
    QFile file(part);
    if (!file.rename(target)) {
        if (QFileInfo::exists(target)) throw DatabaseExists(failure("a database is already there"));
        throw std::runtime_error(failure(file.errorString().toStdString()));
    }
    leftovers.keep = true;
}

}  // namespace vantor
