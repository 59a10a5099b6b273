#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <csignal>
#include <functional>
#include <map>

#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "log_capture.h"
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

// "Bank,KeePass*": each pattern, a star where the capture is skipped while it has the focus.
QString patternsText(const AppPreferences& p) {
    QStringList out;
    for (const WindowPattern& w : p.getWindowPatterns())
        out << w.pattern + (w.skipWhenFocused ? "*" : "");
    return out.join(',');
}

// "title:Invoice>3,app:/^mail$/>4": each rule's field, text and tag.
QString rulesText(const std::vector<TagRule>& rules) {
    QStringList out;
    for (const TagRule& r : rules)
        out << tagRuleFieldName(r.field) + ":" + r.text + ">" + QString::number(r.tagId);
    return out.join(',');
}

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
        {"window_patterns", [](auto& p) { return patternsText(p); },
         [](auto& p) {
             p.setWindowPatterns({{"Bank", false}, {"KeePass", true}});
         },
         "", "Bank,KeePass*"},
        {"track_windows", [](auto& p) { return QString::number(p.isTrackWindows()); },
         [](auto& p) { p.setTrackWindows(false); }, "1", "0"},
        {"record_titles", [](auto& p) { return QString::number(p.isRecordTitles()); },
         [](auto& p) { p.setRecordTitles(false); }, "1", "0"},
        {"tag_rules", [](auto& p) { return rulesText(p.getTagRules()); },
         [](auto& p) {
             p.setTagRules(
                 {{TagRuleField::Title, "Invoice", 3}, {TagRuleField::App, "/^mail$/", 4}});
         },
         "", "title:Invoice>3,app:/^mail$/>4"},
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

TEST_F(AppPreferencesTest, OnlyTheFirst200WindowPatternsAreUsed) {
    QJsonArray many;
    for (int i = 0; i < 205; ++i) many.append(QJsonObject{{"pattern", QString("w%1").arg(i)}});
    store.setArray("window_patterns", many);
    test::LogCapture log;
    prefs.getWindowPatterns();
    const std::vector<WindowPattern> used = prefs.getWindowPatterns();
    ASSERT_EQ(used.size(), 200u);
    EXPECT_EQ(used.back().pattern, "w199");
    EXPECT_EQ(log.lines, std::vector<QString>{"app_preferences: stored window_patterns has 205 "
                                              "patterns; only the first 200 are used"});
}

TEST_F(AppPreferencesTest, SpecialFileInPlaceOfTheFileIsNamedAndKeptAside) {
    const struct {
        const char* name;
        std::function<int(const QByteArray&)> make;
        QString what;
    } cases[] = {
        {"FIFO", [](const QByteArray& path) { return ::mkfifo(path.constData(), 0600); },
         "(a FIFO)"},
        {"link to nothing",
         [&](const QByteArray& path) {
             return ::symlink(QFile::encodeName(home.path() + "/gone").constData(),
                              path.constData());
         },
         "(a symbolic link)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(home.configHome() + "/vantor").removeRecursively();
        QDir().mkpath(home.configHome() + "/vantor");
        ASSERT_EQ(c.make(QFile::encodeName(settingsFile())), 0);
        test::LogCapture log;
        SettingsStore fresh(settingsFile());
        EXPECT_EQ(AppPreferences(fresh, nullptr).getKeepDays(), 7);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.lines[0].startsWith("settings_store: settings file " + settingsFile() +
                                            " cannot be read " + c.what +
                                            "; starting from "
                                            "defaults, the file was kept as "))
            << log.lines[0].toStdString();
    }
}

