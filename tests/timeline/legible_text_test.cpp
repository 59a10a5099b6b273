#include <gtest/gtest.h>
#include <QApplication>
#include <QTableWidget>

#include "presentation/view/base/elided_text.h"
#include "presentation/view/base/legible_colour.h"
#include "presentation/view/report/donut_chart.h"
#include "presentation/view/report/report_table.h"
#include "presentation/view/tag/tag_edit.h"

namespace vantor::test {
namespace {

const QChar kEllipsis(0x2026);

TEST(LegibleColour, EveryTagColourReachesThreeToOneAndKeepsItsHue) {
    struct Case {
        QColor colour, background;
        bool unchanged;
    } cases[] = {
        {QColor("#050505"), Qt::black, false},          // the thumbnail strip
        {QColor("#050505"), QColor("#303030"), false},  // menus, the drawer
        {QColor("#050505"), QColor("#212121"), false},  // the report table
        {QColor("#0D1B4A"), Qt::black, false},          // dark blue
        {QColor("#3A0000"), QColor("#303030"), false},  // dark red
        {QColor("#FFFF8D"), Qt::white, false},          // pale yellow on white
        {QColor("#777777"), QColor("#777777"), false},  // the same grey
        {QColor("#F44336"), Qt::black, true},           // readable already
        {QColor("#2196F3"), QColor("#404040"), true},  {QColor("#FAFAFA"), QColor("#303030"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colour.name().toStdString() << " on "
                                        << c.background.name().toStdString());
        const QColor drawn = legibleOn(c.colour, c.background);
        EXPECT_GE(contrastRatio(drawn, c.background), kLegibleContrast);
        EXPECT_EQ(drawn == c.colour, c.unchanged) << drawn.name().toStdString();
        if (c.colour.hslSaturationF() > 0.2) {
            EXPECT_NEAR(drawn.hslHueF(), c.colour.hslHueF(), 0.02);
        }
        // The nearest such tone: a step back towards the colour falls short.
        if (!c.unchanged) {
            const double step = drawn.lightnessF() > c.colour.lightnessF() ? -0.02 : 0.02;
            const QColor nearer = QColor::fromHslF(
                std::max(0.0f, drawn.hslHueF()), drawn.hslSaturationF(), drawn.lightnessF() + step);
            EXPECT_LT(contrastRatio(nearer, c.background), kLegibleContrast);
        }
    }
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor("#777777"), QColor("#777777")), 1.0, 1e-9);
}

TEST(LegibleColour, TheReportTableDrawsADarkTagLegibly) {
    ReportTable table;
    table.setReport({ReportItem{0xFF050505, "dark", 3600}}, 3600);
    const QColor title = table.item(0, 0)->foreground().color();
    EXPECT_GE(contrastRatio(title, table.palette().color(QPalette::Base)), kLegibleContrast);
}

TEST(ElidedText, LongTitlesAreCutAtTheEndWithAnEllipsis) {
    const QFontMetrics metrics(QApplication::font());
    const QString title = QStringLiteral("会議と資料作成 (Q3 planning and review)");
    const int whole = metrics.horizontalAdvance(title);
    struct Case {
        int width;
        bool cut;
    } cases[] = {{whole + 10, false},
                 {whole, false},
                 {whole - 1, true},
                 {whole / 2, true},
                 {metrics.horizontalAdvance(kEllipsis) + 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const QString shown = elideEachLine(title, metrics, c.width);
        EXPECT_LE(metrics.horizontalAdvance(shown), c.width);
        if (!c.cut) {
            EXPECT_EQ(shown, title);
            continue;
        }
        ASSERT_TRUE(shown.endsWith(kEllipsis)) << shown.toStdString();
        EXPECT_TRUE(title.startsWith(shown.chopped(1)));  // the start is kept
    }
    // Each line on its own: the donut's "title\npercent".
    const QString label = elideEachLine(title + "\n45%", metrics, whole / 2);
    EXPECT_TRUE(label.section('\n', 0, 0).endsWith(kEllipsis));
    EXPECT_EQ(label.section('\n', 1), "45%");
}

TEST(ElidedText, DonutAndDrawerRowsShowTheStartAndTellTheWholeTitle) {
    const QString title = QStringLiteral("会議と資料作成 (Q3 planning and review of the roadmap)");
    DonutChart chart;
    const QString shown = chart.shownTitle({1, Qt::red, title + "\n100%"});
    EXPECT_TRUE(shown.section('\n', 0, 0).endsWith(kEllipsis));
    EXPECT_TRUE(title.startsWith(shown.section('\n', 0, 0).chopped(1)));
    EXPECT_EQ(chart.shownTitle({1, Qt::red, "work\n100%"}), "work\n100%");

    TagTitleField field(title);
    field.resize(120, 28);
    field.show();
    EXPECT_TRUE(field.shownText().endsWith(kEllipsis));
    EXPECT_TRUE(title.startsWith(field.shownText().chopped(1)));
    EXPECT_EQ(field.toolTip(), title);
    field.resize(2000, 28);
    EXPECT_EQ(field.shownText(), title);
    EXPECT_EQ(field.toolTip(), "");
}

}  // namespace
}  // namespace vantor::test
