#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QString>
#include <algorithm>
#include <utility>
#include <vector>

#include "infrastructure/database/entity/row_columns.h"
#include "infrastructure/database/image_repository_impl.h"
#include "infrastructure/database/statements.h"

namespace vantor {

std::vector<ActivitySpan> ImageRepositoryImpl::findActivitySpans(const Date& day) {
    SQLite::Database* const db = _open(true);
    if (!db) return {};
    // The columns of kFindActivities, by position.
    enum { kId, kDate, kStart, kEnd, kColor, kTitle, kY, kTagId };
    constexpr const char* table = "activity";
    SQLite::Statement statement(*db, sql::kFindActivities);
    statement.bind(1, day.value);
    // A day has a handful of tags for thousands of activities: each title is decoded once and
    // shared.
    std::vector<std::pair<std::int64_t, QString>> titles;
    std::vector<ActivitySpan> spans;
    while (statement.executeStep()) {
        ActivitySpan span;
        span.id = integerColumn(statement, kId, table, "id");
        span.startMs = integerColumn(statement, kStart, table, "start_time") * 1000;
        span.endMs = integerColumn(statement, kEnd, table, "end_time") * 1000;
        span.color = static_cast<std::uint32_t>(integerColumn(statement, kColor, table, "color") &
                                                0xFFFFFFFF);
        span.y = integerColumn(statement, kY, table, "y");
        span.tagId = integerColumn(statement, kTagId, table, "tag_id");
        const auto known = std::find_if(titles.begin(), titles.end(),
                                        [&](const auto& t) { return t.first == span.tagId; });
        if (known != titles.end()) {
            expectTextColumn(statement, kTitle, table, "title");
            span.title = known->second;
        } else {
            span.title = textColumn(statement, kTitle, table, "title");
            titles.emplace_back(span.tagId, span.title);
        }
        spans.push_back(std::move(span));
    }
    return spans;
}

}  // namespace vantor
