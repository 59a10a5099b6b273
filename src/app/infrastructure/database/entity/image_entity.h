#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace SQLite {
class Statement;
}

namespace vantor {

// One `image` row as stored.
struct ImageEntity {
    QString id;
    std::int64_t time = 0;  // Unix seconds
    std::int64_t date = 0;  // yyyyMMdd
    std::optional<QString> imagePath;
    std::optional<QString> thumbnailPath;

    // The current row of a statement over `image`; throws when a column holds the wrong kind.
    static ImageEntity fromRow(SQLite::Statement& row);
};

}  // namespace vantor
