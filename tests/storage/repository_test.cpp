#include <functional>
#include <future>
#include <thread>

#include "infrastructure/database/statements.h"
#include "log_capture.h"
#include "storage_fixture.h"
#include "utilities/logging.h"

using namespace vantor;
using vantor::test::StorageTest;

namespace {

QDateTime at(const char* text) {
    return QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss.zzz");
}

Image capture(const char* when, std::optional<QString> path = "/img.jpg",
              std::optional<QString> thumb = "/thumb_img.jpg") {
    const QDateTime t = at(when);
    return Image{Image::generateHash(t), t, Date::fromDateTime(t), std::move(path),
                 std::move(thumb)};
}

Activity activity(std::int64_t tagId, std::int64_t day, const char* start, const char* end) {
    Activity a;
    a.tagId = tagId;
    a.date = Date(day);
    a.startTime = at(start);
    a.endTime = at(end);
    a.title = "ignored";
    a.color = 0x12345678;
    a.y = 7;  // not written by an insert
    return a;
}

std::vector<std::int64_t> values(const std::vector<Date>& dates) {
    std::vector<std::int64_t> out;
    for (const Date& d : dates) out.push_back(d.value);
    return out;
}

class OpenRepository : public StorageTest {
  protected:
    void SetUp() override {
        repo.initialize();
        // Temporary files need no flush to disk; keeps the many single-row writes quick.
        repo.connection()->exec("PRAGMA synchronous = OFF");
    }
};

}  // namespace

