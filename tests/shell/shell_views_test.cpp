// The shell's views on the offscreen platform: main page, drawer, tabs, tag rows and dialogs,
// tray menu and window operations.
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <functional>

#include "app_context.h"
#include "application/base_timer.h"
#include "application/tag_service.h"
#include "fake_clock.h"
#include "fake_repositories.h"
#include "infrastructure/database/image_repository_impl.h"
#include "l10n/l10n.h"
#include "log_capture.h"
#include "presentation/notifier/base/startup_notifier.h"
#include "presentation/notifier/base/tab_notifier.h"
#include "presentation/notifier/locale_notifier.h"
#include "presentation/notifier/tag/tag_notifier.h"
#include "presentation/notifier/tray/tray_notifier.h"
#include "presentation/view/app.h"
#include "presentation/view/base/about_dialog.h"
#include "presentation/view/base/assets.h"
#include "presentation/view/base/base_page.h"
#include "presentation/view/base/icons.h"
#include "presentation/view/base/pref_page.h"
#include "presentation/view/tag/color_dialog.h"
#include "presentation/view/tag/delete_tag_dialog.h"
#include "presentation/view/tag/hue_ring_picker.h"
#include "presentation/view/tag/tag_edit.h"
#include "presentation/view/tag/tag_list.h"
#include "presentation/view/thumbnail_list/capture_tab.h"
#include "presentation/view/tray/tray.h"
#include "presentation/view/tray/tray_wait.h"
#include "scheduler_access.h"
#include "startup.h"
#include "temp_home.h"
#include "utilities/app_preferences.h"
#include "utilities/file_system.h"
#include "utilities/settings_store.h"
#include "wait_for.h"

namespace vantor {
namespace {

using test::FakeCaptureRepository;
using test::FakeImageRepository;

using test::waitFor;

// An app context with in-memory storage in a temporary home, its scheduler on a clock that stands
// before a due minute.
class ShellTest : public ::testing::Test {
  protected:
    test::TempHome home;
    SettingsStore store{SettingsStore::defaultFilePath()};
    FakeImageRepository* repository = nullptr;
    test::FixedClock schedulerClock{test::at(2022, 7, 31, 9, 4, 57)};
    std::vector<Tag> initialTags = {{1, 0xFFF44336, QStringLiteral("meeting")},
                                    {2, 0xFF4CAF50, QStringLiteral("code")}};
    AppContext root{store, nullptr,
                    AppContext::Factories{[] { return std::make_unique<FakeCaptureRepository>(); },
                                          [this](AppPreferences&) {
                                              auto made = std::make_unique<FakeImageRepository>();
                                              repository = made.get();
                                              repository->tags = initialTags;
                                              return made;
                                          },
                                          [this] {
                                              return std::make_unique<BaseTimer>(
                                                  std::make_unique<InlineWorker>(), schedulerClock);
                                          }}};
    const L10n& l10n = lookupL10n(QLocale(QLocale::English));

    // The app's start-up without its views: language, database, scheduler.
    void startUp() { Startup(root).startServices(); }

    std::unique_ptr<BasePage> readyPage() {
        startUp();
        auto page = std::make_unique<BasePage>(root, l10n);
        page->resize(1280, 720);
        EXPECT_TRUE(waitFor([&] { return page->state() != BasePage::State::Opening; }));
        return page;
    }
};

TEST_F(ShellTest, MainPageOpensTheDatabaseAndStartsCapturingWithoutBeingShown) {
    auto page = readyPage();
    ASSERT_EQ(page->state(), BasePage::State::Ready);
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(repository->openCount, 1);
    // The start-up started the scheduler; the capture tab's opening loaded the tags, with nothing
    // painted.
    EXPECT_TRUE(waitFor([&] { return root.tagNotifier().tagList().size() == 2; }));
    EXPECT_TRUE(BaseTimerTestAccess::started(root.timer()));
    EXPECT_NE(qobject_cast<CaptureTab*>(page->frame()->currentPage()), nullptr);
}

TEST_F(ShellTest, MainPageShowsTheErrorTextWhenTheDatabaseCannotBeOpened) {
    repository->failOpen = true;
    auto page = readyPage();
    EXPECT_EQ(page->state(), BasePage::State::Failed);
    EXPECT_EQ(page->frame(), nullptr);
    auto* error = page->findChild<QLabel*>(QStringLiteral("errorText"));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), QStringLiteral("Error occurred!"));
    // Capturing goes on without a database.
    EXPECT_TRUE(BaseTimerTestAccess::started(root.timer()));
}