TEST_F(AppPreferencesTest, HandEditedValuesReadAsSaneOnesWithOneWarningEach) {
    const QString docs = home.documents();
    const std::map<QString, std::function<QString(AppPreferences&)>> read = {
        {"keep_days", [](auto& p) { return QString::number(p.getKeepDays()); }},
        {"capture_frequency", [](auto& p) { return QString::number(p.getCaptureFrequency()); }},
        {"last_capture_unixtime",
         [](auto& p) { return QString::number(p.getLastCaptureTime().toSecsSinceEpoch()); }},
        {"image_path", [](auto& p) { return p.getImageDirectory(); }},
        {"database_path", [](auto& p) { return p.getDatabaseDirectory(); }},
        {"language", [](auto& p) { return text(p.getLanguageCode()); }},
        {"launch_at_startup", [](auto& p) { return QString::number(p.isLaunchAtStartup()); }},
        {"pause_until", [](auto& p) { return QString::number(p.getPauseUntil()); }},
        {"skip_when_locked", [](auto& p) { return QString::number(p.isSkipWhenLocked()); }},
        {"skip_when_idle", [](auto& p) { return QString::number(p.isSkipWhenIdle()); }},
        {"idle_minutes", [](auto& p) { return QString::number(p.getIdleMinutes()); }},
        {"window_patterns", [](auto& p) { return patternsText(p); }},
    };
    const QString outOfRange = "is out of range; ";
    const QString notWhole = "is not a whole number; the default is used instead";
    const QString notText = "is not a text; the default is used instead";
    const QString notFolder = "is not an absolute folder; ";
    const struct {
        const char* key;
        const char* stored;  // JSON
        QString read;
        QString warning;  // the one warning line contains this; none when empty
    } cases[] = {
        {"keep_days", "2", "2", ""},
        {"keep_days", "3650", "3650", ""},
        {"keep_days", "1", "2", "stored keep_days 1 is out of range; 2 is used instead"},
        {"keep_days", "0", "2", outOfRange},
        {"keep_days", "-1", "2", outOfRange},
        {"keep_days", "2147483648", "3650",
         "stored keep_days 2147483648 is out of range; 3650 is used instead"},
        {"keep_days", "-2147483649", "2", outOfRange},
        {"keep_days", "1e300", "3650", "stored keep_days 1e+300 " + outOfRange},
        {"keep_days", "2.5", "7", "stored keep_days 2.5 " + notWhole},
        {"keep_days", "\"30\"", "7", "stored keep_days \"30\" " + notWhole},
        {"capture_frequency", "30", "30", ""},
        {"capture_frequency", "0", "5", outOfRange},
        {"capture_frequency", "7", "5", "stored capture_frequency 7 is out of range; 5 is used"},
        {"capture_frequency", "-5", "5", outOfRange},
        {"capture_frequency", "4294967297", "5", outOfRange},  // 1 if narrowed to 32 bits
        {"capture_frequency", "true", "5", notWhole},
        {"capture_frequency", "null", "5", notWhole},
        {"last_capture_unixtime", "-1", "-1", ""},
        {"last_capture_unixtime", "253402300800", "0", outOfRange},
        {"last_capture_unixtime", "-1e300", "0", outOfRange},
        {"last_capture_unixtime", "[1]", "0", notWhole},
        {"image_path", "\"\"", docs + "/vantor/image", "stored image_path \"\" " + notFolder},
        {"image_path", "\"  \"", docs + "/vantor/image", notFolder},
        {"image_path", "\"pictures\"", docs + "/vantor/image",
         "stored image_path \"pictures\" is not an absolute folder; " + docs +
             "/vantor/image is used instead"},
        {"image_path", "7", docs + "/vantor/image", "stored image_path 7 " + notText},
        {"database_path", "\"../db\"", docs + "/vantor", notFolder},
        {"database_path", "{}", docs + "/vantor", notText},
        {"language", "true", "<none>", notText},
        {"launch_at_startup", "1", "0", "stored launch_at_startup 1 is not true or false"},
        {"pause_until", "-1", "-1", ""},
        {"pause_until", "1659229500", "1659229500", ""},
        {"pause_until", "-7", "0", "stored pause_until -7 is out of range; 0 is used instead"},
        // An end beyond any date is the nearest to "until resumed".
        {"pause_until", "253402300800", "-1", outOfRange},
        {"pause_until", "1e18", "-1",
         "stored pause_until 1000000000000000000 is out of range; -1 is used instead"},
        {"pause_until", "-1e18", "0", outOfRange},
        {"pause_until", "\"soon\"", "0", notWhole},
        {"skip_when_locked", "\"no\"", "1", "is not true or false"},
        {"skip_when_idle", "1", "0", "is not true or false"},
        {"idle_minutes", "0", "1", "stored idle_minutes 0 is out of range; 1 is used instead"},
        {"idle_minutes", "241", "240", outOfRange},
        {"window_patterns",
         R"(["bank", {"pattern": "  "}, {"pattern": 3}, {"pattern": " Bank "},
            {"pattern": "vault", "skip_when_focused": true}])",
         "Bank,vault*", "stored window_patterns has entries without a pattern text"},
        {"window_patterns",
         R"([{"pattern": "Bank", "skip_when_focused": "yes"},
            {"pattern": "vault", "skip_when_focused": 1}, {"pattern": "mail"}])",
         "Bank,vault,mail",
         "stored window_patterns has entries whose skip_when_focused is not true or false; the "
         "default is used instead"},
        {"window_patterns", "\"bank\"", "", "stored window_patterns \"bank\" is not a list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored);
        writeFile(settingsFile(), QByteArray("{\"") + c.key + "\": " + c.stored + "}");
        SettingsStore fresh(settingsFile());
        AppPreferences p(fresh, nullptr);
        test::LogCapture log;
        // Read every minute by the scheduler: the warning comes once.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(read.at(c.key)(p), c.read);
        if (c.warning.isEmpty()) {
            EXPECT_EQ(log.lines, std::vector<QString>{});
        } else {
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_TRUE(log.lines[0].startsWith("app_preferences: ")) << log.lines[0].toStdString();
            EXPECT_TRUE(log.lines[0].contains(c.warning)) << log.lines[0].toStdString();
        }
    }
}