TEST_F(StorageTest, EveryOperationBeforeOpeningTakesItsNotOpenPath) {
    int logged = 0;
    const int sink = Logging::addSink([&](const LogRecord& r) {
        if (r.loggerName == "image_repository_impl" && r.message == "not db loaded." &&
            r.level.value == Level::INFO.value) {
            ++logged;
        }
    });
    const QDateTime t = at("2024-01-05 10:00:00.000");
    const Date d(20240105);
    // Each call must deliver its empty / none / false result.
    const struct {
        const char* name;
        std::function<bool()> deliversNotOpenResult;
        bool logs;
    } cases[] = {
        {"findImages", [&] { return repo.findImages(t, t).empty(); }, false},
        {"findImagesUntilDate", [&] { return repo.findImagesUntilDate(d).empty(); }, false},
        {"findFirstImage", [&] { return !repo.findFirstImage(t, t); }, false},
        {"insertImage", [&] { return !repo.insertImage(capture("2024-01-05 10:00:00.000")); },
         false},
        {"deleteImage", [&] { return !repo.deleteImage("x"); }, false},
        {"findDates", [&] { return repo.findDates().empty(); }, true},
        {"findTags", [&] { return repo.findTags().empty(); }, true},
        {"findActivities", [&] { return repo.findActivities(d).empty(); }, true},
        {"findActivityDaysUntilDate", [&] { return repo.findActivityDaysUntilDate(d).empty(); },
         true},
        {"findReportDays", [&] { return repo.findReportDays(2024, 1).empty(); }, true},
        {"findReportHistory", [&] { return repo.findReportHistory(d).empty(); }, true},
        {"findFirstReportDay", [&] { return !repo.findFirstReportDay(); }, true},
        {"addTag",
         [&] {
             return !repo.addTag({0, 1, "t"});
         },
         true},
        {"updateTag",
         [&] {
             return !repo.updateTag({1, 1, "t"});
         },
         true},
        {"deleteTag", [&] { return !repo.deleteTag(1); }, true},
        {"addActivity",
         [&] {
             return !repo.addActivity(
                 activity(1, 20240105, "2024-01-05 10:00:00.000", "2024-01-05 11:00:00.000"));
         },
         true},
        {"updateActivity",
         [&] {
             return !repo.updateActivity(
                 activity(1, 20240105, "2024-01-05 10:00:00.000", "2024-01-05 11:00:00.000"));
         },
         true},
        {"deleteActivity", [&] { return !repo.deleteActivity(1); }, true},
        {"deleteActivitiesByDate", [&] { return !repo.deleteActivitiesByDate(d); }, true},
        {"addReportHistory",
         [&] {
             return !repo.addReportHistory({1, "t", 60}, d, 0);
         },
         true},
    };
    for (const auto& c : cases) {
        logged = 0;
        EXPECT_TRUE(c.deliversNotOpenResult()) << c.name;
        EXPECT_EQ(logged, c.logs ? 1 : 0) << c.name;
    }
    Logging::removeSink(sink);
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(OpenRepository, CapturesRoundTripToTheWholeSecond) {
    const Image a = capture("2024-01-05 10:00:00.750");
    const Image b = capture("2024-01-05 09:00:00.000", std::nullopt, std::nullopt);
    const Image c = capture("2024-01-06 09:00:00.000");
    for (const Image& i : {a, b, c}) ASSERT_TRUE(repo.insertImage(i));
    EXPECT_THROW((void)repo.insertImage(a), std::runtime_error);  // same id

    const auto day = repo.findImages(at("2024-01-05 00:00:00.000"), at("2024-01-05 23:59:59.999"));
    ASSERT_EQ(day.size(), 2u);
    const Image& readA = day[0].id == a.id ? day[0] : day[1];
    const Image& readB = day[0].id == a.id ? day[1] : day[0];
    EXPECT_EQ(readA.time, at("2024-01-05 10:00:00.000"));
    EXPECT_EQ(readA.time.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(readA.date, Date(20240105));
    EXPECT_EQ(readA.imagePath, a.imagePath);
    EXPECT_EQ(readA.thumbnailPath, a.thumbnailPath);
    EXPECT_EQ(readB.imagePath, std::nullopt);
    EXPECT_EQ(readB.thumbnailPath, std::nullopt);

    // The range is closed at both ends and compared in whole seconds.
    EXPECT_EQ(repo.findImages(at("2024-01-05 10:00:00.999"), at("2024-01-05 10:00:00.000")).size(),
              1u);
    EXPECT_EQ(values(repo.findDates()), (std::vector<std::int64_t>{20240105, 20240106}));

    const struct {
        const char* from;
        const char* to;
        std::optional<QString> id;
    } firsts[] = {
        {"2024-01-05 00:00:00.000", "2024-01-05 23:59:59.000", b.id},
        {"2024-01-05 09:00:01.000", "2024-01-06 12:00:00.000", a.id},
        {"2024-01-05 10:00:01.000", "2024-01-06 08:59:59.000", std::nullopt},
    };
    for (const auto& f : firsts) {
        const auto first = repo.findFirstImage(at(f.from), at(f.to));
        EXPECT_EQ(first ? std::optional(first->id) : std::nullopt, f.id) << f.from;
    }

    EXPECT_TRUE(repo.deleteImage(a.id));
    EXPECT_FALSE(repo.deleteImage(a.id));
    EXPECT_FALSE(repo.deleteImage("no such id"));
}

TEST_F(OpenRepository, OldCapturesComeInBatchesOf300) {
    const QDateTime start = at("2024-01-01 00:00:00.000");
    for (int i = 0; i < 301; ++i) {
        const QDateTime t = start.addSecs(60LL * 10 * i);  // 301 captures over three days
        ASSERT_TRUE(repo.insertImage({Image::generateHash(t), t, Date::fromDateTime(t), {}, {}}));
    }
    ASSERT_TRUE(repo.insertImage(capture("2024-01-04 00:00:00.000")));  // after the day
    const auto batch = repo.findImagesUntilDate(Date(20240103));
    ASSERT_EQ(batch.size(), 300u);
    for (const Image& i : batch) {
        EXPECT_LE(i.date.value, 20240103);
        ASSERT_TRUE(repo.deleteImage(i.id));
    }
    const auto rest = repo.findImagesUntilDate(Date(20240103));
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_LE(rest[0].date.value, 20240103);
}

TEST_F(OpenRepository, UnreadableCapturesAreLeftOutOfThePurgeBatchAndReportedOnce) {
    // A full batch of rows that cannot be read comes first; two good ones after them.
    raw()->exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 299) "
        "INSERT INTO image SELECT 'bad' || i, i, 20240101, x'00', NULL FROM n;"
        "INSERT INTO image VALUES('late', 'x', 20240101, NULL, NULL)");
    const Image good1 = capture("2024-01-02 09:00:00.000");
    const Image good2 = capture("2024-01-03 09:00:00.000");
    ASSERT_TRUE(repo.insertImage(good1));
    ASSERT_TRUE(repo.insertImage(good2));
    ASSERT_TRUE(repo.insertImage(capture("2024-01-04 09:00:00.000")));  // after the day

    int warnings = 0;
    QString first;
    const int sink = Logging::addSink([&](const LogRecord& r) {
        if (r.loggerName != "image_repository_impl" || r.level.value != Level::WARNING.value)
            return;
        if (warnings++ == 0) first = r.message;
    });
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const std::vector<Image> batch = repo.findImagesUntilDate(Date(20240103));
        ASSERT_EQ(batch.size(), 2u);
        EXPECT_EQ(batch[0], good1);
        EXPECT_EQ(batch[1], good2);
    }
    Logging::removeSink(sink);
    EXPECT_EQ(warnings, 300);  // once per row, not once per purge
    EXPECT_EQ(first,
              "capture row 1 cannot be read and is neither shown nor purged: column image_path of "
              "image holds blob, expected text or null");
    // Left where they are: what they name is unknown.
    EXPECT_EQ(column(*raw(), "SELECT count(*) FROM image")[0], "303");
}

