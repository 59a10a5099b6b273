#include "presentation/notifier/tag/tag_notifier.h"

#include "application/tag_service.h"

namespace vantor {

TagNotifier::TagNotifier(TagService& tagService, QObject* parent)
    : ChangeNotifier(parent), _tagService(tagService) {}

void TagNotifier::generateTagList() {
    _tagList = _tagService.findTags();
    notifyListeners();
}

void TagNotifier::addTag() {
    (void)_tagService.addTag();  // the list is reloaded whatever the flag says
    generateTagList();
}

void TagNotifier::updateTag(const Tag& tag) {
    (void)_tagService.updateTag(tag);
    generateTagList();
}

void TagNotifier::deleteTag(std::int64_t id) {
    (void)_tagService.deleteTag(id);
    generateTagList();
}

}  // namespace vantor
