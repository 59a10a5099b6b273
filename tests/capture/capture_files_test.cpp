#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <functional>

#include "infrastructure/capture/capture_files.h"
#include "infrastructure/capture/capture_repository_impl.h"
#include "infrastructure/capture/jpeg_sampler.h"
#include "jpeg_files.h"
#include "log_capture.h"
#include "orvex/orvex.h"
#include "utilities/file_system.h"

namespace vantor {
namespace {

// A picture whose every pixel differs from every other one.
QImage distinctPixels(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) image.setPixel(x, y, 0xFF000000u | (y * w + x));
    }
    return image;
}

class CaptureFilesTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString day() const { return dir.path() + "/20220731"; }

    QString writeJpeg(const QString& name, const QImage& image) {
        QDir().mkpath(day());
        const QString path = day() + "/" + name;
        EXPECT_TRUE(image.save(path, "JPEG", 95));
        return path;
    }
};

TEST_F(CaptureFilesTest, ThumbnailSizes) {
    struct Case {
        int w, h, thumbH;
    };
    for (const Case c : {Case{2560, 1440, 72}, Case{1366, 768, 71}, Case{3840, 2160, 72},
                         Case{128, 300, 300}, Case{64, 40, 80}}) {
        EXPECT_EQ(scaledHeight(c.w, c.h, 128), c.thumbH) << c.w << "x" << c.h;
    }
    const QString path = writeJpeg("20220731_090500.jpg", distinctPixels(1366, 768));
    const QString thumb = writeThumbnail(path, 128, 90);
    EXPECT_EQ(thumb, day() + "/thumb_20220731_090500.jpg");
    EXPECT_EQ(QImage(thumb).size(), QSize(128, 71));
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(thumb).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif
}