// A damaged row never hides the good captures of its day: each query leaves it out, and it is
// reported once however often the timeline asks.
TEST_F(OpenRepository, UnreadableCapturesAreLeftOutOfTheTimeline) {
    const Image good1 = capture("2024-01-05 09:00:00.000");
    const Image good2 = capture("2024-01-05 09:02:00.000");
    ASSERT_TRUE(repo.insertImage(good1));
    const std::int64_t t = ImageRepositoryImpl::_toUnixTime(at("2024-01-05 08:59:00.000"));
    raw()->exec("INSERT INTO image VALUES('blob', " + std::to_string(t) +
                ", 20240105, x'00', NULL), ('real', " + std::to_string(t + 60) +
                ".5, 20240105, NULL, NULL), ('thumb', " + std::to_string(t + 120) +
                ", 20240105, NULL, x'01')");
    ASSERT_TRUE(repo.insertImage(good2));
    const QDateTime from = at("2024-01-05 00:00:00.000");
    const QDateTime to = at("2024-01-05 23:59:59.999");

    test::LogCapture log;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(repo.findImages(from, to), (std::vector<Image>{good1, good2}));
        EXPECT_EQ(repo.findFirstImage(from, to), good1);  // the unreadable earlier one gives way
        EXPECT_EQ(values(repo.findDates()), std::vector<std::int64_t>{20240105});
    }
    EXPECT_EQ(log.count("image_repository_impl: capture row "), 3);
    EXPECT_EQ(log.count("column image_path of image holds blob"), 1);
}

