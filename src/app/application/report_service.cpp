#include "application/report_service.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "domain/repository/image_repository.h"
#include "utilities/app_preferences.h"
#include "utilities/date_time_generator.h"
#include "utilities/time_units.h"

namespace vantor {

namespace {

constexpr std::int64_t kDaySeconds = 86400;

// x + v added n times in double, one rounding per addition, with the same result as the loop.
// Inside one binade [2^e, 2^(e+1)) every sum is rounded onto the same grid, so after one step
// there (which settles a possible tie on parity) each further step adds the same exact
// increment; those steps are taken at once while the sums stay clear of the binade's top.
double addRepeated(double x, double v, std::int64_t n) {
    while (n > 0) {
        x += v;
        --n;
        if (n == 0 || x <= 0.0) continue;
        int exponent = 0;
        std::frexp(x, &exponent);  // x in [2^(exponent-1), 2^exponent)
        const double top = std::ldexp(1.0, exponent);
        const double ulp = std::ldexp(1.0, exponent - 53);
        // One more real step inside the binade settles the parity a tie depends on.
        if (x + v >= top) continue;
        x += v;
        --n;
        if (n == 0 || x + v >= top) continue;
        const double increment = (x + v) - x;  // exact: both on the binade's grid
        // A step from s stays on this grid while s + v + ulp < top.
        const double room = top - ulp - v - x;
        if (room <= 0.0 || increment <= 0.0) continue;
        std::int64_t steps = std::min(static_cast<std::int64_t>(room / increment), n);
        // Guard against the division rounding up.
        while (steps > 0 && x + static_cast<double>(steps - 1) * increment + v + ulp >= top) {
            --steps;
        }
        x += static_cast<double>(steps) * increment;  // exact: a multiple of ulp below top
        n -= steps;
    }
    return x;
}

}  // namespace

ReportService::ReportService(ImageRepository& repository,
                             const DateTimeGenerator& dateTimeGenerator,
                             AppPreferences& appPreferences)
    : repository(repository),
      dateTimeGenerator(dateTimeGenerator),
      appPreferences(appPreferences) {}

std::map<std::int64_t, double> ReportService::secondsByTag(const std::vector<Activity>& activities,
                                                           std::int64_t midnight) {
    std::vector<Span> spans;
    spans.reserve(activities.size());
    for (const Activity& a : activities) {
        spans.push_back({epochSeconds(a.startTime), epochSeconds(a.endTime), a.tagId});
    }
    return secondsByTag(spans, midnight);
}

std::map<std::int64_t, double> ReportService::secondsByTag(const std::vector<Span>& spans,
                                                           std::int64_t midnight) {
    const std::int64_t dayEnd = midnight + kDaySeconds;
    // Dense tag indexes, and the points where an activity starts (+1) or ends (-1) within the
    // day; between two points the covering set does not change.
    std::vector<std::int64_t> tagIds;
    for (const Span& s : spans) tagIds.push_back(s.tagId);
    std::sort(tagIds.begin(), tagIds.end());
    tagIds.erase(std::unique(tagIds.begin(), tagIds.end()), tagIds.end());
    struct Event {
        std::int64_t time;
        std::size_t tag;
        int delta;
    };
    std::vector<Event> events;
    events.reserve(spans.size() * 2);
    for (const Span& s : spans) {
        const std::int64_t start = std::max(s.start, midnight);
        const std::int64_t end = std::min(s.end, dayEnd);
        if (start >= end) continue;
        const auto tag = static_cast<std::size_t>(
            std::lower_bound(tagIds.begin(), tagIds.end(), s.tagId) - tagIds.begin());
        events.push_back({start, tag, +1});
        events.push_back({end, tag, -1});
    }
    std::sort(events.begin(), events.end(),
              [](const Event& a, const Event& b) { return a.time < b.time; });

    std::vector<std::int64_t> covering(tagIds.size(), 0);  // activities per tag right now
    std::vector<double> totals(tagIds.size(), 0.0);
    std::vector<bool> touched(tagIds.size(), false);
    std::int64_t k = 0;
    for (std::size_t i = 0; i < events.size();) {
        const std::int64_t now = events[i].time;
        for (; i < events.size() && events[i].time == now; ++i) {
            covering[events[i].tag] += events[i].delta;
            k += events[i].delta;
        }
        if (k == 0 || i == events.size()) continue;
        const std::int64_t length = events[i].time - now;
        // Per second every covering activity adds the same share; only the count matters.
        const double share = 1.0 / static_cast<double>(k);
        for (std::size_t t = 0; t < covering.size(); ++t) {
            if (covering[t] == 0) continue;
            totals[t] = addRepeated(totals[t], share, covering[t] * length);
            touched[t] = true;
        }
    }
    std::map<std::int64_t, double> seconds;
    for (std::size_t t = 0; t < tagIds.size(); ++t) {
        if (touched[t]) seconds.emplace(tagIds[t], totals[t]);
    }
    return seconds;
}

std::vector<ReportItem> ReportService::calcReportItemFromActivities(const Date& date) {
    const std::vector<Activity> activities = repository.findActivities(date);
    const std::vector<Tag> tags = repository.findTags();
    const std::map<std::int64_t, double> seconds =
        secondsByTag(activities, epochSeconds(date.toDateTime()));

    std::vector<ReportItem> items;
    for (const auto& [tagId, total] : seconds) {
        const auto tag =
            std::find_if(tags.begin(), tags.end(), [&](const Tag& t) { return t.id == tagId; });
        if (tag == tags.end()) {
            throw std::runtime_error("report: no tag with id " + std::to_string(tagId));
        }
        items.push_back(
            ReportItem{tag->color, tag->title, static_cast<std::int64_t>(std::floor(total))});
    }
    std::stable_sort(items.begin(), items.end(), [](const ReportItem& a, const ReportItem& b) {
        return a.totalTime > b.totalTime;
    });
    return items;
}

std::vector<ReportItem> ReportService::findReportItem(const Date& date) {
    std::vector<ReportItem> history = repository.findReportHistory(date);
    if (!history.empty()) return history;
    return calcReportItemFromActivities(date);
}

std::vector<Date> ReportService::findReportDays(int year, int month) {
    return repository.findReportDays(year, month);
}

std::optional<Date> ReportService::findFirstReportDay() {
    return repository.findFirstReportDay();
}

int ReportService::collectGarbage() {
    const QDateTime now = dateTimeGenerator.now();
    const int keepDays = appPreferences.getKeepDays();
    const QDateTime limit = now.addSecs(-static_cast<qint64>(keepDays) * 86400);

    int count = 0;
    for (const Date& day : repository.findActivityDaysUntilDate(Date::fromDateTime(limit))) {
        // A day's lines and the deletion of its activities commit together: a kill or a failure
        // between them leaves neither, and the next pass archives the day afresh.
        repository.transaction([&] { count += _archiveDay(day); });
    }
    if (count > 0) _logger.info("collect garbage. activities = " + QString::number(count));
    return count;
}

int ReportService::_archiveDay(const Date& day) {
    const std::vector<ReportItem> items = calcReportItemFromActivities(day);
    // Lines already archived come from a pass that stopped before deleting the activities (an
    // older release did not commit the two together), or the day got activities after it was
    // archived. Either way they stand, as the report has shown them; only a stopped pass, whose
    // lines are the start of the ones computed now, is completed.
    const std::vector<ReportItem> archived = repository.findReportHistory(day);
    const bool completes = archived.size() <= items.size() &&
                           std::equal(archived.begin(), archived.end(), items.begin());
    int written = 0;
    if (completes) {
        for (std::size_t subId = archived.size(); subId < items.size(); ++subId) {
            (void)repository.addReportHistory(items[subId], day, static_cast<int>(subId));
            ++written;
        }
    }
    if (!archived.empty()) {
        const QString date = QString::number(day.value);
        _logger.warning(
            completes ? QStringLiteral("day %1 was found archived (%2 of its %3 lines) with its "
                                       "activities still there; the archive was completed and "
                                       "the activities deleted")
                            .arg(date)
                            .arg(archived.size())
                            .arg(items.size())
                      : QStringLiteral("day %1 already had %2 archived lines that its activities "
                                       "no longer give; the lines were kept and the activities "
                                       "deleted")
                            .arg(date)
                            .arg(archived.size()));
    }
    (void)repository.deleteActivitiesByDate(day);
    return written;
}

}  // namespace vantor