TEST_F(CaptureFilesTest, NearestNeighbourToThePixel) {
    struct Case {
        int w, h;
    };
    for (const Case c : {Case{1366, 768}, Case{300, 7}, Case{128, 50}, Case{129, 1000}}) {
        const QImage source = distinctPixels(c.w, c.h);
        const int th = scaledHeight(c.w, c.h, 128);
        const QImage out = resizeNearest(source, 128, th);
        ASSERT_EQ(out.size(), QSize(128, th));
        for (int y = 0; y < th; ++y) {
            for (int x = 0; x < 128; ++x) {
                // Exact rational positions, truncated.
                const int sx = static_cast<int>(static_cast<long long>(x) * c.w / 128);
                const int sy = static_cast<int>(static_cast<long long>(y) * c.h / th);
                ASSERT_EQ(out.pixel(x, y), source.pixel(sx, sy))
                    << c.w << "x" << c.h << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(CaptureFilesTest, CaptureAlready128WideKeepsItsPixels) {
    // Encoded losslessly (PNG) so the decoded pixels are known; the encode is JPEG as usual.
    const QImage source = distinctPixels(128, 96);
    QDir().mkpath(day());
    const QString path = day() + "/20220731_090500.jpg";
    ASSERT_TRUE(source.save(path, "PNG"));  // decoded by content, whatever the name
    const QImage thumb(writeThumbnail(path, 128, 90));
    ASSERT_EQ(thumb.size(), source.size());
    // The same picture through the same JPEG encode.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    source.save(&buffer, "JPEG", 90);
    EXPECT_EQ(thumb, QImage::fromData(bytes));
}

// Busy content down to the pixel, so a wrong row or column, or a decode that differs anywhere,
// shows.
QImage busyPicture(int w, int h, bool grey) {
    QImage image(w, h, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const auto v = static_cast<uchar>((x * 7 + y * 13) ^ (x * y >> 3));
            if (grey) {
                line[x] = v;
            } else {
                reinterpret_cast<QRgb*>(line)[x] = qRgb(v, (x + 3 * y) & 0xFF, (x * x + y) & 0xFF);
            }
        }
    }
    return image;
}

// The rule on Qt's whole decode of the same data, past its allocation limit.
QImage wholeDecodeThumbnail(const QByteArray& data, int width) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(0);
    const QImage image = reader.read();
    const int height = scaledHeight(image.width(), image.height(), width);
    if (image.width() == width && image.height() == height) return image;
    return resizeNearest(image, width, height);
}

// Through the thumbnail's own JPEG encode, as the file holds it.
QImage asThumbnailFile(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return QImage::fromData(bytes);
}

TEST_F(CaptureFilesTest, JpegsReadRowByRowGiveTheWholeDecodesPixels) {
    struct Case {
        int w, h;
        bool grey;
        int hs, vs;  // luma sampling
        bool progressive;
    };
    for (const Case c : {Case{1366, 768, false, 2, 2, false}, Case{1001, 333, false, 2, 1, false},
                         Case{333, 1001, false, 1, 2, false}, Case{300, 7, false, 1, 1, false},
                         Case{64, 40, false, 2, 2, false}, Case{129, 1000, true, 1, 1, false},
                         Case{128, 96, false, 2, 2, false}, Case{517, 311, false, 2, 2, true}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " grey " << c.grey << " " << c.hs
                                        << "x" << c.vs << " progressive " << c.progressive);
        const QByteArray data =
            test::encodeJpeg(busyPicture(c.w, c.h, c.grey), 90, c.hs, c.vs, c.progressive);
        // Sequential JPEGs take the row-by-row path; a progressive one is decoded whole.
        EXPECT_EQ(sampleJpeg(data, 128).has_value(), !c.progressive);
        const QImage thumbnail = thumbnailPicture(data, 128);
        const QImage expected = wholeDecodeThumbnail(data, 128);
        ASSERT_EQ(thumbnail.format(), expected.format());
        EXPECT_TRUE(thumbnail == expected);
    }
    EXPECT_EQ(sampleJpeg("GIF89a", 128), std::nullopt);
    EXPECT_THROW(sampleJpeg(QByteArray("\xFF\xD8\xFF\xE0 truncated", 15), 128), std::runtime_error);
}

TEST_F(CaptureFilesTest, HugeDesktopsGetTheirThumbnails) {
    // Three 4K screens side by side: 50 megapixels, past Qt's default allocation limit.
    QDir().mkpath(day());
    const QString wide = day() + "/20220731_090000.jpg";
    {
        const QByteArray data = test::encodeJpeg(busyPicture(11520, 4320, false), 90);
        QFile file(wide);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        file.close();
        const QImage thumbnail(writeThumbnail(wide, 128, 90));
        ASSERT_EQ(thumbnail.size(), QSize(128, 48));
        EXPECT_TRUE(thumbnail == asThumbnailFile(wholeDecodeThumbnail(data, 128)));
    }
    // The largest picture a JPEG library writes (65500 pixels a side), in flat squares whose
    // values the thumbnail must sample exactly.
    const QString largest = day() + "/20220731_090500.jpg";
    const auto value = [](int tx, int ty) { return (tx * 5 + ty * 3) % 16 * 16; };
    constexpr int kSide = 65500, kTile = 4096;
    test::writeTiledGreyJpeg(largest, kSide, kSide, kTile, value);
    QImage expected(128, 128, QImage::Format_Grayscale8);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            expected.scanLine(y)[x] =
                static_cast<uchar>(value(x * kSide / 128 / kTile, y * kSide / 128 / kTile));
        }
    }
    const QImage thumbnail(writeThumbnail(largest, 128, 90));
    ASSERT_EQ(thumbnail.size(), QSize(128, 128));
    EXPECT_TRUE(thumbnail == asThumbnailFile(expected));
}

// Inserts an EXIF block with the given orientation after the JPEG's first segment.
QByteArray withOrientation(QByteArray jpeg, int orientation) {
    QByteArray tiff("MM\0*\0\0\0\x08", 8);
    tiff += QByteArray("\0\x01", 2);                    // one entry
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);  // orientation, SHORT, 1
    tiff += QByteArray("\0", 1) + char(orientation) + QByteArray(2, 0);
    tiff += QByteArray(4, 0);  // no next IFD
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    const int length = payload.size() + 2;
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += payload;
    // After SOI and the APP0 segment.
    const int app0 = 2 + 2 + ((uchar(jpeg[4]) << 8) | uchar(jpeg[5]));
    jpeg.insert(app0, segment);
    return jpeg;
}

TEST_F(CaptureFilesTest, ExifOrientationComesOutUpright) {
    // Stored sideways (top half red) with orientation 6: shown turned 90 degrees clockwise, so
    // the stored top ends up on the right.
    QImage stored(200, 400, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) stored.setPixel(x, y, qRgb(255, 0, 0));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    stored.save(&buffer, "JPEG", 95);
    QDir().mkpath(day());
    const QString path = day() + "/rotated.jpg";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(withOrientation(bytes, 6));
    file.close();

    const QImage thumb(writeThumbnail(path, 128, 90));
    ASSERT_EQ(thumb.size(), QSize(128, 64));     // upright: 400 wide, 200 high
    EXPECT_GT(qRed(thumb.pixel(120, 32)), 200);  // the stored top is on the right
    EXPECT_GT(qBlue(thumb.pixel(8, 32)), 200);
}