TEST_F(AppPreferencesTest, StoredRulesThatCannotBeUsedAreLeftOutWithOneWarningEach) {
    writeFile(settingsFile(), R"({"tag_rules": [
        {"field": "title", "text": "Invoice", "tag_id": 3},
        {"field": "window", "text": "a", "tag_id": 3},
        {"field": "app", "text": "  ", "tag_id": 3},
        {"field": "app", "text": 7, "tag_id": 3},
        {"field": "either", "text": "/inv(oice/", "tag_id": 3},
        {"field": "either", "text": "//", "tag_id": 3},
        {"field": "app", "text": "mail", "tag_id": "4"},
        {"field": "app", "text": "mail", "tag_id": 4.5},
        {"field": "app", "text": "mail", "tag_id": 9},
        "mail",
        {"field": "either", "text": "/inv(oice)?\\s+\\d+/", "tag_id": 4}]})");
    SettingsStore fresh(settingsFile());
    AppPreferences p(fresh, nullptr);
    test::LogCapture log;
    const std::set<std::int64_t> known{3, 4};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rulesText(p.getTagRules(&known)),
                  R"(title:Invoice>3,either:/inv(oice)?\s+\d+/>4)");
    }
    const std::vector<std::pair<QString, QString>> reasons = {
        {"entry 2 {\"field\":\"window\"", "has a field that is not \"app\", \"title\" or"},
        {"entry 3 ", "has an empty text"},
        {"entry 4 ", "has a text that is not a text"},
        {"entry 5 ", "has an invalid expression ("},
        {"entry 6 ", "has an empty text"},
        {"entry 7 ", "has a tag_id that is not a whole number"},
        {"entry 8 ", "has a tag_id that is not a whole number"},
        {"entry 9 ", "names tag 9, which does not exist"},
        {"entry 10 \"mail\" ", "is not an object"}};
    ASSERT_EQ(log.lines.size(), reasons.size());
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        EXPECT_TRUE(log.lines[i].contains(reasons[i].first) &&
                    log.lines[i].contains(reasons[i].second) &&
                    log.lines[i].endsWith("; it is left out"))
            << log.lines[i].toStdString();
    }
    // Without the tag list, only the tag's existence goes unchecked.
    EXPECT_EQ(rulesText(p.getTagRules()).count(','), 2);
    writeFile(settingsFile(), R"({"tag_rules": {"field": "app"}})");
    SettingsStore other(settingsFile());
    EXPECT_EQ(AppPreferences(other, nullptr).getTagRules(), std::vector<TagRule>{});
}

