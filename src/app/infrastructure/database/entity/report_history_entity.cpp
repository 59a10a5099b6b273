#include "infrastructure/database/entity/report_history_entity.h"

#include "infrastructure/database/entity/row_columns.h"

namespace vantor {

ReportHistoryEntity ReportHistoryEntity::fromRow(SQLite::Statement& row) {
    constexpr const char* table = "report_history";
    integerColumn(row, table, "date");
    integerColumn(row, table, "sub_id");
    return ReportHistoryEntity{integerColumn(row, table, "tag_color"),
                               textColumn(row, table, "tag_title"),
                               integerColumn(row, table, "total_time")};
}

}  // namespace vantor
