#pragma once

// Every statement the repository runs: fixed texts whose values are always bound to the `?`
// placeholders, never spliced in.
namespace vantor::sql {

// Schema steps, by the version each one reaches.
inline constexpr const char* kSchemaStep1[] = {
    "CREATE TABLE image(\n  id TEXT PRIMARY KEY,\n  time INTEGER NOT NULL,\n  date INTEGER NOT "
    "NULL,\n  image_path TEXT, \n  thumbnail_path TEXT\n)",
    "CREATE INDEX idx_image_time ON image(time)",
    "CREATE INDEX idx_image_date ON image(date)",
};
inline constexpr const char* kSchemaStep2[] = {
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
};

// Tables outside the schema versions, created when missing.
inline constexpr const char* kWindowTables[] = {
    "CREATE TABLE IF NOT EXISTS window_event(id INTEGER PRIMARY KEY AUTOINCREMENT, date INTEGER "
    "NOT NULL, start_time INTEGER NOT NULL, end_time INTEGER NOT NULL, app TEXT NOT NULL, title "
    "TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS idx_window_event_date ON window_event(date, start_time)",
    // Covers the per-application totals of a span, so a month is summed from the index alone.
    "CREATE INDEX IF NOT EXISTS idx_window_event_app ON window_event(date, app, start_time, "
    "end_time)",
    "CREATE TABLE IF NOT EXISTS app_history(date INTEGER NOT NULL, app TEXT NOT NULL, total_time "
    "INTEGER NOT NULL, PRIMARY KEY(date, app))",
};

// Each distinct (application, title) of window_event once, with the days it occurs on: a search
// matches these few thousand texts first and reads only the days that can hold a match.
inline constexpr const char* kWindowTitleTables[] = {
    "CREATE TABLE IF NOT EXISTS window_title(id INTEGER PRIMARY KEY, app TEXT NOT NULL, title "
    "TEXT NOT NULL, UNIQUE(app, title))",
    "CREATE TABLE IF NOT EXISTS window_title_day(date INTEGER NOT NULL, title_id INTEGER NOT "
    "NULL, PRIMARY KEY(date, title_id)) WITHOUT ROWID",
    "CREATE INDEX IF NOT EXISTS idx_window_title_day_title ON window_title_day(title_id)",
    // Days that lost stretches since the titles were last brought up to date.
    "CREATE TABLE IF NOT EXISTS window_title_stale(date INTEGER PRIMARY KEY)",
};
// A count per day of the writes to its stretches, which only grows: a report kept in memory for
// a day is still right while the count is. Every day with stretches has a row.
inline constexpr const char* kWindowDayTables[] = {
    "CREATE TABLE IF NOT EXISTS window_day(date INTEGER PRIMARY KEY, changes INTEGER NOT NULL)",
};
inline constexpr const char* kFillWindowDays[] = {
    "INSERT OR IGNORE INTO window_day(date, changes) SELECT DISTINCT date, 1 FROM window_event",
};
// For a file that had stretches before the tables above.
inline constexpr const char* kFillWindowTitles[] = {
    "INSERT OR IGNORE INTO window_title(app, title) SELECT DISTINCT app, title FROM window_event",
    "INSERT OR IGNORE INTO window_title_day(date, title_id) SELECT DISTINCT e.date, t.id FROM "
    "window_event e JOIN window_title t ON t.app = e.app AND t.title = e.title",
};
// In the file, so every write of a stretch keeps the titles in its own transaction, whoever
// writes it. A delete only marks its day: working out per deleted row whether its title is still
// used elsewhere that day would cost a look-up per row of large deletes.
inline constexpr const char* kWindowTitleTriggers[] = {
    "CREATE TRIGGER IF NOT EXISTS window_title_insert AFTER INSERT ON window_event BEGIN "
    "INSERT OR IGNORE INTO window_title(app, title) VALUES (new.app, new.title); "
    "INSERT OR IGNORE INTO window_title_day(date, title_id) SELECT new.date, id FROM "
    "window_title WHERE app = new.app AND title = new.title; END",
    "CREATE TRIGGER IF NOT EXISTS window_title_delete AFTER DELETE ON window_event BEGIN "
    "INSERT OR IGNORE INTO window_title_stale(date) VALUES (old.date); END",
};
inline constexpr const char* kWindowDayTriggers[] = {
    "CREATE TRIGGER IF NOT EXISTS window_day_insert AFTER INSERT ON window_event BEGIN "
    "INSERT OR IGNORE INTO window_day(date, changes) VALUES (new.date, 0); "
    "UPDATE window_day SET changes = changes + 1 WHERE date = new.date; END",
    "CREATE TRIGGER IF NOT EXISTS window_day_update AFTER UPDATE ON window_event BEGIN "
    "INSERT OR IGNORE INTO window_day(date, changes) VALUES (new.date, 0); "
    "UPDATE window_day SET changes = changes + 1 WHERE date IN (old.date, new.date); END",
    "CREATE TRIGGER IF NOT EXISTS window_day_delete AFTER DELETE ON window_event BEGIN "
    "UPDATE window_day SET changes = changes + 1 WHERE date = old.date; END",
};
// The marked days worked out again from their stretches, then every title no day uses any more
// dropped: a deleted window's title must not outlive its stretches.
inline constexpr const char* kRefreshStaleWindowTitles[] = {
    "DELETE FROM window_title_day WHERE date IN (SELECT date FROM window_title_stale)",
    "INSERT OR IGNORE INTO window_title_day(date, title_id) SELECT DISTINCT e.date, t.id FROM "
    "window_event e JOIN window_title t ON t.app = e.app AND t.title = e.title WHERE e.date IN "
    "(SELECT date FROM window_title_stale)",
    "DELETE FROM window_title WHERE NOT EXISTS (SELECT 1 FROM window_title_day d WHERE "
    "d.title_id = window_title.id)",
    "DELETE FROM window_title_stale",
};

// Captures
// The row id names a row that cannot be read; the first capture's query has no LIMIT, so an
// unreadable first row gives way to the next.
inline constexpr const char* kFindImages = "SELECT rowid, * FROM image WHERE time BETWEEN ? AND ?";
inline constexpr const char* kFindFirstImage =
    "SELECT rowid, * FROM image WHERE time BETWEEN ? AND ? ORDER BY time";
// No LIMIT: the batch of 300 is counted in readable rows, so unreadable ones cannot fill it.
inline constexpr const char* kFindImagesUntilDate = "SELECT rowid, * FROM image WHERE date <= ?";
inline constexpr const char* kInsertImage =
    "INSERT INTO image(id, time, date, image_path, thumbnail_path) VALUES(?, ?, ?, ?, ?)";
inline constexpr const char* kDeleteImage = "DELETE FROM image WHERE id = ?";
inline constexpr const char* kFindDates = "SELECT date FROM image GROUP BY date ORDER BY date";
// The folder part of each file path (everything up to its last separator), each once.
inline constexpr const char* kFindCaptureDayFolders =
    "SELECT DISTINCT rtrim(image_path, replace(replace(image_path, '/', ''), '\\', ''))\nFROM "
    "image WHERE image_path IS NOT NULL";

// Tags
inline constexpr const char* kFindTags = "SELECT * FROM tag ORDER BY id";
inline constexpr const char* kAddTag = "INSERT INTO tag(color, title) VALUES(?, ?)";
inline constexpr const char* kUpdateTag = "UPDATE tag SET color=?, title=? where id=?";
inline constexpr const char* kDeleteTagActivities = "DELETE FROM activity where tag_id=?";
inline constexpr const char* kDeleteTag = "DELETE FROM tag where id=?";
inline constexpr const char* kCountTagActivities = "SELECT count(*) FROM activity WHERE tag_id=?";

// Activities
inline constexpr const char* kFindActivities =
    "SELECT a.id, a.date, a.start_time, a.end_time, b.color, b.title, a.y, a.tag_id\nFROM "
    "activity a, tag b WHERE a.tag_id = b.id AND a.date = ? ORDER BY a.id";
inline constexpr const char* kAddActivity =
    "INSERT INTO activity(tag_id, date, start_time, end_time) VALUES(?, ?, ?, ?)";
inline constexpr const char* kUpdateActivity =
    "UPDATE activity SET tag_id=?, start_time=?, end_time=?, y=? WHERE id=?";
inline constexpr const char* kDeleteActivity = "DELETE FROM activity where id=?";
inline constexpr const char* kDeleteActivitiesByDate = "DELETE FROM activity where date=?";
inline constexpr const char* kFindActivityDaysUntilDate =
    "SELECT distinct date FROM activity\nWHERE date <= ? ORDER BY date";

// Archived report lines
inline constexpr const char* kFindReportHistoryDays =
    "SELECT distinct date FROM report_history\nWHERE date BETWEEN ? AND ? ORDER BY date";
inline constexpr const char* kFindActivityDays =
    "SELECT distinct date FROM activity\nWHERE date BETWEEN ? AND ? ORDER BY date";
inline constexpr const char* kFindReportHistory =
    "SELECT * FROM report_history\nWHERE date=? ORDER BY sub_id";
inline constexpr const char* kFindFirstReportDay =
    "SELECT MIN(date) FROM (SELECT MIN(date) AS date FROM report_history\nUNION ALL SELECT "
    "MIN(date) FROM activity)";
inline constexpr const char* kAddReportHistory =
    "INSERT INTO report_history(date, sub_id, tag_color, tag_title, total_time)\nVALUES(?, ?, ?, "
    "?, ?)";

}  // namespace vantor::sql
