#pragma once

#include <algorithm>
#include <map>
#include <stdexcept>

#include "domain/repository/capture_repository.h"
#include "domain/repository/image_repository.h"

namespace vantor::test {

// Storage in memory, with the query semantics of the real one (both ends of a range included,
// captures by time, days ascending), and a switch that makes every read fail.
class FakeImageRepository : public ImageRepository {
  public:
    std::vector<Image> images;
    std::vector<Tag> tags;
    std::map<std::int64_t, Activity> activities;
    std::int64_t nextActivityId = 1;
    bool failing = false;
    int firstImageQueries = 0;

    void addCapture(const QDateTime& time, bool withFiles = true, const QString& folder = "/x") {
        const QString name = time.toString("yyyyMMdd_HHmmss") + ".jpg";
        Image image{Image::generateHash(time), time, Date::fromDateTime(time),
                    withFiles ? std::optional(folder + "/" + name) : std::nullopt,
                    withFiles ? std::optional(folder + "/thumb_" + name) : std::nullopt};
        images.insert(
            std::upper_bound(images.begin(), images.end(), image,
                             [](const Image& a, const Image& b) { return a.time < b.time; }),
            image);
    }

    void initialize() override {}

    std::vector<Image> findImages(const QDateTime& from, const QDateTime& to) override {
        check();
        std::vector<Image> out;
        for (const auto& i : images)
            if (i.time >= from && i.time <= to) out.push_back(i);
        return out;
    }
    std::optional<Image> findFirstImage(const QDateTime& from, const QDateTime& to) override {
        check();
        ++firstImageQueries;
        for (const auto& i : images)
            if (i.time >= from && i.time <= to) return i;
        return std::nullopt;
    }
    std::vector<Image> findImagesUntilDate(const Date&) override { return {}; }
    bool insertImage(const Image&) override { return true; }
    bool deleteImage(const QString&) override { return true; }
    std::vector<Date> findDates() override {
        check();
        std::vector<Date> out;
        for (const auto& i : images)
            if (out.empty() || out.back() != i.date) out.push_back(i.date);
        return out;
    }

    std::vector<Tag> findTags() override {
        check();
        return tags;
    }
    bool addTag(const Tag& tag) override {
        tags.push_back(tag);
        return true;
    }
    bool updateTag(const Tag& tag) override {
        for (auto& t : tags)
            if (t.id == tag.id) t = tag;
        return true;
    }
    // Takes the tag's activities with it, as the real one does.
    bool deleteTag(std::int64_t id) override {
        std::erase_if(activities, [&](const auto& entry) { return entry.second.tagId == id; });
        std::erase_if(tags, [&](const Tag& t) { return t.id == id; });
        return true;
    }

    std::vector<Activity> findActivities(const Date& day) override {
        check();
        std::vector<Activity> out;
        for (auto [id, a] : activities) {
            if (a.date != day) continue;
            for (const auto& t : tags)
                if (t.id == a.tagId) {
                    a.color = t.color;
                    a.title = t.title;
                }
            out.push_back(a);
        }
        return out;
    }
    bool addActivity(const Activity& activity) override {
        Activity a = activity;
        a.id = nextActivityId++;
        a.y = 0;
        activities[a.id] = a;
        return true;
    }
    bool updateActivity(const Activity& activity) override {
        check();
        auto it = activities.find(activity.id);
        if (it == activities.end()) return false;
        it->second.startTime = activity.startTime;
        it->second.endTime = activity.endTime;
        it->second.y = activity.y;
        it->second.tagId = activity.tagId;
        return true;
    }
    bool deleteActivity(std::int64_t id) override { return activities.erase(id) > 0; }
    bool deleteActivitiesByDate(const Date&) override { return true; }
    std::vector<Date> findActivityDaysUntilDate(const Date&) override { return {}; }

    std::vector<Date> findReportDays(int, int) override { return {}; }
    std::vector<ReportItem> findReportHistory(const Date&) override { return {}; }
    bool addReportHistory(const ReportItem&, const Date&, int) override { return true; }

  private:
    void check() const {
        if (failing) throw std::runtime_error("disk I/O error");
    }
};

// Captures are never taken by these tests.
class NoCaptureRepository : public CaptureRepository {
  public:
    std::optional<QString> captureScreen(const QString&, int, int) override { return std::nullopt; }
    QString generateThumbnail(const QString&, int, int) override { return {}; }
    bool deleteCapture(const std::optional<QString>&, const std::optional<QString>&) override {
        return true;
    }
};

}  // namespace vantor::test
