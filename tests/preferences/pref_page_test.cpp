// The preferences page on the offscreen platform: what a user sees, what Save stores and what
// it refuses, the folder chooser and the language switch.
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "app_context.h"
#include "application/base_timer.h"
#include "domain/model/window_event.h"
#include "domain/repository/image_repository.h"
#include "fake_clock.h"
#include "fake_repositories.h"
#include "l10n/l10n.h"
#include "preferences_fixture.h"
#include "presentation/notifier/base/pref_notifier.h"
#include "presentation/notifier/base/tab_notifier.h"
#include "presentation/notifier/locale_notifier.h"
#include "presentation/view/app.h"
#include "presentation/view/base/base_page.h"
#include "presentation/view/base/keep_days_slider.h"
#include "presentation/view/base/pref_lists.h"
#include "presentation/view/base/pref_page.h"
#include "presentation/view/tray/tray.h"
#include "startup.h"
#include "utilities/serial_worker.h"
#include "utilities/xdg_autostart.h"

namespace vantor {
namespace {

using test::waitFor;
using test::writeFile;

// A choice in a drop-down list, as a user makes it.
void choose(QComboBox* box, int row) {
    box->setCurrentIndex(row);
    emit box->activated(row);
}

// A click on a cell, as a user makes it.
void clickCell(QTableView* view, int row, int column) {
    const QModelIndex cell = view->model()->index(row, column);
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
}

// The editor of a cell, opened as a user opens it.
QWidget* openEditor(QTableView* view, const QModelIndex& cell) {
    view->setCurrentIndex(cell);
    if (!view->indexWidget(cell)) view->edit(cell);
    return view->indexWidget(cell);
}

// The rows of a list as texts, the check boxes ticked as "*".
QStringList rowsOf(const QTableView* view) {
    QStringList rows;
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            QString text = cell.data().toString();
            if (cell.data(Qt::CheckStateRole).toInt() == Qt::Checked) text += "*";
            if (!text.isEmpty()) cells << text;
        }
        rows << cells.join(" | ");
    }
    return rows;
}

class PrefPageTest : public test::PreferencesTest {
  protected:
    std::unique_ptr<Autostart> autostart = std::make_unique<XdgAutostart>();
    AppPreferences prefs{store, autostart.get()};
    LocaleNotifier locale{prefs};
    PrefNotifier notifier{prefs};
    const L10n& l10n = lookupL10n(QLocale(QLocale::English));
    // What the folder chooser was opened at, and what it answers.
    QStringList chooserOpenedAt;
    std::optional<QString> chooserAnswer;
    // Whether the database question found a database there, and what it answers.
    std::vector<bool> moveAsked;
    std::optional<DatabaseMove> moveAnswer = DatabaseMove::StartNew;

    DatabaseMoveChooser moveChooser() {
        return [this](QWidget*, const QString&, const PrefTexts&, bool databaseThere) {
            moveAsked.push_back(databaseThere);
            return moveAnswer;
        };
    }

    // A page built as the tab opens it, once loading has ended.
    std::unique_ptr<PrefPage> openPage() {
        auto page = std::make_unique<PrefPage>(notifier, locale, l10n);
        page->setFolderChooser([this](QWidget*, const QString&, const QString& initial) {
            chooserOpenedAt << initial;
            return chooserAnswer;
        });
        page->setDatabaseMoveChooser(moveChooser());
        page->resize(720, 480);
        EXPECT_TRUE(waitFor([&] { return page->state() != PrefPage::State::Loading; }));
        return page;
    }
};

