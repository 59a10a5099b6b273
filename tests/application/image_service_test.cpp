#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "application/image_service.h"
#include "domain/repository/capture_repository.h"
#include "fake_clock.h"
#include "fake_repositories.h"
#include "infrastructure/capture/capture_files.h"
#include "log_capture.h"
#include "temp_home.h"
#include "utilities/app_preferences.h"
#include "utilities/settings_store.h"
#include "zone_guard.h"

namespace vantor {
namespace {

using test::at;

// Stands in for the plug-in: writes a small JPEG where asked, or nothing when `grabs` is false.
// Thumbnails and deletion are the real file work.
// Each grab is a picture of its own colour, so a replaced file shows.
class FakeCaptureRepository : public CaptureRepository {
  public:
    bool grabs = true;
    std::optional<QString> focused;  // the pattern of a focused window to skip for
    bool thumbnailFails = false;
    std::vector<QString> calls;

    CaptureOutcome captureScreenExcluding(const QString& path, int scale, int quality,
                                          const std::vector<WindowExclusion>& exclude) override {
        QStringList patterns;
        for (const WindowExclusion& e : exclude)
            patterns << e.pattern + (e.skipWhenFocused ? "*" : "");
        calls.push_back(QStringLiteral("captureScreenExcluding %1 %2 %3 [%4]")
                            .arg(path)
                            .arg(scale)
                            .arg(quality)
                            .arg(patterns.join(',')));
        if (focused) return {std::nullopt, focused};
        return {grab(path, quality), std::nullopt};
    }

    std::optional<QString> captureScreen(const QString& path, int scale, int quality) override {
        calls.push_back(QStringLiteral("captureScreen %1 %2 %3").arg(path).arg(scale).arg(quality));
        return grab(path, quality);
    }
    std::optional<QString> grab(const QString& path, int quality) {
        if (!grabs) return std::nullopt;
        if (QFileInfo::exists(path))
            throw std::logic_error("asked to write over " + path.toStdString());
        QImage image(256, 144, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(static_cast<int>(calls.size()) * 40 % 360, 255, 255));
        if (!image.save(path, "JPEG", quality)) throw std::runtime_error("cannot write");
        return path;
    }
    QString generateThumbnail(const QString& path, int width, int quality) override {
        calls.push_back(
            QStringLiteral("generateThumbnail %1 %2 %3").arg(path).arg(width).arg(quality));
        if (thumbnailFails) throw std::runtime_error("cannot decode capture " + path.toStdString());
        return writeThumbnail(path, width, quality);
    }
    void deleteCapture(const std::optional<QString>& imagePath,
                       const std::optional<QString>& thumbnailPath) override {
        deleteCaptureFiles(imagePath, thumbnailPath);
    }
    std::vector<QString> findCaptureFiles(const QString& imageFolder, const Date& from) override {
        return listCaptureFiles(imageFolder, from.value);
    }
};

class ImageServiceTest : public ::testing::Test {
  protected:
    test::TempHome home;
    SettingsStore store{home.configHome() + "/settings.json"};
    AppPreferences preferences{store, nullptr};
    test::FakeImageRepository repository;
    FakeCaptureRepository capture;
    test::FixedClock clock{at(2022, 7, 31, 9, 5)};
    ImageService service{repository, capture, clock, preferences};
    QString imageFolder;

    void SetUp() override {
        imageFolder = home.path() + "/images";
        preferences.setImageDirectory(imageFolder);
    }

