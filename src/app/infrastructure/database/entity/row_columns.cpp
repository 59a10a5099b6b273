#include "infrastructure/database/entity/row_columns.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace vantor {

namespace {

const char* kindName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "integer";
        case SQLITE_FLOAT:
            return "real";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "blob";
        default:
            return "null";
    }
}

[[noreturn]] void wrongKind(const char* table, const char* column, const char* expected,
                            int found) {
    throw std::runtime_error(std::string("column ") + column + " of " + table + " holds " +
                             kindName(found) + ", expected " + expected);
}

QString toQString(const SQLite::Column& value) {
    return QString::fromUtf8(value.getText(), value.getBytes());
}

}  // namespace

std::int64_t integerColumn(SQLite::Statement& row, const char* table, const char* column) {
    const SQLite::Column value = row.getColumn(column);
    if (value.getType() != SQLITE_INTEGER) wrongKind(table, column, "integer", value.getType());
    return value.getInt64();
}

std::int64_t integerColumn(SQLite::Statement& row, int index, const char* table,
                           const char* column) {
    const SQLite::Column value = row.getColumn(index);
    if (value.getType() != SQLITE_INTEGER) wrongKind(table, column, "integer", value.getType());
    return value.getInt64();
}

void expectTextColumn(SQLite::Statement& row, int index, const char* table, const char* column) {
    const int type = row.getColumn(index).getType();
    if (type != SQLITE_TEXT) wrongKind(table, column, "text", type);
}

QString textColumn(SQLite::Statement& row, int index, const char* table, const char* column) {
    expectTextColumn(row, index, table, column);
    return toQString(row.getColumn(index));
}

QString textColumn(SQLite::Statement& row, const char* table, const char* column) {
    const SQLite::Column value = row.getColumn(column);
    if (value.getType() != SQLITE_TEXT) wrongKind(table, column, "text", value.getType());
    return toQString(value);
}

std::optional<QString> optionalTextColumn(SQLite::Statement& row, const char* table,
                                          const char* column) {
    const SQLite::Column value = row.getColumn(column);
    if (value.getType() == SQLITE_NULL) return std::nullopt;
    if (value.getType() != SQLITE_TEXT) wrongKind(table, column, "text or null", value.getType());
    return toQString(value);
}

QString anyColumnAsText(SQLite::Statement& row, const char* column) {
    return toQString(row.getColumn(column));
}

}  // namespace vantor