TEST(Assets, FoundBesideTheExecutableAndAfterInstallation) {
    QTemporaryDir root;
    const QString base = root.path();
    struct Case {
        const char* name;
        QStringList folders;
        QString executableDir;
        QString expected;
    } cases[] = {
        {"build tree",
         {"build/src/host/assets"},
         base + "/build/src/host",
         base + "/build/src/host/assets"},
        {"installed",
         {"prefix/bin", "prefix/share/vantor/assets"},
         base + "/prefix/bin",
         base + "/prefix/share/vantor/assets"},
        {"both: the one beside wins",
         {"both/bin/assets", "both/share/vantor/assets"},
         base + "/both/bin",
         base + "/both/bin/assets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& folder : c.folders) ASSERT_TRUE(QDir(base).mkpath(folder));
        EXPECT_EQ(assetDirectory(c.executableDir), c.expected);
    }
}

// Each platform's package carries the texts of what it ships; the dialog lists exactly those, ours
// first, so a Linux build shows no Windows runtime and a Windows build no xcb.
TEST(Licenses, ListedWhenTheirTextIsPresentInTheirOrder) {
    QTemporaryDir folder;
    for (const char* file : {"mingw-runtime.txt", "qt.txt", "vantor.txt", "unknown.txt"}) {
        QFile text(folder.path() + "/" + file);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    }
    QStringList names;
    for (const LicensesDialog::Library& library : LicensesDialog::libraries(folder.path()))
        names << library.name;
    EXPECT_EQ(names, (QStringList{"VANTOR", "Qt", "mingw-w64 runtime"}));
}

// The real storage in a temporary home, with "database.db" where the app looks for it.
class MainPageTest : public ::testing::Test {
  protected:
    QString file() const { return home.documents() + QStringLiteral("/vantor/database.db"); }
    QString errorText(BasePage& page) const {
        auto* error = page.findChild<QLabel*>(QStringLiteral("errorText"));
        return error ? error->text() : QStringLiteral("<none>");
    }

    test::TempHome home;
    SettingsStore store{SettingsStore::defaultFilePath()};
    AppContext root{
        store, nullptr,
        AppContext::Factories{[] { return std::make_unique<FakeCaptureRepository>(); },
                              [](AppPreferences& preferences) {
                                  return std::make_unique<ImageRepositoryImpl>(preferences);
                              }}};
    const L10n& l10n = lookupL10n(QLocale(QLocale::English));
};

TEST_F(MainPageTest, AFileThatCannotBeUsedShowsTheErrorTextAndStaysUnchanged) {
    createDirectories(QFileInfo(file()).path());
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"not a database",
         [this] {
             QFile f(file());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray("my notes, not a database\n").repeated(200));
         }},
        {"a newer release's database",
         [this] {
             SQLite::Database db(file().toStdString(),
                                 SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
             db.exec("CREATE TABLE image(x); PRAGMA user_version = 99");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file());
        c.make();
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray content = f.readAll();
        f.close();

        Startup(root).startServices();
        BasePage page(root, l10n);
        ASSERT_TRUE(waitFor([&] { return page.state() != BasePage::State::Opening; }));
        EXPECT_EQ(page.state(), BasePage::State::Failed);
        EXPECT_EQ(errorText(page), QStringLiteral("Error occurred!"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), content);
    }
}