TEST_F(PrefPageTest, FreshUserSeesTheDefaultsInLabelledRows) {
    auto page = openPage();
    ASSERT_EQ(page->state(), PrefPage::State::Ready);
    EXPECT_EQ(page->languageBox()->currentText(), "English");
    EXPECT_EQ(page->languageBox()->count(), 2);
    EXPECT_FALSE(page->launchAtStartupBox()->isChecked());
    EXPECT_EQ(page->launchAtStartupBox()->text(), "Launch at startup");
    EXPECT_EQ(page->databaseRow().field->text(), home.documents() + "/vantor");
    EXPECT_EQ(page->captureRow().field->text(), home.documents() + "/vantor/image");
    EXPECT_EQ(page->frequencyBox()->currentText(), "5 minutes");
    EXPECT_EQ(page->keepDaysText()->text(), "7 days");
    // 7 is no position of the track: the knob stands at its exact place.
    EXPECT_EQ(page->keepDaysSlider()->value(), keep_days::unitsFor(7));
    EXPECT_EQ(page->saveButton()->text(), "Save");
    EXPECT_TRUE(waitFor([&] { return page->spaceText()->text() == "No captures on disk yet."; }));

    // Every label has the same fixed width.
    QStringList texts;
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->minimumWidth() == PrefPage::kLabelWidth &&
            label->maximumWidth() == PrefPage::kLabelWidth)
            texts << label->text();
    }
    EXPECT_EQ(texts,
              QStringList({"Language", "Database directory:", "Capture directory:",
                           "Capture frequency:", "Keep capture files:", "Windows kept out:"}));
}

TEST_F(PrefPageTest, PrivacyGroupSavesAndReloads) {
    {
        auto page = openPage();
        page->show();
        EXPECT_EQ(page->findChild<QLabel*>("privacyTitle")->text(), "Privacy");
        EXPECT_TRUE(page->skipWhenLockedBox()->isChecked());
        EXPECT_FALSE(page->skipWhenIdleBox()->isChecked());
        EXPECT_FALSE(page->idleMinutesBox()->isEnabled());
        EXPECT_EQ(page->idleMinutesBox()->text(), "5 minutes");
        EXPECT_EQ(page->patternView()->model()->rowCount(), 0);
        EXPECT_TRUE(page->findChild<QLabel*>("noPatternsText")->isVisible());

        page->skipWhenLockedBox()->click();
        page->skipWhenIdleBox()->click();
        EXPECT_TRUE(page->idleMinutesBox()->isEnabled());
        page->idleMinutesBox()->setValue(12);
        // Added with the button and with Enter; blanks and a repeat (in any case) are not.
        for (const char* typed : {" Bank ", "", "BANK", "KeePass", "temp"}) {
            page->patternField()->setText(typed);
            QTest::keyClick(page->patternField(), Qt::Key_Return);
        }
        page->patternField()->setText("password");
        QTest::mouseClick(page->addPatternButton(), Qt::LeftButton);
        EXPECT_EQ(page->patternField()->text(), "");
        QTableView* view = page->patternView();
        ASSERT_EQ(view->model()->rowCount(), 4);
        clickCell(view, 2, WindowPatternModel::RemoveColumn);  // "temp"
        ASSERT_EQ(view->model()->rowCount(), 3);
        // "KeePass": the box toggles with Space on its cell.
        view->setCurrentIndex(view->model()->index(1, WindowPatternModel::SkipColumn));
        QTest::keyClick(view, Qt::Key_Space);
        EXPECT_FALSE(page->findChild<QLabel*>("noPatternsText")->isVisible());
        EXPECT_EQ(prefs.getWindowPatterns(), std::vector<WindowPattern>{}) << "before Save";

        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        EXPECT_FALSE(page->failureText()->isVisible());
    }
    EXPECT_FALSE(prefs.isSkipWhenLocked());
    EXPECT_TRUE(prefs.isSkipWhenIdle());
    EXPECT_EQ(prefs.getIdleMinutes(), 12);
    const std::vector<WindowPattern> saved = {
        {"Bank", false}, {"KeePass", true}, {"password", false}};
    EXPECT_EQ(prefs.getWindowPatterns(), saved);

    // A fresh run shows what was saved.
    SettingsStore restarted(SettingsStore::defaultFilePath());
    AppPreferences again(restarted, nullptr);
    EXPECT_EQ(again.getWindowPatterns(), saved);
    auto page = openPage();
    EXPECT_FALSE(page->skipWhenLockedBox()->isChecked());
    EXPECT_TRUE(page->skipWhenIdleBox()->isChecked());
    EXPECT_EQ(page->idleMinutesBox()->value(), 12);
    EXPECT_EQ(rowsOf(page->patternView()), QStringList({"Bank | Skip capture while focused",
                                                        "KeePass | Skip capture while focused*",
                                                        "password | Skip capture while focused"}));
}

