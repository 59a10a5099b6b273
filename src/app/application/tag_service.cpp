#include "application/tag_service.h"

#include <algorithm>
#include <exception>
#include <random>

#include "domain/repository/image_repository.h"
#include "utilities/app_preferences.h"
#include "utilities/logging.h"

namespace vantor {

std::uint32_t drawTagColor() {
    // Seeded once from the system, so the sequence differs from run to run.
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> index(0, kTagPalette.size() - 1);
    return kTagPalette[index(generator)];
}

namespace {
const Logger logger(QStringLiteral("tag_service"));
}

TagService::TagService(ImageRepository& repository, AppPreferences* preferences)
    : repository(repository), _preferences(preferences) {}

std::vector<Tag> TagService::findTags() {
    return repository.findTags();
}

bool TagService::addTag() {
    Tag tag;
    tag.id = -1;  // assigned by storage
    tag.color = drawTagColor();
    tag.title = QString::fromLatin1(kNewTagTitle);
    return repository.addTag(tag);
}

bool TagService::updateTag(const Tag& tag) {
    return repository.updateTag(tag);
}

bool TagService::deleteTag(std::int64_t id) {
    // The tag first: its rules are only worth keeping while it exists.
    if (!repository.deleteTag(id)) return false;
    if (!_preferences) return true;
    try {
        const std::size_t removed = _preferences->deleteTagRulesOf(id);
        if (removed > 0)
            logger.info(QStringLiteral("deleted %1 rules of tag %2").arg(removed).arg(id));
    } catch (const std::exception& error) {
        logger.warning(QStringLiteral("deleting the rules of tag %1 failed: %2")
                           .arg(id)
                           .arg(QString::fromUtf8(error.what())));
    }
    return true;
}

std::int64_t TagService::countRules(std::int64_t id) {
    if (!_preferences) return 0;
    const std::vector<TagRule> rules = _preferences->getTagRules();
    return std::count_if(rules.begin(), rules.end(),
                         [id](const TagRule& rule) { return rule.tagId == id; });
}

std::int64_t TagService::countActivities(std::int64_t id) {
    return repository.countTagActivities(id);
}

}  // namespace vantor
