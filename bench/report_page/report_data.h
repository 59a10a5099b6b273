#pragma once

// Report data written through the app's own repository: tags, archived report lines and
// activities, for the report page benchmark and for looking at the page.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

#include "domain/repository/image_repository.h"
#include "utilities/date_time_generator.h"

namespace vantor::bench {

// A clock standing at one instant, so a page opens on that day.
class StillClock : public DateTimeGenerator {
  public:
    explicit StillClock(QDateTime at) : _at(std::move(at)) {}
    QDateTime now() const override { return _at; }

  private:
    QDateTime _at;
};

// Eight tags with the app's palette colours; returns their ids.
inline std::vector<std::int64_t> addTags(ImageRepository& repository, const QStringList& titles) {
    static const std::uint32_t colours[] = {0xFFF44336, 0xFF2196F3, 0xFF4CAF50, 0xFFFF9800,
                                            0xFF9C27B0, 0xFF00BCD4, 0xFFFFEB3B, 0xFF795548};
    for (int i = 0; i < titles.size(); ++i) {
        if (!repository.addTag({0, colours[i % 8], titles[i]})) {
            throw std::runtime_error("adding a tag failed");
        }
    }
    std::vector<std::int64_t> ids;
    for (const Tag& tag : repository.findTags()) ids.push_back(tag.id);
    return ids;
}

// A working day of activities from 09:00: each tag gets a few stretches of 10 to 60 minutes,
// some overlapping the next.
inline void addWorkingDay(ImageRepository& repository, const QDate& day,
                          const std::vector<std::int64_t>& tagIds, std::mt19937& random) {
    std::uniform_int_distribution<int> minutes(10, 60);
    std::uniform_int_distribution<std::size_t> pick(0, tagIds.size() - 1);
    QDateTime at(day, QTime(9, 0), Qt::LocalTime);
    for (int i = 0; i < 14; ++i) {
        const QDateTime end = at.addSecs(60 * minutes(random));
        const std::int64_t tag = tagIds[pick(random)];
        if (!repository.addActivity({0, 0, {}, Date::fromDateTime(at), at, end, 0, tag})) {
            throw std::runtime_error("adding an activity failed");
        }
        at = end.addSecs(i % 3 == 0 ? -300 : 120);
    }
}

// Archived lines of a day: one per tag, largest first, as the archiving writes them.
inline void addHistoryDay(ImageRepository& repository, const QDate& day,
                          const std::vector<Tag>& tags, std::mt19937& random) {
    std::uniform_int_distribution<std::int64_t> seconds(300, 7200);
    std::vector<ReportItem> items;
    for (const Tag& tag : tags) items.push_back({tag.color, tag.title, seconds(random)});
    std::sort(items.begin(), items.end(),
              [](const ReportItem& a, const ReportItem& b) { return a.totalTime > b.totalTime; });
    const Date date = Date::fromDateTime(QDateTime(day, QTime(0, 0), Qt::LocalTime));
    for (int sub = 0; sub < static_cast<int>(items.size()); ++sub) {
        if (!repository.addReportHistory(items[static_cast<std::size_t>(sub)], date, sub)) {
            throw std::runtime_error("adding a history line failed");
        }
    }
}

}  // namespace vantor::bench
