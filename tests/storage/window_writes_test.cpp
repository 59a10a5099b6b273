// The writes of window stretches, checked on the file with SQL of their own.
#include <string>
#include <vector>

#include "storage_fixture.h"

using namespace vantor;
using vantor::test::StorageTest;

namespace {

// 2024-01-05 at hh:mm:ss, local time.
QDateTime at(int h, int m, int s = 0) {
    return QDateTime(QDate(2024, 1, 5), QTime(h, m, s), Qt::LocalTime);
}

WindowEvent stretch(const QDateTime& start, const QDateTime& end, const char* app,
                    const char* title = "") {
    return WindowEvent{0, Date::fromDateTime(start), start, end, app, title};
}

std::string hm(std::int64_t seconds) {
    return ImageRepositoryImpl::_toDateTime(seconds).toString("HH:mm").toStdString();
}

class WindowWrites : public StorageTest {
  protected:
    void SetUp() override {
        repo.initialize();
        repo.connection()->exec("PRAGMA synchronous = OFF");
    }

    // "app title HH:mm-HH:mm" of every stretch, by start.
    std::vector<std::string> stretches() {
        SQLite::Statement s(*repo.connection(),
                            "SELECT app, title, start_time, end_time, date FROM window_event "
                            "ORDER BY start_time, app");
        std::vector<std::string> out;
        while (s.executeStep()) {
            out.push_back(s.getColumn(0).getString() + " " + s.getColumn(1).getString() + " " +
                          hm(s.getColumn(2).getInt64()) + "-" + hm(s.getColumn(3).getInt64()) +
                          " " + s.getColumn(4).getString());
        }
        return out;
    }

    // "app title dates" of every window title a search matches, by application and title.
    std::vector<std::string> titles() {
        SQLite::Statement s(*repo.connection(),
                            "SELECT t.app || ' ' || t.title || ' ' || ifnull(group_concat(d.date, "
                            "','), '-') FROM window_title t LEFT JOIN window_title_day d ON "
                            "d.title_id = t.id GROUP BY t.id ORDER BY t.app, t.title");
        std::vector<std::string> out;
        while (s.executeStep()) out.push_back(s.getColumn(0).getString());
        return out;
    }

    std::vector<std::string> history() {
        SQLite::Statement s(*repo.connection(),
                            "SELECT date, app, total_time FROM app_history ORDER BY date, app");
        std::vector<std::string> out;
        while (s.executeStep()) {
            out.push_back(s.getColumn(0).getString() + " " + s.getColumn(1).getString() + " " +
                          s.getColumn(2).getString());
        }
        return out;
    }
};

}  // namespace

TEST_F(WindowWrites, AnOpenStretchIsWrittenOnceAndThenGrows) {
    WindowEvent open = stretch(at(9, 0), at(9, 1), "editor", "notes.txt");
    ASSERT_TRUE(repo.insertWindowEvent(open));
    open.endTime = at(9, 30);
    EXPECT_TRUE(repo.updateWindowEventEnd(open));
    // Another window's stretch is not this one.
    EXPECT_FALSE(repo.updateWindowEventEnd(stretch(at(9, 0), at(9, 45), "editor", "other")));
    EXPECT_EQ(stretches(), (std::vector<std::string>{"editor notes.txt 09:00-09:30 20240105"}));
}

