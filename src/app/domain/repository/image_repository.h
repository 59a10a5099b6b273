#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "domain/model/activity.h"
#include "domain/model/image.h"
#include "domain/model/report_item.h"
#include "domain/model/tag.h"
#include "domain/model/window_event.h"
#include "domain/value/date.h"
#include "utilities/time_units.h"

namespace vantor {

// What ImageRepository::initialize throws when another program holds the database locked for now
// ("database is locked", e.g. a backup tool): opening it again later may well succeed.
class DatabaseBusy : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What ImageRepository::copyDatabaseTo throws when the folder already holds a database.
class DatabaseExists : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The storage interface: every read and write of captures, tags, activities and archived report
// lines. Before initialize() has opened the database, reads return empty results and writes
// return false; a write also returns false when it found nothing to change. A failing statement
// throws (std::exception) with the engine's message. Callable from several threads: the
// statements run one at a time, in the order they were issued.
class ImageRepository {
  public:
    virtual ~ImageRepository() = default;

    // Opens (creating or migrating) the database; throws on failure, DatabaseBusy when the file
    // is locked by another program.
    virtual void initialize() = 0;

    // Whether initialize() has opened the database. Storage that needs no opening always is.
    virtual bool isOpen() { return true; }

    // Runs `work` as one transaction: the writes it makes are committed together when it
    // returns, and rolled back when it throws. Other threads' statements wait until it ends.
    // Inside another transaction it is part of that one. Before the database is open, `work`
    // simply runs.
    virtual void transaction(const std::function<void()>& work) { work(); }

    // Captures. A row that cannot be read is left out of every capture query (and reported
    // once), so it never hides the others of its day nor blocks their purge.
    virtual std::vector<Image> findImages(const QDateTime& from, const QDateTime& to) = 0;
    virtual std::optional<Image> findFirstImage(const QDateTime& from, const QDateTime& to) = 0;
    // At most 300 captures dated on or before `day`.
    virtual std::vector<Image> findImagesUntilDate(const Date& day) = 0;
    [[nodiscard]] virtual bool insertImage(const Image& image) = 0;
    [[nodiscard]] virtual bool deleteImage(const QString& id) = 0;
    virtual std::vector<Date> findDates() = 0;
    // Every folder that capture rows point into: the parents of their day folders, each once.
    virtual std::vector<QString> findCaptureFolders() = 0;

    // Tags
    virtual std::vector<Tag> findTags() = 0;
    [[nodiscard]] virtual bool addTag(const Tag& tag) = 0;
    [[nodiscard]] virtual bool updateTag(const Tag& tag) = 0;
    [[nodiscard]] virtual bool deleteTag(std::int64_t id) = 0;
    // How many activities carry the tag (what deleting it takes along).
    virtual std::int64_t countTagActivities(std::int64_t tagId) = 0;

    // Activities
    virtual std::vector<Activity> findActivities(const Date& day) = 0;
    // The same rows as findActivities, in the same order, as spans; storage may read them faster.
    virtual std::vector<ActivitySpan> findActivitySpans(const Date& day) {
        std::vector<ActivitySpan> spans;
        for (const Activity& a : findActivities(day)) spans.push_back(ActivitySpan::of(a));
        return spans;
    }
    [[nodiscard]] virtual bool addActivity(const Activity& activity) = 0;
    [[nodiscard]] virtual bool updateActivity(const Activity& activity) = 0;
    [[nodiscard]] virtual bool deleteActivity(std::int64_t id) = 0;
    [[nodiscard]] virtual bool deleteActivitiesByDate(const Date& day) = 0;
    virtual std::vector<Date> findActivityDaysUntilDate(const Date& day) = 0;

    // Archived report lines
    virtual std::vector<Date> findReportDays(int year, int month) = 0;
    virtual std::vector<ReportItem> findReportHistory(const Date& day) = 0;
    [[nodiscard]] virtual bool addReportHistory(const ReportItem& item, const Date& day,
                                                int lineNumber) = 0;
    // The earliest day with history rows or activities; none when there is no report data.
    // Storage without such a query answers none.
    virtual std::optional<Date> findFirstReportDay() { return std::nullopt; }

