#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "domain/model/activity.h"
#include "domain/model/report_item.h"
#include "domain/model/tag.h"
#include "domain/model/window_event.h"
#include "domain/value/date.h"
#include "utilities/date_time_generator.h"
#include "utilities/tag_rule.h"

namespace vantor {

class AppPreferences;
class ImageRepository;

// The tag of a window by the rules (RuleService::kUnsorted when none matches), remembered per
// application and title: a day repeats a few windows many times.
class RuleTagCache {
  public:
    explicit RuleTagCache(const TagRuleMatcher& rules) : _rules(rules) {}
    std::int64_t tagOf(const QString& app, const QString& title);

  private:
    const TagRuleMatcher& _rules;
    QHash<QString, QHash<QString, std::int64_t>> _tags;  // by application, then title
};

// The recorded days sorted by the tag rules: the time per tag they give (the "Rules" report) and
// the activities they suggest for a day ("Tag this day from rules"). Rules with a tag that no
// longer exists are left out. Failures throw std::exception.
// Each past day's seconds per tag are kept in memory and used again while the day's stretches
// (by their stamp), its activities and the rules in force are all as they were; today's are
// always worked out afresh. Safe to call from several threads.
class RuleService {
  public:
    // The key of recorded time that no rule matches.
    static constexpr std::int64_t kUnsorted = -1;
    // Neighbouring matches of one tag closer than this become one activity; shorter results are
    // not made.
    static constexpr std::int64_t kMergeGap = 120;
    static constexpr std::int64_t kShortest = 60;

    // `clock` tells which day is today.
    RuleService(ImageRepository& repository, AppPreferences& preferences,
                const DateTimeGenerator& clock);
    virtual ~RuleService() = default;
    RuleService(const RuleService&) = delete;
    RuleService& operator=(const RuleService&) = delete;

    struct Totals {
        std::vector<ReportItem> tags;  // largest first
        std::int64_t unsorted = 0;     // whole seconds
    };
    // Time per tag over the days [from, to], each day's seconds rounded down per tag as the
    // tags' report does, then summed (tags told apart by title and colour). A day with archived
    // report lines counts those lines only: its activities are gone, and its stretches go with
    // the same retention, so what is left of them cannot be told apart from time the archive
    // already holds.
    virtual Totals totals(const Date& from, const Date& to);
    // The days in [from, to] with stretches, activities or archived lines, ascending.
    virtual std::vector<Date> days(const Date& from, const Date& to);

    // One day's seconds per tag id (kUnsorted for recorded time no rule matches) over the 86400
    // seconds from `midnight`: a second covered by activities is shared among them as in the
    // tags' report; any other second inside a stretch counts for the first rule matching that
    // stretch (the earliest starting stretch when stretches overlap); the rest counts nowhere.
    static std::map<std::int64_t, double> secondsByTag(const std::vector<WindowSpan>& stretches,
                                                       const std::vector<Activity>& activities,
                                                       RuleTagCache& rules, std::int64_t midnight);

    // A stretch of one tag in whole epoch seconds.
    struct Piece {
        std::int64_t start, end, tagId;
        friend bool operator==(const Piece&, const Piece&) = default;
    };
    // What to make of matched stretches (by start time) on a day [dayStart, dayEnd): neighbours
    // of one tag merged across gaps under kMergeGap, clipped to the day and to the time no
    // `existing` activity covers, results under kShortest dropped. By start time.
    static std::vector<Piece> plan(const std::vector<Piece>& matched,
                                   const std::vector<Activity>& existing, std::int64_t dayStart,
                                   std::int64_t dayEnd);
    // The activities the rules suggest for `day` (with their tag's colour and title, lane 0).
    virtual std::vector<Activity> planDay(const Date& day);
    // Makes the planned activities in one transaction, clipped again to the time free of
    // activities then; returns the ids made.
    virtual std::vector<std::int64_t> createActivities(const Date& day,
                                                       const std::vector<Activity>& planned);
    // Deletes these activities in one transaction; returns how many were still there.
    virtual int removeActivities(const std::vector<std::int64_t>& ids);

  private:
    // The stored rules whose tag is among `tags`.
    std::vector<TagRule> _rulesFor(const std::vector<Tag>& tags) const;

    // What a day's seconds were worked out from: its stretches' stamp and its activities (start,
    // end, tag).
    struct DaySource {
        WindowDayStamp stretches;
        std::vector<std::array<std::int64_t, 3>> activities;
        friend bool operator==(const DaySource&, const DaySource&) = default;
    };
    struct CachedDay {
        DaySource source;
        std::map<std::int64_t, double> seconds;
    };

    ImageRepository& _repository;
    AppPreferences& _preferences;
    const DateTimeGenerator& _clock;
    std::mutex _cacheMutex;
    std::vector<TagRule> _cachedRules;  // the rules in force when _cachedDays were worked out
    std::unordered_map<std::int64_t, CachedDay> _cachedDays;  // by Date::value
};

}  // namespace vantor
