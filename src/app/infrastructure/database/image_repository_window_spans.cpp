#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "infrastructure/database/image_repository_impl.h"

namespace vantor {

// The stretches as stored, whole seconds: a month of them is read without converting each
// instant to local time (which costs a time zone look-up per call).
std::vector<WindowSpan> ImageRepositoryImpl::findWindowSpans(const QDateTime& from,
                                                             const QDateTime& to) {
    SQLite::Database* const db = _open(false);
    if (!db) return {};
    // Stretches never cross local midnight, so the day bounds let the read use the
    // (date, start_time) index, whose order is the start order: no sorting step.
    SQLite::Statement statement(
        *db,
        "SELECT date, start_time, end_time, app, title FROM window_event"
        " WHERE date BETWEEN ?1 AND ?2 AND start_time < ?4 AND end_time > ?3"
        " ORDER BY date, start_time");
    statement.bind(1, Date::fromDateTime(from).value);
    statement.bind(2, Date::fromDateTime(to).value);
    statement.bind(3, _toUnixTime(from));
    statement.bind(4, _toUnixTime(to));
    std::vector<WindowSpan> spans;
    // Columns by position and checked once here: a month is tens of thousands of rows.
    const auto integer = [&](int index, const char* name) {
        const SQLite::Column value = statement.getColumn(index);
        if (value.getType() != SQLITE_INTEGER)
            throw std::runtime_error(std::string("column ") + name +
                                     " of window_event does not hold an integer");
        return value.getInt64();
    };
    const auto text = [&](int index, const char* name) {
        const SQLite::Column value = statement.getColumn(index);
        if (value.getType() != SQLITE_TEXT)
            throw std::runtime_error(std::string("column ") + name +
                                     " of window_event does not hold a text");
        return QString::fromUtf8(value.getText(), value.getBytes());
    };
    while (statement.executeStep()) {
        spans.push_back({Date(integer(0, "date")), integer(1, "start_time"), integer(2, "end_time"),
                         text(3, "app"), text(4, "title")});
    }
    return spans;
}

std::vector<WindowDayStamp> ImageRepositoryImpl::findWindowDayStamps(const Date& from,
                                                                     const Date& to) {
    SQLite::Database* const db = _open(false);
    if (!db) return {};
    SQLite::Statement statement(
        *db, "SELECT date, changes FROM window_day WHERE date BETWEEN ?1 AND ?2 ORDER BY date");
    statement.bind(1, from.value);
    statement.bind(2, to.value);
    std::vector<WindowDayStamp> stamps;
    while (statement.executeStep())
        stamps.push_back(
            {Date(statement.getColumn(0).getInt64()), statement.getColumn(1).getInt64()});
    return stamps;
}

}  // namespace vantor