    // Takes a capture at the given instant through the service.
    Image captureAt(const QDateTime& when) {
        clock.at = when;
        service.captureScreen();
        return repository.images.back();
    }
};

TEST_F(ImageServiceTest, CaptureNamesFilesAndRecordsTheRow) {
    const auto written = service.captureScreen();
    const QString day = imageFolder + "/20220731";
    const QString path = day + "/20220731_090500.jpg";
    const QString thumb = day + "/thumb_20220731_090500.jpg";
    ASSERT_EQ(written, path);
    EXPECT_EQ(capture.calls, (std::vector<QString>{"captureScreen " + path + " 100 90",
                                                   "generateThumbnail " + path + " 128 90"}));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QImage(thumb).size(), QSize(128, 72));
    ASSERT_EQ(repository.images.size(), 1u);
    const Image& row = repository.images[0];
    EXPECT_EQ(row.id, Image::generateHash(clock.at));
    EXPECT_EQ(row.time, clock.at);
    EXPECT_EQ(row.date, Date(20220731));
    EXPECT_EQ(row.imagePath, path);
    EXPECT_EQ(row.thumbnailPath, thumb);
}

TEST_F(ImageServiceTest, StoredPatternsTravelWithTheGrabAndAFocusedOneSkipsIt) {
    const QString day = imageFolder + "/20220731";
    const QString path = day + "/20220731_090500.jpg";
    // With patterns stored the grab carries them; without, it is the plain call (above).
    preferences.setWindowPatterns({{"bank", false}, {"KeePass", true}});
    EXPECT_EQ(service.captureScreen(), path);
    EXPECT_EQ(capture.calls,
              (std::vector<QString>{"captureScreenExcluding " + path + " 100 90 [bank,KeePass*]",
                                    "generateThumbnail " + path + " 128 90"}));
    EXPECT_EQ(repository.images.size(), 1u);

    // A focused window to keep out: nothing written, nothing recorded, no empty day folder.
    capture.calls.clear();
    clock.at = at(2022, 8, 1, 9, 0);
    capture.focused = "KeePass";
    const CaptureOutcome skipped =
        service.captureScreenExcluding(service.getCapturePolicy().exclusions);
    EXPECT_EQ(skipped, (CaptureOutcome{std::nullopt, QString("KeePass")}));
    EXPECT_EQ(capture.calls.size(), 1u);
    EXPECT_EQ(repository.images.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(imageFolder + "/20220801"));
}

TEST_F(ImageServiceTest, DeletedCapturesTakeTheirFilesAndTheEmptiedDayFolder) {
    const Image first = captureAt(at(2022, 7, 30, 9, 0));
    const Image second = captureAt(at(2022, 7, 30, 9, 5));
    const Image otherDay = captureAt(at(2022, 7, 31, 9, 0));
    const QString day = imageFolder + "/20220730";
    const auto filesOf = [](const Image& i) {
        return QFileInfo::exists(*i.imagePath) + QFileInfo::exists(*i.thumbnailPath);
    };

    EXPECT_EQ(service.deleteCaptures({first}), 1);
    EXPECT_EQ(filesOf(first), 0);
    EXPECT_EQ(filesOf(second), 2);
    EXPECT_TRUE(QFileInfo::exists(day));
    EXPECT_EQ(service.deleteCaptures({second}), 1);
    EXPECT_FALSE(QFileInfo::exists(day));  // with its last capture

    EXPECT_EQ(repository.images, std::vector<Image>{otherDay});
    EXPECT_EQ(filesOf(otherDay), 2);
    // A capture deleted meanwhile (by a purge) is no failure.
    EXPECT_EQ(service.deleteCaptures({first}), 0);
}

TEST_F(ImageServiceTest, GrabWithoutFileRecordsARowWithoutPaths) {
    capture.grabs = false;
    EXPECT_EQ(service.captureScreen(), std::nullopt);
    ASSERT_EQ(capture.calls.size(), 1u);  // no thumbnail attempted
    ASSERT_EQ(repository.images.size(), 1u);
    EXPECT_EQ(repository.images[0].imagePath, std::nullopt);
    EXPECT_EQ(repository.images[0].thumbnailPath, std::nullopt);
}

TEST_F(ImageServiceTest, PurgesInBatchesOf300) {
    capture.grabs = false;  // rows only; the files are covered below
    for (int i = 0; i < 301; ++i) captureAt(at(2022, 7, 20, 8, 0).addSecs(i * 60));
    clock.at = at(2022, 7, 31, 9, 0);
    {
        test::LogCapture log;
        EXPECT_EQ(service.collectGarbage(), 300);
        EXPECT_EQ(log.lines, std::vector<QString>{"image_service: collect garbage. files = 300"});
    }
    test::LogCapture log;
    EXPECT_EQ(service.collectGarbage(), 1);
    EXPECT_EQ(service.collectGarbage(), 0);
    EXPECT_EQ(log.lines, std::vector<QString>{"image_service: collect garbage. files = 1"});
    EXPECT_TRUE(repository.images.empty());
}

TEST_F(ImageServiceTest, KeepsTheCurrentDayAndSixBefore) {
    const Image old1 = captureAt(at(2022, 7, 24, 10, 0));
    const Image old2 = captureAt(at(2022, 7, 24, 23, 59, 59));
    const Image kept = captureAt(at(2022, 7, 25, 0, 0));
    clock.at = at(2022, 7, 31, 9, 0);
    preferences.setKeepDays(7);
    EXPECT_EQ(service.collectGarbage(), 2);
    EXPECT_EQ(repository.deletedImageIds, (std::vector<QString>{old1.id, old2.id}));
    EXPECT_FALSE(QFileInfo::exists(imageFolder + "/20220724"));  // went with its last capture
    EXPECT_TRUE(QFileInfo::exists(*kept.imagePath));
    EXPECT_TRUE(QFileInfo::exists(*kept.thumbnailPath));
    EXPECT_EQ(service.collectGarbage(), 0);
}

TEST_F(ImageServiceTest, HandEditedKeepDaysBelowTwoKeepTodayAndYesterday) {
    capture.grabs = false;
    for (const qint64 stored : {1, 0, -5}) {
        SCOPED_TRACE(stored);
        store.setInt("keep_days", stored);
        const Image before = captureAt(at(2022, 7, 29, 23, 59, 59));
        captureAt(at(2022, 7, 30, 0, 0));
        captureAt(at(2022, 7, 31, 9, 0));
        clock.at = at(2022, 7, 31, 9, 5);
        test::LogCapture log;
        EXPECT_EQ(service.collectGarbage(), 1);
        EXPECT_EQ(repository.deletedImageIds.back(), before.id);
        EXPECT_EQ(service.collectGarbage(), 0);
        // One warning, not one a minute.
        const QString warning = QStringLiteral(
                                    "app_preferences: stored keep_days %1 is out of range; 2 is "
                                    "used instead")
                                    .arg(stored);
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), warning), 1);
        repository.images.clear();
    }
    // An attempt at "keep for ever" past 32 bits keeps ten years, not nothing.
    store.setInt("keep_days", 2147483648);
    captureAt(at(2012, 8, 3, 9, 0));  // the first day of the ten years kept
    captureAt(at(2012, 8, 2, 9, 0));
    clock.at = at(2022, 7, 31, 9, 5);
    EXPECT_EQ(service.collectGarbage(), 1);
    EXPECT_EQ(repository.images.size(), 1u);
}

