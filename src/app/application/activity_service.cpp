#include "application/activity_service.h"

#include "domain/repository/image_repository.h"

namespace vantor {

ActivityService::ActivityService(ImageRepository& repository) : repository(repository) {}

std::vector<Activity> ActivityService::findActivities(const Date& date) {
    return repository.findActivities(date);
}

std::vector<ActivitySpan> ActivityService::findActivitySpans(const Date& date) {
    return repository.findActivitySpans(date);
}

bool ActivityService::addActivity(const Activity& activity) {
    return repository.addActivity(activity);
}

bool ActivityService::updateActivity(const Activity& activity) {
    return repository.updateActivity(activity);
}

bool ActivityService::deleteActivity(std::int64_t id) {
    return repository.deleteActivity(id);
}

}  // namespace vantor