TEST_F(WindowWrites, DeletingASpanTakesWhatLiesInsideAndCutsAtItsEnds) {
    struct Case {
        const char* name;
        QDateTime from, to;
        int changed;
        std::vector<std::string> left;
    } cases[] = {
        {"around one stretch",
         at(9, 30),
         at(10, 30),
         1,
         {"a  09:00-09:30 20240105", "c  11:00-12:00 20240105"}},
        {"inside one stretch, which keeps both sides",
         at(9, 10),
         at(9, 20),
         1,
         {"a  09:00-09:10 20240105", "a  09:20-09:30 20240105", "b  10:00-10:30 20240105",
          "c  11:00-12:00 20240105"}},
        {"across two ends",
         at(9, 15),
         at(11, 15),
         3,
         {"a  09:00-09:15 20240105", "c  11:15-12:00 20240105"}},
        {"exactly one stretch",
         at(10, 0),
         at(10, 30),
         1,
         {"a  09:00-09:30 20240105", "c  11:00-12:00 20240105"}},
        {"between stretches",
         at(10, 30),
         at(11, 0),
         0,
         {"a  09:00-09:30 20240105", "b  10:00-10:30 20240105", "c  11:00-12:00 20240105"}},
        {"empty span",
         at(9, 15),
         at(9, 15),
         0,
         {"a  09:00-09:30 20240105", "b  10:00-10:30 20240105", "c  11:00-12:00 20240105"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        repo.connection()->exec("DELETE FROM window_event");
        for (const WindowEvent& e :
             {stretch(at(9, 0), at(9, 30), "a"), stretch(at(10, 0), at(10, 30), "b"),
              stretch(at(11, 0), at(12, 0), "c")}) {
            ASSERT_TRUE(repo.insertWindowEvent(e));
        }
        EXPECT_EQ(repo.deleteWindowEvents(c.from, c.to), c.changed);
        EXPECT_EQ(stretches(), c.left);
    }
}

TEST_F(WindowWrites, OldStretchesBecomeDayTotalsInOneTransaction) {
    const QDateTime day4 = at(9, 0).addDays(-1);
    for (const WindowEvent& e : {stretch(day4, day4.addSecs(600), "editor", "a"),
                                 stretch(day4.addSecs(900), day4.addSecs(1200), "editor", "b"),
                                 stretch(day4.addSecs(1200), day4.addSecs(1230), "shell"),
                                 stretch(at(9, 0), at(10, 0), "editor", "today")}) {
        ASSERT_TRUE(repo.insertWindowEvent(e));
    }
    repo.connection()->exec("INSERT INTO app_history VALUES (20240104, 'shell', 100)");

    // A failure halfway (here: the delete refused) leaves stretches and totals as they were.
    repo.connection()->exec(
        "CREATE TRIGGER refuse BEFORE DELETE ON window_event BEGIN SELECT RAISE(ABORT, 'no'); "
        "END");
    EXPECT_THROW(repo.archiveWindowEventsUntilDate(Date(20240104)), std::exception);
    EXPECT_EQ(history(), (std::vector<std::string>{"20240104 shell 100"}));
    EXPECT_EQ(stretches().size(), 4u);

    repo.connection()->exec("DROP TRIGGER refuse");
    repo.archiveWindowEventsUntilDate(Date(20240104));
    // Totals add to what a day already had archived.
    EXPECT_EQ(history(), (std::vector<std::string>{"20240104 editor 900", "20240104 shell 130"}));
    EXPECT_EQ(stretches(), (std::vector<std::string>{"editor today 09:00-10:00 20240105"}));
}

TEST_F(WindowWrites, TitlesOfDeletedOrPurgedStretchesAreGoneWithThem) {
    const QDateTime day4 = at(9, 0).addDays(-1);
    for (const WindowEvent& e : {stretch(day4, day4.addSecs(600), "editor", "secret.txt"),
                                 stretch(at(9, 0), at(9, 10), "editor", "secret.txt"),
                                 stretch(at(10, 0), at(10, 30), "mail", "inbox"),
                                 stretch(at(11, 0), at(11, 30), "editor", "plan.txt")}) {
        ASSERT_TRUE(repo.insertWindowEvent(e));
    }
    EXPECT_EQ(titles(), (std::vector<std::string>{"editor plan.txt 20240105",
                                                  "editor secret.txt 20240104,20240105",
                                                  "mail inbox 20240105"}));
    // Cut out of the middle of a stretch: both sides keep the title.
    EXPECT_EQ(repo.deleteWindowEvents(at(10, 10), at(10, 20)), 1);
    // One day's stretch of a title gone, the other day's kept.
    EXPECT_EQ(repo.deleteWindowEvents(at(9, 0), at(9, 10)), 1);
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"editor plan.txt 20240105", "editor secret.txt 20240104",
                                        "mail inbox 20240105"}));
    repo.archiveWindowEventsUntilDate(Date(20240104));
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"editor plan.txt 20240105", "mail inbox 20240105"}));
    EXPECT_TRUE(repo.searchWindowEvents("secret", 200).empty());
    EXPECT_EQ(repo.searchWindowEvents("inbox", 200).size(), 2u);
}

TEST_F(WindowWrites, TitlesAndDayStampsAreBuiltForOlderFilesAndTitlesCaughtUpAfterOthersDelete) {
    for (const WindowEvent& e : {stretch(at(9, 0), at(9, 10), "editor", "a.txt"),
                                 stretch(at(10, 0), at(10, 30), "mail", "inbox")}) {
        ASSERT_TRUE(repo.insertWindowEvent(e));
    }
    {
        // The file as a build before the titles left it: opened again, they are built.
        auto db = raw();
        for (const char* sql : {"DROP TRIGGER window_title_insert", "DROP TABLE window_title",
                                "DROP TABLE window_title_day", "DROP TRIGGER window_day_insert",
                                "DROP TRIGGER window_day_update", "DROP TRIGGER window_day_delete",
                                "DROP TABLE window_day"})
            db->exec(sql);
        ImageRepositoryImpl reopened(prefs);
        reopened.initialize();
        EXPECT_EQ(reopened.searchWindowEvents("a.txt", 200).size(), 1u);
        EXPECT_EQ(reopened.findWindowDayStamps(Date(20240101), Date(20240131)).size(), 1u);
        // Another program deletes a stretch; the next open catches up.
        db->exec("DELETE FROM window_event WHERE app = 'mail'");
    }
    ImageRepositoryImpl later(prefs);
    later.initialize();
    EXPECT_EQ(titles(), (std::vector<std::string>{"editor a.txt 20240105"}));
    EXPECT_TRUE(later.searchWindowEvents("inbox", 200).empty());
}