TEST_F(PrefPageTest, ALongStoredListOfWindowsShowsItsFirst200AndSaysSo) {
    QJsonArray many;
    for (int i = 0; i < 10000; ++i) many.append(QJsonObject{{"pattern", QString("w%1").arg(i)}});
    store.setArray("window_patterns", many);
    auto page = openPage();
    page->show();
    const auto* limit = page->findChild<QLabel*>("patternLimitText");
    QAbstractItemModel* rows = page->patternView()->model();
    const auto full = [&] {
        return rows->rowCount() == 200 && limit->isVisible() &&
               !page->addPatternButton()->isEnabled() && !page->patternField()->isEnabled();
    };
    EXPECT_TRUE(full());
    EXPECT_EQ(limit->text(), "At most 200 windows can be kept out; further ones are ignored.");
    EXPECT_EQ(rows->index(199, WindowPatternModel::PatternColumn).data(), "w199");
    // One view, not a set of widgets per row.
    EXPECT_LT(page->findChildren<QWidget*>().size(), 200);

    // One removed makes room for one.
    clickCell(page->patternView(), 0, WindowPatternModel::RemoveColumn);
    ASSERT_EQ(rows->rowCount(), 199);
    EXPECT_FALSE(limit->isVisible());
    page->patternField()->setText("extra");
    QTest::keyClick(page->patternField(), Qt::Key_Return);
    EXPECT_TRUE(full());
    EXPECT_FALSE(notifier.addWindowPattern("one more"));

    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    const std::vector<WindowPattern> saved = prefs.getWindowPatterns();
    ASSERT_EQ(saved.size(), 200u);
    EXPECT_EQ(saved.front().pattern, "w1");
    EXPECT_EQ(saved.back().pattern, "extra");
}

