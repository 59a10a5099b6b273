// Heartbeats of the window in front merged into stretches, on a real database file, with fixed
// instants and a scripted plug-in.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/window_recorder.h"
#include "fake_clock.h"
#include "fake_repositories.h"
#include "infrastructure/database/image_repository_impl.h"
#include "temp_home.h"
#include "utilities/app_preferences.h"
#include "utilities/settings_store.h"

namespace vantor {

namespace {

using test::at;

// The session and window in front are what the test says.
class ScriptedPlugin : public test::FakeCaptureRepository {
  public:
    std::optional<FocusedWindow> window;
    bool windowFails = false;
    std::optional<FocusedWindow> getActiveWindow() override {
        if (windowFails) throw std::runtime_error("no display");
        return window;
    }
};

const FocusedWindow kMail{"mail", "Inbox"};
const FocusedWindow kMailDraft{"mail", "Draft"};
const FocusedWindow kEditor{"editor", "invoice.txt"};

// Heartbeats every two seconds from `from` to `to` (seconds after 09:00, both included), with
// this window in front and this session; `paused` holds capturing paused meanwhile.
struct Beats {
    int from, to;
    std::optional<FocusedWindow> window;
    SessionState session{};
    bool paused = false;
};

class WindowRecorderTest : public ::testing::Test {
  protected:
    WindowRecorderTest() {
        prefs.setDatabaseDirectory(home.path() + "/db");
        repo.initialize();
        repo.connection()->exec("PRAGMA synchronous = OFF");
    }

    QDateTime t(int seconds) const { return start.addSecs(seconds); }

    void run(const std::vector<Beats>& script) {
        for (const Beats& b : script) {
            plugin.window = b.window;
            plugin.session = b.session;
            prefs.setPauseUntil(b.paused ? AppPreferences::kPausedUntilResumed : 0);
            for (int s = b.from; s <= b.to; s += WindowRecorder::kIntervalSeconds) {
                recorder.beat(t(s));
            }
        }
    }

    // "app|title|HH:mm:ss-HH:mm:ss|date" of every stored stretch, by start.
    std::vector<std::string> stored() {
        SQLite::Statement s(*repo.connection(),
                            "SELECT app, title, start_time, end_time, date FROM window_event "
                            "ORDER BY start_time, id");
        std::vector<std::string> out;
        const auto time = [](std::int64_t seconds) {
            return ImageRepositoryImpl::_toDateTime(seconds).toString("HH:mm:ss").toStdString();
        };
        while (s.executeStep()) {
            out.push_back(s.getColumn(0).getString() + "|" + s.getColumn(1).getString() + "|" +
                          time(s.getColumn(2).getInt64()) + "-" + time(s.getColumn(3).getInt64()) +
                          "|" + s.getColumn(4).getString());
        }
        return out;
    }

