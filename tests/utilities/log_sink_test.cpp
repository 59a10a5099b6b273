#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include <sys/stat.h>

#include "fake_clock.h"
#include "temp_home.h"
#include "utilities/log_sink.h"

using namespace vantor;
using namespace std::chrono;

namespace {

QDateTime local(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

system_clock::time_point at(const QDateTime& t, int extraMicros = 0) {
    return system_clock::time_point(milliseconds(t.toMSecsSinceEpoch()) +
                                    microseconds(extraMicros));
}

int mode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class LogSinkTest : public testing::Test {
  protected:
    void SetUp() override {
        console = std::tmpfile();
        ASSERT_NE(console, nullptr);
        clock.at = local(2022, 7, 31, 9, 5, 1);
    }
    void TearDown() override { std::fclose(console); }

    QByteArray consoleText() {
        std::fflush(console);
        std::rewind(console);
        QByteArray text;
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, console)) > 0) text.append(buffer, n);
        return text;
    }
    QString logFile(const char* day) const {
        return home.documents() + "/vantor/logs/" + day + ".log";
    }

    test::TempHome home;
    test::FixedClock clock;
    std::FILE* console = nullptr;
};

}  // namespace

TEST_F(LogSinkTest, WritesConsoleAndDayFileLinesAndCreatesOwnerOnlyFolders) {
    AppLogSink sink(clock, console);
    const QDateTime t = local(2022, 7, 31, 9, 5, 0, 123);
    sink({at(t), Level::INFO, "image_service", "first"});
    sink({at(t, 456), Level::WARNING, "report_service", "second"});

    EXPECT_EQ(consoleText(),
              "2022-07-31 09:05:00.123 INFO image_service - first\n"
              "2022-07-31 09:05:00.123456 WARNING report_service - second\n");
    EXPECT_EQ(readAll(logFile("20220731")),
              "2022-07-31 09:05:00.123 INFO - first\n"
              "2022-07-31 09:05:00.123456 WARNING - second\n");
    EXPECT_EQ(mode(home.documents() + "/vantor"), 0700);
    EXPECT_EQ(mode(home.documents() + "/vantor/logs"), 0700);
    EXPECT_EQ(mode(logFile("20220731")), 0600);
}

TEST_F(LogSinkTest, DayFileFollowsTheClockAtWritingNotTheRecordTime) {
    AppLogSink sink(clock, console);
    const QDateTime beforeMidnight = local(2022, 7, 31, 23, 59, 59, 999);
    clock.at = local(2022, 8, 1, 0, 0, 0, 1);
    sink({at(beforeMidnight), Level::INFO, "image_service", "late"});

    EXPECT_FALSE(QFile::exists(logFile("20220731")));
    EXPECT_EQ(readAll(logFile("20220801")), "2022-07-31 23:59:59.999 INFO - late\n");
}

TEST_F(LogSinkTest, MultiLineMessageIsWrittenAsIsWithOneLineFeed) {
    AppLogSink sink(clock, console);
    sink({at(local(2022, 7, 31, 9, 5, 0)), Level::INFO, "x", "line one\nline two"});
    EXPECT_EQ(readAll(logFile("20220731")), "2022-07-31 09:05:00.000 INFO - line one\nline two\n");
}

TEST_F(LogSinkTest, UnwritableLogFolderLosesTheFileLineOnlyAndLaterRecordsRetry) {
    AppLogSink sink(clock, console);
    // A file where the log folder should be: creating the folder fails, even for root.
    QDir(home.documents()).mkpath("vantor");
    QFile blocker(home.documents() + "/vantor/logs");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_NO_THROW(sink({at(clock.at), Level::INFO, "x", "lost"}));
    EXPECT_TRUE(consoleText().endsWith("INFO x - lost\n"));

    ASSERT_TRUE(QFile::remove(home.documents() + "/vantor/logs"));
    sink({at(clock.at), Level::INFO, "x", "kept"});
    EXPECT_EQ(readAll(logFile("20220731")), "2022-07-31 09:05:01.000 INFO - kept\n");
}

TEST_F(LogSinkTest, ThresholdDropsConfigBeforeAnySink) {
    ASSERT_EQ(Logging::threshold(), Level::INFO.value);
    const int id = Logging::addSink(AppLogSink(clock, console));
    const Logger logger("image_service");
    logger.config("dropped");
    logger.info("kept");
    Logging::removeSink(id);

    const QByteArray text = consoleText();
    EXPECT_FALSE(text.contains("dropped"));
    EXPECT_TRUE(text.contains("INFO image_service - kept\n"));
    EXPECT_FALSE(readAll(logFile("20220731")).contains("dropped"));
}

TEST_F(LogSinkTest, QtMessagesAndOurRecordsReachTheDayFileThroughTheMessageHandler) {
    const int id = Logging::addSink(AppLogSink(clock, console));
    Logging::setThreshold(Level::CONFIG.value);
    Logging::installMessageHandler();
    const QLoggingCategory imageio("qt.gui.imageio");
    qCWarning(imageio) << "Corrupt JPEG data: premature end of data segment";
    qCDebug(imageio) << "off by Qt's default rules";
    qCInfo(logCapture) << "in an area of ours";
    Logger("image_repository_impl").info("not db loaded.");
    Logger("image_service").config("capture screen. filename=a b ");
    QLoggingCategory::setFilterRules(QStringLiteral("vantor.database.info=false"));
    Logger("image_repository_impl").info("silenced by its area's rule");
    QLoggingCategory::setFilterRules(QString());
    Logging::removeMessageHandler();
    Logging::setThreshold(Level::INFO.value);
    Logger("x").info("after the handler is gone");
    Logging::removeSink(id);

    // Each one line, in the format and with the level names of the app's own lines.
    const QStringList lines = QString::fromUtf8(readAll(logFile("20220731"))).split('\n');
    const QStringList expected{
        " WARNING - Corrupt JPEG data: premature end of data segment",
        " INFO - in an area of ours",
        " INFO - not db loaded.",
        " CONFIG - capture screen. filename=a b ",
        " INFO - after the handler is gone",
        "",
    };
    ASSERT_EQ(lines.size(), expected.size()) << lines.join('\n').toStdString();
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        // "yyyy-MM-dd HH:mm:ss.zzz", then microseconds only when not zero.
        const qsizetype time = lines[i].indexOf(' ', 11);
        EXPECT_TRUE(time == 23 || time == 26) << lines[i].toStdString();
        EXPECT_EQ(lines[i].mid(time), expected[i]) << lines[i].toStdString();
    }
    const QByteArray text = consoleText();
    EXPECT_TRUE(text.contains(" WARNING qt.gui.imageio - Corrupt JPEG data")) << text.constData();
    EXPECT_TRUE(text.contains(" INFO vantor.capture - in an area of ours")) << text.constData();
    EXPECT_TRUE(text.contains(" CONFIG image_service - capture screen.")) << text.constData();
}