TEST_F(PrefPageTest, RulesAreTypedWithTheirTimeOfTodayCheckedMovedAndSaved) {
    notifier.setTagSource([] {
        return std::vector<Tag>{{1, 0xFFF44336, "accounting"}, {2, 0xFF4CAF50, "code"}};
    });
    notifier.setTodayStretches([] {
        const QDateTime nine = test::at(2022, 7, 31, 9);
        return std::vector<WindowEvent>{
            {0, Date{20220731}, nine, nine.addSecs(65 * 60), "code", "main.cpp"},
            {0, Date{20220731}, nine.addSecs(3600 * 2), nine.addSecs(3600 * 5 + 12 * 60), "firefox",
             "Invoice 12"}};
    });
    const TagRule invoice{TagRuleField::Title, "Invoice", 1};
    prefs.setTagRules({invoice, {TagRuleField::App, "chat", 9}});
    auto page = openPage();
    page->show();
    QTableView* view = page->ruleView();
    QLabel* status = page->ruleStatus();
    EXPECT_EQ(rowsOf(view), QStringList{"Title | Invoice | accounting"}) << "tag 9 is gone";
    view->setCurrentIndex(view->model()->index(0, TagRuleModel::FieldColumn));
    EXPECT_TRUE(waitFor([&] { return status->text() == "matches 3 h 12 min of today"; }))
        << status->text().toStdString();
    EXPECT_FALSE(page->moveRuleUpButton()->isEnabled());

    // Added with its text open for typing; every key press measures it again.
    QTest::mouseClick(page->addRuleButton(), Qt::LeftButton);
    const QModelIndex text = view->model()->index(1, TagRuleModel::TextColumn);
    auto* line = qobject_cast<QLineEdit*>(view->indexWidget(text));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(status->text(), "Enter a text to look for.");
    QTest::keyClicks(line, "/^code(/");
    EXPECT_EQ(status->text(),
              "Not a valid regular expression: missing closing parenthesis (at character 8)");
    EXPECT_EQ(text.data(Qt::ForegroundRole).value<QColor>(), QColor(0xEF, 0x53, 0x50));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    EXPECT_EQ(page->failureText()->text(),
              "Rule 2 cannot be saved: Not a valid regular expression: missing closing "
              "parenthesis (at character 8)");
    EXPECT_EQ(prefs.getTagRules().size(), 2u) << "nothing written";
    // Clicking Save ended the edit; the rule's text is opened again.
    line = qobject_cast<QLineEdit*>(openEditor(view, text));
    ASSERT_NE(line, nullptr);
    line->end(false);
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, "$/");
    EXPECT_EQ(line->text(), "/^code$/");
    EXPECT_EQ(status->text(), "matches 1 h 5 min of today");

    // The field and the tag from their lists.
    for (const auto& [column, row] : {std::pair{int(TagRuleModel::FieldColumn), 0},
                                      std::pair{int(TagRuleModel::TagColumn), 1}}) {
        auto* box = qobject_cast<QComboBox*>(openEditor(view, view->model()->index(1, column)));
        ASSERT_NE(box, nullptr);
        choose(box, row);
    }
    EXPECT_EQ(rowsOf(view),
              QStringList({"Title | Invoice | accounting", "Application | /^code$/ | code"}));
    QTest::mouseClick(page->moveRuleUpButton(), Qt::LeftButton);
    EXPECT_EQ(view->currentIndex().row(), 0);
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    EXPECT_FALSE(page->failureText()->isVisible());
    const std::vector<TagRule> saved{{TagRuleField::App, "/^code$/", 2}, invoice};
    EXPECT_EQ(prefs.getTagRules(), saved);

    QTest::mouseClick(page->removeRuleButton(), Qt::LeftButton);
    EXPECT_EQ(rowsOf(view), QStringList{"Title | Invoice | accounting"});
    EXPECT_EQ(prefs.getTagRules(), saved) << "before Save";
}

TEST_F(PrefPageTest, EditsLeftWithoutSaveStoreNothing) {
    // Captures of two days, 1 MB each, for the estimate.
    const QString images = home.documents() + "/vantor/image";
    writeFile(images + "/20220730/a.jpg", QByteArray(1 << 20, 'x'));
    writeFile(images + "/20220731/a.jpg", QByteArray(1 << 20, 'x'));
    {
        auto page = openPage();
        choose(page->frequencyBox(), 4);
        page->keepDaysSlider()->triggerAction(QAbstractSlider::SliderToMaximum);
        EXPECT_EQ(page->keepDaysText()->text(), "14 days");
        // Made every 5 minutes, a sixth of that every 30.
        EXPECT_TRUE(waitFor([&] {
            return page->spaceText()->text() ==
                   "2.0 MB now · about 171 KB a day · 2.3 MB at 14 days";
        })) << page->spaceText()->text().toStdString();
        page->launchAtStartupBox()->click();
        EXPECT_EQ(notifier.captureFrequency(), 30);
        EXPECT_EQ(notifier.keepCaptureDays(), 14);
    }
    EXPECT_FALSE(QFileInfo::exists(SettingsStore::defaultFilePath()));
    auto again = openPage();
    EXPECT_EQ(again->frequencyBox()->currentText(), "5 minutes");
    EXPECT_EQ(again->keepDaysText()->text(), "7 days");
    EXPECT_FALSE(again->launchAtStartupBox()->isChecked());
}

TEST_F(PrefPageTest, SavingLaunchAtStartupAddsAndRemovesTheEntry) {
    const QString entry = XdgAutostart::entryPath("VANTOR");
    auto page = openPage();
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked);
        page->launchAtStartupBox()->click();
        EXPECT_EQ(page->launchAtStartupBox()->isChecked(), ticked);
        EXPECT_EQ(QFileInfo::exists(entry), !ticked) << "changed before Save";
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        EXPECT_EQ(QFileInfo::exists(entry), ticked);
        EXPECT_EQ(prefs.isLaunchAtStartup(), ticked);
        EXPECT_FALSE(page->failureText()->isVisible());
    }
}

