#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <functional>
#include <set>

#include "application/image_service.h"
#include "application/report_service.h"
#include "fake_clock.h"
#include "fake_repositories.h"
#include "infrastructure/capture/capture_repository_impl.h"
#include "infrastructure/database/image_repository_impl.h"
#include "log_capture.h"
#include "orvex/orvex.h"
#include "temp_home.h"
#include "utilities/app_preferences.h"
#include "utilities/settings_store.h"

namespace vantor {
namespace {

using test::at;

// Writes a desktop-sized JPEG where the plug-in would.
class JpegOrvex : public Orvex {
  public:
    std::optional<QString> captureScreen(const QString& path, int, int quality) override {
        QImage image(1366, 768, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        if (!image.save(path, "JPEG", quality)) throw std::runtime_error("cannot write");
        return path;
    }
};

// The services over the real storage and the real capture repository.
class PipelineTest : public ::testing::Test {
  protected:
    test::TempHome home;
    SettingsStore store{home.configHome() + "/settings.json"};
    AppPreferences preferences{store, nullptr};
    ImageRepositoryImpl repository{preferences};
    JpegOrvex orvex;
    CaptureRepositoryImpl capture{orvex};
    test::FixedClock clock{at(2022, 7, 31, 9, 5).addMSecs(500)};
    ImageService images{repository, capture, clock, preferences};
    ReportService reports{repository, clock, preferences};

    void SetUp() override {
        preferences.setImageDirectory(home.path() + "/images");
        preferences.setDatabaseDirectory(home.path() + "/db");
        repository.initialize();
    }
};

TEST_F(PipelineTest, CaptureIsStoredInWholeSecondsAndPurgedAWeekLater) {
    const auto path = images.captureScreen();
    ASSERT_TRUE(path);
    const QString day = home.path() + "/images/20220731";
    EXPECT_EQ(*path, day + "/20220731_090500.jpg");
    const auto rows = images.findImages(at(2022, 7, 31, 0, 0), at(2022, 8, 1, 0, 0));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].time, at(2022, 7, 31, 9, 5));
    EXPECT_EQ(rows[0].date, Date(20220731));
    EXPECT_EQ(rows[0].thumbnailPath, day + "/thumb_20220731_090500.jpg");
    EXPECT_EQ(QImage(*rows[0].thumbnailPath).size(), QSize(128, 71));