TEST_F(CaptureFilesTest, UnreadableOrUndecodableFails) {
    QDir().mkpath(day());
    const QString garbage = day() + "/garbage.jpg";
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no picture");
    file.close();
    EXPECT_THROW(writeThumbnail(garbage, 128, 90), std::runtime_error);
    EXPECT_THROW(writeThumbnail(day() + "/missing.jpg", 128, 90), std::runtime_error);
    EXPECT_FALSE(QFileInfo::exists(day() + "/thumb_garbage.jpg"));
}

TEST_F(CaptureFilesTest, ThumbnailBesideTheCaptureWithAnySeparator) {
    struct Case {
        const char *path, *thumb;
    };
    for (const Case c : {Case{"C:\\Users\\a\\image/20220731\\20220731_090500.jpg",
                              "C:\\Users\\a\\image/20220731\\thumb_20220731_090500.jpg"},
                         Case{"C:\\image\\20220731/20220731_090500.jpg",
                              "C:\\image\\20220731/thumb_20220731_090500.jpg"},
                         Case{"/home/a/image/20220731/x.jpg", "/home/a/image/20220731/thumb_x.jpg"},
                         Case{"x.jpg", "thumb_x.jpg"}}) {
        EXPECT_EQ(thumbnailPathOf(c.path), c.thumb);
    }
}

TEST_F(CaptureFilesTest, DeleteCaptureRemovesTheDayWithItsLastCapture) {
    const QString a = writeJpeg("20220731_090000.jpg", distinctPixels(256, 144));
    const QString b = writeJpeg("20220731_090500.jpg", distinctPixels(256, 144));
    const QString ta = writeThumbnail(a, 128, 90);
    const QString tb = writeThumbnail(b, 128, 90);

    deleteCaptureFiles(std::nullopt, std::nullopt);  // touches nothing
    EXPECT_TRUE(QFileInfo::exists(a));

    deleteCaptureFiles(a, ta);  // an earlier capture: the folder stays
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_FALSE(QFileInfo::exists(ta));
    EXPECT_TRUE(QFileInfo::exists(day()));

    deleteCaptureFiles(a, ta);  // files already gone
    deleteCaptureFiles(b, tb);  // the last one: the folder goes
    EXPECT_FALSE(QFileInfo::exists(day()));

    deleteCaptureFiles(b, tb);  // folder already gone counts as removed
}

// Answers the channel call with what the test sets, and remembers what it was asked.
class FakeOrvex : public Orvex {
  public:
    std::optional<QString> reply;
    bool fail = false;
    QString asked;
    std::optional<QString> captureScreen(const QString& path, int scale, int quality) override {
        asked = QStringLiteral("%1 %2 %3").arg(path).arg(scale).arg(quality);
        if (fail) throw OrvexError("error", "grab failed");
        return reply;
    }
};

TEST_F(CaptureFilesTest, CaptureGoesThroughTheChannelUnchanged) {
    FakeOrvex orvex;
    CaptureRepositoryImpl repository(orvex);
    orvex.reply = "C:\\a/b.jpg";
    EXPECT_EQ(repository.captureScreen("C:\\a/b.jpg", 100, 90), orvex.reply);
    EXPECT_EQ(orvex.asked, "C:\\a/b.jpg 100 90");
    orvex.reply.reset();
    EXPECT_EQ(repository.captureScreen("x.jpg", 100, 90), std::nullopt);
    orvex.fail = true;
    EXPECT_THROW(repository.captureScreen("x.jpg", 100, 90), OrvexError);
}