TEST_F(PrefPageTest, UnusableFolderIsRefusedBesideItsFieldAndNothingIsStored) {
    writeFile(home.path() + "/blocked", "a file, not a folder");
    auto page = openPage();
    page->show();
    choose(page->frequencyBox(), 4);
    struct Case {
        const FolderRow& row;
        QString typed;
        QString message;
    } cases[] = {
        {page->databaseRow(), "", "Enter a folder."},
        {page->captureRow(), "captures", "Enter the full path of a folder."},
        {page->captureRow(), home.path() + "/blocked",
         "This folder cannot be created: a file of that name is in the way"},
        {page->databaseRow(), "/proc", "This folder does not accept new files: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const QString before = c.row.field->text();
        c.row.field->selectAll();
        QTest::keyClicks(c.row.field, c.typed);
        if (c.typed.isEmpty()) QTest::keyClick(c.row.field, Qt::Key_Delete);
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        EXPECT_TRUE(c.row.problem->isVisible());
        // Beside its field: right under it.
        QCoreApplication::processEvents();
        const QWidget* line = c.row.field->parentWidget();
        EXPECT_EQ(c.row.problem->x(), line->x());
        EXPECT_GE(c.row.problem->y(), line->geometry().bottom());
        EXPECT_TRUE(c.row.problem->text().startsWith(c.message))
            << c.row.problem->text().toStdString();
        EXPECT_FALSE(QFileInfo::exists(SettingsStore::defaultFilePath()));
        // Typing again clears the message; the right folder is saved.
        c.row.field->selectAll();
        QTest::keyClicks(c.row.field, before);
        EXPECT_FALSE(c.row.problem->isVisible());
    }
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    EXPECT_EQ(storedInt("capture_frequency"), 30);
    EXPECT_FALSE(page->databaseRow().problem->isVisible());
    EXPECT_FALSE(page->captureRow().problem->isVisible());
}

TEST_F(PrefPageTest, FolderChooserOpensAtTheFieldAndACancelChangesNothing) {
    auto page = openPage();
    const FolderRow& row = page->captureRow();
    const QString loaded = row.field->text();
    chooserAnswer = std::nullopt;
    QTest::mouseClick(row.button, Qt::LeftButton);
    EXPECT_EQ(chooserOpenedAt, QStringList{loaded});
    EXPECT_EQ(row.field->text(), loaded);
    EXPECT_EQ(notifier.captureDirectory(), loaded);

    chooserAnswer = home.path() + "/chosen";
    QTest::mouseClick(row.button, Qt::LeftButton);
    EXPECT_EQ(row.field->text(), home.path() + "/chosen");
    EXPECT_EQ(notifier.captureDirectory(), home.path() + "/chosen");
    EXPECT_EQ(notifier.databaseDirectory(), home.documents() + "/vantor");
    EXPECT_FALSE(storedString("image_path").has_value());
}

TEST_F(PrefPageTest, SaveSaysWhatFailedAndThatANewDatabaseFolderWaitsForTheNextStart) {
    testing::NiceMock<test::FakeAutostart> failing;
    ON_CALL(failing, enable).WillByDefault(testing::Throw(std::runtime_error("access denied")));
    AppPreferences failingPrefs{store, &failing};
    PrefNotifier failingNotifier{failingPrefs};
    PrefPage page(failingNotifier, locale, l10n);
    page.setDatabaseMoveChooser(moveChooser());
    ASSERT_TRUE(waitFor([&] { return page.state() == PrefPage::State::Ready; }));
    page.show();

    page.databaseRow().field->setText(home.path() + "/db");
    page.launchAtStartupBox()->click();
    QTest::mouseClick(page.saveButton(), Qt::LeftButton);
    EXPECT_TRUE(page.failureText()->isVisible());
    EXPECT_EQ(page.failureText()->text(), "Could not save “Launch at startup”: access denied");
    EXPECT_TRUE(page.noticeText()->isVisible());
    EXPECT_TRUE(page.noticeText()->text().contains("next start"));
    EXPECT_EQ(storedString("database_path"), home.path() + "/db");

    // Back to the folder in use, without the failing write: nothing to say.
    page.databaseRow().field->setText(home.documents() + "/vantor");
    page.launchAtStartupBox()->click();
    QTest::mouseClick(page.saveButton(), Qt::LeftButton);
    EXPECT_FALSE(page.failureText()->isVisible());
    EXPECT_FALSE(page.noticeText()->isVisible());
}

TEST_F(PrefPageTest, SavingANewDatabaseFolderAsksWhatToDoWithTheDatabase) {
    std::vector<QString> copiedTo;
    notifier.setDatabaseCopier([&](const QString& folder) {
        if (QFileInfo::exists(folder + "/database.db")) throw DatabaseExists("there");
        copiedTo.push_back(folder);
        writeFile(folder + "/database.db", "copy");
    });
    auto page = openPage();
    page->show();
    const QString inUse = page->databaseRow().field->text();
    writeFile(home.path() + "/taken/database.db", "theirs");
    struct Case {
        const char* name;
        QString folder;
        std::optional<DatabaseMove> answer;
        std::vector<bool> asked;  // whether the question found a database there
        std::optional<QString> stored;
        QString notice, failure;
    } cases[] = {
        {"cancelled", home.path() + "/new", std::nullopt, {false}, std::nullopt, "", ""},
        {"copied",
         home.path() + "/new",
         DatabaseMove::Copy,
         {false},
         home.path() + "/new",
         "The database was copied to the new folder and is used from the next start of VANTOR. "
         "The current database stays where it is.",
         ""},
        {"saved again: not asked again",
         home.path() + "/new",
         DatabaseMove::Copy,
         {},
         home.path() + "/new",
         "The new database folder is used from the next start of VANTOR. The current database "
         "stays where it is.",
         ""},
        {"one there already",
         home.path() + "/taken",
         DatabaseMove::UseExisting,
         {true},
         home.path() + "/taken",
         "The new database folder is used from the next start of VANTOR. The current database "
         "stays where it is.",
         ""},
        {"back to the one in use", inUse, DatabaseMove::Copy, {}, inUse, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        moveAsked.clear();
        moveAnswer = c.answer;
        page->databaseRow().field->setText(c.folder);
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        EXPECT_EQ(moveAsked, c.asked);
        EXPECT_EQ(storedString("database_path"), c.stored);
        EXPECT_EQ(page->noticeText()->isVisible(), !c.notice.isEmpty());
        if (!c.notice.isEmpty()) {
            EXPECT_EQ(page->noticeText()->text(), c.notice);
        }
        EXPECT_FALSE(page->failureText()->isVisible());
    }
    EXPECT_EQ(copiedTo, std::vector<QString>{home.path() + "/new"});

    // A copy that meets a database there leaves it and says so.
    moveAnswer = DatabaseMove::Copy;
    notifier.setDatabaseCopier([](const QString&) { throw DatabaseExists("there"); });
    page->databaseRow().field->setText(home.path() + "/raced");
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(page->failureText()->isVisible());
    EXPECT_EQ(page->failureText()->text(),
              "There is already a database in that folder; it was not replaced. Save again to "
              "choose it.");
    EXPECT_EQ(storedString("database_path"), inUse);
}

TEST_F(PrefPageTest, LoadingFailureShowsTheErrorText) {
    writeFile(home.path() + "/blocked", "a file, not a folder");
    store.setString("image_path", home.path() + "/blocked/img");
    auto page = openPage();
    EXPECT_EQ(page->state(), PrefPage::State::Failed);
    auto* error = page->findChild<QLabel*>("errorText");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), "Error occurred!");
    EXPECT_EQ(page->saveButton(), nullptr);
}

