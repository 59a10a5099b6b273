#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "domain/model/tag.h"

namespace vantor {

class AppPreferences;
class ImageRepository;

// The colours a new tag is drawn from (Material 500 shades), in the order of the random index.
inline constexpr std::array<std::uint32_t, 18> kTagPalette = {
    0xFFF44336, 0xFFE91E63, 0xFF9C27B0, 0xFF673AB7, 0xFF3F51B5, 0xFF2196F3,
    0xFF03A9F4, 0xFF00BCD4, 0xFF009688, 0xFF4CAF50, 0xFF8BC34A, 0xFFCDDC39,
    0xFFFFEB3B, 0xFFFFC107, 0xFFFF9800, 0xFFFF5722, 0xFF795548, 0xFF607D8B,
};

// A palette colour drawn uniformly from a system-seeded generator.
std::uint32_t drawTagColor();

// Reads and writes tags. The flags are the storage layer's; failures throw std::exception.
class TagService {
  public:
    static constexpr const char* kNewTagTitle = "new tag";

    // Without `preferences`, deleting a tag leaves the tag rules alone.
    explicit TagService(ImageRepository& repository, AppPreferences* preferences = nullptr);
    virtual ~TagService() = default;
    TagService(const TagService&) = delete;
    TagService& operator=(const TagService&) = delete;

    virtual std::vector<Tag> findTags();
    // Stores a tag titled "new tag" with a colour drawn from the palette.
    [[nodiscard]] virtual bool addTag();
    // Stores the tag's colour and title under its id.
    [[nodiscard]] virtual bool updateTag(const Tag& tag);
    // Deletes the tag and every activity carrying it, then the tag rules naming it (a failed
    // write of the rules is logged: rules of a tag that is gone are left out when read).
    [[nodiscard]] virtual bool deleteTag(std::int64_t id);
    // How many activities deleting the tag would take along.
    virtual std::int64_t countActivities(std::int64_t id);
    // How many tag rules deleting the tag would take along.
    virtual std::int64_t countRules(std::int64_t id);

  protected:
    ImageRepository& repository;

  private:
    AppPreferences* _preferences;
};

}  // namespace vantor
