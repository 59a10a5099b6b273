#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QByteArrayView>
#include <QString>
#include <algorithm>

#include "infrastructure/database/entity/row_columns.h"
#include "infrastructure/database/image_repository_impl.h"

namespace vantor {

namespace {

// Stretches never cross local midnight, so the day bounds let every read use the
// (date, start_time) index.
constexpr const char* kFindWindowEvents =
    "SELECT id, date, start_time, end_time, app, title FROM window_event"
    " WHERE date BETWEEN ?1 AND ?2 AND start_time < ?4 AND end_time > ?3"
    " ORDER BY start_time, id";
// Walks the index backwards, so the newest matches come first and the scan stops at the limit.
constexpr const char* kWindowEventsNewestFirst =
    "SELECT id, date, start_time, end_time, app, title FROM window_event"
    " ORDER BY date DESC, start_time DESC, id DESC";
constexpr const char* kFindAppTotals =
    "SELECT app, SUM(seconds) AS total FROM ("
    " SELECT app, MAX(end_time - start_time, 0) AS seconds FROM window_event"
    "  WHERE date BETWEEN ?1 AND ?2"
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

bool isAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Whether a stored text contains the case-folded needle. Plain ASCII texts, most window titles,
// are compared byte by byte; any other text is case-folded the way the needle was, so "ÄRGER"
// finds "ärger" as "INVOICE" finds "invoice".
class FoldedNeedle {
  public:
    explicit FoldedNeedle(const QString& text)
        : _folded(text.toCaseFolded()), _bytes(_folded.toUtf8()), _ascii(isAscii(_bytes)) {}

    bool foundIn(QByteArrayView text) const {
        if (_bytes.isEmpty()) return true;
        if (isAscii(text)) {
            // A needle with other characters cannot be inside pure ASCII: folding keeps ASCII.
            if (!_ascii) return false;
            const auto found = std::search(
                text.begin(), text.end(), _bytes.begin(), _bytes.end(),
                [](char haystack, char needle) { return asciiLower(haystack) == needle; });
            return found != text.end();
        }
        return QString::fromUtf8(text).toCaseFolded().contains(_folded);
    }

  private:
    QString _folded;
    QByteArray _bytes;
    bool _ascii;
};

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
    // SQLite's own LIKE and lower() ignore case for ASCII only, so the rows are matched here.
    const FoldedNeedle needle(text);
    SQLite::Statement statement(*db, kWindowEventsNewestFirst);
    std::vector<WindowEvent> found;
    while (static_cast<int>(found.size()) < limit && statement.executeStep()) {
        if (needle.foundIn(columnBytes(statement, 4)) || needle.foundIn(columnBytes(statement, 5)))
            found.push_back(readEvent(statement));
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
