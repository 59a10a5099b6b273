#include "presentation/notifier/activity/activity_notifier.h"

#include <algorithm>

#include "application/activity_service.h"
#include "utilities/time_units.h"

namespace vantor {

namespace {

constexpr std::int64_t kDaySeconds = 86400;

QDateTime instantOf(const Date& date, std::int64_t secondOfDay) {
    return date.toDateTime().addSecs(secondOfDay);
}

}  // namespace

ActivityNotifier::ActivityNotifier(ActivityService& activityService, QObject* parent)
    : ChangeNotifier(parent), _activityService(activityService) {}

void ActivityNotifier::generateActivityList(const Date& date) {
    const std::int64_t midnight = date.toDateTime().toMSecsSinceEpoch();
    std::vector<ActivityVm> list;
    std::vector<ActivitySpan> spans = _activityService.findActivitySpans(date);
    list.reserve(spans.size());
    for (ActivitySpan& a : spans) {
        list.push_back(ActivityVm{a.id, floorSeconds(a.startMs - midnight),
                                  floorSeconds(a.endMs - midnight), a.y, a.color,
                                  std::move(a.title), a.tagId});
    }
    _activityList = std::move(list);
    _loadedDate = date;
    notifyListeners();
}

void ActivityNotifier::reload() {
    if (_loadedDate) generateActivityList(*_loadedDate);
}

void ActivityNotifier::add(const Date& date, std::int64_t start, const Tag& tag) {
    addSpan(date, start, std::min(start + 3600, kDaySeconds), tag);
}

void ActivityNotifier::addSpan(const Date& date, std::int64_t start, std::int64_t end,
                               const Tag& tag) {
    Activity activity;
    activity.id = 0;
    activity.color = tag.color;
    activity.title = tag.title;
    activity.date = date;
    activity.startTime = instantOf(date, start);
    activity.endTime = instantOf(date, end);
    activity.y = 0;
    activity.tagId = tag.id;
    (void)_activityService.addActivity(activity);  // reloaded whatever the flag says
    emit edited();
    generateActivityList(date);
}

void ActivityNotifier::update(const Date& date, std::int64_t id, std::int64_t start,
                              std::int64_t end, std::int64_t y, std::int64_t tagId) {
    Activity activity;
    activity.id = id;
    activity.color = 0xFF000000;  // not stored by an update
    activity.title = QStringLiteral("dummy");
    activity.date = date;
    activity.startTime = instantOf(date, start);
    activity.endTime = instantOf(date, end);
    activity.y = y;
    activity.tagId = tagId;
    (void)_activityService.updateActivity(activity);
    emit edited();
    generateActivityList(date);
}

void ActivityNotifier::deleteActivity(const Date& date, std::int64_t id) {
    (void)_activityService.deleteActivity(id);
    emit edited();
    generateActivityList(date);
}

}  // namespace vantor
