#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "infrastructure/database/image_repository_impl.h"

namespace vantor {

namespace {

constexpr const char* kInsertWindowEvent =
    "INSERT INTO window_event(date, start_time, end_time, app, title) VALUES (?, ?, ?, ?, ?)";
constexpr const char* kUpdateWindowEventEnd =
    "UPDATE window_event SET end_time = ? WHERE date = ? AND start_time = ? AND app = ? AND "
    "title = ?";
// Whole days: a day archived before (a clock set back) adds to its totals.
constexpr const char* kArchiveWindowEvents =
    "INSERT INTO app_history(date, app, total_time) SELECT date, app, sum(end_time - start_time) "
    "FROM window_event WHERE date <= ? GROUP BY date, app ORDER BY date, app "
    "ON CONFLICT(date, app) DO UPDATE SET total_time = total_time + excluded.total_time";
constexpr const char* kDeleteWindowEventsUntilDate = "DELETE FROM window_event WHERE date <= ?";
// [from, to) in seconds is bound as ?1 and ?2 in each of these.
constexpr const char* kSplitWindowEvents =
    "INSERT INTO window_event(date, start_time, end_time, app, title) SELECT date, ?2, end_time, "
    "app, title FROM window_event WHERE start_time < ?1 AND end_time > ?2";
constexpr const char* kCutWindowEventEnds =
    "UPDATE window_event SET end_time = ?1 WHERE start_time < ?1 AND end_time > ?1";
constexpr const char* kCutWindowEventStarts =
    "UPDATE window_event SET start_time = ?2 WHERE start_time >= ?1 AND start_time < ?2 AND "
    "end_time > ?2";
constexpr const char* kDeleteWindowEventsInside =
    "DELETE FROM window_event WHERE start_time >= ?1 AND start_time < ?2 AND end_time <= ?2";

}  // namespace

bool ImageRepositoryImpl::insertWindowEvent(const WindowEvent& event) {
    SQLite::Database* const db = _open(false);
    if (!db) return false;
    SQLite::Statement statement(*db, kInsertWindowEvent);
    statement.bind(1, event.date.value);
    statement.bind(2, _toUnixTime(event.startTime));
    statement.bind(3, _toUnixTime(event.endTime));
    statement.bind(4, event.app.toStdString());
    statement.bind(5, event.title.toStdString());
    return _insert(db, statement);
}

bool ImageRepositoryImpl::updateWindowEventEnd(const WindowEvent& event) {
    SQLite::Database* const db = _open(false);
    if (!db) return false;
    SQLite::Statement statement(*db, kUpdateWindowEventEnd);
    statement.bind(1, _toUnixTime(event.endTime));
    statement.bind(2, event.date.value);
    statement.bind(3, _toUnixTime(event.startTime));
    statement.bind(4, event.app.toStdString());
    statement.bind(5, event.title.toStdString());
    return statement.exec() > 0;
}

void ImageRepositoryImpl::archiveWindowEventsUntilDate(const Date& day) {
    transaction([&] {
        SQLite::Database* const db = _open(false);
        if (!db) return;
        for (const char* sql : {kArchiveWindowEvents, kDeleteWindowEventsUntilDate}) {
            SQLite::Statement statement(*db, sql);
            statement.bind(1, day.value);
            statement.exec();
        }
        _refreshWindowTitles(*db);
    });
}

int ImageRepositoryImpl::deleteWindowEvents(const QDateTime& from, const QDateTime& to) {
    const std::int64_t start = _toUnixTime(from), end = _toUnixTime(to);
    if (end <= start) return 0;
    int changed = 0;
    transaction([&] {
        SQLite::Database* const db = _open(false);
        if (!db) return;
        // A stretch holding the whole span keeps what lies on either side of it: its part after
        // the span becomes a stretch of its own (counted once, where its start is cut).
        for (const char* sql : {kSplitWindowEvents, kCutWindowEventEnds, kCutWindowEventStarts,
                                kDeleteWindowEventsInside}) {
            SQLite::Statement statement(*db, sql);
            statement.bind(1, start);
            if (statement.getBindParameterCount() > 1) statement.bind(2, end);
            const int rows = statement.exec();
            if (sql != kSplitWindowEvents) changed += rows;
        }
        _refreshWindowTitles(*db);
    });
    return changed;
}

}  // namespace vantor