TEST_F(MainPageTest, ADatabaseLockedAtStartOpensOnceReleasedAndThePageComesUp) {
    {
        AppPreferences preferences(store, nullptr);
        ImageRepositoryImpl(preferences).initialize();  // a previous run made the file
    }
    // Another program holds the whole file, as a backup tool may.
    auto holder = std::make_unique<SQLite::Database>(file().toStdString(), SQLite::OPEN_READWRITE);
    holder->exec("PRAGMA locking_mode = EXCLUSIVE");
    holder->exec("BEGIN EXCLUSIVE");
    holder->exec("COMMIT");  // the exclusive locking mode keeps the lock after it
    test::LogCapture log;

    Startup startup(root, std::chrono::milliseconds(100));
    startup.startServices();
    BasePage page(root, l10n);
    ASSERT_TRUE(waitFor([&] { return page.state() != BasePage::State::Opening; }));
    EXPECT_EQ(page.state(), BasePage::State::Failed);
    EXPECT_EQ(errorText(page), QStringLiteral("Error occurred!"));
    EXPECT_EQ(root.tagService().findTags().size(), 0u);  // not open yet

    QTimer::singleShot(300, [&] { holder.reset(); });
    ASSERT_TRUE(waitFor([&] { return page.state() == BasePage::State::Ready; }));
    EXPECT_NE(page.frame(), nullptr);
    EXPECT_EQ(root.startupNotifier().database(), StartupNotifier::Stage::Ready);
    // Each failed attempt is one line, with the wait doubling from the first.
    EXPECT_GE(log.count("database is locked; trying again in"), 1);
    EXPECT_EQ(log.count("database is locked; trying again in 0.1 s"), 1);
    EXPECT_EQ(log.count("startup: the database opened at attempt "), 1);
}

TEST_F(ShellTest, DrawerListsTheTabsHighlightsTheSelectedOneAndSwitchesTabs) {
    auto page = readyPage();
    page->show();
    PageFrame* frame = page->frame();
    Drawer* drawer = frame->drawer();
    EXPECT_FALSE(drawer->isVisible());

    QTest::mouseClick(frame->menuButton(), Qt::LeftButton);
    ASSERT_TRUE(drawer->isVisible());
    EXPECT_EQ(drawer->panel()->width(), 256);
    EXPECT_EQ(frame->menuButton()->pos(), QPoint(8, 8));

    const auto& entries = drawer->tabEntries();
    ASSERT_EQ(entries.size(), 3u);
    const QString texts[] = {QStringLiteral("Capture"), QStringLiteral("Report"),
                             QStringLiteral("Preferences")};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[i]->text(), texts[i]);
        EXPECT_EQ(entries[i]->selected(), i == 0);
    }
    EXPECT_EQ(drawer->aboutEntry()->text(), QStringLiteral("About VANTOR"));
    // The capture tab's opening sequence, queued when the tab was built, loads the tags.
    EXPECT_TRUE(waitFor([&] { return drawer->tagList()->rows().size() == 2; }));

    // Choosing "Report" closes the drawer and shows the report page.
    QTest::mouseClick(entries[1], Qt::LeftButton);
    EXPECT_FALSE(drawer->isVisible());
    EXPECT_EQ(root.tabNotifier().tab(), 1);
    EXPECT_EQ(frame->currentPage()->objectName(), QStringLiteral("reportPage"));
    EXPECT_TRUE(entries[1]->selected());
    EXPECT_FALSE(entries[0]->selected());

    // Coming back builds the capture tab anew, which reloads the tags.
    const int loadsBefore = repository->findTagsCount;
    frame->openDrawer();
    QTest::mouseClick(entries[0], Qt::LeftButton);
    EXPECT_NE(qobject_cast<CaptureTab*>(frame->currentPage()), nullptr);
    EXPECT_TRUE(waitFor([&] { return repository->findTagsCount > loadsBefore; }));

    // A press on the scrim closes the drawer; the about entry leaves it open.
    frame->openDrawer();
    QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(600, 300));
    EXPECT_FALSE(drawer->isVisible());
}

