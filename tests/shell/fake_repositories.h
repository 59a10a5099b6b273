#pragma once

#include <stdexcept>

#include "domain/repository/capture_repository.h"
#include "domain/repository/image_repository.h"

namespace vantor::test {

// Storage held in memory; only tags are kept, the rest reads as empty. `failOpen` makes the
// database opening fail.
class FakeImageRepository : public ImageRepository {
  public:
    bool failOpen = false;
    int openCount = 0;
    int findTagsCount = 0;
    int updateCount = 0;
    std::vector<std::int64_t> updatedIds;
    std::vector<Tag> tags;

    void initialize() override {
        ++openCount;
        if (failOpen) throw std::runtime_error("file is not a database");
    }
    std::vector<Image> findImages(const QDateTime&, const QDateTime&) override { return {}; }
    std::optional<Image> findFirstImage(const QDateTime&, const QDateTime&) override { return {}; }
    std::vector<Image> findImagesUntilDate(const Date&) override { return {}; }
    bool insertImage(const Image&) override { return true; }
    bool deleteImage(const QString&) override { return true; }
    std::vector<Date> findDates() override { return {}; }
    std::vector<Tag> findTags() override {
        ++findTagsCount;
        return tags;
    }
    bool addTag(const Tag& tag) override {
        std::int64_t id = tags.empty() ? 1 : tags.back().id + 1;
        tags.push_back(Tag{id, tag.color, tag.title});
        return true;
    }
    bool updateTag(const Tag& tag) override {
        ++updateCount;
        updatedIds.push_back(tag.id);
        for (Tag& stored : tags) {
            if (stored.id == tag.id) {
                stored = tag;
                return true;
            }
        }
        return false;
    }
    bool deleteTag(std::int64_t id) override {
        return std::erase_if(tags, [id](const Tag& tag) { return tag.id == id; }) > 0;
    }
    std::vector<Activity> findActivities(const Date&) override { return {}; }
    bool addActivity(const Activity&) override { return true; }
    bool updateActivity(const Activity&) override { return true; }
    bool deleteActivity(std::int64_t) override { return true; }
    bool deleteActivitiesByDate(const Date&) override { return true; }
    std::vector<Date> findActivityDaysUntilDate(const Date&) override { return {}; }
    std::vector<Date> findReportDays(int, int) override { return {}; }
    std::vector<ReportItem> findReportHistory(const Date&) override { return {}; }
    bool addReportHistory(const ReportItem&, const Date&, int) override { return true; }
};

class FakeCaptureRepository : public CaptureRepository {
  public:
    std::optional<QString> captureScreen(const QString&, int, int) override { return {}; }
    QString generateThumbnail(const QString& path, int, int) override { return path; }
    bool deleteCapture(const std::optional<QString>&, const std::optional<QString>&) override {
        return true;
    }
};

}  // namespace vantor::test
