#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "domain/model/tag.h"
#include "domain/value/date.h"
#include "presentation/notifier/change_notifier.h"
#include "presentation/viewmodel/thumbnail_list/activity_vm.h"

namespace vantor {

class ActivityService;

// The activities of the browsed day in seconds of that day. Every change reloads the day's list
// and notifies, whatever the storage flag said; a throwing service call propagates before the
// reload. Times are seconds since the local midnight of `date` (0 to 86400).
class ActivityNotifier : public ChangeNotifier {
    Q_OBJECT
  public:
    explicit ActivityNotifier(ActivityService& activityService, QObject* parent = nullptr);

    // The day last loaded, ascending id; empty until the first load.
    const std::vector<ActivityVm>& activityList() const { return _activityList; }
    // The day the list was last loaded for, the browsed one; none before the first load.
    std::optional<Date> loadedDate() const { return _loadedDate; }

    void generateActivityList(const Date& date);
    // Loads the list of the day last loaded again (nothing before the first load), so it matches
    // storage after a change made elsewhere, such as to a tag.
    void reload();
    // A one-hour activity of `tag` from `start`, ending at 86400 at the latest, in lane 0.
    void add(const Date& date, std::int64_t start, const Tag& tag);
    // An activity of `tag` from `start` to `end`, in lane 0.
    void addSpan(const Date& date, std::int64_t start, std::int64_t end, const Tag& tag);
    void update(const Date& date, std::int64_t id, std::int64_t start, std::int64_t end,
                std::int64_t y, std::int64_t tagId);
    // ("delete" is a C++ keyword.)
    void deleteActivity(const Date& date, std::int64_t id);

  signals:
    // An activity was added, changed or deleted through this holder (a reload is no edit).
    void edited();

  private:
    ActivityService& _activityService;
    std::vector<ActivityVm> _activityList;
    std::optional<Date> _loadedDate;
};

}  // namespace vantor
