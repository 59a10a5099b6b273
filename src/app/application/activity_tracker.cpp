#include "application/activity_tracker.h"

#include <algorithm>

#include "domain/repository/image_repository.h"
#include "domain/value/date.h"

namespace vantor {

namespace {

QDateTime wholeMinute(const QDateTime& instant) {
    return QDateTime(instant.date(), QTime(instant.time().hour(), instant.time().minute()));
}

QDateTime midnightAfter(const QDateTime& instant) {
    return QDateTime(instant.date().addDays(1), QTime(0, 0));
}

}  // namespace

ActivityTracker::ActivityTracker(ImageRepository& repository) : _repository(repository) {}

bool ActivityTracker::start(const Tag& tag, const QDateTime& now) {
    stop(now);
    const QDateTime start = wholeMinute(now);
    return _open(tag, start, start);
}

bool ActivityTracker::_open(const Tag& tag, const QDateTime& since, const QDateTime& start) {
    _running.reset();
    Activity activity;
    activity.tagId = tag.id;
    activity.date = Date::fromDateTime(start);
    activity.startTime = start;
    activity.endTime = start.addSecs(60);
    if (!_repository.addActivity(activity)) return false;
    // The storage does not give the new id back: it is the day's newest of that tag and start.
    std::int64_t id = 0;
    for (const Activity& a : _repository.findActivities(activity.date)) {
        if (a.tagId == tag.id && a.startTime == start) id = std::max(id, a.id);
    }
    if (id == 0) return false;
    _running = Running{tag, since, start, id};
    return true;
}

bool ActivityTracker::advance(const QDateTime& now) {
    if (!_running) return false;
    // Each midnight passed closes the day's activity at 24:00 and opens the next day's at 00:00.
    while (_running->start.date() < now.date()) {
        const QDateTime midnight = midnightAfter(_running->start);
        if (!_extendTo(midnight)) return false;
        const Running ended = *_running;
        if (!_open(ended.tag, ended.since, midnight)) return false;
    }
    return _extendTo(std::max(wholeMinute(now), _running->start.addSecs(60)));
}

void ActivityTracker::stop(const QDateTime& now) {
    if (!_running) return;
    advance(now);
    _running.reset();
}

bool ActivityTracker::_extendTo(const QDateTime& end) {
    const Date day = Date::fromDateTime(_running->start);
    for (Activity activity : _repository.findActivities(day)) {
        if (activity.id != _running->activityId) continue;
        _running->tag.title = activity.title;  // a renamed tag shows its new title
        if (activity.endTime == end) return true;
        activity.endTime = end;
        if (_repository.updateActivity(activity)) return true;
        break;
    }
    _running.reset();
    return false;
}

}  // namespace vantor
