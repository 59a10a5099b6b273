#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace SQLite {
class Statement;
}

namespace vantor {

// Reads one column of the current result row by name and insists on its storage kind; any other
// kind throws std::runtime_error naming the table, the column and the kind found, so a damaged
// row fails the whole read instead of turning into a zero or an empty text.
std::int64_t integerColumn(SQLite::Statement& row, const char* table, const char* column);
QString textColumn(SQLite::Statement& row, const char* table, const char* column);
std::optional<QString> optionalTextColumn(SQLite::Statement& row, const char* table,
                                          const char* column);
// The same by position, for reads of many rows: a look-up by name per row costs more than the
// row's values.
std::int64_t integerColumn(SQLite::Statement& row, int index, const char* table,
                           const char* column);
// Whether the column holds text; anything else throws as textColumn does.
void expectTextColumn(SQLite::Statement& row, int index, const char* table, const char* column);
QString textColumn(SQLite::Statement& row, int index, const char* table, const char* column);
// The column's value in its text form, whatever its kind.
QString anyColumnAsText(SQLite::Statement& row, const char* column);

}  // namespace vantor
