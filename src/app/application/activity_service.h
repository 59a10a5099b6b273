#pragma once

#include <cstdint>
#include <vector>

#include "domain/model/activity.h"
#include "domain/value/date.h"

namespace vantor {

class ImageRepository;

// Reads and writes activities. The flags are the storage layer's; failures throw std::exception.
class ActivityService {
  public:
    explicit ActivityService(ImageRepository& repository);
    virtual ~ActivityService() = default;
    ActivityService(const ActivityService&) = delete;
    ActivityService& operator=(const ActivityService&) = delete;

    // The day's activities with their tag's colour and title, ascending id.
    virtual std::vector<Activity> findActivities(const Date& date);
    // The same as spans, as the timeline draws them.
    virtual std::vector<ActivitySpan> findActivitySpans(const Date& date);
    // Stores tagId, date, startTime and endTime; the lane starts at 0.
    [[nodiscard]] virtual bool addActivity(const Activity& activity);
    // Stores tagId, startTime, endTime and y under the id.
    [[nodiscard]] virtual bool updateActivity(const Activity& activity);
    [[nodiscard]] virtual bool deleteActivity(std::int64_t id);

  protected:
    ImageRepository& repository;
};

}  // namespace vantor
