#pragma once

#include <QString>
#include <cstdint>

namespace SQLite {
class Statement;
}

namespace vantor {

// One `report_history` line as stored, without its day and line number.
struct ReportHistoryEntity {
    std::int64_t tagColor = 0;
    QString tagTitle;
    std::int64_t totalTime = 0;  // seconds

    // Also insists that `date` and `sub_id` are integers, though it keeps neither.
    static ReportHistoryEntity fromRow(SQLite::Statement& row);
};

}  // namespace vantor
