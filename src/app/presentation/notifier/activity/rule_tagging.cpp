#include "presentation/notifier/activity/rule_tagging.h"

#include "application/rule_service.h"
#include "presentation/notifier/activity/activity_notifier.h"

namespace vantor {

RuleTagging::RuleTagging(RuleService& rules, ActivityNotifier& activities, QObject* parent)
    : ChangeNotifier(parent), _rules(rules), _activities(activities) {
    connect(&_activities, &ActivityNotifier::edited, this, &RuleTagging::forget);
}

std::vector<Activity> RuleTagging::plan(const Date& day) {
    return _rules.planDay(day);
}

int RuleTagging::apply(const Date& day, const std::vector<Activity>& planned) {
    _made = _rules.createActivities(day, planned);
    _activities.reload();
    notifyListeners();
    return undoable();
}

bool RuleTagging::undo() {
    if (_made.empty()) return false;
    const std::vector<std::int64_t> made = std::move(_made);
    _made.clear();
    // Gone from the chance to undo even if the removal fails: a second try would not do better.
    notifyListeners();
    (void)_rules.removeActivities(made);
    _activities.reload();
    return true;
}

void RuleTagging::forget() {
    if (_made.empty()) return;
    _made.clear();
    notifyListeners();
}

}  // namespace vantor