TEST_F(OpenRepository, TagsKeepOrderAndColoursAndDeleteTakesTheirActivities) {
    ASSERT_TRUE(repo.addTag({99, 0xFFEE0000, "Work"}));
    ASSERT_TRUE(repo.addTag({99, 0x80112233, "メール"}));
    auto tags = repo.findTags();
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0], (Tag{1, 0xFFEE0000, "Work"}));
    EXPECT_EQ(tags[1], (Tag{2, 0x80112233, "メール"}));

    EXPECT_TRUE(repo.updateTag({2, 0xFF000001, "Post"}));
    EXPECT_FALSE(repo.updateTag({42, 0xFF000001, "none"}));
    EXPECT_EQ(repo.findTags()[1], (Tag{2, 0xFF000001, "Post"}));

    for (const char* hour : {"09", "10", "11"}) {
        const std::string s = std::string("2024-01-05 ") + hour + ":00:00.000";
        ASSERT_TRUE(repo.addActivity(activity(1, 20240105, s.c_str(), s.c_str())));
    }
    ASSERT_TRUE(repo.addActivity(
        activity(2, 20240105, "2024-01-05 12:00:00.000", "2024-01-05 13:00:00.000")));
    EXPECT_EQ(repo.countTagActivities(1), 3);
    EXPECT_EQ(repo.countTagActivities(2), 1);
    EXPECT_TRUE(repo.deleteTag(1));
    EXPECT_EQ(repo.countTagActivities(1), 0);
    EXPECT_FALSE(repo.deleteTag(1));
    EXPECT_EQ(column(*raw(), "SELECT count(*) FROM activity WHERE tag_id = 1")[0], "0");
    EXPECT_EQ(repo.findActivities(Date(20240105)).size(), 1u);

    // Ids of deleted tags are never given out again.
    ASSERT_TRUE(repo.addTag({0, 1, "New"}));
    EXPECT_EQ(repo.findTags().back().id, 3);
}

TEST_F(OpenRepository, TransactionsCommitTogetherOrNotAtAllAndNest) {
    ASSERT_TRUE(repo.addTag({0, 1, "kept"}));
    ASSERT_TRUE(repo.addActivity(
        activity(1, 20240105, "2024-01-05 09:00:00.000", "2024-01-05 10:00:00.000")));
    // A failure rolls back everything done inside, the nested deleteTag included.
    EXPECT_THROW(repo.transaction([&] {
        ASSERT_TRUE(repo.addTag({0, 2, "gone again"}));
        ASSERT_TRUE(repo.deleteTag(1));
        throw std::runtime_error("disk gone");
    }),
                 std::runtime_error);
    EXPECT_EQ(repo.findTags().size(), 1u);
    EXPECT_EQ(repo.findActivities(Date(20240105)).size(), 1u);

    repo.transaction([&] {
        ASSERT_TRUE(repo.deleteTag(1));
        ASSERT_TRUE(repo.addTag({0, 2, "new"}));
    });
    ASSERT_EQ(repo.findTags().size(), 1u);
    EXPECT_EQ(repo.findTags()[0].title, "new");
    EXPECT_TRUE(repo.findActivities(Date(20240105)).empty());
}

// The capture worker deletes a batch of 300 in a write transaction while the UI thread queries
// the timeline in a loop: each query reads the last commit through the UI thread's own connection
// instead of waiting for the worker to finish.
TEST_F(OpenRepository, ReadsGoOnWhileAnotherThreadHoldsAWriteTransaction) {
    const QDateTime start = at("2024-01-01 00:00:00.000");
    const QDateTime end = start.addDays(1);
    std::vector<Image> batch;
    repo.transaction([&] {
        for (int i = 0; i < 300; ++i) {
            const QDateTime t = start.addSecs(60LL * i);
            batch.push_back({Image::generateHash(t), t, Date::fromDateTime(t), {}, {}});
            ASSERT_TRUE(repo.insertImage(batch.back()));
        }
    });
    std::promise<void> deleted;
    std::promise<void> release;
    SQLite::Database* workerConnection = nullptr;
    std::thread worker([&] {
        workerConnection = repo.connection();
        repo.transaction([&] {
            for (const Image& image : batch) EXPECT_TRUE(repo.deleteImage(image.id));
            deleted.set_value();
            release.get_future().wait();
        });
    });
    deleted.get_future().wait();
    EXPECT_NE(workerConnection, repo.connection());
    for (const Image& image : batch) {
        const auto first = repo.findFirstImage(image.time, image.time.addSecs(59));
        ASSERT_TRUE(first);
        EXPECT_EQ(first->id, image.id);
    }
    EXPECT_EQ(repo.findImages(start, end).size(), 300u);
    EXPECT_EQ(values(repo.findDates()), std::vector<std::int64_t>{20240101});
    release.set_value();
    worker.join();
    EXPECT_TRUE(repo.findImages(start, end).empty());
}