TEST_F(ImageServiceTest, PurgeSurvivesFilesAndFoldersRemovedByHand) {
    const Image a = captureAt(at(2022, 7, 20, 10, 0));
    captureAt(at(2022, 7, 21, 10, 0));
    QFile::remove(*a.imagePath);
    QFile::remove(*a.thumbnailPath);
    QDir(imageFolder + "/20220721").removeRecursively();
    clock.at = at(2022, 7, 31, 9, 0);
    EXPECT_EQ(service.collectGarbage(), 2);
    EXPECT_TRUE(repository.images.empty());
    EXPECT_FALSE(QFileInfo::exists(imageFolder + "/20220720"));
}

// A capture whose thumbnail failed still gets its row, so it shows and is purged; one whose row
// failed leaves no files behind, since no purge would ever find them.
TEST_F(ImageServiceTest, NoCaptureFileIsLeftWithoutARow) {
    const QString day = imageFolder + "/20220731";
    const QString path = day + "/20220731_090500.jpg";
    struct Case {
        const char* name;
        bool thumbnailFails;
        std::string insertFails;
        bool recorded;  // a row, and the capture file on disk
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"thumbnail fails", true, "", true,
         "image_service: capture recorded without a thumbnail: cannot decode capture "},
        {"insert fails", false, "insertImage", false,
         "image_service: capture not recorded: injected failure in insertImage. Its files were "
         "deleted. filename="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        repository.images.clear();
        capture.thumbnailFails = c.thumbnailFails;
        repository.failAt = c.insertFails;
        test::LogCapture log;
        if (c.insertFails.empty())
            EXPECT_EQ(service.captureScreen(), path);
        else
            EXPECT_THROW(service.captureScreen(), std::runtime_error);
        EXPECT_EQ(log.count(c.warning), 1);
        EXPECT_EQ(log.count("image_service: capture") - log.count("capture screen."), 1);
        EXPECT_EQ(repository.images.size(), c.recorded ? 1u : 0u);
        EXPECT_EQ(QFileInfo::exists(path), c.recorded);
        EXPECT_FALSE(QFileInfo::exists(day + "/thumb_20220731_090500.jpg"));
        if (!c.recorded) {
            EXPECT_FALSE(QFileInfo::exists(day));  // went with its capture
            continue;
        }
        EXPECT_EQ(repository.images[0].imagePath, path);
        EXPECT_EQ(repository.images[0].thumbnailPath, std::nullopt);
        // Purged like any other.
        clock.at = at(2022, 8, 31, 9, 0);
        EXPECT_EQ(service.collectGarbage(), 1);
        EXPECT_FALSE(QFileInfo::exists(day));
        clock.at = at(2022, 7, 31, 9, 5);
    }
}