TEST_F(PrefPageTest, AHandEditedIntervalIsTheIntervalRowsErrorAndSaveRepairsIt) {
    store.setInt("capture_frequency", 7);
    auto page = openPage();
    ASSERT_EQ(page->state(), PrefPage::State::Ready);
    page->show();
    EXPECT_EQ(page->frequencyBox()->currentText(), "5 minutes");
    EXPECT_TRUE(page->frequencyProblem()->isVisible());
    EXPECT_EQ(page->frequencyProblem()->text(), "Error occurred!");
    // The rest of the page is usable.
    page->launchAtStartupBox()->click();
    EXPECT_TRUE(page->launchAtStartupBox()->isChecked());
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    EXPECT_FALSE(page->frequencyProblem()->isVisible());
    EXPECT_FALSE(page->failureText()->isVisible());
    EXPECT_EQ(storedInt("capture_frequency"), 5);
}

// The whole app after its start-up, so the language change rebuilds the page as it does for a
// user; its scheduler on a clock that stands still.
TEST_F(PrefPageTest, ChoosingJapaneseSwitchesEveryTextStoresItAndReloads) {
    const test::FixedClock schedulerClock{test::at(2022, 7, 31, 9, 4, 57)};
    AppContext root{
        store, nullptr,
        AppContext::Factories{
            [] { return std::make_unique<test::FakeCaptureRepository>(); },
            [](AppPreferences&) { return std::make_unique<test::FakeImageRepository>(); },
            [&] {
                return std::make_unique<BaseTimer>(std::make_unique<InlineWorker>(),
                                                   schedulerClock);
            }}};
    Startup(root).startServices();
    TrayWait::Probe trayIsThere{[] { return true; }, [] { return qint64(0); }};
    QWidget window;
    auto* app = new App(root, &window, trayIsThere);
    root.tabNotifier().setTab(2);
    const auto readyPrefPage = [&]() -> PrefPage* {
        BasePage* base = app->tray()->page();
        if (!base || !base->frame()) return nullptr;
        auto* page = qobject_cast<PrefPage*>(base->frame()->currentPage());
        return page && page->state() == PrefPage::State::Ready ? page : nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return readyPrefPage() != nullptr; }));
    PrefPage* english = readyPrefPage();
    choose(english->frequencyBox(), 4);  // not saved: lost with the reload

    choose(english->languageBox(), 1);
    ASSERT_TRUE(waitFor([&] { return readyPrefPage() && readyPrefPage() != english; }));
    PrefPage* page = readyPrefPage();
    EXPECT_EQ(root.appPreferences().getLanguageCode(), QString("ja"));
    EXPECT_EQ(storedString("language"), QString("ja"));
    EXPECT_EQ(page->languageBox()->currentText(), "日本語");
    EXPECT_EQ(page->findChild<QLabel*>("title")->text(), "設定");
    QStringList frequencies;
    for (int i = 0; i < page->frequencyBox()->count(); ++i)
        frequencies << page->frequencyBox()->itemText(i);
    EXPECT_EQ(frequencies, QStringList({"1分", "5分", "10分", "15分", "30分"}));
    EXPECT_EQ(page->frequencyBox()->currentText(), "5分");
    EXPECT_EQ(page->keepDaysText()->text(), "7日");
    EXPECT_EQ(page->launchAtStartupBox()->text(), "スタートアップ時に起動");
    EXPECT_EQ(page->saveButton()->text(), "保存");
    for (const char* label : {"言語", "データベースの場所:", "キャプチャの保存場所:",
                              "キャプチャの保存間隔:", "キャプチャの保存期間:"}) {
        bool found = false;
        for (QLabel* l : page->findChildren<QLabel*>()) found = found || l->text() == label;
        EXPECT_TRUE(found) << label;
    }
    choose(page->languageBox(), 0);
    ASSERT_TRUE(waitFor([&] { return readyPrefPage() && readyPrefPage() != page; }));
    EXPECT_EQ(readyPrefPage()->saveButton()->text(), "Save");
}

}  // namespace
}  // namespace vantor
