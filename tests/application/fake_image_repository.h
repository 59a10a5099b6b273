#pragma once

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "domain/repository/image_repository.h"
#include "utilities/date_time_generator.h"
#include "utilities/logging.h"

namespace vantor::test {

// In-memory storage with the ordering rules of the real one. `open` false gives the not-open
// answers (empty reads, false writes); `failAt` makes the named call throw.
class FakeImageRepository : public ImageRepository {
  public:
    bool open = true;
    std::string failAt;      // e.g. "addReportHistory"
    int failAfterCalls = 0;  // calls of `failAt` that still succeed
    std::vector<Image> images;
    std::vector<Tag> tags;
    std::vector<Activity> activities;  // color and title left empty; filled on read
    std::map<std::pair<std::int64_t, int>, ReportItem> history;
    std::vector<QString> deletedImageIds;

    void initialize() override {}

    std::vector<Image> findImages(const QDateTime& from, const QDateTime& to) override {
        check("findImages");
        std::vector<Image> out;
        for (const Image& i : sortedImages()) {
            if (i.time >= from && i.time < to) out.push_back(i);
        }
        return out;
    }
    std::optional<Image> findFirstImage(const QDateTime& from, const QDateTime& to) override {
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
        std::vector<Date> out;
        for (const Image& i : images) out.push_back(i.date);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    std::vector<Tag> findTags() override {
        check("findTags");
        if (!open) return {};
        auto out = tags;
        std::sort(out.begin(), out.end(), [](const Tag& a, const Tag& b) { return a.id < b.id; });
        return out;
    }
    bool addTag(const Tag& tag) override {
        check("addTag");
        if (!open) return false;
        Tag t = tag;
        t.id = nextId++;
        tags.push_back(t);
        return true;
    }
    bool updateTag(const Tag& tag) override {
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
        std::erase_if(activities, [&](const Activity& a) { return a.tagId == id; });
        return std::erase_if(tags, [&](const Tag& t) { return t.id == id; }) > 0;
    }

    std::vector<Activity> findActivities(const Date& day) override {
        check("findActivities");
        std::vector<Activity> out;
        if (!open) return out;
        for (const Activity& a : activities) {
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
        std::sort(out.begin(), out.end(),
                  [](const Activity& a, const Activity& b) { return a.id < b.id; });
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
        activities.push_back(a);
        return true;
    }
    bool updateActivity(const Activity& activity) override {
        check("updateActivity");
        if (!open) return false;
        for (Activity& a : activities) {
            if (a.id == activity.id) {
                a.tagId = activity.tagId;
                a.startTime = activity.startTime;
                a.endTime = activity.endTime;
                a.y = activity.y;
                return true;
            }
        }
        return false;
    }
    bool deleteActivity(std::int64_t id) override {
        check("deleteActivity");
        if (!open) return false;
        return std::erase_if(activities, [&](const Activity& a) { return a.id == id; }) > 0;
    }
    bool deleteActivitiesByDate(const Date& day) override {
        check("deleteActivitiesByDate");
        if (!open) return false;
        return std::erase_if(activities, [&](const Activity& a) { return a.date == day; }) > 0;
    }
    std::vector<Date> findActivityDaysUntilDate(const Date& day) override {
        check("findActivityDaysUntilDate");
        std::vector<Date> out;
        if (!open) return out;
        for (const Activity& a : activities) {
            if (a.date <= day) out.push_back(a.date);
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    std::vector<Date> findReportDays(int year, int month) override {
        std::vector<Date> out;
        if (!open) return out;
        const std::int64_t prefix = year * 100 + month;
        for (const auto& [key, item] : history) {
            if (key.first / 100 == prefix && (out.empty() || out.back().value != key.first)) {
                out.emplace_back(key.first);
            }
        }
        std::vector<Date> days;
        for (const Activity& a : activities) {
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

    // Test helpers
    Tag addTestTag(std::int64_t id, std::uint32_t color, const QString& title) {
        tags.push_back(Tag{id, color, title});
        return tags.back();
    }
    void addTestActivity(std::int64_t tagId, const QDateTime& start, const QDateTime& end) {
        activities.push_back(
            Activity{nextId++, 0, {}, Date::fromDateTime(start), start, end, 0, tagId});
    }

  private:
    void check(const std::string& call) {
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

    std::int64_t nextId = 100;
};

// A clock that stands where a test puts it.
class FixedClock : public DateTimeGenerator {
  public:
    explicit FixedClock(QDateTime at) : at(std::move(at)) {}
    QDateTime now() const override { return at; }
    QDateTime at;
};

// Every record logged while it lives.
class LogCapture {
  public:
    LogCapture() {
        _id = Logging::addSink(
            [this](const LogRecord& r) { lines.push_back(r.loggerName + ": " + r.message); });
    }
    ~LogCapture() { Logging::removeSink(_id); }
    std::vector<QString> lines;

  private:
    int _id;
};

inline QDateTime at(int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

}  // namespace vantor::test
