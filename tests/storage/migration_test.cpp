#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <functional>
#include <thread>

#include "storage_fixture.h"

using namespace vantor;
using vantor::test::StorageTest;

namespace {

// The schema of a new file, statement by statement, as it must be stored.
const std::vector<std::string> kSchema = {
    "CREATE TABLE image(\n  id TEXT PRIMARY KEY,\n  time INTEGER NOT NULL,\n  date INTEGER NOT "
    "NULL,\n  image_path TEXT, \n  thumbnail_path TEXT\n)",
    "CREATE INDEX idx_image_time ON image(time)",
    "CREATE INDEX idx_image_date ON image(date)",
    "CREATE TABLE tag(\n  id INTEGER PRIMARY KEY AUTOINCREMENT,\n  color INTEGER NOT NULL,\n  "
    "title TEXT NOT NULL\n)",
    "CREATE TABLE activity(\n  id INTEGER PRIMARY KEY AUTOINCREMENT,\n  tag_id INTEGER NOT "
    "NULL,\n  date INTEGER NOT NULL,\n  start_time INTEGER NOT NULL,\n  end_time INTEGER NOT "
    "NULL,\n  y INTEGER NOT NULL DEFAULT 0\n)",
    "CREATE INDEX idx_activity_date ON activity(date)",
    "CREATE TABLE report_history(\n  date INTEGER NOT NULL,\n  sub_id INTEGER NOT NULL,\n  "
    "tag_color INTEGER NOT NULL,\n  tag_title TEXT NOT NULL,\n  total_time INTEGER NOT NULL,\n  "
    "PRIMARY KEY (date, sub_id)\n)",
    "CREATE INDEX idx_report_date ON report_history(date)",
    // Outside the schema versions, created when missing.
    "CREATE TABLE window_event(id INTEGER PRIMARY KEY AUTOINCREMENT, date INTEGER NOT NULL, "
    "start_time INTEGER NOT NULL, end_time INTEGER NOT NULL, app TEXT NOT NULL, title TEXT NOT "
    "NULL)",
    "CREATE INDEX idx_window_event_date ON window_event(date, start_time)",
    "CREATE INDEX idx_window_event_app ON window_event(date, app, start_time, end_time)",
    "CREATE TABLE app_history(date INTEGER NOT NULL, app TEXT NOT NULL, total_time INTEGER NOT "
    "NULL, PRIMARY KEY(date, app))",
    "CREATE TABLE window_title(id INTEGER PRIMARY KEY, app TEXT NOT NULL, title TEXT NOT NULL, "
    "UNIQUE(app, title))",
    "CREATE TABLE window_title_day(date INTEGER NOT NULL, title_id INTEGER NOT NULL, PRIMARY "
    "KEY(date, title_id)) WITHOUT ROWID",
    "CREATE INDEX idx_window_title_day_title ON window_title_day(title_id)",
    "CREATE TABLE window_title_stale(date INTEGER PRIMARY KEY)",
    "CREATE TABLE window_day(date INTEGER PRIMARY KEY, changes INTEGER NOT NULL)",
    "CREATE TRIGGER window_title_insert AFTER INSERT ON window_event BEGIN INSERT OR IGNORE INTO "
    "window_title(app, title) VALUES (new.app, new.title); INSERT OR IGNORE INTO "
    "window_title_day(date, title_id) SELECT new.date, id FROM window_title WHERE app = new.app "
    "AND title = new.title; END",
    "CREATE TRIGGER window_title_delete AFTER DELETE ON window_event BEGIN INSERT OR IGNORE INTO "
    "window_title_stale(date) VALUES (old.date); END",
    "CREATE TRIGGER window_day_insert AFTER INSERT ON window_event BEGIN INSERT OR IGNORE INTO "
    "window_day(date, changes) VALUES (new.date, 0); UPDATE window_day SET changes = changes + 1 "
    "WHERE date = new.date; END",
    "CREATE TRIGGER window_day_update AFTER UPDATE ON window_event BEGIN INSERT OR IGNORE INTO "
    "window_day(date, changes) VALUES (new.date, 0); UPDATE window_day SET changes = changes + 1 "
    "WHERE date IN (old.date, new.date); END",
    "CREATE TRIGGER window_day_delete AFTER DELETE ON window_event BEGIN UPDATE window_day SET "
    "changes = changes + 1 WHERE date = old.date; END",
};

// The objects given, then what the window tables bring besides window_event and app_history.
std::vector<std::string> withWindowTitles(std::vector<std::string> objects) {
    for (const char* name :
         {"window_title", "window_title_day", "idx_window_title_day_title", "window_title_stale",
          "window_day", "window_title_insert", "window_title_delete", "window_day_insert",
          "window_day_update", "window_day_delete"})
        objects.emplace_back(name);
    return objects;
}

const std::vector<std::string> kAllObjects =
    withWindowTitles({"image", "idx_image_time", "idx_image_date", "tag", "activity",
                      "idx_activity_date", "report_history", "idx_report_date", "window_event",
                      "idx_window_event_date", "idx_window_event_app", "app_history"});

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(StorageTest, EmptyFolderGetsTheWholeSchemaInOrderOwnerOnly) {
    repo.initialize();
    auto db = raw();
    EXPECT_EQ(
        column(*db, "SELECT sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY rowid"),
        kSchema);
    EXPECT_EQ(version(*db), 2);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(StorageTest, ExistingVersionsMigrateFromWhereTheyStand) {
    const struct {
        const char* name;
        int storedVersion;
        bool withImageStep;  // the file already holds step 1 and two captures
        const char* before;  // what else the file holds
        std::vector<std::string> objectsAfter;
    } cases[] = {
        {"version 1", 1, true, "", kAllObjects},
        // Only the tables outside the versions are added; the version stays.
        {"version 2", 2, false, "CREATE TABLE marker(x)",
         withWindowTitles({"marker", "window_event", "idx_window_event_date",
                           "idx_window_event_app", "app_history"})},
        // Written by the build before the totals' index: only the index is added.
        {"version 2 with the window tables", 2, false,
         "CREATE TABLE window_event(id INTEGER PRIMARY KEY AUTOINCREMENT, date INTEGER NOT NULL, "
         "start_time INTEGER NOT NULL, end_time INTEGER NOT NULL, app TEXT NOT NULL, title TEXT "
         "NOT "
         "NULL); CREATE INDEX idx_window_event_date ON window_event(date, start_time); CREATE "
         "TABLE "
         "app_history(date INTEGER NOT NULL, app TEXT NOT NULL, total_time INTEGER NOT NULL, "
         "PRIMARY KEY(date, app))",
         withWindowTitles(
             {"window_event", "idx_window_event_date", "app_history", "idx_window_event_app"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file());
        {
            auto db = raw();
            if (c.withImageStep) {
                for (size_t i = 0; i < 3; ++i) db->exec(kSchema[i]);
                db->exec(
                    "INSERT INTO image VALUES('a', 100, 19700101, '/a.jpg', NULL),"
                    "('b', 200, 19700101, NULL, '/thumb_b.jpg')");
            } else {
                db->exec(c.before);
            }
            db->exec("PRAGMA user_version = " + std::to_string(c.storedVersion));
        }
        ImageRepositoryImpl fresh(prefs);
        fresh.initialize();
        auto db = raw();
        EXPECT_EQ(objects(*db), c.objectsAfter);
        EXPECT_EQ(version(*db), 2);
        if (c.withImageStep) {
            EXPECT_EQ(
                column(*db,
                       "SELECT id || time || date || ifnull(image_path, '-') || "
                       "ifnull(thumbnail_path, '-') FROM image ORDER BY id"),
                (std::vector<std::string>{"a10019700101/a.jpg-", "b20019700101-/thumb_b.jpg"}));
        }
    }
}

TEST_F(StorageTest, StepFailingHalfwayLeavesNothingAndTheRetrySucceeds) {
    // A stray table makes the second statement of step 2 fail after its first one ran.
    raw()->exec("CREATE TABLE activity(x)");
    EXPECT_THROW(repo.initialize(), std::runtime_error);
    {
        auto db = raw();
        EXPECT_EQ(version(*db), 1);  // step 1 is complete and recorded
        EXPECT_EQ(objects(*db), (std::vector<std::string>{"activity", "image", "idx_image_time",
                                                          "idx_image_date"}));
        db->exec("DROP TABLE activity");
    }
    EXPECT_TRUE(repo.findTags().empty());
    EXPECT_FALSE(repo.addTag({0, 1, "t"}));

    repo.initialize();
    auto db = raw();
    EXPECT_EQ(version(*db), 2);
    EXPECT_EQ(objects(*db), kAllObjects);
    EXPECT_TRUE(repo.addTag({0, 1, "t"}));
}

TEST_F(StorageTest, UnreadableFileFailsClearlyAndStaysByteForByte) {
    // A real database whose page 1 b-tree header (just after the 100-byte file header) is wiped.
    const auto damaged = [this] {
        {
            auto db = raw();
            db->exec("CREATE TABLE t(x); INSERT INTO t VALUES(1)");
        }
        QFile f(file());
        f.open(QIODevice::ReadWrite);
        f.seek(100);
        f.write(QByteArray(12, '\xff'));
    };
    const struct {
        const char* name;
        std::function<void()> make;
        const char* message;
    } cases[] = {
        {"text file",
         [this] {
             QDir().mkpath(folder());
             QFile f(file());
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray("no database here\n").repeated(300));
         },
         "file is not a database"},
        {"damaged database", damaged, "malformed"},
        // Made by a newer release: writing even its version would make that release migrate it
        // again.
        {"newer schema",
         [this] {
             auto db = raw();
             db->exec("CREATE TABLE image(x); CREATE TABLE future(y); PRAGMA user_version = 99");
         },
         "its schema version 99 is newer than this VANTOR knows (2)"},
        // The same in write-ahead-log mode: a read-write open would make side files beside it.
        {"newer schema in write-ahead-log mode",
         [this] {
             auto db = raw();
             db->exec("PRAGMA journal_mode = WAL; CREATE TABLE image(x); PRAGMA user_version = 99");
         },
         "its schema version 99 is newer than this VANTOR knows (2)"},
        // Its last commit still in the log beside it (the newer release was killed): closing a
        // read-write connection would checkpoint the log into the file.
        {"newer schema in the log beside it",
         [this] {
             const QString aside = folder() + "/aside.db";
             SQLite::Database db(aside.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
             db.exec("PRAGMA journal_mode = WAL; CREATE TABLE image(x)");
             db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
             db.exec("PRAGMA wal_autocheckpoint = 0; PRAGMA user_version = 99");
             QFile::copy(aside, file());
             QFile::copy(aside + "-wal", file() + "-wal");
         },
         "its schema version 99 is newer than this VANTOR knows (2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(file() + suffix);
        c.make();
        const QByteArray before = readAll(file());
        const bool logged = QFile::exists(file() + "-wal");
        const QByteArray logBefore = readAll(file() + "-wal");
        ImageRepositoryImpl fresh(prefs);
        try {
            fresh.initialize();
            ADD_FAILURE() << "initialize succeeded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(file().toStdString()), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(readAll(file()), before);
        EXPECT_FALSE(QFile::exists(file() + "-journal"));
        EXPECT_EQ(QFile::exists(file() + "-wal"), logged);
        EXPECT_EQ(readAll(file() + "-wal"), logBefore);
        // A log left beside the file may get its index file, as any reader's would.
        if (!logged) {
            EXPECT_FALSE(QFile::exists(file() + "-shm"));
        }
        EXPECT_TRUE(fresh.findDates().empty());
        EXPECT_FALSE(fresh.addTag({0, 1, "t"}));
    }
}

TEST_F(StorageTest, FolderThatCannotBeCreatedFailsAndReadsStayEmpty) {
    QFile blocker(home.path() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    prefs.setDatabaseDirectory(blocker.fileName() + "/db");
    EXPECT_THROW(repo.initialize(), std::exception);
    EXPECT_TRUE(repo.findTags().empty());
    EXPECT_TRUE(
        repo.findImages(QDateTime::fromMSecsSinceEpoch(0), QDateTime::currentDateTime()).empty());
    EXPECT_EQ(repo.connection(), nullptr);
}

TEST_F(StorageTest, ConnectionPerThreadAndInitializeAgainIsHarmless) {
    repo.initialize();
    SQLite::Database* first = repo.connection();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(repo.addTag({0, 0xFF00FF00, "kept"}));

    repo.initialize();
    EXPECT_EQ(repo.connection(), first);
    // Another thread reads and writes the same file through a connection of its own.
    std::thread([&] {
        SQLite::Database* own = repo.connection();
        EXPECT_NE(own, nullptr);
        EXPECT_NE(own, first);
        EXPECT_EQ(repo.connection(), own);
        EXPECT_EQ(repo.findTags().size(), 1u);
        EXPECT_TRUE(repo.addTag({0, 0xFF0000FF, "from a worker"}));
    }).join();
    EXPECT_EQ(repo.findTags().size(), 2u);
    ASSERT_TRUE(repo.deleteTag(repo.findTags().back().id));

    ImageRepositoryImpl other(prefs);
    other.initialize();
    EXPECT_EQ(other.findTags().size(), 1u);
    // The same file through another spelling of its folder.
    prefs.setDatabaseDirectory(folder() + "/../db/");
    ImageRepositoryImpl third(prefs);
    third.initialize();
    SQLite::Database* thirds = third.connection();
    EXPECT_EQ(third.findTags().size(), 1u);

    // An open repository keeps its file when the folder setting changes (it takes effect at the
    // next start), also when the new folder could not even be made.
    QFile blocker(home.path() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    for (const QString& elsewhere : {home.path() + "/moved", blocker.fileName() + "/db"}) {
        prefs.setDatabaseDirectory(elsewhere);
        third.initialize();
        EXPECT_EQ(third.connection(), thirds);
        EXPECT_EQ(third.findTags().size(), 1u);
    }
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/moved/database.db"));
    // A repository that never opened reads the setting.
    ImageRepositoryImpl fresh(prefs);
    EXPECT_THROW(fresh.initialize(), std::exception);
    EXPECT_EQ(fresh.connection(), nullptr);
}

TEST_F(StorageTest, FileLockedByAnotherProgramIsBusyAndStatementsWaitForTheLock) {
    {
        ImageRepositoryImpl earlier(prefs);  // a previous run made the file
        earlier.initialize();
    }
    // Another program holds the whole file, as a backup tool may.
    const auto lockFile = [this] {
        auto holder = raw();
        holder->exec("PRAGMA locking_mode = EXCLUSIVE");
        holder->exec("BEGIN EXCLUSIVE");
        holder->exec("COMMIT");  // the exclusive locking mode keeps the lock after it
        return holder;
    };
    auto holder = lockFile();
    try {
        repo.initialize();
        ADD_FAILURE() << "initialize succeeded";
    } catch (const DatabaseBusy& e) {
        EXPECT_NE(std::string(e.what()).find("database is locked"), std::string::npos) << e.what();
    }
    EXPECT_EQ(repo.connection(), nullptr);
    EXPECT_FALSE(repo.addTag({0, 1, "t"}));

    holder.reset();
    repo.initialize();
    ASSERT_TRUE(repo.addTag({0, 1, "first"}));

    // Once open, a write waits for another writer's lock held for a moment instead of failing.
    holder = raw();
    holder->exec("BEGIN IMMEDIATE");
    std::thread release([&holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        holder.reset();
    });
    const bool added = repo.addTag({0, 2, "second"});
    release.join();
    EXPECT_TRUE(added);
    EXPECT_EQ(repo.findTags().size(), 2u);
}
