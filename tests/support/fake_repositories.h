#pragma once

#include <QString>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "domain/repository/capture_repository.h"
#include "domain/repository/image_repository.h"

namespace vantor::test {

// Storage in memory with the query rules of the real one: both ends of a time range included,
// captures and days in order, tags by id, activities joined with their tag's colour and title.
// Switches: `open` false gives the not-open answers (empty reads, false writes), `failOpen` makes
// initialize() throw, `failing` makes every call throw, `failAt` only the named one.
class FakeImageRepository : public ImageRepository {
  public:
    bool open = true;
    bool failOpen = false;
    bool failing = false;
    std::string failAt;      // e.g. "addReportHistory"
    int failAfterCalls = 0;  // calls of `failAt` that still succeed

    std::vector<Image> images;
    std::vector<Tag> tags;
    std::map<std::int64_t, Activity> activities;  // by id; colour and title filled on read
    std::map<std::pair<std::int64_t, int>, ReportItem> history;
    std::int64_t nextId = 100;  // of added tags and activities

    // What the code under test did.
    int openCount = 0;
    int findTagsCount = 0;
    int firstImageQueries = 0;
    int updateCount = 0;
    std::vector<std::int64_t> updatedIds;
    std::vector<QString> deletedImageIds;

    void initialize() override {
        ++openCount;
        check("initialize");
        if (failOpen) throw std::runtime_error("file is not a database");
        open = true;
    }

    bool isOpen() override { return open; }

