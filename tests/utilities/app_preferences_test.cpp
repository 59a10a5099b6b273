#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>

#include "temp_home.h"
#include "utilities/app_preferences.h"
#include "utilities/autostart.h"
#include "utilities/settings_store.h"

using namespace vantor;

namespace {

int mode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class RecordingAutostart : public Autostart {
  public:
    MOCK_METHOD(void, enable, (const QString& appName, const QString& executablePath), (override));
    MOCK_METHOD(void, disable, (const QString& appName), (override));
};

class AppPreferencesTest : public testing::Test {
  protected:
    QString settingsFile() const { return home.configHome() + "/vantor/settings.json"; }

    test::TempHome home;
    SettingsStore store{SettingsStore::defaultFilePath()};
    AppPreferences prefs{store, nullptr};
};

QString text(const std::optional<QString>& v) {
    return v.value_or("<none>");
}

}  // namespace

TEST_F(AppPreferencesTest, EveryKeyHasItsDefaultAndSurvivesARestart) {
    ASSERT_EQ(store.filePath(), settingsFile());
    const QString docs = home.documents();
    const QString elsewhere = home.path() + "/elsewhere";
    struct Case {
        const char* key;
        std::function<QString(AppPreferences&)> get;
        std::function<void(AppPreferences&)> set;
        QString whenAbsent;
        QString afterSet;
    } cases[] = {
        {"capture_frequency", [](auto& p) { return QString::number(p.getCaptureFrequency()); },
         [](auto& p) { p.setCaptureFrequency(15); }, "5", "15"},
        {"keep_days", [](auto& p) { return QString::number(p.getKeepDays()); },
         [](auto& p) { p.setKeepDays(30); }, "7", "30"},
        {"image_path", [](auto& p) { return p.getImageDirectory(); },
         [&](auto& p) { p.setImageDirectory(elsewhere + "/img"); }, docs + "/vantor/image",
         elsewhere + "/img"},
        {"database_path", [](auto& p) { return p.getDatabaseDirectory(); },
         [&](auto& p) { p.setDatabaseDirectory(elsewhere + "/db"); }, docs + "/vantor",
         elsewhere + "/db"},
        {"language", [](auto& p) { return text(p.getLanguageCode()); },
         [](auto& p) { p.setLanguageCode("ja"); }, "<none>", "ja"},
        {"last_capture_unixtime",
         [](auto& p) { return QString::number(p.getLastCaptureTime().toMSecsSinceEpoch()); },
         [](auto& p) { p.setLastCaptureTime(QDateTime::fromSecsSinceEpoch(1659229500)); }, "0",
         "1659229500000"},
        {"launch_at_startup", [](auto& p) { return QString::number(p.isLaunchAtStartup()); },
         [](auto& p) { p.setLaunchAtStartup(true); }, "0", "1"},
        {"pause_until", [](auto& p) { return QString::number(p.getPauseUntil()); },
         [](auto& p) { p.setPauseUntil(AppPreferences::kPausedUntilResumed); }, "0", "-1"},
        {"skip_when_locked", [](auto& p) { return QString::number(p.isSkipWhenLocked()); },
         [](auto& p) { p.setSkipWhenLocked(false); }, "1", "0"},
        {"skip_when_idle", [](auto& p) { return QString::number(p.isSkipWhenIdle()); },
         [](auto& p) { p.setSkipWhenIdle(true); }, "0", "1"},
        {"idle_minutes", [](auto& p) { return QString::number(p.getIdleMinutes()); },
         [](auto& p) { p.setIdleMinutes(30); }, "5", "30"},
        {"window_patterns",
         [](auto& p) {
             QStringList out;
             for (const WindowPattern& w : p.getWindowPatterns())
                 out << w.pattern + (w.skipWhenFocused ? "*" : "");
             return out.join(',');
         },
         [](auto& p) {
             p.setWindowPatterns({{"Bank", false}, {"KeePass", true}});
         },
         "", "Bank,KeePass*"},
    };
    ASSERT_EQ(std::size(cases), std::size(AppPreferences::kSettings));
    for (Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.get(prefs), c.whenAbsent);
        c.set(prefs);
        EXPECT_EQ(c.get(prefs), c.afterSet);
        // A second run reads the file afresh.
        SettingsStore restarted(settingsFile());
        AppPreferences again(restarted, nullptr);
        EXPECT_EQ(c.get(again), c.afterSet);
    }
    EXPECT_EQ(mode(settingsFile()), 0600);
    EXPECT_TRUE(QJsonDocument::fromJson(readAll(settingsFile())).object().contains("keep_days"));
}

