#pragma once

#include <QDateTime>
#include <cstdint>
#include <optional>

#include "domain/model/tag.h"

namespace vantor {

class ImageRepository;

// "Track now": one activity of a tag from the minute it was started, whose end follows the clock
// to the current minute (at least one minute after its start) each time the tracker is told the
// time. At midnight it is split: the day's activity ends at 24:00 and the next day's starts at
// 00:00. The stored activity stays the user's to edit: each step reads it again and moves only its
// end, and tracking ends once it has been deleted. Failures of the storage throw std::exception.
class ActivityTracker {
  public:
    struct Running {
        Tag tag;
        QDateTime since;  // the start of the first activity, whole minutes
        QDateTime start;  // the start of the current day's activity
        std::int64_t activityId = 0;
    };

    explicit ActivityTracker(ImageRepository& repository);

    const std::optional<Running>& running() const { return _running; }

    // Ends what runs (at `now`), then stores an activity of `tag` from the minute of `now`.
    // False when the activity could not be stored; nothing runs then.
    bool start(const Tag& tag, const QDateTime& now);
    // Moves the end to `now`, splitting at each midnight passed; false when tracking has ended
    // because the activity is gone.
    bool advance(const QDateTime& now);
    // Moves the end to `now` for the last time.
    void stop(const QDateTime& now);

  private:
    // Stores the activity of a day from `start` and runs it; false (nothing runs) when it could
    // not be stored.
    bool _open(const Tag& tag, const QDateTime& since, const QDateTime& start);
    // Sets the stored end of the running activity; false when it is gone.
    bool _extendTo(const QDateTime& end);

    ImageRepository& _repository;
    std::optional<Running> _running;
};

}  // namespace vantor
