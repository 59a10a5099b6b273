#pragma once

#include <QDateTime>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "domain/model/activity.h"
#include "domain/model/report_item.h"
#include "domain/value/date.h"
#include "utilities/logging.h"

namespace vantor {

class AppPreferences;
class DateTimeGenerator;
class ImageRepository;

// Per-tag time of a day, the days of a month with report data, and the archiving of days no
// longer kept into the report history. Failures throw std::exception.
class ReportService {
  public:
    ReportService(ImageRepository& repository, const DateTimeGenerator& dateTimeGenerator,
                  AppPreferences& appPreferences);
    virtual ~ReportService() = default;
    ReportService(const ReportService&) = delete;
    ReportService& operator=(const ReportService&) = delete;

    // The day's report computed from its activities, largest total first. Throws when an
    // activity carries a tag that does not exist.
    virtual std::vector<ReportItem> calcReportItemFromActivities(const Date& date);
    // The archived lines of the day when it has any, else the computed report.
    virtual std::vector<ReportItem> findReportItem(const Date& date);
    // Days of the month with history rows (ascending), then days with activities (ascending).
    virtual std::vector<Date> findReportDays(int year, int month);
    // The earliest day with report data, if any.
    virtual std::optional<Date> findFirstReportDay();
    // Archives every day on or before today minus the keep days and deletes its activities, one
    // transaction per day; returns the number of history rows written. A day that already has
    // history rows keeps them (and is completed when they are the start of its computed lines).
    virtual int collectGarbage();

    // Seconds per tag id over the 86400 seconds starting at `midnight` (whole epoch seconds):
    // each second is shared equally among the activities covering it. The sums are exactly the
    // ones adding 1/k second by second would give, only computed interval by interval.
    static std::map<std::int64_t, double> secondsByTag(const std::vector<Activity>& activities,
                                                       std::int64_t midnight);
    // The same from each activity's start and end already in whole epoch seconds.
    struct Span {
        std::int64_t start, end, tagId;
    };
    static std::map<std::int64_t, double> secondsByTag(const std::vector<Span>& spans,
                                                       std::int64_t midnight);

  protected:
    ImageRepository& repository;
    const DateTimeGenerator& dateTimeGenerator;
    AppPreferences& appPreferences;

  private:
    // Writes the day's missing lines and deletes its activities; returns the lines written.
    int _archiveDay(const Date& day);

    Logger _logger{"report_service"};
};

}  // namespace vantor
