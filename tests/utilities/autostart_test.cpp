#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include "temp_home.h"
#include "utilities/app_preferences.h"
#include "utilities/autostart.h"
#include "utilities/settings_store.h"
#include "utilities/xdg_autostart.h"

using namespace vantor;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray entryFor(const QString& exec) {
    return ("[Desktop Entry]\nType=Application\nName=VANTOR\nExec=" + exec + "\n").toUtf8();
}

}  // namespace

TEST(XdgAutostart, ExecQuotesAndEscapesThePath) {
    struct Case {
        QString path;
        QString exec;
    } cases[] = {
        {"/usr/bin/vantor", R"("/usr/bin/vantor")"},
        {"/opt/my apps/vantor", R"("/opt/my apps/vantor")"},
        {R"(/opt/a"b/vantor)", R"("/opt/a\\"b/vantor")"},
        {R"(/opt/a\b/vantor)", R"("/opt/a\\\\b/vantor")"},
        {"/opt/$HOME/`id`/vantor", R"("/opt/\\$HOME/\\`id\\`/vantor")"},
        {"/opt/100%/vantor %f", R"("/opt/100%%/vantor %%f")"},
        {"/opt/a\nb/vantor", R"("/opt/a\nb/vantor")"},
        {"/opt/日本語/vantor", R"("/opt/日本語/vantor")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XdgAutostart::execValue(c.path), c.exec) << c.path.toStdString();
    }
    EXPECT_THROW(XdgAutostart::execValue("vantor"), std::invalid_argument);
    EXPECT_THROW(XdgAutostart::execValue(QString("/opt/a") + QChar(1) + "b"),
                 std::invalid_argument);
}

TEST(XdgAutostart, EntryIsWrittenRewrittenAfterAMoveAndRemoved) {
    test::TempHome home;
    const QString entry = home.configHome() + "/autostart/vantor.desktop";
    ASSERT_EQ(XdgAutostart::entryPath("VANTOR"), entry);
    XdgAutostart autostart;

    EXPECT_NO_THROW(autostart.disable("VANTOR"));  // nothing there yet
    autostart.enable("VANTOR", "/opt/old place/vantor");
    EXPECT_EQ(readAll(entry), entryFor(R"("/opt/old place/vantor")"));
    // Like any desktop entry, readable by all: it names nothing but the program.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(entry).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    autostart.enable("VANTOR", "/opt/new/vantor");
    EXPECT_EQ(readAll(entry), entryFor(R"("/opt/new/vantor")"));
    EXPECT_EQ(QDir(home.configHome() + "/autostart").entryList(QDir::Files).size(), 1);

    autostart.disable("VANTOR");
    EXPECT_FALSE(QFileInfo::exists(entry));
    EXPECT_NO_THROW(autostart.disable("VANTOR"));
}

TEST(XdgAutostart, FallsBackToDotConfigAndReportsFailures) {
    test::TempHome home;
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(XdgAutostart::entryPath("VANTOR"), home.path() + "/.config/autostart/vantor.desktop");
    qputenv("XDG_CONFIG_HOME", "relative/ignored");
    EXPECT_EQ(XdgAutostart::entryPath("VANTOR"), home.path() + "/.config/autostart/vantor.desktop");

    QFile blocker(home.path() + "/.config/autostart");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(XdgAutostart().enable("VANTOR", "/usr/bin/vantor"), std::runtime_error);
}

TEST(XdgAutostart, PreferencesKeepTheEntryInLineWithTheSetting) {
    test::TempHome home;
    const QString entry = home.configHome() + "/autostart/vantor.desktop";
    const auto autostart = makePlatformAutostart();
    SettingsStore store(SettingsStore::defaultFilePath());
    AppPreferences prefs(store, autostart.get());

    // An entry left from a run while the setting was on goes away on the next start.
    XdgAutostart().enable("VANTOR", "/opt/stale/vantor");
    prefs.updateLaunchAtStartup();
    EXPECT_FALSE(QFileInfo::exists(entry));

    prefs.setLaunchAtStartup(true);
    const QString exec = XdgAutostart::execValue(QCoreApplication::applicationFilePath());
    EXPECT_EQ(readAll(entry), entryFor(exec));

    prefs.setLaunchAtStartup(false);
    EXPECT_FALSE(QFileInfo::exists(entry));
}
