#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "infrastructure/database/entity/row_columns.h"
#include "infrastructure/database/folded_needle.h"
#include "infrastructure/database/image_repository_impl.h"

namespace vantor {

namespace {

// Stretches never cross local midnight, so the day bounds let every read use the
// (date, start_time) index.
constexpr const char* kFindWindowEvents =
    "SELECT id, date, start_time, end_time, app, title FROM window_event"
    " WHERE date BETWEEN ?1 AND ?2 AND start_time < ?4 AND end_time > ?3"
    " ORDER BY start_time, id";
// The search matches the distinct titles first, then reads only the days holding one of the
// matched titles, newest first, until it has enough. A day with many of them is read whole: its
// rows are written together, so their ids lie close, and reading them as a range of the table is
// several times faster than one table look-up per index entry.
constexpr const char* kWindowTitles = "SELECT id, app, title FROM window_title";
constexpr const char* kTitleDays = "SELECT date FROM window_title_day WHERE title_id = ?1";
constexpr const char* kTitleDaysNewestFirst =
    "SELECT date, title_id FROM window_title_day ORDER BY date DESC";
constexpr const char* kDayRowsOfTitle =
    "SELECT id, start_time FROM window_event WHERE date = ?1 AND app = ?2 AND title = ?3";
constexpr const char* kDayIdRange =
    "SELECT min(id), max(id), count(*) FROM window_event WHERE date = ?1";
constexpr const char* kDayByIdRange =
    "SELECT id, start_time, app, title FROM window_event"
    " WHERE id BETWEEN ?2 AND ?3 AND +date = ?1";
constexpr const char* kDayByIndex =
    "SELECT id, start_time, app, title FROM window_event WHERE date = ?1";
constexpr const char* kWindowEventById =
    "SELECT id, date, start_time, end_time, app, title FROM window_event WHERE id = ?1";
// Summed per day and application first, straight along the covering index.
constexpr const char* kFindAppTotals =
    "SELECT app, SUM(seconds) AS total FROM ("
    " SELECT app, SUM(MAX(end_time - start_time, 0)) AS seconds FROM window_event"
    "  WHERE date BETWEEN ?1 AND ?2 GROUP BY date, app"
    " UNION ALL"
    " SELECT app, total_time FROM app_history WHERE date BETWEEN ?1 AND ?2)"
    " GROUP BY app HAVING total > 0 ORDER BY total DESC, app";
constexpr const char* kFindAppTitleTotals =
    "SELECT title, SUM(MAX(end_time - start_time, 0)) AS total FROM window_event"
    " WHERE date BETWEEN ?2 AND ?3 AND app = ?1"
    " GROUP BY title HAVING total > 0 ORDER BY total DESC, title LIMIT ?4";
constexpr const char* kFindAppDays =
    "SELECT date FROM window_event WHERE date BETWEEN ?1 AND ?2"
    " UNION SELECT date FROM app_history WHERE date BETWEEN ?1 AND ?2 ORDER BY date";

constexpr const char* kTable = "window_event";
// Up to this many matched titles their days are looked up one title at a time; up to this many
// on a day, only their rows of that day are read.
constexpr std::size_t kFewTitles = 256;
constexpr std::size_t kFewTitlesOfADay = 8;

WindowEvent readEvent(SQLite::Statement& row) {
    WindowEvent event;
    event.id = integerColumn(row, kTable, "id");
    event.date = Date(integerColumn(row, kTable, "date"));
    event.startTime = ImageRepositoryImpl::_toDateTime(integerColumn(row, kTable, "start_time"));
    event.endTime = ImageRepositoryImpl::_toDateTime(integerColumn(row, kTable, "end_time"));
    event.app = textColumn(row, kTable, "app");
    event.title = textColumn(row, kTable, "title");
    return event;
}

std::vector<WindowTotal> readTotals(SQLite::Statement& statement) {
    std::vector<WindowTotal> totals;
    while (statement.executeStep()) {
        totals.push_back({QString::fromUtf8(statement.getColumn(0).getText()),
                          statement.getColumn(1).getInt64()});
    }
    return totals;
}

QByteArrayView columnBytes(SQLite::Statement& row, int index) {
    const SQLite::Column column = row.getColumn(index);
    return {static_cast<const char*>(column.getBlob()), column.getBytes()};
}

}  // namespace

std::vector<WindowEvent> ImageRepositoryImpl::findWindowEvents(const QDateTime& from,
                                                               const QDateTime& to) {
    SQLite::Database* const db = _open(false);
    if (!db) return {};
    SQLite::Statement statement(*db, kFindWindowEvents);
    statement.bind(1, Date::fromDateTime(from).value);
    statement.bind(2, Date::fromDateTime(to).value);
    statement.bind(3, _toUnixTime(from));
    statement.bind(4, _toUnixTime(to));
    std::vector<WindowEvent> events;
    while (statement.executeStep()) events.push_back(readEvent(statement));
    return events;
}

std::vector<WindowEvent> ImageRepositoryImpl::searchWindowEvents(const QString& text, int limit) {
    if (limit <= 0) return {};
    SQLite::Database* const db = _open(false);
    if (!db) return {};
    // SQLite's own LIKE and lower() ignore case for ASCII only, so the texts are matched here.
    const FoldedNeedle needle(text);
    struct Title {
        std::string app, title;
    };
    std::unordered_map<std::int64_t, Title> titles;
    {
        SQLite::Statement all(*db, kWindowTitles);
        while (all.executeStep()) {
            if (needle.foundIn(columnBytes(all, 1)) || needle.foundIn(columnBytes(all, 2)))
                titles.emplace(all.getColumn(0).getInt64(),
                               Title{all.getColumn(1).getString(), all.getColumn(2).getString()});
        }
    }
    if (titles.empty()) return {};

    struct Match {
        std::int64_t start;
        std::int64_t id;
    };
    std::vector<Match> matches;
    SQLite::Statement rowsOfTitle(*db, kDayRowsOfTitle);
    SQLite::Statement idRange(*db, kDayIdRange);
    SQLite::Statement byIdRange(*db, kDayByIdRange);
    SQLite::Statement byIndex(*db, kDayByIndex);
    // One day's matches, given the matched titles it holds.
    const auto readDay = [&](std::int64_t day, const std::vector<std::int64_t>& ids) {
        const std::size_t dayStart = matches.size();
        if (ids.size() <= kFewTitlesOfADay) {
            for (const std::int64_t id : ids) {
                const Title& t = titles.at(id);
                rowsOfTitle.reset();
                rowsOfTitle.bind(1, day);
                rowsOfTitle.bindNoCopy(2, t.app);
                rowsOfTitle.bindNoCopy(3, t.title);
                while (rowsOfTitle.executeStep())
                    matches.push_back(
                        {rowsOfTitle.getColumn(1).getInt64(), rowsOfTitle.getColumn(0).getInt64()});
            }
        } else {
            idRange.reset();
            idRange.bind(1, day);
            idRange.executeStep();
            const std::int64_t first = idRange.getColumn(0).getInt64();
            const std::int64_t last = idRange.getColumn(1).getInt64();
            const std::int64_t count = idRange.getColumn(2).getInt64();
            // Rows written much later for that day (a span split) would make the range read
            // other days as well; then the index is the shorter way.
            SQLite::Statement& rows = last - first < 2 * count + 64 ? byIdRange : byIndex;
            rows.reset();
            rows.bind(1, day);
            if (&rows == &byIdRange) {
                rows.bind(2, first);
                rows.bind(3, last);
            }
            while (rows.executeStep()) {
                if (needle.foundIn(columnBytes(rows, 2)) || needle.foundIn(columnBytes(rows, 3)))
                    matches.push_back({rows.getColumn(1).getInt64(), rows.getColumn(0).getInt64()});
            }
        }
        // Newest first within the day, as the order by (date, start_time, id) descending.
        std::sort(matches.begin() + static_cast<std::ptrdiff_t>(dayStart), matches.end(),
                  [](const Match& a, const Match& b) {
                      return a.start != b.start ? a.start > b.start : a.id > b.id;
                  });
        return static_cast<int>(matches.size()) < limit;
    };
    if (titles.size() <= kFewTitles) {
        // The days of each matched title, looked up by title.
        std::map<std::int64_t, std::vector<std::int64_t>, std::greater<>> days;
        SQLite::Statement daysOfTitle(*db, kTitleDays);
        for (const auto& [id, title] : titles) {
            daysOfTitle.reset();
            daysOfTitle.bind(1, id);
            while (daysOfTitle.executeStep())
                days[daysOfTitle.getColumn(0).getInt64()].push_back(id);
        }
        for (const auto& [day, ids] : days) {
            if (!readDay(day, ids)) break;
        }
    } else {
        // Many titles match: along the days from the newest, which usually ends soon.
        SQLite::Statement daysNewestFirst(*db, kTitleDaysNewestFirst);
        std::int64_t day = 0;
        std::vector<std::int64_t> ids;
        bool more = true;
        while (more && daysNewestFirst.executeStep()) {
            const std::int64_t date = daysNewestFirst.getColumn(0).getInt64();
            if (date != day) {
                if (!ids.empty()) more = readDay(day, ids);
                day = date;
                ids.clear();
            }
            const std::int64_t id = daysNewestFirst.getColumn(1).getInt64();
            if (titles.contains(id)) ids.push_back(id);
        }
        if (more && !ids.empty()) readDay(day, ids);
    }
    if (static_cast<int>(matches.size()) > limit) matches.resize(static_cast<std::size_t>(limit));
    SQLite::Statement byId(*db, kWindowEventById);
    std::vector<WindowEvent> found;
    found.reserve(matches.size());
    for (const Match& match : matches) {
        byId.reset();
        byId.bind(1, match.id);
        if (byId.executeStep()) found.push_back(readEvent(byId));
    }
    return found;
}

std::vector<WindowTotal> ImageRepositoryImpl::findAppTotals(const Date& from, const Date& to) {
    SQLite::Database* const db = _open(false);
    if (!db) return {};
    SQLite::Statement statement(*db, kFindAppTotals);
    statement.bind(1, from.value);
    statement.bind(2, to.value);
    return readTotals(statement);
}

std::vector<WindowTotal> ImageRepositoryImpl::findAppTitleTotals(const QString& app,
                                                                 const Date& from, const Date& to,
                                                                 int limit) {
    if (limit <= 0) return {};
    SQLite::Database* const db = _open(false);
    if (!db) return {};
    SQLite::Statement statement(*db, kFindAppTitleTotals);
    statement.bind(1, app.toStdString());
    statement.bind(2, from.value);
    statement.bind(3, to.value);
    statement.bind(4, limit);
    return readTotals(statement);
}

std::vector<Date> ImageRepositoryImpl::findAppDays(const Date& from, const Date& to) {
    SQLite::Database* const db = _open(false);
    if (!db) return {};
    SQLite::Statement statement(*db, kFindAppDays);
    statement.bind(1, from.value);
    statement.bind(2, to.value);
    std::vector<Date> days;
    while (statement.executeStep()) days.emplace_back(statement.getColumn(0).getInt64());
    return days;
}

}  // namespace vantor
