#pragma once

#include <cstdint>
#include <vector>

#include "domain/model/tag.h"
#include "presentation/notifier/change_notifier.h"

namespace vantor {

class ActivityNotifier;
class TagService;

// All tags for the tag list and the activity menus. Every change reloads the whole list and
// notifies, whatever the storage flag said; a throwing service call propagates before the reload.
// The bars show their tag's title and colour, and a deleted tag takes its activities with it, so
// every change also ends by reloading the browsed day's activities.
class TagNotifier : public ChangeNotifier {
    Q_OBJECT
  public:
    explicit TagNotifier(TagService& tagService, ActivityNotifier* activityNotifier = nullptr,
                         QObject* parent = nullptr);

    // Ascending id; empty until the first load.
    const std::vector<Tag>& tagList() const { return _tagList; }

    void generateTagList();
    void addTag();
    void updateTag(const Tag& tag);
    void deleteTag(std::int64_t id);
    // The activities that go with the tag when it is deleted.
    std::int64_t activityCount(std::int64_t id) const;
    // The tag rules that go with the tag when it is deleted.
    std::int64_t ruleCount(std::int64_t id) const;

  private:
    void reloadActivities();

    TagService& _tagService;
    ActivityNotifier* _activityNotifier;
    std::vector<Tag> _tagList;
};

}  // namespace vantor
