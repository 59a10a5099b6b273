#include "application/tag_service.h"

#include <random>

#include "domain/repository/image_repository.h"

namespace vantor {

std::uint32_t drawTagColor() {
    // Seeded once from the system, so the sequence differs from run to run.
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> index(0, kTagPalette.size() - 1);
    return kTagPalette[index(generator)];
}

TagService::TagService(ImageRepository& repository) : repository(repository) {}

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
    return repository.deleteTag(id);
}

std::int64_t TagService::countActivities(std::int64_t id) {
    return repository.countTagActivities(id);
}

}  // namespace vantor
