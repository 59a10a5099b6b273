#include "presentation/notifier/tag/tag_notifier.h"

#include "application/tag_service.h"
#include "presentation/notifier/activity/activity_notifier.h"

namespace vantor {

TagNotifier::TagNotifier(TagService& tagService, ActivityNotifier* activityNotifier,
                         QObject* parent)
    : ChangeNotifier(parent), _tagService(tagService), _activityNotifier(activityNotifier) {}

void TagNotifier::reloadActivities() {
    if (_activityNotifier) _activityNotifier->reload();
}

void TagNotifier::generateTagList() {
    _tagList = _tagService.findTags();
    notifyListeners();
}

void TagNotifier::addTag() {
    (void)_tagService.addTag();  // the list is reloaded whatever the flag says
    generateTagList();
    reloadActivities();
}

void TagNotifier::updateTag(const Tag& tag) {
    (void)_tagService.updateTag(tag);
    generateTagList();
    reloadActivities();
}

std::int64_t TagNotifier::activityCount(std::int64_t id) const {
    return _tagService.countActivities(id);
}

std::int64_t TagNotifier::ruleCount(std::int64_t id) const {
    return _tagService.countRules(id);
}

void TagNotifier::deleteTag(std::int64_t id) {
    (void)_tagService.deleteTag(id);
    generateTagList();
    reloadActivities();
}

}  // namespace vantor
