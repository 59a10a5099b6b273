#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "domain/model/activity.h"
#include "domain/value/date.h"
#include "presentation/notifier/change_notifier.h"

namespace vantor {

class ActivityNotifier;
class RuleService;

// "Tag this day from rules" and its undo: the activities the rules suggest for a day, made in one
// go, and removable in one go right after, until any other edit of activities. Notifies when the
// chance to undo comes or goes. Made once by the app's context; operations throw what the
// service throws.
class RuleTagging : public ChangeNotifier {
    Q_OBJECT
  public:
    RuleTagging(RuleService& rules, ActivityNotifier& activities, QObject* parent = nullptr);

    std::vector<Activity> plan(const Date& day);
    // Makes the planned activities of `day` and reloads the browsed day's activities; returns how
    // many were made. These are the ones an undo removes.
    int apply(const Date& day, const std::vector<Activity>& planned);
    // How many activities an undo would remove; 0 when there is nothing to undo.
    int undoable() const { return static_cast<int>(_made.size()); }
    // Removes the activities of the last apply, then reloads; false when there was nothing.
    bool undo();
    // Ends the chance to undo.
    void forget();

  private:
    RuleService& _rules;
    ActivityNotifier& _activities;
    std::vector<std::int64_t> _made;
};

}  // namespace vantor