    // Window stretches (what was in front). Storage without them records and finds nothing.
    [[nodiscard]] virtual bool insertWindowEvent(const WindowEvent& event) {
        (void)event;
        return false;
    }
    // Moves the end of the stored stretch of the event's day, start, application and title to
    // the event's end (an open stretch written before, grown since); false when there is none.
    [[nodiscard]] virtual bool updateWindowEventEnd(const WindowEvent& event) {
        (void)event;
        return false;
    }
    // Sums the stretches dated on or before `day` per application and day into the application
    // history, then deletes them: both in one transaction.
    virtual void archiveWindowEventsUntilDate(const Date& day) { (void)day; }
    // Deletes what stretches hold of [from, to): a stretch inside goes, one crossing an end is cut
    // there. Returns how many stretches were deleted or cut.
    virtual int deleteWindowEvents(const QDateTime& from, const QDateTime& to) {
        (void)from;
        (void)to;
        return 0;
    }
    // The stretches overlapping [from, to), by start time.
    virtual std::vector<WindowEvent> findWindowEvents(const QDateTime& from, const QDateTime& to) {
        (void)from;
        (void)to;
        return {};
    }
    // The same stretches as findWindowEvents, in whole Unix seconds (rounded down).
    virtual std::vector<WindowSpan> findWindowSpans(const QDateTime& from, const QDateTime& to) {
        std::vector<WindowSpan> spans;
        for (const WindowEvent& e : findWindowEvents(from, to)) {
            spans.push_back(
                {e.date, epochSeconds(e.startTime), epochSeconds(e.endTime), e.app, e.title});
        }
        return spans;
    }
    // The stamp of each day in [from, to] with stretches (and perhaps of days that had some),
    // ascending. Storage that keeps no count of its writes derives the version from the
    // stretches themselves.
    virtual std::vector<WindowDayStamp> findWindowDayStamps(const Date& from, const Date& to) {
        std::map<Date, std::size_t> days;
        const QDateTime end = startOfLocalDay(to.toDateTime().date().addDays(1));
        for (const WindowEvent& e : findWindowEvents(from.toDateTime(), end)) {
            if (e.date < from || to < e.date) continue;
            std::size_t& seed = days[e.date];
            seed = qHashMulti(seed, e.id, epochSeconds(e.startTime), epochSeconds(e.endTime), e.app,
                              e.title);
        }
        std::vector<WindowDayStamp> stamps;
        for (const auto& [day, seed] : days)
            stamps.push_back({day, static_cast<std::int64_t>(seed)});
        return stamps;
    }
    // At most `limit` stretches whose application or title contains `text` (case ignored),
    // newest first.
    virtual std::vector<WindowEvent> searchWindowEvents(const QString& text, int limit) {
        (void)text;
        (void)limit;
        return {};
    }
    // Time per application over the days [from, to], from the stretches and the application
    // history, largest first.
    virtual std::vector<WindowTotal> findAppTotals(const Date& from, const Date& to) {
        (void)from;
        (void)to;
        return {};
    }
    // Time per title of one application over the days [from, to] (stretches only: the history
    // keeps no titles), largest first, at most `limit`.
    virtual std::vector<WindowTotal> findAppTitleTotals(const QString& app, const Date& from,
                                                        const Date& to, int limit) {
        (void)app;
        (void)from;
        (void)to;
        (void)limit;
        return {};
    }
    // The days in [from, to] with stretches or application history, ascending.
    virtual std::vector<Date> findAppDays(const Date& from, const Date& to) {
        (void)from;
        (void)to;
        return {};
    }
    // Copies the open database to "database.db" in `folder` as it stands: written to a temporary
    // file there and renamed into place, so the name never holds half a copy. Never replaces a
    // database already there (throws DatabaseExists); on any failure nothing is left behind in
    // `folder`, and the open database is never changed. Throws when no database is open.
    virtual void copyDatabaseTo(const QString& folder) = 0;
};

}  // namespace vantor
