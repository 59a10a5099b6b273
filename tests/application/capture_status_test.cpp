// The capture status line and the pause: the texts in both languages, the pause lengths, their
// end at their time and their persistence over a restart.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <functional>

#include "application/capture_policy.h"
#include "fake_clock.h"
#include "l10n/l10n.h"
#include "presentation/notifier/tray/capture_status_notifier.h"
#include "temp_home.h"
#include "utilities/app_preferences.h"
#include "utilities/settings_store.h"

namespace vantor {
namespace {

using test::at;

const L10n& english = lookupL10n(QLocale(QLocale::English));
const L10n& japanese = lookupL10n(QLocale(QLocale::Japanese));

qint64 seconds(const QDateTime& t) {
    return t.toSecsSinceEpoch();
}

TEST(CaptureStatus, TextsInBothLanguages) {
    const QDateTime now = at(2022, 7, 31, 9, 4, 30);
    struct Case {
        int frequency;
        qint64 pauseUntil;
        QDateTime now;
        QString en, ja;
    } cases[] = {
        {5, 0, now, "Capturing every 5 minutes · next 09:05", "5分ごとにキャプチャ中 · 次回 09:05"},
        // The due minute itself has been captured in its first second.
        {5, 0, at(2022, 7, 31, 9, 5), "Capturing every 5 minutes · next 09:10",
         "5分ごとにキャプチャ中 · 次回 09:10"},
        {1, 0, now, "Capturing every minute · next 09:05", "1分ごとにキャプチャ中 · 次回 09:05"},
        {30, 0, at(2022, 7, 31, 23, 45), "Capturing every 30 minutes · next 00:00",
         "30分ごとにキャプチャ中 · 次回 00:00"},
        {5, seconds(at(2022, 7, 31, 10, 0)), now, "Paused until 10:00", "10:00 まで一時停止中"},
        {5, seconds(at(2022, 8, 1, 0, 0)), now, "Paused until 00:00 tomorrow",
         "明日 00:00 まで一時停止中"},
        {5, seconds(at(2022, 8, 3, 8, 0)), now, "Paused until 2022-08-03 08:00",
         "2022-08-03 08:00 まで一時停止中"},
        {5, AppPreferences::kPausedUntilResumed, now, "Paused until resumed",
         "再開するまで一時停止中"},
        // A pause whose end has come is no pause.
        {5, seconds(at(2022, 7, 31, 9, 4, 30)), now, "Capturing every 5 minutes · next 09:05",
         "5分ごとにキャプチャ中 · 次回 09:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.en.toStdString());
        EXPECT_EQ(captureStatusText(english, c.frequency, c.pauseUntil, c.now), c.en);
        EXPECT_EQ(captureStatusText(japanese, c.frequency, c.pauseUntil, c.now), c.ja);
    }
}

class CaptureStatusNotifierTest : public ::testing::Test {
  protected:
    test::TempHome home;
    SettingsStore store{home.configHome() + "/settings.json"};
    AppPreferences preferences{store, nullptr};
    test::FixedClock clock{at(2022, 7, 31, 9, 4, 30)};
    CaptureStatusNotifier status{preferences, clock};
};

TEST_F(CaptureStatusNotifierTest, PauseLengthsEndAtTheirTimeAndSurviveARestart) {
    EXPECT_FALSE(status.paused());
    struct Case {
        PauseLength length;
        std::optional<QDateTime> until;
        QString text;
    } cases[] = {
        {PauseLength::FifteenMinutes, at(2022, 7, 31, 9, 19, 30), "Paused until 09:19"},
        {PauseLength::OneHour, at(2022, 7, 31, 10, 4, 30), "Paused until 10:04"},
        {PauseLength::UntilTomorrow, at(2022, 8, 1, 0, 0), "Paused until 00:00 tomorrow"},
        {PauseLength::UntilResumed, std::nullopt, "Paused until resumed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        clock.at = at(2022, 7, 31, 9, 4, 30);
        status.pause(c.length);
        EXPECT_TRUE(status.paused());
        EXPECT_EQ(status.text(), c.text);
        EXPECT_EQ(preferences.getPauseUntil(),
                  c.until ? seconds(*c.until) : AppPreferences::kPausedUntilResumed);

        // A restart reads the pause back.
        SettingsStore restartedStore(store.filePath());
        AppPreferences restarted(restartedStore, nullptr);
        CaptureStatusNotifier again(restarted, clock);
        EXPECT_TRUE(again.paused());
        EXPECT_EQ(again.text(), c.text);

        // It ends by itself at its time, and says so.
        if (!c.until) continue;
        QSignalSpy changed(&status, &ChangeNotifier::changed);
        clock.at = c.until->addSecs(-1);
        status.refresh();
        EXPECT_TRUE(status.paused());
        EXPECT_EQ(changed.count(), 0);
        clock.at = *c.until;
        status.refresh();
        EXPECT_FALSE(status.paused());
        EXPECT_EQ(changed.count(), 1);
        EXPECT_TRUE(status.text().startsWith("Capturing every 5 minutes · next "));
    }

    status.resume();
    EXPECT_FALSE(status.paused());
    EXPECT_EQ(status.text(), "Capturing every 5 minutes · next 09:05");
    EXPECT_EQ(preferences.getPauseUntil(), 0);
}

TEST_F(CaptureStatusNotifierTest, APauseOrResumeThatCannotBeStoredChangesNothingAndSaysSo) {
    const struct {
        const char* stored;  // the settings before
        bool paused;
        std::function<void(CaptureStatusNotifier&)> act;
        QString failure;  // the start of the status line after
        QString after;    // the status line once the failure has been shown
    } cases[] = {
        {"{}", false, [](auto& s) { s.pause(PauseLength::OneHour); },
         "Capturing was not paused · cannot ", "Capturing every 5 minutes · next 09:10"},
        {R"({"pause_until": -1})", true, [](auto& s) { s.resume(); },
         "Capturing was not resumed · cannot ", "Paused until resumed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        clock.at = at(2022, 7, 31, 9, 4, 30);
        const QString folder = home.path() + "/blocked";
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QFile file(folder + "/settings.json");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.stored);
        file.close();
        SettingsStore blockedStore(file.fileName());
        AppPreferences blocked(blockedStore, nullptr);
        CaptureStatusNotifier s(blocked, clock);
        ASSERT_EQ(s.paused(), c.paused);
        // A file in place of the settings folder: no write can succeed, also for root.
        QDir(folder).removeRecursively();
        QFile(folder).open(QIODevice::WriteOnly);
        QSignalSpy failed(&s, &CaptureStatusNotifier::storeFailed);

        EXPECT_THROW(c.act(s), std::runtime_error);
        EXPECT_EQ(s.paused(), c.paused);
        EXPECT_EQ(blocked.getPauseUntil(), c.paused ? AppPreferences::kPausedUntilResumed : 0);
        EXPECT_TRUE(s.text().startsWith(c.failure)) << s.text().toStdString();
        ASSERT_EQ(failed.count(), 1);
        EXPECT_EQ(failed[0][0].toString(), s.text());
        clock.at = clock.at.addSecs(CaptureStatusNotifier::kFailureShownSecs);
        s.refresh();
        EXPECT_EQ(s.text(), c.after);
    }
    EXPECT_EQ(japanese.pauseNotSaved("x"), "キャプチャを一時停止できませんでした · x");
    EXPECT_EQ(japanese.resumeNotSaved("x"), "キャプチャを再開できませんでした · x");
}

TEST_F(CaptureStatusNotifierTest, ALengthChosenWhilePausedReplacesThePause) {
    status.pause(PauseLength::UntilResumed);
    clock.at = at(2022, 7, 31, 9, 30);
    status.pause(PauseLength::FifteenMinutes);
    EXPECT_EQ(status.text(), "Paused until 09:45");
    status.pause(PauseLength::OneHour);
    EXPECT_EQ(preferences.getPauseUntil(), seconds(at(2022, 7, 31, 10, 30)));
}

}  // namespace
}  // namespace vantor
