#include "infrastructure/database/entity/tag_entity.h"

#include "infrastructure/database/entity/row_columns.h"

namespace vantor {

TagEntity TagEntity::fromRow(SQLite::Statement& row) {
    constexpr const char* table = "tag";
    return TagEntity{integerColumn(row, table, "id"), integerColumn(row, table, "color"),
                     textColumn(row, table, "title")};
}

}  // namespace vantor
