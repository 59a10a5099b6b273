// Time and percent texts of the report, and the report as CSV.
#include <gtest/gtest.h>

#include <QStringList>

#include "presentation/view/report/report_csv.h"
#include "presentation/view/report/report_texts.h"

namespace vantor {
namespace {

TEST(ReportTexts, TimeAndPercent) {
    struct Case {
        std::int64_t seconds, total;
        const char* time;
        const char* percent;
    } cases[] = {
        {4500, 7200, "1:15:00", "63%"},  // 62.5 rounds away from zero
        {2700, 7200, "0:45:00", "38%"},  // 37.5 as well
        {59, 59, "0:00:59", "100%"},
        {90000, 90000, "25:00:00", "100%"},
        {90, 180, "0:01:30", "50%"},
        {60, 180, "0:01:00", "33%"},  // three equal lines: 33% each, 99 in all
        {0, 1, "0:00:00", "0%"},
        {1, 3, "0:00:01", "33%"},
        {2, 3, "0:00:02", "67%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(toHMS(c.seconds), QString::fromLatin1(c.time));
        EXPECT_EQ(percentText(c.seconds, c.total), QString::fromLatin1(c.percent));
    }
}

// RFC 4180 records: quoted fields may hold commas, doubled quotes and line breaks.
std::vector<QStringList> parseCsv(const QString& text) {
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            record.push_back(field);
            field.clear();
            records.push_back(record);
            record.clear();
            ++i;
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(field.isEmpty() && record.isEmpty()) << "last record without CRLF";
    return records;
}

TEST(ReportCsv, TitlesSurviveARoundTripAndFormulasAreDefused) {
    struct Case {
        QString title;
        QString read;  // what a spreadsheet reads back
    } cases[] = {
        {"plain", "plain"},
        {"design, review", "design, review"},
        {"say \"hi\"", "say \"hi\""},
        {"two\nlines", "two\nlines"},
        {"crlf\r\ninside", "crlf\r\ninside"},
        {"会議と設計", "会議と設計"},
        {"=HYPERLINK(\"x\",\"y\")", "'=HYPERLINK(\"x\",\"y\")"},
        {"+1", "'+1"},
        {"-2", "'-2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"a=b", "a=b"},
    };
    std::vector<ReportItem> items;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        items.push_back({0xFF000000u, cases[i].title, static_cast<std::int64_t>(100 * (i + 1))});
        total += items.back().totalTime;
    }
    const QByteArray csv = reportCsv(QStringLiteral("2024-09-03"), items, total);
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(csv.mid(3));
    const std::vector<QStringList> records = parseCsv(text);
    ASSERT_EQ(records.size(), std::size(cases) + 1);
    EXPECT_EQ(records[0], QStringList({"date", "tag", "seconds", "hh:mm:ss", "percent"}));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].title.toStdString());
        const ReportItem& item = items[i];
        EXPECT_EQ(records[i + 1],
                  QStringList({"2024-09-03", cases[i].read, QString::number(item.totalTime),
                               toHMS(item.totalTime),
                               QString::number(percentOf(item.totalTime, total))}));
    }
}

}  // namespace
}  // namespace vantor
