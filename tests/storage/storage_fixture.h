#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>
#include <string>
#include <vector>

#include "infrastructure/database/image_repository_impl.h"
#include "temp_home.h"
#include "utilities/app_preferences.h"
#include "utilities/settings_store.h"

namespace vantor::test {

// A temporary home whose settings point the database folder at <home>/db; the repository is not
// opened here.
class StorageTest : public ::testing::Test {
  protected:
    StorageTest() { prefs.setDatabaseDirectory(folder()); }

    QString folder() const { return home.path() + "/db"; }
    QString file() const { return folder() + "/database.db"; }

    // A second, independent connection for arranging and inspecting the file.
    std::unique_ptr<SQLite::Database> raw() const {
        QDir().mkpath(folder());
        auto db = std::make_unique<SQLite::Database>(file().toStdString(),
                                                     SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db->exec("PRAGMA synchronous = OFF");
        return db;
    }

    static std::vector<std::string> column(SQLite::Database& db, const std::string& query) {
        SQLite::Statement statement(db, query);
        std::vector<std::string> values;
        while (statement.executeStep()) values.push_back(statement.getColumn(0).getString());
        return values;
    }

    static int version(SQLite::Database& db) {
        return db.execAndGet("PRAGMA user_version").getInt();
    }

    // Tables and indexes of our own, in the order they were created.
    static std::vector<std::string> objects(SQLite::Database& db) {
        return column(
            db, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY rowid");
    }

    TempHome home;
    SettingsStore store{home.path() + "/settings.json"};
    AppPreferences prefs{store, nullptr};
    ImageRepositoryImpl repo{prefs};
};

}  // namespace vantor::test
