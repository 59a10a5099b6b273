#include <gtest/gtest.h>

#include <QLocale>
#include <stdexcept>

#include "l10n/l10n.h"
#include "l10n/l10n_en.h"
#include "l10n/l10n_ja.h"

using namespace vantor;

TEST(L10n, TextsWhoseSpacingAndPunctuationMatter) {
    const L10nEn en;
    const L10nJa ja;
    struct Case {
        QString (L10n::*key)() const;
        QString english;
        QString japanese;
    } cases[] = {
        {&L10n::days, " days", "日"},
        {&L10n::minute, " minute", "分"},
        {&L10n::minutes, " minutes", "分"},
        {&L10n::captureDirectory, "Capture directory:", "キャプチャの保存場所:"},
        {&L10n::tagNotFound, "(tag not found)", "(タグが見つかりません)"},
        {&L10n::pickMonth, "pick month...", "年月を選択..."},
        {&L10n::errorOccurred, "Error occurred!", "エラーが発生しました。"},
        {&L10n::delete_, "Delete", "削除"},
        {&L10n::capture, "Capture", "キャプチャ一覧"},
        {&L10n::report, "Report", "レポート"},
        {&L10n::preferences, "Preferences", "設定"},
        {&L10n::about, "About VANTOR", "VANTORについて"},
        // Each language by its own name, and the about dialog's fixed texts, in either table.
        {&L10n::languageName, "English", "日本語"},
        {&L10n::aboutTitle, "About VANTOR", "About VANTOR"},
        {&L10n::legalNotice, "© 2026 the VANTOR developers. Released under the MIT License.",
         "© 2026 the VANTOR developers. Released under the MIT License."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((en.*c.key)(), c.english);
        EXPECT_EQ((ja.*c.key)(), c.japanese);
    }
}

TEST(L10n, LookupPicksTheTableByLanguage) {
    struct Case {
        const char* locale;
        bool japanese;
    } cases[] = {{"en", false}, {"en_GB", false}, {"ja", true}, {"ja_JP", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const L10n& table = lookupL10n(QLocale(c.locale));
        EXPECT_EQ(dynamic_cast<const L10nJa*>(&table) != nullptr, c.japanese);
        EXPECT_TRUE(isSupportedL10n(QLocale(c.locale)));
    }
}

TEST(L10n, LookupOfAnotherLanguageFailsNamingTheLocale) {
    struct Case {
        const char* locale;
        const char* shown;
    } cases[] = {{"fr", "fr"}, {"fr_CA", "fr_CA"}, {"iw", "he"}, {"C", "C"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_FALSE(isSupportedL10n(QLocale(c.locale)));
        const std::string prefix =
            std::string("L10n.delegate failed to load unsupported locale \"") + c.shown + "\". ";
        try {
            lookupL10n(QLocale(c.locale));
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.substr(0, prefix.size()), prefix);
            EXPECT_GT(message.size(), prefix.size() + 10);  // then a sentence of advice
        }
        // Views never fail: they fall back to English.
        EXPECT_EQ(L10n::of(QLocale(c.locale)).save(), "Save");
    }
}

TEST(L10n, TheTagDeletionCountsWhatGoesWithTheTag) {
    const L10nEn en;
    const L10nJa ja;
    const struct {
        qint64 count;
        QString english, japanese, englishRules, japaneseRules;
    } cases[] = {
        {0, "It has no activities.", "このタグのアクティビティはありません。", "", ""},
        {1, "Its 1 activity is deleted too.", "このタグのアクティビティ 1 件も削除されます。",
         "Its 1 rule is deleted too.", "このタグのルール 1 件も削除されます。"},
        {12, "Its 12 activities are deleted too.", "このタグのアクティビティ 12 件も削除されます。",
         "Its 12 rules are deleted too.", "このタグのルール 12 件も削除されます。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(en.tagActivitiesGo(c.count), c.english);
        EXPECT_EQ(ja.tagActivitiesGo(c.count), c.japanese);
        EXPECT_EQ(en.tagRulesGo(c.count), c.englishRules);
        EXPECT_EQ(ja.tagRulesGo(c.count), c.japaneseRules);
        // As the dialog puts them together: Japanese sentences take no space between them.
        EXPECT_EQ(en.sentences(c.english, c.englishRules),
                  c.englishRules.isEmpty() ? c.english : c.english + " " + c.englishRules);
        EXPECT_EQ(ja.sentences(c.japanese, c.japaneseRules), c.japanese + c.japaneseRules);
    }
}