    clock.at = at(2022, 8, 6, 23, 59);
    EXPECT_EQ(images.collectGarbage(), 0);
    clock.at = at(2022, 8, 7, 0, 0);
    EXPECT_EQ(images.collectGarbage(), 1);
    EXPECT_FALSE(QFileInfo::exists(day));
    EXPECT_TRUE(images.findDates().empty());
}

// A clock set back onto the very millisecond of a capture: in the real database the second row
// would clash with the first on its id; both captures keep their row and files, and both go.
TEST_F(PipelineTest, TheSameInstantTwiceKeepsBothCaptures) {
    const auto first = images.captureScreen();
    const auto second = images.captureScreen();
    const QString day = home.path() + "/images/20220731";
    EXPECT_EQ(first, day + "/20220731_090500.jpg");
    EXPECT_EQ(second, day + "/20220731_090500-1.jpg");
    const auto rows = images.findImages(clock.at, clock.at);
    ASSERT_EQ(rows.size(), 2u);
    const std::set<QString> ids{rows[0].id, rows[1].id};
    EXPECT_EQ(ids,
              (std::set<QString>{Image::generateHash(clock.at), Image::generateHash(clock.at, 1)}));
    clock.at = at(2022, 8, 7, 0, 0);
    EXPECT_EQ(images.collectGarbage(), 2);
    EXPECT_FALSE(QFileInfo::exists(day));
}

// Deletes no files, but fails on the second capture of a purge.
class FailingSecondDelete : public CaptureRepository {
  public:
    int calls = 0;
    std::optional<QString> captureScreen(const QString&, int, int) override { return {}; }
    QString generateThumbnail(const QString& path, int, int) override { return path; }
    void deleteCapture(const std::optional<QString>&, const std::optional<QString>&) override {
        if (++calls == 2) throw std::runtime_error("disk gone");
    }
};

TEST_F(PipelineTest, AFailedPurgeKeepsWhatItDeletedBeforeTheFailure) {
    // Three rows of an old day, purged in one transaction; the second's files cannot be deleted.
    FailingSecondDelete failing;
    ImageService purging{repository, failing, clock, preferences};
    for (int minute : {0, 5, 10}) {
        clock.at = at(2022, 7, 20, 9, minute);
        purging.captureScreen();
    }
    clock.at = at(2022, 7, 31, 9, 0);
    EXPECT_THROW(purging.collectGarbage(), std::runtime_error);
    // The rows were committed before any file went: all three are gone for good, and the third
    // capture's files went all the same, since no later purge would find them.
    EXPECT_TRUE(images.findImages(at(2022, 7, 20, 0, 0), at(2022, 7, 21, 0, 0)).empty());
    EXPECT_EQ(failing.calls, 3);
}

// Looks at the file from a connection of its own each time a purge deletes a capture's files.
class WatchedDelete : public CaptureRepository {
  public:
    std::function<void()> watch;
    std::optional<QString> captureScreen(const QString&, int, int) override { return {}; }
    QString generateThumbnail(const QString& path, int, int) override { return path; }
    void deleteCapture(const std::optional<QString>&, const std::optional<QString>&) override {
        watch();
    }
};

TEST_F(PipelineTest, APurgeCommitsItsRowsBeforeItDeletesAnyFile) {
    WatchedDelete watched;
    ImageService purging{repository, watched, clock, preferences};
    repository.transaction([&] {
        for (int minute = 0; minute < 300; ++minute) {
            const QDateTime t = at(2022, 7, 20, 8, 0).addSecs(60LL * minute);
            ASSERT_TRUE(
                repository.insertImage({Image::generateHash(t), t, Date(20220720), {}, {}}));
        }
    });
    // Another program's view: no wait for a lock (busy timeout 0), so a lock still held fails.
    SQLite::Database other((home.path() + "/db/database.db").toStdString(), SQLite::OPEN_READWRITE);
    int deletions = 0;
    watched.watch = [&] {
        if (deletions++ > 0) return;
        EXPECT_EQ(other.execAndGet("SELECT count(*) FROM image").getInt(), 0);
        EXPECT_NO_THROW({
            SQLite::Transaction write(other, SQLite::TransactionBehavior::IMMEDIATE);
            write.commit();
        });
    };
    clock.at = at(2022, 7, 31, 9, 0);
    EXPECT_EQ(purging.collectGarbage(), 300);
    EXPECT_EQ(deletions, 300);
}

TEST_F(PipelineTest, ArchivedDayIsReportedFromHistory) {
    (void)repository.addTag(Tag{-1, 0xFFF44336, "one"});
    (void)repository.addTag(Tag{-1, 0xFF2196F3, "two"});
    const auto tags = repository.findTags();
    ASSERT_EQ(tags.size(), 2u);
    auto add = [&](const Tag& tag, const QDateTime& from, const QDateTime& to) {
        (void)repository.addActivity(
            Activity{0, 0, {}, Date::fromDateTime(from), from, to, 0, tag.id});
    };
    add(tags[0], at(2022, 7, 20, 9, 0), at(2022, 7, 20, 10, 0));
    add(tags[1], at(2022, 7, 20, 9, 30), at(2022, 7, 20, 11, 0));
    const auto computed = reports.findReportItem(Date(20220720));

    EXPECT_EQ(reports.collectGarbage(), 2);
    EXPECT_TRUE(repository.findActivities(Date(20220720)).empty());
    EXPECT_EQ(reports.findReportItem(Date(20220720)), computed);
    EXPECT_EQ(computed[0].totalTime, 4500);
    EXPECT_EQ(reports.findReportDays(2022, 7), std::vector<Date>{Date(20220720)});
}

}  // namespace
}  // namespace vantor