#ifndef _WIN32
// Whatever rows name, a purge deletes only the app's own files and day folders, never through a
// link, and says once per path what it left.
TEST_F(CaptureFilesTest, PurgeDeletesOnlyTheAppsOwnFiles) {
    const QString root = dir.path();
    const auto file = [](const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    };
    const auto link = [](const QString& target, const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_EQ(
            ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()),
            0);
    };
    using Paths = std::pair<std::optional<QString>, std::optional<QString>>;
    struct Case {
        const char* name;
        std::function<Paths(const QString&)> make;  // the row's paths, under a folder of its own
        std::vector<QString> gone, kept;            // relative to that folder
        int warnings;
    };
    const std::vector<Case> cases = {
        {"own capture and thumbnail",
         [&](const QString& b) {
             file(b + "/20220731/20220731_090000.jpg");
             file(b + "/20220731/thumb_20220731_090000.jpg");
             return Paths{b + "/20220731/20220731_090000.jpg",
                          b + "/20220731/thumb_20220731_090000.jpg"};
         },
         {"20220731"},
         {},
         0},
        {"a repeated name, in a former capture folder",
         [&](const QString& b) {
             file(b + "/old/20221030/20221030_025500-1.jpg");
             file(b + "/old/20221030/thumb_20221030_025500-1.jpg");
             return Paths{b + "/old/20221030/20221030_025500-1.jpg",
                          b + "/old/20221030/thumb_20221030_025500-1.jpg"};
         },
         {"old/20221030"},
         {"old"},
         0},
        {"a document a row names",
         [&](const QString& b) {
             file(b + "/docs/important.doc");
             return Paths{b + "/docs/important.doc", std::nullopt};
         },
         {},
         {"docs/important.doc"},
         1},
        {"a capture name that is a link",
         [&](const QString& b) {
             file(b + "/docs/important.doc");
             link(b + "/docs/important.doc", b + "/20220731/20220731_090000.jpg");
             return Paths{b + "/20220731/20220731_090000.jpg", std::nullopt};
         },
         {},
         {"docs/important.doc", "20220731/20220731_090000.jpg"},
         1},
        {"a day folder that is a link",
         [&](const QString& b) {
             file(b + "/docs/20220731_090000.jpg");
             link(b + "/docs", b + "/20220731");
             return Paths{b + "/20220731/20220731_090000.jpg", std::nullopt};
         },
         {},
         {"docs/20220731_090000.jpg", "20220731"},
         2},
        {"a capture name that is a folder or a FIFO",
         [&](const QString& b) {
             QDir().mkpath(b + "/20220731/20220731_090000.jpg");
             EXPECT_EQ(::mkfifo(QFile::encodeName(b + "/20220731/thumb_20220731_090000.jpg"), 0600),
                       0);
             return Paths{b + "/20220731/20220731_090000.jpg",
                          b + "/20220731/thumb_20220731_090000.jpg"};
         },
         {},
         {"20220731/20220731_090000.jpg", "20220731/thumb_20220731_090000.jpg"},
         2},
        {"a path that steps out with \"..\"",
         [&](const QString& b) {
             file(b + "/elsewhere/20220716/20220716_090000.jpg");
             QDir().mkpath(b + "/image/20220716");
             return Paths{b + "/image/20220716/../../elsewhere/20220716/20220716_090000.jpg",
                          std::nullopt};
         },
         {},
         {"elsewhere/20220716/20220716_090000.jpg", "image/20220716"},
         1},
        {"a thumbnail path with \"..\" beside a good capture",
         [&](const QString& b) {
             file(b + "/20220731/20220731_090000.jpg");
             file(b + "/20220731/thumb_20220731_090000.jpg");
             return Paths{b + "/20220731/20220731_090000.jpg",
                          b + "/20220731/../20220731/thumb_20220731_090000.jpg"};
         },
         {"20220731/20220731_090000.jpg"},
         {"20220731/thumb_20220731_090000.jpg"},
         1},
        {"dots that are no step, in a former capture folder",
         [&](const QString& b) {
             file(b + "/old..captures/20221030/20221030_025500.jpg");
             return Paths{b + "/old..captures/20221030/20221030_025500.jpg", std::nullopt};
         },
         {"old..captures/20221030"},
         {"old..captures"},
         0},
        {"an emptied folder not named as a day",
         [&](const QString& b) {
             file(b + "/docs/20220731_090000.jpg");
             return Paths{b + "/docs/20220731_090000.jpg", std::nullopt};
         },
         {"docs/20220731_090000.jpg"},
         {"docs"},
         1},
    };
    FakeOrvex orvex;
    CaptureRepositoryImpl repository(orvex);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString base = root + "/case" + QString::number(++n);
        const Paths paths = c.make(base);
        test::LogCapture log;
        repository.deleteCapture(paths.first, paths.second);
        repository.deleteCapture(paths.first, paths.second);  // a row met again: no new line
        for (const QString& gone : c.gone)
            EXPECT_EQ(entryKind(base + "/" + gone), EntryKind::Missing) << gone.toStdString();
        for (const QString& kept : c.kept)
            EXPECT_NE(entryKind(base + "/" + kept), EntryKind::Missing) << kept.toStdString();
        EXPECT_EQ(log.count("capture_repository_impl: purge left "), c.warnings);
    }
    for (const char* name : {"20220731_090000.jpg", "thumb_20220731_090000.jpg",
                             "20221030_025500-12.jpg", "thumb_20221030_025500-1.jpg"})
        EXPECT_TRUE(isCaptureFileName(name)) << name;
    for (const char* name :
         {"20220731_090000.jpeg", "thumb_20220731_0900.jpg", "2022073_090000.jpg",
          "20220731_090000-.jpg", "20220731_090000-1a.jpg", "x.jpg"})
        EXPECT_FALSE(isCaptureFileName(name)) << name;
}

