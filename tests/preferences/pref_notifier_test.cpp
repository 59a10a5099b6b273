// The preferences' state holder and what it stands on: interval choices, loading, saving in
// order, folder checks, the keep-days track and the disk space of the captures.
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>

#include <sys/resource.h>

#include "domain/model/window_event.h"
#include "domain/repository/image_repository.h"
#include "fake_clock.h"
#include "l10n/l10n.h"
#include "l10n/pref_texts.h"
#include "preferences_fixture.h"
#include "presentation/notifier/base/pref_notifier.h"
#include "presentation/view/base/keep_days_slider.h"
#include "utilities/capture_space.h"
#include "utilities/folder_check.h"

namespace vantor {
namespace {

using test::FakeAutostart;
using test::LogCapture;
using test::waitFor;
using test::writeFile;

const L10n& english = lookupL10n(QLocale(QLocale::English));
const L10n& japanese = lookupL10n(QLocale(QLocale::Japanese));

QStringList labels(const std::vector<CaptureFrequency>& choices) {
    QStringList texts;
    for (const CaptureFrequency& c : choices) texts << c.label;
    return texts;
}

class PrefNotifierTest : public test::PreferencesTest {
  protected:
    testing::NiceMock<FakeAutostart> autostart;
    AppPreferences prefs{store, &autostart};
    PrefNotifier notifier{prefs};
};

TEST_F(PrefNotifierTest, FreshUserGetsTheDefaults) {
    EXPECT_EQ(labels(notifier.captureFrequencies()),
              QStringList({"1 minute", "5 minutes", "10 minutes", "15 minutes", "30 minutes"}));
    QSignalSpy notified(&notifier, &PrefNotifier::changed);
    notifier.initParams(english);
    EXPECT_GE(notified.count(), 1);
    EXPECT_EQ(notifier.databaseDirectory(), home.documents() + "/vantor");
    EXPECT_EQ(notifier.captureDirectory(), home.documents() + "/vantor/image");
    EXPECT_TRUE(QFileInfo(notifier.captureDirectory()).isDir());
    EXPECT_EQ(notifier.captureFrequencyIndex(), 1);
    EXPECT_EQ(notifier.captureFrequency(), 5);
    EXPECT_EQ(notifier.captureFrequencies()[1].label, "5 minutes");
    EXPECT_EQ(notifier.keepCaptureDays(), 7);
    EXPECT_FALSE(notifier.launchAtStartup());
    // The folder is empty: no days counted, off the UI thread.
    ASSERT_TRUE(waitFor([&] { return notifier.captureSpace().has_value(); }));
    EXPECT_EQ(notifier.captureSpace()->days, 0);
}

TEST_F(PrefNotifierTest, IntervalLabelsFollowTheTextTable) {
    struct Case {
        const L10n& l10n;
        QStringList labels;
    } cases[] = {
        {english, {"1 minute", "5 minutes", "10 minutes", "15 minutes", "30 minutes"}},
        {japanese, {"1分", "5分", "10分", "15分", "30分"}},
    };
    for (const Case& c : cases) {
        notifier.initParams(c.l10n);
        EXPECT_EQ(labels(notifier.captureFrequencies()), c.labels);
    }
    const qint64 minutes[] = {1, 5, 10, 15, 30};
    for (qint64 index = 0; index < 5; ++index) {
        notifier.setCaptureFrequency(index);
        EXPECT_EQ(notifier.captureFrequencyIndex(), index);
        EXPECT_EQ(notifier.captureFrequency(), minutes[index]);
    }
    notifier.setCaptureFrequency(5);  // no such choice
    EXPECT_EQ(notifier.captureFrequency(), 30);
}

TEST_F(PrefNotifierTest, LoadingFailsOnAFolderThatCannotBeMade) {
    writeFile(home.path() + "/blocked", "a file, not a folder");
    for (const char* key : {"database_path", "image_path"}) {
        SCOPED_TRACE(key);
        for (const char* other : {"database_path", "image_path"}) store.remove(other);
        store.setString(key, home.path() + "/blocked/x");
        EXPECT_THROW(notifier.initParams(english), std::exception);
    }
}

TEST_F(PrefNotifierTest, AnUnknownIntervalShowsFiveMinutesUntilASaveRepairsIt) {
    const struct {
        const char* name;
        qint64 stored;
    } cases[] = {{"interval 7", 7},
                 {"interval 0", 0},
                 // Would be 1 if narrowed to 32 bits.
                 {"interval 2^32 + 1", 4294967297}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.setInt("capture_frequency", c.stored);
        notifier.initParams(english);
        EXPECT_TRUE(notifier.captureFrequencyInvalid());
        EXPECT_EQ(notifier.captureFrequencyIndex(), 1);
        EXPECT_EQ(notifier.captureFrequency(), 5);
        EXPECT_EQ(storedInt("capture_frequency"), c.stored);
        ASSERT_TRUE(notifier.save().saved());
        EXPECT_FALSE(notifier.captureFrequencyInvalid());
        EXPECT_EQ(storedInt("capture_frequency"), 5);
    }
}

TEST_F(PrefNotifierTest, SaveStopsAtTheFailingWriteAndKeepsTheWritesBefore) {
    // Old folders one letter longer than the new ones: the first two writes shrink the file and
    // the third, which adds a key, cannot fit under a size limit at the file's present size.
    store.setString("database_path", home.path() + "/dbx");
    store.setString("image_path", home.path() + "/imgx");
    notifier.initParams(english);
    notifier.setDatabaseDirectory(home.path() + "/db");
    notifier.setCaptureDirectory(home.path() + "/img");
    notifier.setCaptureFrequency(4);
    notifier.setKeepCaptureDays(14);
    notifier.setLaunchAtStartup(true);
    EXPECT_CALL(autostart, enable).Times(0);
    LogCapture log;

    const qint64 size = QFileInfo(SettingsStore::defaultFilePath()).size();
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tight = old;
    tight.rlim_cur = static_cast<rlim_t>(size);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const PrefNotifier::SaveResult result = notifier.save();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(result.saved());
    ASSERT_EQ(result.failedField, PrefNotifier::Field::CaptureFrequency);
    EXPECT_FALSE(result.failure.isEmpty());
    EXPECT_EQ(storedString("database_path"), home.path() + "/db");
    EXPECT_EQ(storedString("image_path"), home.path() + "/img");
    EXPECT_EQ(storedInt("capture_frequency"), std::nullopt);
    EXPECT_EQ(storedInt("keep_days"), std::nullopt);
    EXPECT_EQ(storedInt("launch_at_startup"), std::nullopt);
    const QStringList ours = log.warnings.filter(QRegularExpression("^pref_notifier: "));
    ASSERT_EQ(ours.size(), 1);
    EXPECT_TRUE(ours[0].contains("capture_frequency")) << ours[0].toStdString();

    // The last write, start at logon, fails in the system: everything before it is stored.
    EXPECT_CALL(autostart, enable).WillOnce(testing::Throw(std::runtime_error("no access")));
    const PrefNotifier::SaveResult last = notifier.save();
    EXPECT_EQ(last.failedField, PrefNotifier::Field::LaunchAtStartup);
    EXPECT_EQ(last.failure, "no access");
    EXPECT_EQ(storedInt("capture_frequency"), 30);
    EXPECT_EQ(storedInt("keep_days"), 14);
}

TEST_F(PrefNotifierTest, RefusedFolderStopsTheSaveBeforeAnyWrite) {
    notifier.initParams(english);
    notifier.setCaptureFrequency(4);
    notifier.setCaptureDirectory("captures");
    const PrefNotifier::SaveResult result = notifier.save();
    EXPECT_TRUE(result.databaseDirectory.ok());
    EXPECT_EQ(result.captureDirectory.problem, FolderProblem::Relative);
    EXPECT_FALSE(result.failedField);
    EXPECT_FALSE(QFileInfo::exists(SettingsStore::defaultFilePath()));
}

TEST_F(PrefNotifierTest, ANewDatabaseFolderIsReportedAgainstTheOneInUse) {
    notifier.initParams(english);
    const QString inUse = notifier.databaseDirectory();
    struct Case {
        QString folder;
        bool changed;
    } cases[] = {{inUse, false}, {home.path() + "/db", true}, {inUse + "/", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        notifier.setDatabaseDirectory(c.folder);
        const PrefNotifier::SaveResult result = notifier.save();
        ASSERT_TRUE(result.saved());
        EXPECT_EQ(result.databaseDirectoryChanged, c.changed);
        // A later load (a language change) still compares with the folder of the first.
        notifier.initParams(english);
    }
}

TEST_F(PrefNotifierTest, CopyingTheDatabaseComesBeforeAnyWriteAndAFailureStoresNothing) {
    struct Case {
        const char* name;
        DatabaseMove move;
        std::function<void()> copy;
        bool saved, copied, exists;
    } cases[] = {
        {"copy made", DatabaseMove::Copy, [] {}, true, true, false},
        {"target exists", DatabaseMove::Copy,
         [] { throw DatabaseExists("a database is already there"); }, false, false, true},
        {"copy fails", DatabaseMove::Copy, [] { throw std::runtime_error("disk full"); }, false,
         false, false},
        {"start a new one", DatabaseMove::StartNew, [] { FAIL() << "copied"; }, true, false, false},
        {"use the one there", DatabaseMove::UseExisting, [] { FAIL() << "copied"; }, true, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* key : {"database_path", "capture_frequency"}) store.remove(key);
        PrefNotifier fresh{prefs};
        QStringList copiedTo;
        fresh.setDatabaseCopier([&](const QString& folder) {
            copiedTo << folder;
            c.copy();
        });
        fresh.initParams(english);
        QFile::remove(SettingsStore::defaultFilePath());
        fresh.setDatabaseDirectory(home.path() + "/moved");
        fresh.setCaptureFrequency(4);
        EXPECT_TRUE(fresh.databaseDirectoryMoving());
        const PrefNotifier::SaveResult result = fresh.save(c.move);
        EXPECT_EQ(result.saved(), c.saved);
        EXPECT_EQ(result.databaseCopied, c.copied);
        EXPECT_EQ(result.databaseExists, c.exists);
        EXPECT_EQ(copiedTo.size(), c.move == DatabaseMove::Copy ? 1 : 0);
        EXPECT_EQ(storedString("database_path"),
                  c.saved ? std::optional<QString>(home.path() + "/moved") : std::nullopt);
        EXPECT_EQ(storedInt("capture_frequency"),
                  c.saved ? std::optional<qint64>(30) : std::nullopt);
        if (!c.saved) {
            EXPECT_EQ(result.failedField, PrefNotifier::Field::DatabaseDirectory);
        }
    }
}

// Two tags, and stored rules of which one names a tag that no longer exists.
class TagRulesTest : public PrefNotifierTest {
  protected:
    void SetUp() override {
        notifier.setTagSource([] {
            return std::vector<Tag>{{1, 0xFFF44336, "accounting"}, {2, 0xFF4CAF50, "code"}};
        });
        prefs.setTagRules({a, gone, b});
        notifier.initParams(english);
    }
    const TagRule a{TagRuleField::Title, "Invoice", 1};
    const TagRule gone{TagRuleField::App, "chat", 9};
    const TagRule b{TagRuleField::App, "/^(code|vim)$/", 2};
};

TEST_F(TagRulesTest, EditsChangeTheListInPlace) {
    using Rules = std::vector<TagRule>;
    const TagRule added{TagRuleField::Either, "Bill", 1};
    struct Case {
        const char* name;
        std::function<std::optional<std::size_t>(PrefNotifier&)> edit;
        std::optional<std::size_t> answer;  // where the edited rule went, for add and move
        Rules rules;
    } cases[] = {
        {"as loaded, without the unknown tag's",
         [](PrefNotifier&) { return std::nullopt; },
         std::nullopt,
         {a, b}},
        {"add: both fields, first tag",
         [](PrefNotifier& n) {
             const auto index = n.addTagRule();
             EXPECT_EQ(n.tagRules().at(*index).text, "") << "typed next";
             n.setTagRuleText(*index, "Bill");
             return index;
         },
         2,
         {a, b, added}},
        {"remove",
         [](PrefNotifier& n) { return n.removeTagRule(0), std::nullopt; },
         std::nullopt,
         {b}},
        {"remove past the end",
         [](PrefNotifier& n) { return n.removeTagRule(2), std::nullopt; },
         std::nullopt,
         {a, b}},
        {"down", [](PrefNotifier& n) { return n.moveTagRule(0, 1); }, 1, {b, a}},
        {"up", [](PrefNotifier& n) { return n.moveTagRule(1, -1); }, 0, {b, a}},
        {"up from the top",
         [](PrefNotifier& n) { return n.moveTagRule(0, -1); },
         std::nullopt,
         {a, b}},
        {"down from the bottom",
         [](PrefNotifier& n) { return n.moveTagRule(1, 1); },
         std::nullopt,
         {a, b}},
        {"field, text and tag",
         [](PrefNotifier& n) {
             n.setTagRuleField(0, TagRuleField::Either);
             n.setTagRuleText(0, "Bill");
             n.setTagRuleTag(0, 2);
             return std::nullopt;
         },
         std::nullopt,
         {{TagRuleField::Either, "Bill", 2}, b}},
        {"an unknown tag is ignored",
         [](PrefNotifier& n) { return n.setTagRuleTag(0, 9), std::nullopt; },
         std::nullopt,
         {a, b}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notifier.initParams(english);
        EXPECT_EQ(c.edit(notifier), c.answer);
        EXPECT_EQ(notifier.tagRules(), c.rules);
        ASSERT_TRUE(notifier.save().saved());
        // Unedited, the stored list stays as it was, the unknown tag's rule included.
        EXPECT_EQ(prefs.getTagRules(), c.rules == Rules({a, b}) ? Rules({a, gone, b}) : c.rules);
        prefs.setTagRules({a, gone, b});
    }
    // Without tags nothing can be added.
    notifier.setTagSource([] { return std::vector<Tag>{}; });
    notifier.initParams(english);
    EXPECT_TRUE(notifier.tagRules().empty());
    EXPECT_EQ(notifier.addTagRule(), std::nullopt);
}

TEST_F(TagRulesTest, ATextThatCannotBeARuleStopsTheSaveBeforeAnyWrite) {
    using Kind = TagRuleTextProblem::Kind;
    struct Case {
        QString text;
        std::optional<Kind> problem;
    } cases[] = {
        {"", Kind::Empty},
        {"   ", Kind::Empty},
        {"//", Kind::Empty},
        {"/inv(oice/", Kind::InvalidExpression},
        {"/[a-/", Kind::InvalidExpression},
        {"inv(oice", std::nullopt},  // no slashes: a plain text
        {"/inv(oice)?\\s+\\d+/", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        notifier.initParams(english);
        notifier.setTagRuleText(1, c.text);
        notifier.setCaptureFrequency(4);
        const auto problem = notifier.tagRuleProblem(1);
        EXPECT_EQ(problem ? std::optional(problem->kind) : std::nullopt, c.problem);
        const PrefNotifier::SaveResult result = notifier.save();
        EXPECT_EQ(result.saved(), !c.problem);
        EXPECT_EQ(result.refusedRule, c.problem ? std::optional<std::size_t>(1) : std::nullopt);
        EXPECT_EQ(storedInt("capture_frequency"),
                  c.problem ? std::nullopt : std::optional<qint64>(30));
        store.remove("capture_frequency");
        prefs.setTagRules({a, gone, b});
    }
    notifier.setTagRuleText(0, "/inv(oice/");
    EXPECT_EQ(prefTexts(english).ruleProblem(*notifier.tagRuleProblem(0)),
              "Not a valid regular expression: missing closing parenthesis (at character 10)");
    EXPECT_EQ(prefTexts(japanese).ruleProblem(*notifier.tagRuleProblem(0)),
              "正しい正規表現ではありません: missing closing parenthesis（10 文字目）");
}

TEST_F(TagRulesTest, AFailedWriteOfTheRulesIsReportedAndUndone) {
    // Every other key stored already: only the rules' write grows the file.
    ASSERT_TRUE(notifier.save().saved());
    // Longer than the rule of the unknown tag that goes with the write.
    const QString longer = QString("A much longer text than the file has room for ").repeated(3);
    notifier.setTagRuleText(0, longer);
    const qint64 size = QFileInfo(SettingsStore::defaultFilePath()).size();
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tight = old;
    tight.rlim_cur = static_cast<rlim_t>(size + 16);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const PrefNotifier::SaveResult result = notifier.save();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result.failedField, PrefNotifier::Field::TagRules);
    EXPECT_FALSE(result.failure.isEmpty());
    // Neither the running app nor the next start uses the rules that were not saved.
    const std::vector<TagRule> before{a, gone, b};
    EXPECT_EQ(prefs.getTagRules(), before);
    SettingsStore restarted(SettingsStore::defaultFilePath());
    EXPECT_EQ(AppPreferences(restarted, nullptr).getTagRules(), before);
    // The page keeps the edit, to save again.
    EXPECT_EQ(notifier.tagRules()[0].text, longer);
}

TEST_F(TagRulesTest, EachRuleSaysHowMuchOfTodayItMatchesOnItsOwn) {
    const auto stretch = [](int hour, int minutes, const char* app, const char* title) {
        const QDateTime start = test::at(2022, 7, 31, hour);
        return WindowEvent{0, Date{20220731}, start, start.addSecs(minutes * 60), app, title};
    };
    std::atomic<int> reads{0};
    notifier.setTodayStretches([&] {
        ++reads;
        return std::vector<WindowEvent>{stretch(9, 60, "code", "main.cpp"),
                                        stretch(10, 5, "vim", "notes"),
                                        stretch(11, 72, "firefox", "Invoice 12 - Mail"),
                                        stretch(13, 30, "firefox", "invoice 13"),
                                        stretch(14, 1, "firefox", "Inbox"),
                                        stretch(15, 0, "code", "empty")};
    });
    notifier.initParams(english);
    EXPECT_EQ(notifier.tagRuleSecondsToday(0), std::nullopt) << "before today is read";
    ASSERT_TRUE(waitFor([&] { return notifier.tagRuleSecondsToday(0).has_value(); }));
    struct Case {
        TagRuleField field;
        QString text;
        std::optional<qint64> seconds;
    } cases[] = {
        {TagRuleField::Title, "Invoice", (72 + 30) * 60},
        {TagRuleField::App, "Invoice", 0},
        {TagRuleField::Either, "/^(code|vim)$/", 65 * 60},
        {TagRuleField::Either, "/inv(oice)?\\s+\\d+/", (72 + 30) * 60},
        {TagRuleField::Either, "in", (72 + 30 + 1 + 60) * 60},  // "main.cpp", "Inbox"
        {TagRuleField::Either, "/(/", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        notifier.setTagRuleField(0, c.field);
        notifier.setTagRuleText(0, c.text);
        EXPECT_EQ(notifier.tagRuleSecondsToday(0), c.seconds);
    }
    EXPECT_EQ(reads, 1) << "once per load, not per key press";
    const PrefTexts& en = prefTexts(english);
    const PrefTexts& ja = prefTexts(japanese);
    EXPECT_EQ(en.ruleMatchLine(192 * 60 + 59), "matches 3 h 12 min of today");
    EXPECT_EQ(ja.ruleMatchLine(192 * 60), "今日のうち 3時間12分 に一致");
    EXPECT_EQ(en.ruleMatchLine(45 * 60), "matches 45 min of today");
    EXPECT_EQ(en.ruleMatchLine(59), "matches under 1 min of today");
    EXPECT_EQ(en.ruleMatchLine(0), "matches nothing of today");
    EXPECT_EQ(en.ruleMatchLine(std::nullopt), "Reading today's windows…");
}

TEST(FolderCheck, RefusesWhatCannotHoldFiles) {
    test::TempHome home;
    writeFile(home.path() + "/blocked", "a file, not a folder");
    struct Case {
        QString path;
        FolderProblem problem;
    } cases[] = {
        {"", FolderProblem::Empty},
        {"  ", FolderProblem::Empty},
        {"captures", FolderProblem::Relative},
        {"./captures", FolderProblem::Relative},
        {home.path() + "/blocked/captures", FolderProblem::NotCreatable},
        // Not even root can add a file here.
        {"/proc", FolderProblem::NotWritable},
        {home.path() + "/new/captures", FolderProblem::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const FolderCheck check = checkFolder(c.path);
        EXPECT_EQ(check.problem, c.problem);
        EXPECT_EQ(check.reason.isEmpty(), c.problem < FolderProblem::NotCreatable);
    }
    EXPECT_EQ(checkFolder(home.path() + "/blocked").reason, "a file of that name is in the way");
    // The probe file is gone again.
    EXPECT_TRUE(QDir(home.path() + "/new/captures")
                    .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(KeepDaysTrack, FourteenPositionsAndTheExactPlaceOfOtherValues) {
    using namespace keep_days;
    const qint64 expected[kPositions] = {2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    for (int k = 0; k < kPositions; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(daysAt(k * kUnitsPerPosition), expected[k]);
        // 2 + 12k/13, truncated
        EXPECT_EQ(daysAt(k * kUnitsPerPosition), qint64(2 + 12.0 * k / 13));
    }
    // 7 lies between the positions of 6.6 and 7.5 days, at 5/12 of the way.
    EXPECT_EQ(unitsFor(7), 65);
    EXPECT_EQ(daysAt(unitsFor(7)), 7);
    EXPECT_EQ(unitsFor(2), 0);
    EXPECT_EQ(unitsFor(14), kUnits);
    EXPECT_EQ(unitsFor(30), kUnits);
    EXPECT_EQ(unitsFor(-5), 0);
}

TEST(KeepDaysTrack, TheKnobMovesBetweenPositionsOnly) {
    KeepDaysSlider slider;
    QSignalSpy chosen(&slider, &KeepDaysSlider::daysChosen);
    slider.setDays(7);
    EXPECT_EQ(slider.value(), 65);
    EXPECT_EQ(chosen.count(), 0);
    struct Case {
        const char* name;
        int from;  // units
        QAbstractSlider::SliderAction action;
        int dragTo;  // for SliderMove
        int units;
        qint64 days;
    } cases[] = {
        {"step up from 7", 65, QAbstractSlider::SliderSingleStepAdd, 0, 72, 7},
        {"step down from 7", 65, QAbstractSlider::SliderSingleStepSub, 0, 60, 6},
        {"page up from the first", 0, QAbstractSlider::SliderPageStepAdd, 0, 12, 2},
        {"step down at the first", 0, QAbstractSlider::SliderSingleStepSub, 0, 0, 2},
        {"to the end", 65, QAbstractSlider::SliderToMaximum, 0, 156, 14},
        {"drag near the second", 156, QAbstractSlider::SliderMove, 17, 12, 2},
        {"drag near the last", 0, QAbstractSlider::SliderMove, 150, 156, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider.setValue(c.from);
        if (c.action == QAbstractSlider::SliderMove) {
            slider.setSliderDown(true);
            slider.setSliderPosition(c.dragTo);
            slider.setSliderDown(false);
        } else {
            slider.triggerAction(c.action);
        }
        EXPECT_EQ(slider.value(), c.units);
        EXPECT_EQ(slider.days(), c.days);
        ASSERT_FALSE(chosen.isEmpty());
        EXPECT_EQ(chosen.last().at(0).toLongLong(), c.days);
    }
    // Shown from outside: a knob already standing for the value stays put.
    slider.setValue(12);
    slider.setDays(2);
    EXPECT_EQ(slider.value(), 12);
}

TEST(CaptureSpace, CountsTheDayFoldersOnly) {
    QTemporaryDir folder;
    const QString base = folder.path();
    writeFile(base + "/20220730/20220730_090000.jpg", QByteArray(1000, 'x'));
    writeFile(base + "/20220730/thumb_20220730_090000.jpg", QByteArray(24, 'x'));
    writeFile(base + "/20220731/20220731_090000.jpg", QByteArray(3000, 'x'));
    writeFile(base + "/notes/big.bin", QByteArray(5000, 'x'));   // not a day
    writeFile(base + "/20220732/x.jpg", QByteArray(5000, 'x'));  // not a date
    writeFile(base + "/stray.jpg", QByteArray(5000, 'x'));       // not in a day
    QDir(base).mkpath("20220801");                               // a day without files
    std::atomic<bool> cancelled{false};
    const CaptureSpace space = countCaptureSpace(base, cancelled);
    EXPECT_EQ(space.bytes, 4024);
    EXPECT_EQ(space.days, 2);
    EXPECT_EQ(space.bytesPerDay(), 2012);
    EXPECT_EQ(space.bytesFor(14), 28168);
    EXPECT_EQ(prefTexts(english).space(space, 14),
              "3.9 KB now · about 2.0 KB a day · 28 KB at 14 days");
    EXPECT_EQ(prefTexts(japanese).space(space, 7),
              "現在 3.9 KB · 1日あたり約 2.0 KB · 7日で 14 KB");
    EXPECT_EQ(prefTexts(english).space(std::nullopt, 7),
              "Counting the disk space of the captures…");
    EXPECT_EQ(prefTexts(english).space(CaptureSpace{}, 7), "No captures on disk yet.");

    cancelled = true;
    EXPECT_EQ(countCaptureSpace(base, cancelled).days, 0);
    EXPECT_EQ(countCaptureSpace(base + "/missing", std::atomic<bool>{false}).days, 0);
}

TEST(CaptureSpace, CountsFormerFoldersOnceAndADayOnce) {
    QTemporaryDir folder;
    const QString now = folder.path() + "/now", former = folder.path() + "/former";
    writeFile(now + "/20220731/20220731_120000.jpg", QByteArray(1000, 'x'));
    writeFile(former + "/20220731/20220731_090000.jpg", QByteArray(2000, 'x'));  // same day
    writeFile(former + "/20220730/20220730_090000.jpg", QByteArray(3000, 'x'));
    const CaptureSpace space = countCaptureSpace(
        {now, former, former + "/", folder.path() + "/gone"}, std::atomic<bool>{false});
    EXPECT_EQ(space.bytes, 6000);
    EXPECT_EQ(space.days, 2);
}

TEST_F(PrefNotifierTest, TheDiskUseCountsEveryCaptureFolderAndFollowsTheChosenInterval) {
    const QString former = home.path() + "/former";
    writeFile(former + "/20220730/20220730_090000.jpg", QByteArray(10240, 'x'));
    notifier.setCaptureFolders([&] { return std::vector<QString>{former}; });
    notifier.initParams(english);  // the stored interval: 5 minutes
    ASSERT_TRUE(waitFor([&] { return notifier.captureSpace().has_value(); }));
    EXPECT_EQ(notifier.captureSpace()->bytes, 10240);
    const struct {
        qint64 index;
        QString line;
    } cases[] = {
        {1, "10 KB now · about 10 KB a day · 70 KB at 7 days"},
        {0, "10 KB now · about 50 KB a day · 350 KB at 7 days"},
        {4, "10 KB now · about 1.7 KB a day · 12 KB at 7 days"},
    };
    for (const auto& c : cases) {
        notifier.setCaptureFrequency(c.index);
        EXPECT_EQ(prefTexts(english).space(notifier.captureSpace(), 7, notifier.captureRate()),
                  c.line);
    }
}

TEST(CaptureSpace, SizesReadShort) {
    struct Case {
        qint64 bytes;
        const char* text;
    } cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {3482, "3.4 KB"},
        {10 * 1024 - 30, "10 KB"},
        {1048200, "1.0 MB"},
        {260LL << 20, "260 MB"},
        {1932735283LL, "1.8 GB"},
        {5LL << 40, "5.0 TB"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatDataSize(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace vantor
