#include "infrastructure/database/entity/image_entity.h"

#include "infrastructure/database/entity/row_columns.h"

namespace vantor {

ImageEntity ImageEntity::fromRow(SQLite::Statement& row) {
    constexpr const char* table = "image";
    return ImageEntity{textColumn(row, table, "id"), integerColumn(row, table, "time"),
                       integerColumn(row, table, "date"),
                       optionalTextColumn(row, table, "image_path"),
                       optionalTextColumn(row, table, "thumbnail_path")};
}

}  // namespace vantor