#ifndef _WIN32
// A name taken by something that is no capture is said as it is, not blamed on the clock.
TEST_F(ImageServiceTest, ANameTakenBySomethingElseIsSaidAsItIs) {
    const QString day = imageFolder + "/20220731/";
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
        const char* said;
    } cases[] = {
        {"a FIFO", [](const QString& p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); },
         "the name 20220731_090500.jpg is taken by a FIFO; this capture is 20220731_090500-1.jpg"},
        {"a link", [](const QString& p) { QFile::link("/nowhere", p); },
         "the name 20220731_090500.jpg is taken by a symbolic link; this capture is "
         "20220731_090500-1.jpg"},
        {"a folder", [](const QString& p) { QDir().mkpath(p); },
         "the name 20220731_090500.jpg is taken by a folder; this capture is "
         "20220731_090500-1.jpg"},
        {"a capture's file",
         [](const QString& p) {
             QFile f(p);
             (void)f.open(QIODevice::WriteOnly);
         },
         "capture file 20220731_090500.jpg is there already (the clock went back?); this capture "
         "is 20220731_090500-1.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(day).removeRecursively();
        QDir().mkpath(day);
        c.make(day + "20220731_090500.jpg");
        test::LogCapture log;
        EXPECT_EQ(service.captureScreen(), day + "20220731_090500-1.jpg");
        EXPECT_EQ(log.count(c.said), 1);
        EXPECT_EQ(log.count("clock went back"), c.said[0] == 'c' ? 1 : 0);
    }
}
#endif

// While the database is not open the captures keep their files and their rows wait, in order;
// once it opens each is recorded exactly once, before any later capture.
TEST_F(ImageServiceTest, CapturesWaitForTheDatabaseAndAreRecordedOnce) {
    const QString day = imageFolder + "/20220731/";
    repository.open = false;
    test::LogCapture log;
    const QDateTime t1 = at(2022, 7, 31, 9, 5), t2 = at(2022, 7, 31, 9, 6);
    for (const QDateTime& t : {t1, t2, t2}) {
        clock.at = t;
        ASSERT_TRUE(service.captureScreen());
    }
    EXPECT_TRUE(repository.images.empty());
    EXPECT_EQ(log.count("image_service: capture kept; its row waits for the database."), 3);
    EXPECT_EQ(service.recordLateCaptures(), 0);  // still not open

    repository.open = true;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(service.recordLateCaptures(), pass == 0 ? 3 : 0);
        const std::vector<std::pair<QDateTime, QString>> expected = {{t1, "20220731_090500.jpg"},
                                                                     {t2, "20220731_090600.jpg"},
                                                                     {t2, "20220731_090600-1.jpg"}};
        ASSERT_EQ(repository.images.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Image& row = repository.images[i];
            EXPECT_EQ(row.time, expected[i].first);
            EXPECT_EQ(row.imagePath, day + expected[i].second);
            EXPECT_EQ(row.thumbnailPath, day + "thumb_" + expected[i].second);
            EXPECT_TRUE(QFileInfo::exists(*row.thumbnailPath));
        }
        // Two captures of one second: two ids.
        EXPECT_EQ(repository.images[1].id, Image::generateHash(t2));
        EXPECT_EQ(repository.images[2].id, Image::generateHash(t2, 1));
    }
    EXPECT_EQ(log.count("image_service: 3 capture(s) recorded late"), 1);

    // Held rows go before a later capture's, also when that capture finds the database open.
    repository.open = false;
    clock.at = at(2022, 7, 31, 9, 7);
    service.captureScreen();
    repository.open = true;
    clock.at = at(2022, 7, 31, 9, 8);
    service.captureScreen();
    ASSERT_EQ(repository.images.size(), 5u);
    EXPECT_EQ(repository.images[3].time, at(2022, 7, 31, 9, 7));
    EXPECT_EQ(repository.images[4].time, at(2022, 7, 31, 9, 8));
}

