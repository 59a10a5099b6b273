#include "application/rule_service.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <utility>

#include "application/report_service.h"
#include "domain/repository/image_repository.h"
#include "utilities/app_preferences.h"
#include "utilities/tag_rule.h"
#include "utilities/time_units.h"

namespace vantor {

namespace {

using Interval = std::pair<std::int64_t, std::int64_t>;

QDate calendarDay(const Date& day) {
    return day.toDateTime().date();
}

QDateTime startOfNextDay(const Date& day) {
    return startOfLocalDay(calendarDay(day).addDays(1));
}

// The time the activities cover within [from, to), as disjoint intervals by start.
std::vector<Interval> coveredTime(const std::vector<Activity>& activities, std::int64_t from,
                                  std::int64_t to) {
    std::vector<Interval> spans;
    for (const Activity& a : activities) {
        const std::int64_t start = std::max(epochSeconds(a.startTime), from);
        const std::int64_t end = std::min(epochSeconds(a.endTime), to);
        if (start < end) spans.emplace_back(start, end);
    }
    std::sort(spans.begin(), spans.end());
    std::vector<Interval> merged;
    for (const Interval& s : spans) {
        if (!merged.empty() && s.first <= merged.back().second) {
            merged.back().second = std::max(merged.back().second, s.second);
        } else {
            merged.push_back(s);
        }
    }
    return merged;
}

// Calls `free(start, end)` for each part of [start, end) outside `covered`. `next` is the first
// covered interval that may still matter; calls must come with non-decreasing starts.
template <typename Free>
void forFreeParts(std::int64_t start, std::int64_t end, const std::vector<Interval>& covered,
                  std::size_t& next, Free free) {
    while (next < covered.size() && covered[next].second <= start) ++next;
    std::int64_t from = start;
    for (std::size_t k = next; k < covered.size() && covered[k].first < end; ++k) {
        if (covered[k].first > from) free(from, covered[k].first);
        from = std::max(from, covered[k].second);
    }
    if (from < end) free(from, end);
}

}  // namespace

std::int64_t RuleTagCache::tagOf(const QString& app, const QString& title) {
    auto& titles = _tags[app];
    const auto found = titles.constFind(title);
    if (found != titles.constEnd()) return *found;
    const std::int64_t tag = _rules.tagFor(app, title).value_or(RuleService::kUnsorted);
    titles.insert(title, tag);
    return tag;
}

RuleService::RuleService(ImageRepository& repository, AppPreferences& preferences,
                         const DateTimeGenerator& clock)
    : _repository(repository), _preferences(preferences), _clock(clock) {}

std::vector<TagRule> RuleService::_rulesFor(const std::vector<Tag>& tags) const {
    std::set<std::int64_t> known;
    for (const Tag& t : tags) known.insert(t.id);
    return _preferences.getTagRules(&known);
}

std::map<std::int64_t, double> RuleService::secondsByTag(const std::vector<WindowSpan>& stretches,
                                                         const std::vector<Activity>& activities,
                                                         RuleTagCache& rules,
                                                         std::int64_t midnight) {
    const std::int64_t dayEnd = midnight + 86400;
    std::vector<ReportService::Span> spans;
    for (const Activity& a : activities) {
        spans.push_back({epochSeconds(a.startTime), epochSeconds(a.endTime), a.tagId});
    }
    // Recorded time outside every activity counts once, for its stretch's rule: as spans of
    // their own they never overlap anything, so the shared count there is always one.
    const std::vector<Interval> covered = coveredTime(activities, midnight, dayEnd);
    std::vector<const WindowSpan*> byStart;
    for (const WindowSpan& s : stretches) byStart.push_back(&s);
    std::stable_sort(byStart.begin(), byStart.end(),
                     [](const WindowSpan* a, const WindowSpan* b) { return a->start < b->start; });
    const std::size_t firstRecorded = spans.size();
    std::int64_t reached = midnight;
    std::size_t next = 0;
    for (const WindowSpan* s : byStart) {
        const std::int64_t start = std::max(s->start, reached);
        const std::int64_t end = std::min(s->end, dayEnd);
        if (start >= end) continue;
        reached = end;
        const std::int64_t tag = rules.tagOf(s->app, s->title);
        forFreeParts(start, end, covered, next, [&](std::int64_t from, std::int64_t to) {
            // Back-to-back parts of one tag as one span: fewer steps, the same sums.
            if (spans.size() > firstRecorded && spans.back().tagId == tag &&
                spans.back().end == from)
                spans.back().end = to;
            else
                spans.push_back({from, to, tag});
        });
    }
    return ReportService::secondsByTag(spans, midnight);
}

std::vector<RuleService::Piece> RuleService::plan(const std::vector<Piece>& matched,
                                                  const std::vector<Activity>& existing,
                                                  std::int64_t dayStart, std::int64_t dayEnd) {
    std::vector<Piece> merged;
    for (const Piece& m : matched) {
        Piece p{std::max(m.start, dayStart), std::min(m.end, dayEnd), m.tagId};
        if (!merged.empty()) p.start = std::max(p.start, std::min(p.end, merged.back().end));
        if (p.start >= p.end) continue;
        Piece* last = merged.empty() ? nullptr : &merged.back();
        if (last && last->tagId == p.tagId && p.start - last->end < kMergeGap) {
            last->end = std::max(last->end, p.end);
        } else {
            merged.push_back(p);
        }
    }
    const std::vector<Interval> covered = coveredTime(existing, dayStart, dayEnd);
    std::vector<Piece> result;
    std::size_t next = 0;
    for (const Piece& p : merged) {
        forFreeParts(p.start, p.end, covered, next, [&](std::int64_t from, std::int64_t to) {
            if (to - from >= kShortest) result.push_back({from, to, p.tagId});
        });
    }
    return result;
}

std::vector<Activity> RuleService::planDay(const Date& day) {
    const std::vector<Tag> tags = _repository.findTags();
    const TagRuleMatcher matcher(_rulesFor(tags));
    RuleTagCache cache(matcher);

    const QDateTime dayStart = day.toDateTime();
    const QDateTime dayEnd = startOfNextDay(day);
    std::vector<Piece> matched;
    for (const WindowSpan& s : _repository.findWindowSpans(dayStart, dayEnd)) {
        const std::int64_t tag = cache.tagOf(s.app, s.title);
        if (tag != kUnsorted) matched.push_back({s.start, s.end, tag});
    }
    std::vector<Activity> planned;
    for (const Piece& p : plan(matched, _repository.findActivities(day), epochSeconds(dayStart),
                               epochSeconds(dayEnd))) {
        const auto tag =
            std::find_if(tags.begin(), tags.end(), [&](const Tag& t) { return t.id == p.tagId; });
        planned.push_back(Activity{0, tag->color, tag->title, day,
                                   QDateTime::fromSecsSinceEpoch(p.start),
                                   QDateTime::fromSecsSinceEpoch(p.end), 0, p.tagId});
    }
    return planned;
}

std::vector<std::int64_t> RuleService::createActivities(const Date& day,
                                                        const std::vector<Activity>& planned) {
    std::vector<std::int64_t> made;
    _repository.transaction([&] {
        // Something may have been tagged by hand since the plan was shown.
        const std::vector<Activity> before = _repository.findActivities(day);
        std::vector<Piece> pieces;
        for (const Activity& a : planned) {
            pieces.push_back({epochSeconds(a.startTime), epochSeconds(a.endTime), a.tagId});
        }
        for (const Piece& p : plan(pieces, before, epochSeconds(day.toDateTime()),
                                   epochSeconds(startOfNextDay(day)))) {
            (void)_repository.addActivity(Activity{0,
                                                   0,
                                                   {},
                                                   day,
                                                   QDateTime::fromSecsSinceEpoch(p.start),
                                                   QDateTime::fromSecsSinceEpoch(p.end),
                                                   0,
                                                   p.tagId});
        }
        std::set<std::int64_t> old;
        for (const Activity& a : before) old.insert(a.id);
        for (const Activity& a : _repository.findActivities(day)) {
            if (!old.contains(a.id)) made.push_back(a.id);
        }
    });
    return made;
}

int RuleService::removeActivities(const std::vector<std::int64_t>& ids) {
    int removed = 0;
    _repository.transaction([&] {
        for (const std::int64_t id : ids) {
            if (_repository.deleteActivity(id)) ++removed;
        }
    });
    return removed;
}

RuleService::Totals RuleService::totals(const Date& from, const Date& to) {
    const std::vector<Tag> tags = _repository.findTags();
    const std::vector<TagRule> rules = _rulesFor(tags);
    const TagRuleMatcher matcher(rules);
    RuleTagCache cache(matcher);
    const Date today = Date::fromDateTime(_clock.now());

    // The stamps are read before anything else of the days: a stretch written meanwhile makes
    // the next stamp differ from the one kept, never the other way round.
    std::unordered_map<std::int64_t, WindowDayStamp> stamps;
    for (const WindowDayStamp& s : _repository.findWindowDayStamps(from, to))
        stamps[s.date.value] = s;

    const std::lock_guard lock(_cacheMutex);
    if (rules != _cachedRules) {
        _cachedDays.clear();
        _cachedRules = rules;
    }
    // Archived lines keep the tag's title and colour, not its id, so these tell tags apart.
    std::map<std::pair<QString, std::uint32_t>, std::int64_t> sums;
    Totals totals;
    const auto add = [&](const std::map<std::int64_t, double>& seconds) {
        for (const auto& [tagId, total] : seconds) {
            const auto whole = static_cast<std::int64_t>(std::floor(total));
            if (tagId == kUnsorted) {
                totals.unsorted += whole;
                continue;
            }
            const auto tag =
                std::find_if(tags.begin(), tags.end(), [&](const Tag& t) { return t.id == tagId; });
            if (tag != tags.end()) sums[{tag->title, tag->color}] += whole;
        }
    };
    // The days whose seconds are not kept, with their stretches' stamp.
    struct Pending {
        Date day;
        WindowDayStamp stretches;
    };
    std::vector<Pending> pending;
    for (QDate d = calendarDay(from); d <= calendarDay(to); d = d.addDays(1)) {
        const Date day = Date::fromDateTime(startOfLocalDay(d));
        const std::vector<ReportItem> archived = _repository.findReportHistory(day);
        if (!archived.empty()) {
            for (const ReportItem& item : archived)
                sums[{item.title, item.color}] += item.totalTime;
            continue;
        }
        // As spans: no instant turned into local time, which costs a time zone look-up each.
        const std::vector<ActivitySpan> activities = _repository.findActivitySpans(day);
        const auto stamp = stamps.find(day.value);
        if (stamp == stamps.end() && activities.empty()) continue;
        DaySource source{stamp == stamps.end() ? WindowDayStamp{day} : stamp->second, {}};
        for (const ActivitySpan& a : activities)
            source.activities.push_back({a.startMs / 1000, a.endMs / 1000, a.tagId});
        const auto kept = _cachedDays.find(day.value);
        if (day < today && kept != _cachedDays.end() && kept->second.source == source) {
            add(kept->second.seconds);
        } else {
            pending.push_back({day, source.stretches});
        }
    }
    // The stretches of the other days, read in runs of consecutive days.
    const std::vector<WindowSpan> none;
    for (std::size_t first = 0; first < pending.size();) {
        std::size_t last = first;
        while (last + 1 < pending.size() &&
               calendarDay(pending[last + 1].day) == calendarDay(pending[last].day).addDays(1))
            ++last;
        std::unordered_map<std::int64_t, std::vector<WindowSpan>> stretchesByDay;
        for (WindowSpan& s : _repository.findWindowSpans(pending[first].day.toDateTime(),
                                                         startOfNextDay(pending[last].day))) {
            stretchesByDay[s.date.value].push_back(std::move(s));
        }
        for (std::size_t k = first; k <= last; ++k) {
            const Pending& p = pending[k];
            // Read again and kept as the source of exactly these seconds.
            const std::vector<Activity> activities = _repository.findActivities(p.day);
            DaySource source{p.stretches, {}};
            for (const Activity& a : activities)
                source.activities.push_back(
                    {epochSeconds(a.startTime), epochSeconds(a.endTime), a.tagId});
            const auto stretches = stretchesByDay.find(p.day.value);
            auto seconds =
                secondsByTag(stretches == stretchesByDay.end() ? none : stretches->second,
                             activities, cache, epochSeconds(p.day.toDateTime()));
            add(seconds);
            if (p.day < today) _cachedDays[p.day.value] = {std::move(source), std::move(seconds)};
        }
        first = last + 1;
    }
    for (const auto& [key, seconds] : sums) totals.tags.push_back({key.second, key.first, seconds});
    std::stable_sort(
        totals.tags.begin(), totals.tags.end(),
        [](const ReportItem& a, const ReportItem& b) { return a.totalTime > b.totalTime; });
    return totals;
}

std::vector<Date> RuleService::days(const Date& from, const Date& to) {
    std::vector<Date> days = _repository.findAppDays(from, to);
    for (QDate m(calendarDay(from).year(), calendarDay(from).month(), 1); m <= calendarDay(to);
         m = m.addMonths(1)) {
        for (const Date& d : _repository.findReportDays(m.year(), m.month())) {
            if (d >= from && d <= to) days.push_back(d);
        }
    }
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

}  // namespace vantor
