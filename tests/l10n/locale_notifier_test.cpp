#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <stdexcept>
#include <string>
#include <thread>

#include "domain/value/date.h"
#include "l10n/l10n.h"
#include "presentation/notifier/locale_notifier.h"
#include "temp_home.h"
#include "utilities/app_preferences.h"
#include "utilities/settings_store.h"

using namespace vantor;

namespace {

class LocaleNotifierTest : public testing::Test {
  protected:
    void SetUp() override {
        // A system in another language must not leak into the app.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QObject::connect(&notifier, &ChangeNotifier::changed, [this] { ++notified; });
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // What a user would see in the given state, as one text.
    static QString shown() {
        const Date day(20220731);
        return L10n::of().capture() + " | " + day.getLocaledMonth() + " | " + day.getLocaledDate() +
               " | " + QCoreApplication::translate("QPlatformTheme", "Cancel");
    }

    test::TempHome home;
    SettingsStore store{SettingsStore::defaultFilePath()};
    AppPreferences prefs{store, nullptr};
    LocaleNotifier notifier{prefs};
    int notified = 0;
};

const QString kEnglish = "Capture | Jul 2022 | Jul 31, 2022 | Cancel";
const QString kJapanese = "キャプチャ一覧 | 2022年7月 | 2022年7月31日 | キャンセル";

}  // namespace

TEST_F(LocaleNotifierTest, InitializeAppliesOnlyAKnownStoredLanguage) {
    struct Case {
        std::optional<QString> stored;
        QString language;
        QString seen;
    } cases[] = {
        {QString("ja"), "ja", kJapanese},
        {QString("fr"), "en", kEnglish},
        {std::nullopt, "en", kEnglish},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<nothing>").toStdString());
        if (c.stored) store.setString("language", *c.stored);
        LocaleNotifier fresh(prefs);
        fresh.initialize();
        EXPECT_EQ(QLocale::languageToCode(fresh.locale().language()), c.language);
        EXPECT_EQ(shown(), c.seen);
        EXPECT_EQ(prefs.getLanguageCode(), c.stored);  // an unknown code is left as it is
        store.remove("language");
    }
    EXPECT_EQ(QLocale().name(), "en_US");
}

TEST_F(LocaleNotifierTest, SetLocaleStoresSwitchesAndNotifies) {
    notifier.initialize();
    EXPECT_EQ(notified, 0);
    ASSERT_EQ(notifier.languages().size(), 2u);
    EXPECT_EQ(notifier.languages()[1].name, "日本語");

    notifier.setLocale(QLocale("ja"));
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(prefs.getLanguageCode(), QString("ja"));
    EXPECT_EQ(shown(), kJapanese);
    EXPECT_EQ(L10n::of().minutes(), "分");

    notifier.setLocale(QLocale("en"));
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(prefs.getLanguageCode(), QString("en"));
    EXPECT_EQ(shown(), kEnglish);

    EXPECT_THROW(notifier.setLocale(QLocale("fr")), std::invalid_argument);
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(prefs.getLanguageCode(), QString("en"));
}

TEST_F(LocaleNotifierTest, FailedStoreChangesTheLocaleButDoesNotNotify) {
    notifier.initialize();
    // A file where the settings folder should be: the setting cannot be written.
    QFile blocker(home.configHome() + "/vantor");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_THROW(notifier.setLocale(QLocale("ja")), std::runtime_error);
    EXPECT_EQ(QLocale::languageToCode(notifier.locale().language()), "ja");
    EXPECT_EQ(notified, 0);
}

TEST_F(LocaleNotifierTest, TheLocaleIsSwitchedAndReadOnTheUiThreadOnly) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    notifier.initialize();
    // Elsewhere a switch changes nothing, and the active table is not read: a worker takes the
    // table it was handed, which any thread may read.
    std::string switchFailure, readFailure;
    QString handed;
    std::thread worker([&] {
        try {
            notifier.setLocale(QLocale("ja"));
        } catch (const std::logic_error& e) {
            switchFailure = e.what();
        }
        try {
            (void)L10n::of();
        } catch (const std::logic_error& e) {
            readFailure = e.what();
        }
        handed = L10n::of(QLocale(QLocale::Japanese)).minutes();
    });
    worker.join();
    EXPECT_EQ(switchFailure, "the language is switched on the UI thread only");
    EXPECT_FALSE(readFailure.empty());
    EXPECT_EQ(handed, "分");
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(prefs.getLanguageCode(), std::nullopt);
    EXPECT_EQ(shown(), kEnglish);
}