TEST_F(AppPreferencesTest, EachDistinctStoredValueIsWarnedAboutOnce) {
    test::LogCapture log;
    for (qint64 stored : {0, 0, -1, -1, 0, 5, 99999}) {
        store.setInt("keep_days", stored);
        prefs.getKeepDays();
        prefs.getKeepDays();
    }
    EXPECT_EQ(log.lines,
              (std::vector<QString>{
                  "app_preferences: stored keep_days 0 is out of range; 2 is used instead",
                  "app_preferences: stored keep_days -1 is out of range; 2 is used instead",
                  "app_preferences: stored keep_days 99999 is out of range; 3650 is used "
                  "instead"}));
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

TEST_F(AppPreferencesTest, ResumingRemovesThePauseFromTheFile) {
    prefs.setPauseUntil(1659229500);
    prefs.setPauseUntil(0);
    EXPECT_FALSE(QJsonDocument::fromJson(readAll(settingsFile())).object().contains("pause_until"));
    EXPECT_EQ(prefs.getPauseUntil(), 0);
}

TEST_F(AppPreferencesTest, FailedWriteLeavesTheOldFileAndTheOldValues) {
    prefs.setLanguageCode("en");
    const QByteArray before = readAll(settingsFile());
    // Nothing reaches the start-at-logon entry from a setting that was not saved.
    testing::StrictMock<RecordingAutostart> autostart;
    AppPreferences withEntry(store, &autostart);

    // A file size limit makes every larger write fail, as a full disk would (also for root).
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tight = old;
    tight.rlim_cur = static_cast<rlim_t>(before.size());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    EXPECT_THROW(prefs.setLanguageCode(QString(4096, 'x')), std::runtime_error);
    EXPECT_THROW(withEntry.setLaunchAtStartup(true), std::runtime_error);
    prefs.setLastCaptureTime(QDateTime::fromSecsSinceEpoch(1659229500));  // only logged
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(readAll(settingsFile()), before);
    EXPECT_EQ(QDir(home.configHome() + "/vantor").entryList(QDir::Files).size(), 1);
    // The run goes on with the old values, and the next write of another key does not carry
    // the unsaved ones to the disk.
    EXPECT_EQ(prefs.getLanguageCode(), "en");
    EXPECT_FALSE(prefs.isLaunchAtStartup());
    EXPECT_EQ(prefs.getLastCaptureTime().toMSecsSinceEpoch(), 0);
    prefs.setKeepDays(30);
    EXPECT_EQ(QJsonDocument::fromJson(readAll(settingsFile())).object(),
              (QJsonObject{{"language", "en"}, {"keep_days", 30}}));
}

TEST_F(AppPreferencesTest, SettingsSetTogetherAreOneWriteAndAFailedOneStoresNone) {
    prefs.setKeepDays(30);
    prefs.setLanguageCode("en");
    const QByteArray before = readAll(settingsFile());
    testing::StrictMock<RecordingAutostart> autostart;  // the entry waits for the caller
    AppPreferences withEntry(store, &autostart);
    const auto setSeveral = [&](int keepDays) {
        withEntry.setTogether([&] {
            withEntry.setCaptureFrequency(15);
            withEntry.setKeepDays(keepDays);
            withEntry.setLaunchAtStartup(true);
            withEntry.setWindowPatterns({{QString(2048, 'w'), false}});
        });
    };

    // The file is replaced by a rename each time it is written: count those.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(home.configHome() + "/vantor").constData(),
                                IN_MOVED_TO),
              0);
    const auto renames = [&] {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                if (event->len > 0 && QByteArray(event->name) == "settings.json") ++count;
                p += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    };

    // Too big for the file size limit: nothing of it is stored, in the file or in memory.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tight = old;
    tight.rlim_cur = static_cast<rlim_t>(before.size() + 64);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    QStringList notWritten;
    try {
        setSeveral(30);
        ADD_FAILURE() << "no failure";
    } catch (const SettingsStore::NotWritten& error) {
        notWritten = error.keys;
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    // keep_days is written with the value it has: it changes nothing.
    EXPECT_EQ(notWritten,
              QStringList({"capture_frequency", "launch_at_startup", "window_patterns"}));
    EXPECT_EQ(renames(), 0);
    EXPECT_EQ(readAll(settingsFile()), before);
    EXPECT_EQ(prefs.getCaptureFrequency(), 5);
    EXPECT_FALSE(prefs.isLaunchAtStartup());
    EXPECT_TRUE(prefs.getWindowPatterns().empty());
    prefs.setLanguageCode("ja");
    EXPECT_EQ(renames(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(readAll(settingsFile())).object(),
              (QJsonObject{{"language", "ja"}, {"keep_days", 30}}));

    setSeveral(14);
    EXPECT_EQ(renames(), 1);
    SettingsStore restarted(settingsFile());
    AppPreferences again(restarted, nullptr);
    EXPECT_EQ(again.getCaptureFrequency(), 15);
    EXPECT_EQ(again.getKeepDays(), 14);
    EXPECT_TRUE(again.isLaunchAtStartup());
    EXPECT_EQ(again.getWindowPatterns().size(), 1u);
    ::close(watch);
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