// A thumbnail that cannot be written whole leaves nothing behind (a full disk, here a file size
// limit), and one whose name was taken meanwhile never replaces what took it.
TEST_F(CaptureFilesTest, AFailedThumbnailLeavesNothingAndReplacesNothing) {
    const struct {
        const char* name;
        std::function<void(const QString& thumbnail)> arrange;
        const char* message;
        std::vector<QString> left;  // the day folder afterwards
    } cases[] = {
        {"the disk is full",
         [](const QString&) {
             ::signal(SIGXFSZ, SIG_IGN);
             const rlimit small{64, RLIM_INFINITY};
             ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
         },
         "File too large",
         {"20220731_090000.jpg"}},
        {"a file took the name",
         [](const QString& thumbnail) {
             QFile f(thumbnail);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("someone else's");
         },
         "the name was taken by a regular file in the meantime",
         {"20220731_090000.jpg", "thumb_20220731_090000.jpg"}},
        {"a FIFO took the name",
         [](const QString& thumbnail) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(thumbnail).constData(), 0600), 0);
         },
         "the name was taken by a FIFO in the meantime",
         {"20220731_090000.jpg", "thumb_20220731_090000.jpg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(day()).removeRecursively();
        const QString path = writeJpeg("20220731_090000.jpg", distinctPixels(640, 480));
        const QString thumbnail = thumbnailPathOf(path);
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        c.arrange(thumbnail);
        QString message;
        try {
            writeThumbnail(path, 128, 90);
        } catch (const std::runtime_error& e) {
            message = QString::fromUtf8(e.what());
        }
        ::setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_TRUE(message.contains(c.message)) << message.toStdString();
        EXPECT_EQ(QDir(day()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                  QStringList(c.left.begin(), c.left.end()));
        if (entryKind(thumbnail) == EntryKind::RegularFile) {
            QFile f(thumbnail);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "someone else's");
        }
    }
}

// A FIFO where a capture should be fails the thumbnail at once instead of waiting for a writer.
TEST_F(CaptureFilesTest, AFifoIsNoCapture) {
    QDir().mkpath(day());
    const QString path = day() + "/20220731_090000.jpg";
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    try {
        writeThumbnail(path, 128, 90);
        FAIL() << "a FIFO made a thumbnail";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString(e.what()).contains("a FIFO")) << e.what();
    }
}
#endif

// A repository that cannot keep windows out refuses to capture them instead.
TEST(CaptureRepositoryTest, TheDefaultRefusesExclusions) {
    struct PlainRepository : CaptureRepository {
        std::optional<QString> captureScreen(const QString& path, int, int) override {
            ++captures;
            return path;
        }
        QString generateThumbnail(const QString&, int, int) override { return {}; }
        void deleteCapture(const std::optional<QString>&, const std::optional<QString>&) override {}
        int captures = 0;
    } repository;
    EXPECT_EQ(repository.captureScreenExcluding("a.jpg", 100, 90, {}),
              (CaptureOutcome{"a.jpg", std::nullopt}));
    EXPECT_THROW(repository.captureScreenExcluding("b.jpg", 100, 90, {{"bank", false}}),
                 std::logic_error);
    EXPECT_EQ(repository.captures, 1);
    EXPECT_EQ(repository.getSessionState(), std::nullopt);
}

}  // namespace
}  // namespace vantor