TEST_F(OpenRepository, ActivitiesJoinTheirTagInInsertionOrder) {
    ASSERT_TRUE(repo.addTag({0, 0xFF0000FF, "Blue"}));
    ASSERT_TRUE(repo.addTag({0, 0xFF00FF00, "Green"}));
    ASSERT_TRUE(repo.addActivity(
        activity(2, 20240105, "2024-01-05 14:00:00.900", "2024-01-05 15:00:00.000")));
    ASSERT_TRUE(repo.addActivity(
        activity(1, 20240105, "2024-01-05 09:00:00.000", "2024-01-05 10:30:00.000")));
    ASSERT_TRUE(repo.addActivity(
        activity(1, 20240107, "2024-01-07 09:00:00.000", "2024-01-07 10:00:00.000")));

    auto day = repo.findActivities(Date(20240105));
    ASSERT_EQ(day.size(), 2u);
    EXPECT_EQ(day[0].id, 1);
    EXPECT_EQ(day[0].color, 0xFF00FF00u);
    EXPECT_EQ(day[0].title, "Green");
    EXPECT_EQ(day[0].date, Date(20240105));
    EXPECT_EQ(day[0].startTime, at("2024-01-05 14:00:00.000"));
    EXPECT_EQ(day[0].endTime, at("2024-01-05 15:00:00.000"));
    EXPECT_EQ(day[0].y, 0);
    EXPECT_EQ(day[0].tagId, 2);
    EXPECT_EQ(day[1].id, 2);
    EXPECT_TRUE(repo.findActivities(Date(20240106)).empty());
    // The timeline's read gives the same rows, tag titles shared between them.
    ASSERT_TRUE(repo.addActivity(
        activity(2, 20240105, "2024-01-05 16:00:00.000", "2024-01-05 16:30:00.000")));
    std::vector<ActivitySpan> expected;
    for (const Activity& a : repo.findActivities(Date(20240105)))
        expected.push_back(ActivitySpan::of(a));
    EXPECT_EQ(repo.findActivitySpans(Date(20240105)), expected);
    EXPECT_EQ(expected.size(), 3u);
    EXPECT_TRUE(repo.findActivitySpans(Date(20240106)).empty());
    ASSERT_TRUE(repo.deleteActivity(4));

    Activity moved = day[1];
    moved.tagId = 2;
    moved.startTime = at("2024-01-05 08:00:00.000");
    moved.y = 3;
    moved.date = Date(20240101);  // the day is never changed
    EXPECT_TRUE(repo.updateActivity(moved));
    day = repo.findActivities(Date(20240105));
    EXPECT_EQ(day[1].startTime, moved.startTime);
    EXPECT_EQ(day[1].y, 3);
    EXPECT_EQ(day[1].title, "Green");
    moved.id = 99;
    EXPECT_FALSE(repo.updateActivity(moved));

    EXPECT_EQ(values(repo.findActivityDaysUntilDate(Date(20240106))),
              std::vector<std::int64_t>{20240105});
    EXPECT_EQ(values(repo.findActivityDaysUntilDate(Date(20240107))),
              (std::vector<std::int64_t>{20240105, 20240107}));

    // Activities whose tag is gone are not delivered, though their rows stay.
    raw()->exec("DELETE FROM tag WHERE id = 2");
    EXPECT_TRUE(repo.findActivities(Date(20240105)).empty());
    EXPECT_EQ(column(*raw(), "SELECT count(*) FROM activity WHERE date = 20240105")[0], "2");

    EXPECT_TRUE(repo.deleteActivity(2));
    EXPECT_FALSE(repo.deleteActivity(2));
    EXPECT_TRUE(repo.deleteActivitiesByDate(Date(20240105)));
    EXPECT_FALSE(repo.deleteActivitiesByDate(Date(20240105)));
    EXPECT_EQ(values(repo.findActivityDaysUntilDate(Date(20991231))),
              std::vector<std::int64_t>{20240107});
}

