// The reads of window stretches and application totals on a real database file.
#include <QDate>
#include <QTime>

#include "storage_fixture.h"

using namespace vantor;
using vantor::test::StorageTest;

namespace {

std::int64_t epochAt(int day, const char* time) {
    return QDateTime(QDate(2022, 7, day), QTime::fromString(time, "HH:mm:ss"), Qt::LocalTime)
        .toSecsSinceEpoch();
}

class WindowReads : public StorageTest {
  protected:
    void SetUp() override {
        repo.initialize();
        repo.connection()->exec("PRAGMA synchronous = OFF");
    }

    // Inserts a stretch of 2022-07-`day` the way the recorder stores one; returns its id.
    std::int64_t stretch(int day, const char* start, const char* end, const char* app,
                         const char* title) {
        SQLite::Statement insert(*repo.connection(),
                                 "INSERT INTO window_event(date, start_time, end_time, app, title)"
                                 " VALUES (?, ?, ?, ?, ?)");
        insert.bind(1, 20220700 + day);
        insert.bind(2, epochAt(day, start));
        insert.bind(3, epochAt(day, end));
        insert.bind(4, app);
        insert.bind(5, title);
        insert.exec();
        return repo.connection()->getLastInsertRowid();
    }

    void history(int day, const char* app, int seconds) {
        SQLite::Statement insert(*repo.connection(),
                                 "INSERT INTO app_history(date, app, total_time) VALUES (?, ?, ?)");
        insert.bind(1, 20220700 + day);
        insert.bind(2, app);
        insert.bind(3, seconds);
        insert.exec();
    }

    static std::vector<std::int64_t> ids(const std::vector<WindowEvent>& events) {
        std::vector<std::int64_t> out;
        for (const WindowEvent& e : events) out.push_back(e.id);
        return out;
    }
};

TEST_F(WindowReads, StretchesOverlappingAnIntervalComeByStartTime) {
    const auto late = stretch(31, "09:30:00", "10:00:00", "editor", "main.cpp");
    const auto early = stretch(31, "09:00:00", "09:30:00", "browser", "Invoice");
    stretch(31, "08:00:00", "09:15:00", "mail", "");             // ends at the interval's start
    stretch(30, "09:20:00", "09:40:00", "editor", "other day");  // same hours, day before

    const auto found =
        repo.findWindowEvents(QDateTime::fromSecsSinceEpoch(epochAt(31, "09:15:00")),
                              QDateTime::fromSecsSinceEpoch(epochAt(31, "09:45:00")));
    EXPECT_EQ(ids(found), (std::vector<std::int64_t>{early, late}));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].date, Date(20220731));
    EXPECT_EQ(found[0].startTime.toSecsSinceEpoch(), epochAt(31, "09:00:00"));
    EXPECT_EQ(found[0].endTime.toSecsSinceEpoch(), epochAt(31, "09:30:00"));
    EXPECT_EQ(found[0].app, "browser");
    EXPECT_EQ(found[0].title, "Invoice");
}

TEST_F(WindowReads, SearchMatchesApplicationOrTitleIgnoringCaseNewestFirst) {
    const auto invoice = stretch(30, "09:05:00", "09:42:00", "browser", "Invoice 2022-07 - Shop");
    const auto umlaut = stretch(30, "10:00:00", "10:10:00", "mail", "ÄRGER mit der Rechnung");
    const auto japanese = stretch(31, "08:00:00", "08:30:00", "メモ帳", "請求書.txt");
    const auto percent = stretch(31, "09:00:00", "09:01:00", "editor", "100% done");
    const auto greek = stretch(31, "11:00:00", "11:05:00", "viewer", "ΣΟΦΙΑ notes");
    const auto empty = stretch(29, "12:00:00", "12:30:00", "Terminal", "");

    struct Case {
        const char* query;
        std::vector<std::int64_t> expected;
    };
    const Case cases[] = {
        {"invoice", {invoice}},
        {"INVOICE", {invoice}},
        {"ärger", {umlaut}},  // lower case finds upper case beyond ASCII
        {"Ärger", {umlaut}},
        {"σοφια", {greek}},
        {"請求", {japanese}},
        {"メモ", {japanese}},   // by application
        {"TERMINAL", {empty}},  // by application; the empty title is no obstacle
        {"0%", {percent}},      // no wildcard: '%' is only itself
        {"1_0", {}},            // nor is '_'
        {"e", {greek, percent, umlaut, invoice, empty}},  // newest first
        {"nothing like it", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ids(repo.searchWindowEvents(QString::fromUtf8(c.query), 200)), c.expected)
            << c.query;
    }
    // The limit keeps the newest.
    EXPECT_EQ(ids(repo.searchWindowEvents("e", 2)), (std::vector<std::int64_t>{greek, percent}));
    EXPECT_TRUE(repo.searchWindowEvents("e", 0).empty());
}

