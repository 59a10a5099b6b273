#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

#include "domain/value/date.h"

namespace vantor {

// A stretch of one day marked with a tag. `color` and `title` are the tag's, filled when reading.
struct Activity {
    std::int64_t id = 0;
    std::uint32_t color = 0;  // ARGB
    QString title;
    Date date{0};
    QDateTime startTime;
    QDateTime endTime;
    std::int64_t y = 0;  // lane of the bar on the timeline
    std::int64_t tagId = 0;

    friend bool operator==(const Activity&, const Activity&) = default;
};

// An activity as the timeline draws it: its instants as milliseconds since the epoch, so a day
// of many thousands is read without a time-zone conversion per instant.
struct ActivitySpan {
    std::int64_t id = 0;
    std::uint32_t color = 0;  // ARGB
    QString title;
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    std::int64_t y = 0;
    std::int64_t tagId = 0;

    static ActivitySpan of(const Activity& a) {
        return {
            a.id, a.color, a.title, a.startTime.toMSecsSinceEpoch(), a.endTime.toMSecsSinceEpoch(),
            a.y,  a.tagId};
    }

    friend bool operator==(const ActivitySpan&, const ActivitySpan&) = default;
};

}  // namespace vantor