// A run that ended before the database opened left captures no row names: the next run records
// those of the app's own names in day folders from the newest row's day on, with their
// thumbnails, and nothing else.
TEST_F(ImageServiceTest, CaptureFilesNoRowNamesAreRecordedAtTheNextStart) {
    captureAt(at(2022, 7, 30, 8, 0));  // the newest row's day before the run without database
    const auto file = [&](const QString& relative) {
        QDir().mkpath(QFileInfo(imageFolder + "/" + relative).path());
        QImage image(256, 144, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(imageFolder + "/" + relative, "JPEG"));
    };
    {
        test::FakeImageRepository closed;
        closed.open = false;
        ImageService run(closed, capture, clock, preferences);
        for (const QDateTime& t : {at(2022, 7, 30, 23, 59), at(2022, 7, 31, 0, 0)}) {
            clock.at = t;
            run.captureScreen();
        }
    }                                            // quit with two rows held
    file("20220731/20220731_000100.jpg");        // written, but its thumbnail never was
    file("20220729/20220729_120000.jpg");        // before the newest row's day
    file("20220731/IMG_0001.jpg");               // not one of ours
    file("20220731/thumb_20220731_000200.jpg");  // a thumbnail without its capture
    file("x/20220731/20220731_000300.jpg");      // not in a day folder of the image folder

    ImageService next(repository, capture, clock, preferences);
    test::LogCapture log;
    EXPECT_EQ(next.recordLateCaptures(), 3);
    EXPECT_EQ(next.recordLateCaptures(), 0);
    EXPECT_EQ(log.count("image_service: 3 capture(s) recorded late"), 1);
    std::vector<QString> paths;
    for (const Image& row : repository.images) {
        paths.push_back(row.imagePath.value_or("-"));
        ASSERT_TRUE(row.thumbnailPath);
        EXPECT_TRUE(QFileInfo::exists(*row.thumbnailPath)) << row.thumbnailPath->toStdString();
        EXPECT_EQ(row.time.toString("yyyyMMdd_HHmmss"),
                  QFileInfo(*row.imagePath).fileName().left(15));
    }
    EXPECT_EQ(paths, (std::vector<QString>{imageFolder + "/20220730/20220730_080000.jpg",
                                           imageFolder + "/20220730/20220730_235900.jpg",
                                           imageFolder + "/20220731/20220731_000000.jpg",
                                           imageFolder + "/20220731/20220731_000100.jpg"}));
}

// In Europe/Berlin 2022-10-30, 02:55 comes twice (summer, then winter time): each capture keeps
// its file, thumbnail and row. (The very same instant twice: PipelineTest.)
TEST_F(ImageServiceTest, AClockThatRepeatsNeverReplacesACapture) {
    test::ZoneGuard zone("Europe/Berlin");
    // 00:55 and 01:55 UTC: 02:55 summer time, then 02:55 winter time.
    const QDateTime first = QDateTime::fromSecsSinceEpoch(1667091300).toLocalTime();
    const QDateTime second = first.addSecs(3600);
    ASSERT_EQ(first.toString("HH:mm"), "02:55");
    ASSERT_EQ(second.toString("HH:mm"), "02:55");
    const QString day = imageFolder + "/20221030/";
    test::LogCapture log;
    const Image a = captureAt(first);
    const QImage picture(*a.imagePath);
    const Image b = captureAt(second);
    EXPECT_EQ(a.imagePath, day + "20221030_025500.jpg");
    EXPECT_EQ(a.thumbnailPath, day + "thumb_20221030_025500.jpg");
    EXPECT_EQ(b.imagePath, day + "20221030_025500-1.jpg");
    EXPECT_EQ(b.thumbnailPath, day + "thumb_20221030_025500-1.jpg");
    EXPECT_EQ(QImage(*a.imagePath), picture);  // not replaced
    EXPECT_EQ(log.count("is there already (the clock went back?); this capture is "
                        "20221030_025500-1.jpg"),
              1);
    ASSERT_EQ(repository.images.size(), 2u);
    EXPECT_EQ(a.id, Image::generateHash(first));
    EXPECT_EQ(b.id, Image::generateHash(second));
    // Both are purged, files and folder.
    clock.at = at(2022, 11, 30, 9, 0);
    EXPECT_EQ(service.collectGarbage(), 2);
    EXPECT_FALSE(QFileInfo::exists(day));
}

}  // namespace
}  // namespace vantor
