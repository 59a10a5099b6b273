#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "domain/model/activity.h"
#include "domain/model/image.h"
#include "domain/model/report_item.h"
#include "domain/model/tag.h"
#include "domain/value/date.h"

namespace vantor {

// The storage interface: every read and write of captures, tags, activities and archived report
// lines. Before initialize() has opened the database, reads return empty results and writes
// return false. A failing statement throws (std::exception) with the engine's message.
class ImageRepository {
  public:
    virtual ~ImageRepository() = default;

    // Opens (creating or migrating) the database; throws on failure.
    virtual void initialize() = 0;

    // Captures
    virtual std::vector<Image> findImages(const QDateTime& from, const QDateTime& to) = 0;
    virtual std::optional<Image> findFirstImage(const QDateTime& from, const QDateTime& to) = 0;
    virtual std::vector<Image> findImagesUntilDate(const Date& day) = 0;  // at most 300
    virtual bool insertImage(const Image& image) = 0;
    virtual bool deleteImage(const QString& id) = 0;
    virtual std::vector<Date> findDates() = 0;

    // Tags
    virtual std::vector<Tag> findTags() = 0;
    virtual bool addTag(const Tag& tag) = 0;
    virtual bool updateTag(const Tag& tag) = 0;
    virtual bool deleteTag(std::int64_t id) = 0;

    // Activities
    virtual std::vector<Activity> findActivities(const Date& day) = 0;
    virtual bool addActivity(const Activity& activity) = 0;
    virtual bool updateActivity(const Activity& activity) = 0;
    virtual bool deleteActivity(std::int64_t id) = 0;
    virtual bool deleteActivitiesByDate(const Date& day) = 0;
    virtual std::vector<Date> findActivityDaysUntilDate(const Date& day) = 0;

    // Archived report lines
    virtual std::vector<Date> findReportDays(int year, int month) = 0;
    virtual std::vector<ReportItem> findReportHistory(const Date& day) = 0;
    virtual bool addReportHistory(const ReportItem& item, const Date& day, int lineNumber) = 0;
    // The earliest day with history rows or activities; none when there is no report data.
    // Storage without such a query answers none.
    virtual std::optional<Date> findFirstReportDay() { return std::nullopt; }
};

}  // namespace vantor
