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
    _tagService.addTag();
    generateTagList();
}

void TagNotifier::updateTag(const Tag& tag) {
    _tagService.updateTag(tag);
    generateTagList();
}

void TagNotifier::deleteTag(std::int64_t id) {
    _tagService.deleteTag(id);
    generateTagList();
}

}  // namespace vantor