TEST_F(ShellTest, AfterEditingALongTitleItShowsFromItsStartAndEscapeStillClosesTheDrawer) {
    auto page = readyPage();
    page->show();
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    Drawer* drawer = page->frame()->drawer();
    page->frame()->openDrawer();
    const auto firstField = [&] { return drawer->tagList()->rows().at(0)->titleField(); };
    ASSERT_TRUE(waitFor([&] { return drawer->tagList()->rows().size() == 2; }));
    TagTitleField* field = firstField();
    field->setFocus();
    ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));
    const QString title = QStringLiteral("Quarterly planning meeting with the finance team");
    field->selectAll();
    QTest::keyClicks(field, title);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return firstField() != field; })) << "the list was not rebuilt";
    EXPECT_EQ(repository->tags[0].title, title);
    EXPECT_EQ(firstField()->text(), title);
    EXPECT_EQ(firstField()->cursorPosition(), 0);  // so the start of the title is in view

    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "the keys go nowhere";
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_FALSE(drawer->isVisible());
}

TEST(AboutDialog, ButtonsAndTheLicencesWindowSpeakTheLanguage) {
    struct Case {
        const char* locale;
        QString viewLicenses, close, licenses;
    } cases[] = {
        {"en", QStringLiteral("View licenses"), QStringLiteral("Close"),
         QStringLiteral("Licenses")},
        {"ja", QStringLiteral("ライセンスを表示"), QStringLiteral("閉じる"),
         QStringLiteral("ライセンス")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        AboutDialog dialog(QStringLiteral("0.0.2"), lookupL10n(QLocale(c.locale)));
        auto* view = dialog.findChild<QPushButton*>(QStringLiteral("licensesButton"));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->text(), c.viewLicenses);
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("closeButton"))->text(), c.close);
        view->click();
        auto* licenses = dialog.findChild<LicensesDialog*>();
        ASSERT_NE(licenses, nullptr);
        EXPECT_EQ(licenses->windowTitle(), c.licenses);
        EXPECT_EQ(licenses->findChild<QPushButton*>(QStringLiteral("closeButton"))->text(),
                  c.close);
        licenses->close();
    }
}

// A tag list in a shown, active window, so its fields take the keyboard focus.
class TagRowTest : public ShellTest {
  protected:
    QWidget window;
    TagList* list = nullptr;