TEST_F(OpenRepository, ReportDaysJoinArchiveAndActivityDaysOfTheMonth) {
    ASSERT_TRUE(repo.addTag({0, 1, "t"}));
    for (std::int64_t day : {20240229, 20240201, 20240131, 20240301}) {
        ASSERT_TRUE(repo.addReportHistory({1, "t", 60}, Date(day), 0));
    }
    for (std::int64_t day : {20240229, 20240215, 20240215, 20240131}) {
        ASSERT_TRUE(repo.addActivity(
            activity(1, day, "2024-02-01 09:00:00.000", "2024-02-01 10:00:00.000")));
    }
    EXPECT_EQ(values(repo.findReportDays(2024, 2)),
              (std::vector<std::int64_t>{20240201, 20240229, 20240215, 20240229}));
    EXPECT_TRUE(repo.findReportDays(2024, 4).empty());
}

TEST_F(OpenRepository, FirstReportDayIsTheEarliestOfArchiveAndActivities) {
    EXPECT_EQ(repo.findFirstReportDay(), std::nullopt);
    ASSERT_TRUE(repo.addTag({0, 1, "t"}));
    ASSERT_TRUE(repo.addReportHistory({1, "t", 60}, Date(20240301), 0));
    EXPECT_EQ(repo.findFirstReportDay(), Date(20240301));
    ASSERT_TRUE(repo.addActivity(
        activity(1, 20240215, "2024-02-15 09:00:00.000", "2024-02-15 10:00:00.000")));
    EXPECT_EQ(repo.findFirstReportDay(), Date(20240215));
    ASSERT_TRUE(repo.addReportHistory({1, "t", 60}, Date(20231231), 0));
    EXPECT_EQ(repo.findFirstReportDay(), Date(20231231));
}

TEST_F(OpenRepository, ReportHistoryComesInLineOrder) {
    const Date day(20240105);
    const ReportItem lines[] = {{0xFF0000FF, "Blue", 3600}, {0x1, "Dim", 60}, {0xFFFFFFFF, "", 0}};
    for (int n : {2, 0, 1}) ASSERT_TRUE(repo.addReportHistory(lines[n], day, n));
    EXPECT_THROW((void)repo.addReportHistory(lines[0], day, 0), std::runtime_error);
    const auto read = repo.findReportHistory(day);
    ASSERT_EQ(read.size(), 3u);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(read[n], lines[n]) << n;
    EXPECT_TRUE(repo.findReportHistory(Date(20240106)).empty());
}

TEST_F(OpenRepository, StoredColoursKeepTheirLow32Bits) {
    auto db = raw();
    db->exec("INSERT INTO tag(color, title) VALUES(0x1FF00FF00, 't')");
    db->exec("INSERT INTO activity(tag_id, date, start_time, end_time) VALUES(1, 20240105, 0, 1)");
    db->exec("INSERT INTO report_history VALUES(20240105, 0, 0x7FFFFFFF80000001, 't', 1)");
    EXPECT_EQ(repo.findTags()[0].color, 0xFF00FF00u);
    EXPECT_EQ(repo.findActivities(Date(20240105))[0].color, 0xFF00FF00u);
    EXPECT_EQ(repo.findReportHistory(Date(20240105))[0].color, 0x80000001u);
}