TEST_F(AppPreferencesTest, FoldersAreCreatedOwnerOnlyWhenMissing) {
    const QString base = home.documents() + "/vantor/image";
    EXPECT_EQ(prefs.getImageDirectory(), base);
    EXPECT_TRUE(QFileInfo(base).isDir());
    EXPECT_TRUE(QDir(base).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    QDir(home.documents()).rmpath("vantor/image");

    const QDateTime day(QDate(2022, 7, 31), QTime(23, 59, 59), Qt::LocalTime);
    EXPECT_EQ(prefs.getImageDirectory(day), base + "/20220731");
    for (const QString& dir : {home.documents() + "/vantor", base, base + "/20220731"}) {
        EXPECT_EQ(mode(dir), 0700) << dir.toStdString();
    }

    // A stored folder that was removed since is made again.
    prefs.setImageDirectory(home.path() + "/gone/images");
    EXPECT_EQ(prefs.getImageDirectory(day), home.path() + "/gone/images/20220731");
    EXPECT_TRUE(QFileInfo(home.path() + "/gone/images/20220731").isDir());

    EXPECT_EQ(prefs.getDatabaseDirectory(), home.documents() + "/vantor");
    writeFile(home.path() + "/blocked", "a file, not a folder");
    prefs.setDatabaseDirectory(home.path() + "/blocked/db");
    EXPECT_THROW(prefs.getDatabaseDirectory(), std::runtime_error);
}

TEST_F(AppPreferencesTest, LastCaptureTimeIsKeptInWholeSecondsRoundedDown) {
    const QDateTime t(QDate(2022, 7, 31), QTime(9, 5, 0, 999), Qt::LocalTime);
    prefs.setLastCaptureTime(t);
    EXPECT_EQ(store.getInt("last_capture_unixtime"), t.toSecsSinceEpoch());
    EXPECT_EQ(prefs.getLastCaptureTime(), QDateTime(t.date(), QTime(9, 5, 0, 0), Qt::LocalTime));
    EXPECT_EQ(prefs.getLastCaptureTime().timeSpec(), Qt::LocalTime);
}

TEST_F(AppPreferencesTest, UnreadableFileIsKeptAsideAndDefaultsApply) {
    for (const QByteArray& bad : {QByteArray("{\"keep_days\": 3,"), QByteArray("[1, 2]")}) {
        SCOPED_TRACE(bad.toStdString());
        QDir(home.configHome() + "/vantor").removeRecursively();
        writeFile(settingsFile(), bad);
        SettingsStore fresh(settingsFile());
        AppPreferences p(fresh, nullptr);
        EXPECT_EQ(p.getKeepDays(), 7);
        const QStringList kept =
            QDir(home.configHome() + "/vantor").entryList({"settings.json.corrupt-*"});
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(readAll(home.configHome() + "/vantor/" + kept[0]), bad);
        p.setKeepDays(9);
        EXPECT_EQ(SettingsStore(settingsFile()).getInt("keep_days"), 9);
    }
}

TEST_F(AppPreferencesTest, FolderInPlaceOfTheFileIsKeptAsideToo) {
    QDir().mkpath(settingsFile() + "/inner");
    EXPECT_EQ(prefs.getCaptureFrequency(), 5);
    prefs.setCaptureFrequency(10);
    EXPECT_EQ(SettingsStore(settingsFile()).getInt("capture_frequency"), 10);
    const QStringList kept =
        QDir(home.configHome() + "/vantor").entryList({"settings.json.corrupt-*"}, QDir::Dirs);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(home.configHome() + "/vantor/" + kept[0] + "/inner"));
}