    void SetUp() override {
        ShellTest::SetUp();
        root.tagNotifier().generateTagList();
        list = new TagList(root.tagNotifier(), l10n, &window);
        window.resize(256, 400);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    TagEdit* row(size_t index) { return list->rows().at(index); }
    // The row's field after typing into it from the start with everything selected.
    TagTitleField* focusedField(size_t index) {
        TagTitleField* field = row(index)->titleField();
        // A dialog closed just before may have kept the activation.
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        EXPECT_TRUE(waitFor([&] { return field->hasFocus(); }));
        return field;
    }
};

TEST_F(TagRowTest, SpaceInsertsOneSpaceAtTheCaretReplacingTheSelection) {
    TagTitleField* field = focusedField(0);
    field->setText(QStringLiteral("team meeting"));
    struct Case {
        int selectionStart, selectionLength;
        QString expected;
        int caret;
    } cases[] = {
        {4, 0, QStringLiteral("team  meeting"), 5},
        {0, 4, QStringLiteral("  meeting"), 1},
        {12, 0, QStringLiteral("team meeting "), 13},
    };
    for (const Case& c : cases) {
        field->setText(QStringLiteral("team meeting"));
        if (c.selectionLength > 0)
            field->setSelection(c.selectionStart, c.selectionLength);
        else
            field->setCursorPosition(c.selectionStart);
        QTest::keyClick(field, Qt::Key_Space);
        EXPECT_EQ(field->text(), c.expected);
        EXPECT_EQ(field->cursorPosition(), c.caret);
    }
    // Nothing is stored while typing.
    EXPECT_EQ(repository->updateCount, 0);
}

TEST_F(TagRowTest, LeavingTheTitleStoresItAndAnEmptyTitleIsPutBack) {
    struct Case {
        const char* name;
        QString typed;
        Qt::Key key;  // Key_unknown: focus moves elsewhere by a click
        QString stored;
    } cases[] = {
        {"Enter", QStringLiteral("review"), Qt::Key_Return, QStringLiteral("review")},
        {"keypad Enter", QStringLiteral("design"), Qt::Key_Enter, QStringLiteral("design")},
        {"focus elsewhere", QStringLiteral("lunch"), Qt::Key_unknown, QStringLiteral("lunch")},
        {"empty title", QString(), Qt::Key_Return, QStringLiteral("lunch")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto updatesOfFirst = [&] {
            return std::count(repository->updatedIds.begin(), repository->updatedIds.end(), 1);
        };
        const auto updatesBefore = updatesOfFirst();
        TagTitleField* field = focusedField(0);
        field->setText(c.typed);
        if (c.key == Qt::Key_unknown)
            focusedField(1);
        else
            QTest::keyClick(field, c.key);
        ASSERT_TRUE(waitFor([&] { return row(0)->titleField() != field; }))
            << "the list was not rebuilt";
        EXPECT_EQ(repository->tags[0].title, c.stored);
        EXPECT_EQ(updatesOfFirst(), updatesBefore + (c.typed.isEmpty() ? 0 : 1));
        EXPECT_EQ(row(0)->titleField()->text(), c.stored);
        EXPECT_EQ(repository->tags[0].color, 0xFFF44336u);
    }
}

TEST_F(TagRowTest, HoverShowsTheDeleteIcon) {
    EXPECT_FALSE(row(0)->hovered());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(row(0), &enter);
    EXPECT_TRUE(row(0)->hovered());
    EXPECT_TRUE(row(0)->deleteButton()->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(row(0), &leave);
    EXPECT_FALSE(row(0)->hovered());
    EXPECT_FALSE(row(0)->deleteButton()->isVisible());
}

TEST_F(TagRowTest, AddTagAppendsANewTagAtTheEnd) {
    QTest::mouseClick(static_cast<QToolButton*>(list->addTagRow()), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 3; }));
    EXPECT_EQ(list->rows().back()->titleField()->text(), QStringLiteral("new tag"));
}

TEST_F(TagRowTest, ColorDialogStoresThePendingColourWithTheCurrentTitle) {
    struct Case {
        const char* name;
        bool touchPicker;
        QPointF where;  // in the saturation/value square, as fractions
        bool confirm;
    } cases[] = {
        {"untouched, Got it", false, {}, true},
        {"picked, Got it", true, {0.95, 0.05}, true},
        {"picked, closed with the cross", true, {0.5, 0.5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Tag before = repository->tags[1];
        const int updatesBefore = repository->updateCount;
        TagTitleField* field = focusedField(1);
        field->setText(QStringLiteral("coding"));
        ColorDialog* dialog = row(1)->openColorDialog();
        ASSERT_TRUE(waitFor([&] { return dialog->isVisible(); }));
        // Opening the dialog ended the edit, which stored the title and rebuilt the rows.
        ASSERT_TRUE(waitFor([&] { return row(1)->titleField() != field; }));
        EXPECT_EQ(repository->tags[1].title, QStringLiteral("coding"));
        const int afterTitle = repository->updateCount;
        EXPECT_EQ(dialog->pendingColor(), before.color);
        if (c.touchPicker) {
            HueRingPicker* picker = dialog->picker();
            const QRectF area = picker->valueArea();
            const QPointF at(area.left() + c.where.x() * area.width(),
                             area.top() + c.where.y() * area.height());
            QTest::mouseClick(picker, Qt::LeftButton, {}, at.toPoint());
            EXPECT_NE(dialog->pendingColor(), before.color);
        }
        const std::uint32_t pending = dialog->pendingColor();
        QPointer<ColorDialog> guard = dialog;
        const char* button = c.confirm ? "gotItButton" : "closeButton";
        QTest::mouseClick(dialog->findChild<QAbstractButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return guard.isNull(); })) << "the dialog did not close";
        EXPECT_EQ(repository->updateCount, afterTitle + (c.confirm ? 1 : 0));
        EXPECT_EQ(repository->tags[1].color, c.confirm ? pending : before.color);
        EXPECT_EQ(repository->tags[1].title, QStringLiteral("coding"));
        EXPECT_GE(repository->updateCount, updatesBefore + 1);
    }
}

TEST_F(TagRowTest, DeleteDialogSaysWhatGoesAndDeletesOnlyOnDelete) {
    for (int hour : {9, 11, 14}) {
        repository->addTestActivity(1, test::at(2022, 7, 31, hour),
                                    test::at(2022, 7, 31, hour + 1));
    }
    repository->addTestActivity(2, test::at(2022, 7, 31, 10), test::at(2022, 7, 31, 11));
    const TagRule other{TagRuleField::App, "code", 2};
    root.appPreferences().setTagRules(
        {{TagRuleField::Title, "standup", 1}, other, {TagRuleField::Either, "/^zoom$/", 1}});
    enum class Close { Cross, Escape, Delete };
    for (const Close close : {Close::Cross, Close::Escape, Close::Delete}) {
        SCOPED_TRACE(int(close));
        DeleteTagDialog* dialog = row(0)->openDeleteDialog();
        ASSERT_TRUE(waitFor([&] { return dialog->isVisible(); }));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("tagTitle"))->text(),
                  QStringLiteral("meeting"));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("consequenceText"))->text(),
                  QStringLiteral("Its 3 activities are deleted too. Its 2 rules are deleted too."));
        QPointer<DeleteTagDialog> guard = dialog;
        if (close == Close::Escape) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            const char* button = close == Close::Delete ? "deleteButton" : "closeButton";
            QTest::mouseClick(dialog->findChild<QAbstractButton*>(QString::fromLatin1(button)),
                              Qt::LeftButton);
        }
        ASSERT_TRUE(waitFor([&] { return guard.isNull(); }));
        EXPECT_EQ(repository->tags.size(), close == Close::Delete ? 1u : 2u);
        EXPECT_EQ(repository->activities.size(), close == Close::Delete ? 1u : 4u);
        EXPECT_EQ(root.appPreferences().getTagRules().size(), close == Close::Delete ? 1u : 3u);
    }
    EXPECT_EQ(root.appPreferences().getTagRules(), std::vector<TagRule>{other});
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 1; }));
    EXPECT_EQ(row(0)->titleField()->text(), QStringLiteral("code"));
}