TEST_F(OpenRepository, ValueOfTheWrongKindFailsTheWholeRead) {
    ASSERT_TRUE(repo.addTag({0, 1, "t"}));
    const Date d(20240105);
    const QDateTime from = at("1970-01-01 00:00:00.000");
    const QDateTime to = at("2099-01-01 00:00:00.000");
    const struct {
        const char* rows;  // a good row and a bad one
        std::function<void()> read;
        const char* message;
    } cases[] = {
        {"INSERT INTO image VALUES('a', 10, 'Friday', NULL, NULL)", [&] { repo.findDates(); },
         "not a day number"},
        {"INSERT INTO tag(color, title) VALUES('red', 'x')", [&] { repo.findTags(); },
         "column color of tag holds text"},
        {"INSERT INTO activity(tag_id, date, start_time, end_time) VALUES(1, 20240105, 'nine', 1)",
         [&] { repo.findActivities(d); }, "column start_time of activity holds text"},
        {"INSERT INTO activity(tag_id, date, start_time, end_time) VALUES(1, 20240105, 'nine', 1)",
         [&] { repo.findActivitySpans(d); }, "column start_time of activity holds text"},
        {"INSERT INTO tag(color, title) VALUES(2, x'00'); INSERT INTO activity(tag_id, date, "
         "start_time, end_time) VALUES(1, 20240105, 0, 1), ((SELECT max(id) FROM tag), 20240105, "
         "0, 1)",
         [&] { repo.findActivitySpans(d); }, "column title of activity holds blob"},
        {"INSERT INTO activity(tag_id, date, start_time, end_time) VALUES(1, 20240105.5, 0, 1)",
         [&] { repo.findActivityDaysUntilDate(Date(99999999)); },
         "column date of activity holds real"},
        {"INSERT INTO report_history VALUES(20240105, 0, 1, 't', 1), (20240105, 1, 1, 't', 'long')",
         [&] { repo.findReportHistory(d); }, "column total_time of report_history holds text"},
        {"INSERT INTO report_history VALUES(20240201, 'first', 1, 't', 1)",
         [&] { repo.findReportHistory(Date(20240201)); },
         "column sub_id of report_history holds text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        auto db = raw();
        db->exec(
            "DELETE FROM image; DELETE FROM activity; DELETE FROM report_history;"
            "DELETE FROM tag WHERE id > 1");
        db->exec(c.rows);
        try {
            c.read();
            ADD_FAILURE() << "read succeeded";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(OpenRepository, EveryLookupUsesItsIndex) {
    const struct {
        const char* statement;
        const char* index;
    } cases[] = {
        {sql::kFindImages, "idx_image_time"},
        {sql::kFindFirstImage, "idx_image_time"},
        {sql::kFindImagesUntilDate, "idx_image_date"},
        {sql::kFindDates, "idx_image_date"},
        {sql::kDeleteImage, "sqlite_autoindex_image_1"},
        {sql::kFindActivities, "idx_activity_date"},
        {sql::kFindActivityDaysUntilDate, "idx_activity_date"},
        {sql::kFindActivityDays, "idx_activity_date"},
        {sql::kDeleteActivitiesByDate, "idx_activity_date"},
        {sql::kFindReportHistoryDays, "idx_report_date"},
        {sql::kFindFirstReportDay, "idx_report_date"},
        {sql::kFindFirstReportDay, "idx_activity_date"},
        // The primary key (date, sub_id) serves both the lookup and the order here.
        {sql::kFindReportHistory, "sqlite_autoindex_report_history_1"},
    };
    auto db = raw();
    for (const auto& c : cases) {
        SQLite::Statement explain(*db, std::string("EXPLAIN QUERY PLAN ") + c.statement);
        std::vector<std::string> plan;
        while (explain.executeStep()) plan.push_back(explain.getColumn("detail").getString());
        std::string joined;
        for (const std::string& line : plan) joined += line + "; ";
        EXPECT_NE(joined.find(c.index), std::string::npos) << c.statement << "\n  " << joined;
        for (const std::string& line : plan) {
            const bool fullScan =
                line.rfind("SCAN ", 0) == 0 && line.find("INDEX") == std::string::npos;
            EXPECT_FALSE(fullScan) << c.statement << "\n  " << joined;
        }
    }
}

namespace {

// The folder's file names, sorted.
QStringList namesIn(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

}  // namespace

TEST_F(StorageTest, CopyingTheDatabaseMakesAWholeCopyOrLeavesNothing) {
    repo.initialize();
    ASSERT_TRUE(repo.addTag({0, 0xFF112233, "Coding"}));
    ASSERT_TRUE(repo.addActivity(
        activity(1, 20240105, "2024-01-05 09:00:00.000", "2024-01-05 10:00:00.000")));
    ASSERT_TRUE(repo.insertImage(capture("2024-01-05 09:05:00.000")));
    const QString blocked = home.path() + "/blocked";
    {
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char* name;
        QString folder;
        std::function<void()> arrange;
        bool copied, exists;
    } cases[] = {
        {"copy made", home.path() + "/new", [] {}, true, false},
        {"into a folder still to be made", home.path() + "/a/b", [] {}, true, false},
        {"target exists", home.path() + "/taken",
         [&] {
             QDir().mkpath(home.path() + "/taken");
             QFile file(home.path() + "/taken/database.db");
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("theirs");
         },
         false, true},
        {"folder cannot be made", blocked + "/db", [] {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const QStringList before = namesIn(c.folder);
        try {
            repo.copyDatabaseTo(c.folder);
            EXPECT_TRUE(c.copied);
        } catch (const DatabaseExists&) {
            EXPECT_TRUE(c.exists);
        } catch (const std::exception& e) {
            EXPECT_FALSE(c.copied || c.exists) << e.what();
        }
        if (c.copied) {
            EXPECT_EQ(namesIn(c.folder), QStringList{"database.db"});
            EXPECT_EQ(QFileInfo(c.folder + "/database.db").permissions() &
                          (QFile::ReadGroup | QFile::ReadOther),
                      QFile::Permissions());
            SQLite::Database copy((c.folder + "/database.db").toStdString());
            EXPECT_EQ(column(copy, "SELECT title FROM tag"), std::vector<std::string>{"Coding"});
            EXPECT_EQ(column(copy, "SELECT count(*) FROM activity")[0], "1");
            EXPECT_EQ(column(copy, "SELECT count(*) FROM image")[0], "1");
            EXPECT_EQ(version(copy), ImageRepositoryImpl::kSchemaVersion);
        } else {
            // Nothing added or changed there, no temporary file left.
            EXPECT_EQ(namesIn(c.folder), before);
        }
        if (c.exists) {
            QFile file(c.folder + "/database.db");
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), "theirs");
        }
        // The database in use goes on as it was.
        EXPECT_EQ(repo.findTags().size(), 1u);
        EXPECT_TRUE(repo.addTag({0, 1, "more"}));
        EXPECT_TRUE(repo.deleteTag(repo.findTags().back().id));
    }
}

TEST_F(StorageTest, CopyingWithoutAnOpenDatabaseFailsAndLeavesNothing) {
    EXPECT_THROW(repo.copyDatabaseTo(home.path() + "/new"), std::runtime_error);
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/new/database.db"));
    EXPECT_TRUE(namesIn(home.path() + "/new").isEmpty());
}

TEST_F(StorageTest, CaptureFoldersAreTheParentsOfTheDayFoldersRowsPointInto) {
    repo.initialize();
    ASSERT_TRUE(repo.insertImage(capture("2024-01-05 09:05:00.000", "/old/image/20240105/a.jpg")));
    ASSERT_TRUE(repo.insertImage(capture("2024-01-05 09:10:00.000", "/old/image/20240105/b.jpg")));
    ASSERT_TRUE(repo.insertImage(capture("2024-01-06 09:05:00.000", "/new/img/20240106/c.jpg")));
    ASSERT_TRUE(repo.insertImage(capture("2024-01-06 09:10:00.000", std::nullopt, std::nullopt)));
    ASSERT_TRUE(
        repo.insertImage(capture("2024-01-07 09:10:00.000", "C:\\Users\\u\\img\\20240107\\d.jpg")));
    EXPECT_EQ(repo.findCaptureFolders(),
              (std::vector<QString>{"/new/img", "/old/image", "C:\\Users\\u\\img"}));
}