    test::TempHome home;
    SettingsStore store{home.path() + "/settings.json"};
    AppPreferences prefs{store, nullptr};
    ImageRepositoryImpl repo{prefs};
    ScriptedPlugin plugin;
    WindowRecorder recorder{repo, plugin, prefs};
    QDateTime start = at(2024, 1, 5, 9, 0, 0);
};

}  // namespace

TEST_F(WindowRecorderTest, HeartbeatsMergeIntoStretches) {
    const SessionState locked{true, 0};
    struct Case {
        const char* name;
        QDateTime start;
        std::vector<Beats> script;
        int closeAt;  // seconds after the start
        std::vector<std::string> stored;
    } cases[] = {
        {"the same window",
         at(2024, 1, 5, 9),
         {{0, 10, kMail}},
         10,
         {"mail|Inbox|09:00:00-09:00:10|20240105"}},
        {"a title change",
         at(2024, 1, 5, 9),
         {{0, 4, kMail}, {6, 10, kMailDraft}},
         10,
         {"mail|Inbox|09:00:00-09:00:06|20240105", "mail|Draft|09:00:06-09:00:10|20240105"}},
        {"an application change",
         at(2024, 1, 5, 9),
         {{0, 4, kMail}, {6, 10, kEditor}},
         10,
         {"mail|Inbox|09:00:00-09:00:06|20240105",
          "editor|invoice.txt|09:00:06-09:00:10|20240105"}},
        {"a gap longer than two intervals ends the stretch at its last heartbeat",
         at(2024, 1, 5, 9),
         {{0, 4, kMail}, {10, 14, kMail}},
         14,
         {"mail|Inbox|09:00:00-09:00:04|20240105", "mail|Inbox|09:00:10-09:00:14|20240105"}},
        {"midnight splits the stretch",
         at(2024, 1, 5, 23, 59, 56),
         {{0, 8, kMail}},
         8,
         {"mail|Inbox|23:59:56-00:00:00|20240105", "mail|Inbox|00:00:00-00:00:04|20240106"}},
        {"idleness ends the stretches at the last input, in the past",
         at(2024, 1, 5, 9),
         {{0, 100, kMail}, {102, 400, kEditor}, {402, 420, kEditor, {false, 350}}},
         420,
         {"mail|Inbox|09:00:00-09:00:52|20240105"}},
        {"a lock ends the stretch and records nothing until it ends",
         at(2024, 1, 5, 9),
         {{0, 10, kMail}, {12, 20, kMail, locked}, {22, 26, kMail}},
         26,
         {"mail|Inbox|09:00:00-09:00:12|20240105", "mail|Inbox|09:00:22-09:00:26|20240105"}},
        {"a pause ends the stretch and records nothing until it ends",
         at(2024, 1, 5, 9),
         {{0, 10, kMail}, {12, 20, kMail, {}, true}, {22, 26, kEditor}},
         26,
         {"mail|Inbox|09:00:00-09:00:12|20240105",
          "editor|invoice.txt|09:00:22-09:00:26|20240105"}},
        {"no window in front",
         at(2024, 1, 5, 9),
         {{0, 4, kMail}, {6, 10, std::nullopt}, {12, 14, kMail}},
         14,
         {"mail|Inbox|09:00:00-09:00:06|20240105", "mail|Inbox|09:00:12-09:00:14|20240105"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        repo.connection()->exec("DELETE FROM window_event");
        start = c.start;
        run(c.script);
        recorder.close(t(c.closeAt));
        EXPECT_EQ(stored(), c.stored);
        EXPECT_FALSE(recorder.openStretch());
    }
}

TEST_F(WindowRecorderTest, TheOpenStretchIsWrittenOnceAMinuteAndWhenClosed) {
    run({{0, 58, kMail}});
    EXPECT_TRUE(stored().empty());
    run({{60, 130, kMail}});
    EXPECT_EQ(stored(), (std::vector<std::string>{"mail|Inbox|09:00:00-09:02:00|20240105"}));
    recorder.close(t(131));
    EXPECT_EQ(stored(), (std::vector<std::string>{"mail|Inbox|09:00:00-09:02:11|20240105"}));
    // Closing long after the last heartbeat (the machine slept) ends it at that heartbeat.
    run({{200, 204, kMail}});
    recorder.close(t(900));
    EXPECT_EQ(stored().back(), "mail|Inbox|09:03:20-09:03:24|20240105");
}

TEST_F(WindowRecorderTest, TitlesAreLeftOutWhereTheSettingsSay) {
    prefs.setWindowPatterns({{"BANK", false}});
    struct Case {
        const char* name;
        FocusedWindow window;
        bool recordTitles, track;
        std::vector<std::string> stored;
    } cases[] = {
        {"a title matching a pattern",
         {"browser", "My bank - login"},
         true,
         true,
         {"browser||09:00:00-09:00:04|20240105"}},
        {"an application matching a pattern",
         {"bankclient", "Overview"},
         true,
         true,
         {"bankclient||09:00:00-09:00:04|20240105"}},
        {"no match", {"browser", "News"}, true, true, {"browser|News|09:00:00-09:00:04|20240105"}},
        {"titles off", {"browser", "News"}, false, true, {"browser||09:00:00-09:00:04|20240105"}},
        {"recording off", {"browser", "News"}, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        repo.connection()->exec("DELETE FROM window_event");
        prefs.setRecordTitles(c.recordTitles);
        prefs.setTrackWindows(c.track);
        run({{0, 4, c.window}});
        recorder.close(t(4));
        EXPECT_EQ(stored(), c.stored);
    }
}

TEST_F(WindowRecorderTest, AWindowThatCannotBeReadEndsTheStretch) {
    run({{0, 4, kMail}});
    plugin.windowFails = true;
    recorder.beat(t(6));
    EXPECT_FALSE(recorder.openStretch());
    plugin.windowFails = false;
    run({{8, 10, kMail}});
    recorder.close(t(10));
    EXPECT_EQ(stored(), (std::vector<std::string>{"mail|Inbox|09:00:00-09:00:06|20240105",
                                                  "mail|Inbox|09:00:08-09:00:10|20240105"}));
}

TEST_F(WindowRecorderTest, DeletingASpanDropsTheOpenStretchReachingIntoIt) {
    run({{0, 130, kMail}});
    // Written up to 09:02:00 so far; the span takes 09:01:00 on.
    EXPECT_EQ(recorder.deleteSpan(t(60), t(3600)), 1);
    EXPECT_FALSE(recorder.openStretch());
    run({{132, 136, kEditor}});
    recorder.close(t(136));
    EXPECT_EQ(stored(),
              (std::vector<std::string>{"mail|Inbox|09:00:00-09:01:00|20240105",
                                        "editor|invoice.txt|09:02:12-09:02:16|20240105"}));
}

}  // namespace vantor