// The host's window as the app sees it: closing hides it.
class HostWindow : public QWidget {
  protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        hide();
    }
};

TEST_F(ShellTest, TrayMenuAndMouseEventsReachTheWindow) {
    HostWindow window;
    auto* app = new App(root, &window);
    ASSERT_TRUE(waitFor([&] { return app->tray()->trayMenu() != nullptr; }));
    EXPECT_EQ(window.minimumSize(), QSize(720, 480));

    const TrayNotifier& notifier = app->trayNotifier();
    EXPECT_EQ(notifier.title, QStringLiteral("VANTOR"));
    EXPECT_EQ(notifier.toolTip, QStringLiteral("VANTOR"));
    // The tool tip adds the capture status under the name.
    EXPECT_TRUE(app->tray()->systemTray()->toolTip().startsWith(
        QStringLiteral("VANTOR\nCapturing every 5 minutes · next ")));
    ASSERT_EQ(notifier.menuItems.size(), 3u);
    EXPECT_EQ(notifier.menuItems[0].kindTag(), QStringLiteral("lable"));
    EXPECT_EQ(notifier.menuItems[1].kindTag(), QStringLiteral("separator"));
    // The tracking and pause entries sit between the fixed entries, above "Quit".
    const QList<QAction*> actions = app->tray()->trayMenu()->actions();
    ASSERT_EQ(actions.size(), 8);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Open VANTOR"));
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2], app->tray()->trackAction());
    EXPECT_EQ(actions[3], app->tray()->stopTrackingAction());
    EXPECT_EQ(actions[4], app->tray()->pauseAction());
    EXPECT_EQ(actions[5], app->tray()->resumeAction());
    EXPECT_TRUE(actions[6]->isSeparator());
    EXPECT_EQ(actions[7]->text(), QStringLiteral("Quit"));

    struct Case {
        const char* event;
        bool shows;
    } cases[] = {{"leftMouseDown", true},
                 {"leftMouseUp", true},
                 {"middleMouseUp", false},
                 {"rightMouseDown", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        window.hide();
        app->tray()->handleTrayEvent(QString::fromLatin1(c.event));
        EXPECT_EQ(window.isVisible(), c.shows);
        app->tray()->trayMenu()->hide();
    }

    window.hide();
    actions[0]->trigger();
    EXPECT_TRUE(window.isVisible());

    // Quit hides the window and ends the event loop with code 0.
    QEventLoop loop;
    QTimer::singleShot(0, actions[7], &QAction::trigger);
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ShellTest, PauseFromTheTrayMenuGreysTheIconUntilResumed) {
    HostWindow window;
    auto* app = new App(root, &window);
    ASSERT_TRUE(waitFor([&] { return app->tray()->trayMenu() != nullptr; }));
    Tray& tray = *app->tray();
    const qint64 normal = tray.systemTray()->icon().cacheKey();
    QStringList lengths;
    for (QAction* a : tray.pauseAction()->menu()->actions()) lengths << a->text();
    EXPECT_EQ(tray.pauseAction()->text(), "Pause capturing");
    EXPECT_EQ(lengths,
              QStringList({"For 15 minutes", "For 1 hour", "Until tomorrow", "Until resumed"}));
    EXPECT_TRUE(tray.pauseAction()->isVisible());
    EXPECT_FALSE(tray.resumeAction()->isVisible());

    tray.pauseAction()->menu()->actions().last()->trigger();
    EXPECT_EQ(root.appPreferences().getPauseUntil(), AppPreferences::kPausedUntilResumed);
    // While paused the lengths stay on offer, beside "Resume capturing".
    EXPECT_TRUE(tray.pauseAction()->isVisible());
    EXPECT_TRUE(tray.resumeAction()->isVisible());
    EXPECT_EQ(tray.resumeAction()->text(), "Resume capturing");
    EXPECT_EQ(tray.systemTray()->toolTip(), "VANTOR\nPaused until resumed");
    EXPECT_NE(tray.systemTray()->icon().cacheKey(), normal);

    tray.resumeAction()->trigger();
    EXPECT_EQ(root.appPreferences().getPauseUntil(), 0);
    EXPECT_TRUE(tray.pauseAction()->isVisible());
    EXPECT_EQ(tray.systemTray()->icon().cacheKey(), normal);
}

