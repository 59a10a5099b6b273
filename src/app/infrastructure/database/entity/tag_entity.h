#pragma once

#include <QString>
#include <cstdint>

namespace SQLite {
class Statement;
}

namespace vantor {

// One `tag` row as stored; `color` may carry bits above bit 31, which readers drop.
struct TagEntity {
    std::int64_t id = 0;
    std::int64_t color = 0;
    QString title;

    static TagEntity fromRow(SQLite::Statement& row);
};

}  // namespace vantor