TEST_F(WindowReads, SearchKeepsNewestFirstWhatEverOrderTheRowsWereWrittenIn) {
    // Day 30's rows written apart: one before day 31's, one long after (as a span split adds
    // one), with many rows of other days between, so its rows are far apart in the table.
    const auto early30 = stretch(30, "09:00:00", "09:10:00", "editor", "match a");
    const auto late31 = stretch(31, "15:00:00", "15:10:00", "editor", "match b");
    const auto early31 = stretch(31, "08:00:00", "08:10:00", "editor", "match c");
    for (int i = 0; i < 100; ++i) stretch(29, "07:00:00", "07:01:00", "mail", "other");
    const auto late30 = stretch(30, "18:00:00", "18:10:00", "editor", "match d");
    const auto sameStart = stretch(31, "15:00:00", "15:05:00", "editor", "match e");

    EXPECT_EQ(ids(repo.searchWindowEvents("match", 200)),
              (std::vector<std::int64_t>{sameStart, late31, early31, late30, early30}));
    EXPECT_EQ(ids(repo.searchWindowEvents("match", 3)),
              (std::vector<std::int64_t>{sameStart, late31, early31}));
    EXPECT_EQ(ids(repo.searchWindowEvents("match", 4)),
              (std::vector<std::int64_t>{sameStart, late31, early31, late30}));
    EXPECT_EQ(repo.searchWindowEvents("other", 200).size(), 100u);
}

TEST_F(WindowReads, AppTotalsOfADayAndOfAMonthAddTheHistory) {
    stretch(31, "09:00:00", "09:10:00", "browser", "a");
    stretch(31, "09:10:00", "09:15:00", "editor", "main.cpp");
    stretch(31, "09:15:00", "09:20:00", "browser", "b");
    stretch(1, "09:00:00", "10:00:00", "browser", "outside the month");
    history(2, "browser", 1000);  // archived days keep only totals
    history(2, "mail", 50);
    history(3, "editor", 700);

    using Totals = std::vector<WindowTotal>;
    EXPECT_EQ(repo.findAppTotals(Date(20220731), Date(20220731)),
              (Totals{{"browser", 900}, {"editor", 300}}));
    EXPECT_EQ(repo.findAppTotals(Date(20220702), Date(20220731)),
              (Totals{{"browser", 1900}, {"editor", 1000}, {"mail", 50}}));
    EXPECT_TRUE(repo.findAppTotals(Date(20220801), Date(20220831)).empty());

    EXPECT_EQ(repo.findAppDays(Date(20220702), Date(20220731)),
              (std::vector<Date>{Date(20220702), Date(20220703), Date(20220731)}));
}

TEST_F(WindowReads, TitleTotalsOfOneApplicationLargestFirstUpToTheLimit) {
    stretch(30, "09:00:00", "09:05:00", "browser", "Invoice");
    stretch(31, "09:00:00", "09:10:00", "browser", "News");
    stretch(31, "10:00:00", "10:03:00", "browser", "Invoice");
    stretch(31, "11:00:00", "11:20:00", "editor", "Invoice");  // another application
    stretch(31, "12:00:00", "12:01:00", "browser", "");

    using Totals = std::vector<WindowTotal>;
    EXPECT_EQ(repo.findAppTitleTotals("browser", Date(20220730), Date(20220731), 10),
              (Totals{{"News", 600}, {"Invoice", 480}, {"", 60}}));
    EXPECT_EQ(repo.findAppTitleTotals("browser", Date(20220731), Date(20220731), 1),
              (Totals{{"News", 600}}));
}

}  // namespace

TEST_F(WindowReads, SearchGivesWhatAScanOfEveryRowGivesWhetherFewOrManyTitlesMatch) {
    // Day 29: 280 titles once each; day 30: one of them three times among other windows; day 31:
    // a dozen titles of its own. "match" fits more titles than are looked up one at a time, and
    // days with one, a dozen and hundreds of fitting titles.
    for (int i = 0; i < 280; ++i) {
        const QTime start = QTime(8, 0).addSecs(60 * i);
        stretch(29, qPrintable(start.toString("HH:mm:ss")),
                qPrintable(start.addSecs(60).toString("HH:mm:ss")), i % 2 ? "editor" : "viewer",
                qPrintable(QString("Match %1").arg(i)));
    }
    for (const char* at : {"09:00:00", "11:00:00", "10:00:00"}) {
        stretch(30, at, "12:00:00", "editor", "Match 5");
        stretch(30, at, "12:00:00", "mail", "other");
    }
    for (int i = 0; i < 12; ++i) {
        const QTime start = QTime(9, 0).addSecs(600 * (11 - i));
        stretch(31, qPrintable(start.toString("HH:mm:ss")),
                qPrintable(start.addSecs(60).toString("HH:mm:ss")), "shell",
                qPrintable(QString("match %1").arg(300 + i)));
        stretch(31, qPrintable(start.toString("HH:mm:ss")),
                qPrintable(start.addSecs(60).toString("HH:mm:ss")), "mail", "other");
    }
    const auto scan = [&](const char* needle, int limit) {
        SQLite::Statement s(*repo.connection(),
                            "SELECT id FROM window_event WHERE instr(lower(app), ?1) OR "
                            "instr(lower(title), ?1) ORDER BY date DESC, start_time DESC, id DESC "
                            "LIMIT ?2");
        s.bind(1, QString(needle).toLower().toStdString());
        s.bind(2, limit);
        std::vector<std::int64_t> out;
        while (s.executeStep()) out.push_back(s.getColumn(0).getInt64());
        return out;
    };
    const struct {
        const char* query;
        int limit;
        std::size_t found;
    } cases[] = {
        {"match", 200, 200}, {"match", 20, 20}, {"match 5", 200, 14}, {"MATCH 30", 200, 11},
        {"other", 200, 15},  {"editor", 7, 7},  {"absent", 200, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const std::vector<std::int64_t> expected = scan(c.query, c.limit);
        EXPECT_EQ(expected.size(), c.found);
        EXPECT_EQ(ids(repo.searchWindowEvents(c.query, c.limit)), expected);
    }
}
