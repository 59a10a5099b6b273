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
    _tagService.addTag();
    generateTagList();
    reloadActivities();
}

void TagNotifier::updateTag(const Tag& tag) {
    _tagService.updateTag(tag);
    generateTagList();
    reloadActivities();
}

void TagNotifier::deleteTag(std::int64_t id) {
    _tagService.deleteTag(id);
    generateTagList();
    reloadActivities();
}

}  // namespace vantor