TEST_F(ShellTest, TrackNowFromTheTrayMenuStoresAnActivityUntilStopped) {
    HostWindow window;
    auto* app = new App(root, &window);
    ASSERT_TRUE(waitFor([&] { return app->tray()->trayMenu() != nullptr; }));
    Tray& tray = *app->tray();
    EXPECT_EQ(tray.trackAction()->text(), "Track now");
    EXPECT_FALSE(tray.stopTrackingAction()->isVisible());
    tray.refreshTrackMenu();  // as the menu does when it opens
    QStringList titles;
    for (QAction* a : tray.trackAction()->menu()->actions()) titles << a->text();
    EXPECT_EQ(titles, QStringList({"meeting", "code"}));

    tray.trackAction()->menu()->actions().at(1)->trigger();
    ASSERT_EQ(repository->activities.size(), 1u);
    const Activity& tracked = repository->activities.begin()->second;
    EXPECT_EQ(tracked.tagId, 2);
    EXPECT_EQ(tracked.startTime.secsTo(tracked.endTime), 60);
    EXPECT_TRUE(tray.stopTrackingAction()->isVisible());
    EXPECT_EQ(tray.stopTrackingAction()->text(), "Stop tracking");
    const QString since = tracked.startTime.toString("HH:mm");
    EXPECT_TRUE(tray.systemTray()->toolTip().endsWith(" · tracking code since " + since))
        << tray.systemTray()->toolTip().toStdString();

    tray.stopTrackingAction()->trigger();
    EXPECT_FALSE(tray.stopTrackingAction()->isVisible());
    EXPECT_FALSE(tray.systemTray()->toolTip().contains("tracking"));
    EXPECT_EQ(repository->activities.size(), 1u);
}