TEST_F(AppPreferencesTest, ValueOfTheWrongTypeReadsAsAbsent) {
    writeFile(settingsFile(), R"({"capture_frequency": "10", "keep_days": 2.5,
        "image_path": 7, "language": true, "last_capture_unixtime": "x",
        "launch_at_startup": 1})");
    EXPECT_EQ(prefs.getCaptureFrequency(), 5);
    EXPECT_EQ(prefs.getKeepDays(), 7);
    EXPECT_EQ(prefs.getImageDirectory(), home.documents() + "/vantor/image");
    EXPECT_EQ(prefs.getLanguageCode(), std::nullopt);
    EXPECT_EQ(prefs.getLastCaptureTime().toMSecsSinceEpoch(), 0);
    EXPECT_FALSE(prefs.isLaunchAtStartup());
}

TEST_F(AppPreferencesTest, HandEditedPrivacySettingsReadAsDefaultsOrAreLeftOut) {
    writeFile(settingsFile(), R"({"pause_until": -7, "skip_when_locked": "no",
        "skip_when_idle": 1, "idle_minutes": 0,
        "window_patterns": ["bank", {"pattern": "  "}, {"pattern": 3},
                            {"pattern": " Bank ", "skip_when_focused": "yes"},
                            {"pattern": "vault", "skip_when_focused": true}]})");
    EXPECT_EQ(prefs.getPauseUntil(), 0);
    EXPECT_TRUE(prefs.isSkipWhenLocked());
    EXPECT_FALSE(prefs.isSkipWhenIdle());
    EXPECT_EQ(prefs.getIdleMinutes(), 5);
    EXPECT_EQ(prefs.getWindowPatterns(),
              (std::vector<WindowPattern>{{"Bank", false}, {"vault", true}}));
    store.setInt("idle_minutes", AppPreferences::kMaxIdleMinutes + 1);
    EXPECT_EQ(prefs.getIdleMinutes(), 5);
    // Resuming removes the key rather than leaving a value behind.
    prefs.setPauseUntil(1659229500);
    prefs.setPauseUntil(0);
    EXPECT_FALSE(QJsonDocument::fromJson(readAll(settingsFile())).object().contains("pause_until"));
}

TEST_F(AppPreferencesTest, FailedWriteLeavesTheOldFileIntact) {
    prefs.setLanguageCode("en");
    const QByteArray before = readAll(settingsFile());

    // A file size limit makes every larger write fail, as a full disk would (also for root).
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tight = old;
    tight.rlim_cur = static_cast<rlim_t>(before.size());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    EXPECT_THROW(prefs.setLanguageCode(QString(4096, 'x')), std::runtime_error);
    prefs.setLastCaptureTime(QDateTime::fromSecsSinceEpoch(1659229500));  // only logged
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(readAll(settingsFile()), before);
    EXPECT_EQ(QDir(home.configHome() + "/vantor").entryList(QDir::Files).size(), 1);
    // The run goes on with the new values.
    EXPECT_EQ(prefs.getLanguageCode(), QString(4096, 'x'));
}

TEST_F(AppPreferencesTest, LaunchAtStartupDrivesTheAutostartEntry) {
    testing::StrictMock<RecordingAutostart> autostart;
    AppPreferences p(store, &autostart);
    testing::InSequence order;
    EXPECT_CALL(autostart, disable(QString("VANTOR")));
    EXPECT_CALL(autostart, enable(QString("VANTOR"), QCoreApplication::applicationFilePath()));
    EXPECT_CALL(autostart, disable(QString("VANTOR")));
    p.updateLaunchAtStartup();  // fresh user: an old entry goes away
    p.setLaunchAtStartup(true);
    EXPECT_TRUE(store.getBool("launch_at_startup").value_or(false));
    p.setLaunchAtStartup(false);
}