    // Captures
    std::vector<Image> findImages(const QDateTime& from, const QDateTime& to) override {
        check("findImages");
        std::vector<Image> out;
        if (!open) return out;
        for (const Image& i : sortedImages()) {
            if (i.time >= from && i.time <= to) out.push_back(i);
        }
        return out;
    }
    std::optional<Image> findFirstImage(const QDateTime& from, const QDateTime& to) override {
        ++firstImageQueries;
        auto all = findImages(from, to);
        if (all.empty()) return std::nullopt;
        return all.front();
    }
    std::vector<Image> findImagesUntilDate(const Date& day) override {
        check("findImagesUntilDate");
        std::vector<Image> out;
        if (!open) return out;
        for (const Image& i : sortedImages()) {
            if (i.date <= day && out.size() < 300) out.push_back(i);
        }
        return out;
    }
    bool insertImage(const Image& image) override {
        check("insertImage");
        if (!open) return false;
        for (const Image& i : images) {
            if (i.id == image.id) throw std::runtime_error("UNIQUE constraint failed: image.id");
        }
        images.push_back(image);
        return true;
    }
    bool deleteImage(const QString& id) override {
        check("deleteImage");
        if (!open) return false;
        deletedImageIds.push_back(id);
        return std::erase_if(images, [&](const Image& i) { return i.id == id; }) > 0;
    }
    std::vector<Date> findDates() override {
        check("findDates");
        std::vector<Date> out;
        if (!open) return out;
        for (const Image& i : images) out.push_back(i.date);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    std::vector<QString> findCaptureFolders() override {
        check("findCaptureFolders");
        std::vector<QString> out;
        if (!open) return out;
        for (const Image& i : images) {
            if (!i.imagePath) continue;
            const QString day = i.imagePath->left(i.imagePath->lastIndexOf('/'));
            out.push_back(day.left(day.lastIndexOf('/')));
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    // Tags
    std::vector<Tag> findTags() override {
        ++findTagsCount;
        check("findTags");
        if (!open) return {};
        auto out = tags;
        std::sort(out.begin(), out.end(), [](const Tag& a, const Tag& b) { return a.id < b.id; });
        return out;
    }
    bool addTag(const Tag& tag) override {
        check("addTag");
        if (!open) return false;
        tags.push_back(Tag{nextId++, tag.color, tag.title});
        return true;
    }
    bool updateTag(const Tag& tag) override {
        ++updateCount;
        updatedIds.push_back(tag.id);
        check("updateTag");
        if (!open) return false;
        for (Tag& t : tags) {
            if (t.id == tag.id) {
                t.color = tag.color;
                t.title = tag.title;
                return true;
            }
        }
        return false;
    }
    bool deleteTag(std::int64_t id) override {
        check("deleteTag");
        if (!open) return false;
        std::erase_if(activities, [&](const auto& a) { return a.second.tagId == id; });
        return std::erase_if(tags, [&](const Tag& t) { return t.id == id; }) > 0;
    }

    std::int64_t countTagActivities(std::int64_t tagId) override {
        check("countTagActivities");
        if (!open) return 0;
        return std::count_if(activities.begin(), activities.end(),
                             [&](const auto& a) { return a.second.tagId == tagId; });
    }

    // Activities
    std::vector<Activity> findActivities(const Date& day) override {
        check("findActivities");
        std::vector<Activity> out;
        if (!open) return out;
        for (const auto& [id, a] : activities) {
            if (a.date != day) continue;
            Activity filled = a;
            for (const Tag& t : tags) {
                if (t.id == a.tagId) {
                    filled.color = t.color;
                    filled.title = t.title;
                }
            }
            out.push_back(filled);
        }
        return out;
    }
    bool addActivity(const Activity& activity) override {
        check("addActivity");
        if (!open) return false;
        Activity a = activity;
        a.id = nextId++;
        a.y = 0;
        a.color = 0;
        a.title.clear();
        activities[a.id] = a;
        return true;
    }
    bool updateActivity(const Activity& activity) override {
        check("updateActivity");
        if (!open) return false;
        const auto it = activities.find(activity.id);
        if (it == activities.end()) return false;
        it->second.tagId = activity.tagId;
        it->second.startTime = activity.startTime;
        it->second.endTime = activity.endTime;
        it->second.y = activity.y;
        return true;
    }
    bool deleteActivity(std::int64_t id) override {
        check("deleteActivity");
        if (!open) return false;
        return activities.erase(id) > 0;
    }
    bool deleteActivitiesByDate(const Date& day) override {
        check("deleteActivitiesByDate");
        if (!open) return false;
        return std::erase_if(activities, [&](const auto& a) { return a.second.date == day; }) > 0;
    }
    std::vector<Date> findActivityDaysUntilDate(const Date& day) override {
        check("findActivityDaysUntilDate");
        std::vector<Date> out;
        if (!open) return out;
        for (const auto& [id, a] : activities) {
            if (a.date <= day) out.push_back(a.date);
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    // Archived report lines
    std::vector<Date> findReportDays(int year, int month) override {
        check("findReportDays");
        std::vector<Date> out;
        if (!open) return out;
        const std::int64_t prefix = year * 100 + month;
        for (const auto& [key, item] : history) {
            if (key.first / 100 == prefix && (out.empty() || out.back().value != key.first)) {
                out.emplace_back(key.first);
            }
        }
        std::vector<Date> days;
        for (const auto& [id, a] : activities) {
            if (a.date.value / 100 == prefix) days.push_back(a.date);
        }
        std::sort(days.begin(), days.end());
        days.erase(std::unique(days.begin(), days.end()), days.end());
        out.insert(out.end(), days.begin(), days.end());
        return out;
    }
    std::vector<ReportItem> findReportHistory(const Date& day) override {
        check("findReportHistory");
        std::vector<ReportItem> out;
        if (!open) return out;
        for (const auto& [key, item] : history) {
            if (key.first == day.value) out.push_back(item);
        }
        return out;
    }
    bool addReportHistory(const ReportItem& item, const Date& day, int lineNumber) override {
        check("addReportHistory");
        if (!open) return false;
        if (!history.emplace(std::pair{day.value, lineNumber}, item).second) {
            throw std::runtime_error("UNIQUE constraint failed: report_history");
        }
        return true;
    }

    // Records the folder; the real copy is the storage tests' business.
    void copyDatabaseTo(const QString& folder) override {
        check("copyDatabaseTo");
        if (!open) throw std::runtime_error("no database is open");
        copiedTo.push_back(folder);
    }
    std::vector<QString> copiedTo;

    // Test data
    Tag addTestTag(std::int64_t id, std::uint32_t color, const QString& title) {
        tags.push_back(Tag{id, color, title});
        return tags.back();
    }
    // An activity of the day of `start`; returns its id.
    std::int64_t addTestActivity(std::int64_t tagId, const QDateTime& start, const QDateTime& end) {
        const std::int64_t id = nextId++;
        activities[id] = Activity{id, 0, {}, Date::fromDateTime(start), start, end, 0, tagId};
        return id;
    }
    // A capture row named as the app names it, in `folder`, or without files.
    void addCapture(const QDateTime& time, bool withFiles = true, const QString& folder = "/x") {
        const QString name = time.toString("yyyyMMdd_HHmmss") + ".jpg";
        images.push_back(
            Image{Image::generateHash(time), time, Date::fromDateTime(time),
                  withFiles ? std::optional(folder + "/" + name) : std::nullopt,
                  withFiles ? std::optional(folder + "/thumb_" + name) : std::nullopt});
    }

  private:
    void check(const std::string& call) {
        if (failing) throw std::runtime_error("disk I/O error");
        if (call == failAt && failAfterCalls-- <= 0) {
            throw std::runtime_error("injected failure in " + call);
        }
    }
    std::vector<Image> sortedImages() const {
        auto out = images;
        std::stable_sort(out.begin(), out.end(),
                         [](const Image& a, const Image& b) { return a.time < b.time; });
        return out;
    }
};

// A capture interface whose grabs write nothing; it counts them. Its session state is what
// `session` says (unknown unless set), or an error when `sessionFails`.
class FakeCaptureRepository : public CaptureRepository {
  public:
    int captures = 0;
    std::optional<SessionState> session;
    bool sessionFails = false;
    int sessionQueries = 0;
    std::optional<SessionState> getSessionState() override {
        ++sessionQueries;
        if (sessionFails) throw std::runtime_error("no screen saver extension");
        return session;
    }
    std::optional<QString> captureScreen(const QString&, int, int) override {
        ++captures;
        return std::nullopt;
    }
    QString generateThumbnail(const QString& path, int, int) override { return path; }
    // The files it was asked to delete.
    std::vector<QString> deleted;
    void deleteCapture(const std::optional<QString>& imagePath,
                       const std::optional<QString>& thumbnailPath) override {
        for (const auto& path : {imagePath, thumbnailPath}) {
            if (path) deleted.push_back(*path);
        }
    }
};

}  // namespace vantor::test