TEST(PausedIcon, GreyWithAnAmberPauseBadge) {
    QPixmap blue(64, 64);
    blue.fill(QColor(0x15, 0x65, 0xC0));
    const QImage paused = icons::paused(QIcon(blue)).pixmap(64).toImage();
    ASSERT_EQ(paused.size(), QSize(64, 64));
    const QColor corner = paused.pixelColor(4, 4);
    EXPECT_EQ(corner.red(), corner.green());
    EXPECT_EQ(corner.green(), corner.blue());
    EXPECT_EQ(paused.pixelColor(44, 44), QColor(0xFF, 0xA0, 0x00));  // the badge, between its bars
    EXPECT_EQ(paused.pixelColor(38, 44), QColor(Qt::white));         // its left bar
}

TEST_F(ShellTest, ChangingTheLanguageRebuildsThePageInItKeepingTheTab) {
    HostWindow window;
    startUp();
    auto* app = new App(root, &window);
    const auto readyPageOf = [&]() -> BasePage* {
        BasePage* page = app->tray()->page();
        return page && page->state() == BasePage::State::Ready ? page : nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return readyPageOf() != nullptr; }));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("VANTOR"));
    root.tabNotifier().setTab(2);
    BasePage* english = readyPageOf();

    root.localeNotifier().setLocale(QLocale(QLocale::Japanese));
    ASSERT_TRUE(waitFor([&] { return readyPageOf() != nullptr && readyPageOf() != english; }));
    PageFrame* frame = readyPageOf()->frame();
    const auto& entries = frame->drawer()->tabEntries();
    const QString texts[] = {QStringLiteral("キャプチャ一覧"), QStringLiteral("レポート"),
                             QStringLiteral("設定")};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[i]->text(), texts[i]);
        EXPECT_EQ(entries[i]->selected(), i == 2);
    }
    EXPECT_NE(qobject_cast<PrefPage*>(frame->currentPage()), nullptr);
    EXPECT_EQ(frame->drawer()->aboutEntry()->text(), QStringLiteral("VANTORについて"));
    // The tray's own entries follow the language the app shows.
    const L10n& japanese = lookupL10n(QLocale(QLocale::Japanese));
    EXPECT_TRUE(waitFor([&] {
        Tray& tray = *app->tray();
        return tray.pauseAction() && tray.pauseAction()->text() == japanese.pauseCapturing() &&
               tray.resumeAction()->text() == japanese.resumeCapturing();
    }));
    root.localeNotifier().setLocale(QLocale(QLocale::English));
}

TEST_F(ShellTest, WithoutATrayTheWindowIsShownAfterTheWaitAndClosingMinimisesIt) {
    HostWindow window;
    new App(root, &window, TrayWait::Probe{[] { return false; }, [] { return qint64(0); }, 1, 0});
    ASSERT_TRUE(waitFor([&] { return window.isVisible(); }));
    window.close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowState() & Qt::WindowMinimized);
}

TEST(TrayWait, LooksForATrayForThirtySecondsBeforeGivingUp) {
    struct Case {
        const char* name;
        bool atStart;
        int trayAtSecond;       // -1: never
        int foundAt, gaveUpAt;  // the look (one a second) that ends the wait, -1: none
    } cases[] = {
        {"there at start", true, 0, -1, -1},
        {"comes after 12 s", false, 12, 12, -1},
        {"comes at the last look", false, 30, 30, -1},
        {"never comes", false, -1, -1, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qint64 now = 5000;  // any start
        int second = 0;
        TrayWait wait(
            {[&] { return c.atStart || (c.trayAtSecond >= 0 && second >= c.trayAtSecond); },
             [&] { return now; }});
        int found = -1, gaveUp = -1;
        QObject::connect(&wait, &TrayWait::found, [&] { found = second; });
        QObject::connect(&wait, &TrayWait::gaveUp, [&] { gaveUp = second; });
        EXPECT_EQ(wait.start(), c.atStart);
        EXPECT_EQ(wait.waiting(), !c.atStart);
        for (second = 1; second <= 40; ++second) {
            now += 1000;
            wait.check();
        }
        EXPECT_EQ(found, c.foundAt);
        EXPECT_EQ(gaveUp, c.gaveUpAt);
        EXPECT_FALSE(wait.waiting());
    }
}

}  // namespace
}  // namespace vantor
