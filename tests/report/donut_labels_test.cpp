// The donut's titles beside the ring: never over one another, over the ring or out of the chart.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <cmath>

#include "presentation/view/report/donut_chart.h"
#include "presentation/view/report/donut_labels.h"

namespace vantor {
namespace {

// Whether any point of `box` is nearer to `centre` than `radius`.
bool entersCircle(const QRectF& box, QPointF centre, double radius) {
    const double dx = std::max({box.left() - centre.x(), 0.0, centre.x() - box.right()});
    const double dy = std::max({box.top() - centre.y(), 0.0, centre.y() - box.bottom()});
    return std::hypot(dx, dy) < radius;
}

TEST(DonutLabels, NeverOverlapOneAnotherTheRingOrTheEdges) {
    QFont font;
    font.setPixelSize(12);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const struct {
        const char* name;
        std::vector<double> values;
    } cases[] = {
        {"one", {1}},
        {"two", {3, 1}},
        {"three uneven", {50, 30, 20}},
        {"five", {40, 25, 15, 12, 8}},
        {"eight and the rest", {30, 20, 12, 10, 8, 7, 6, 4, 3}},
        {"eight tiny at the start", {1, 1, 1, 1, 1, 1, 1, 1, 400}},
        {"eight tiny at the end", {400, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"tiny ones around the bottom", {90, 1, 1, 1, 1, 90, 1, 1, 1}},
        {"equal nine", {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"with a zero", {5, 0, 5, 1, 1}},
    };
    // The report's chart at the smallest window, and narrower.
    for (const QSizeF size : {QSizeF(460, DonutChart::kHeight), QSizeF(400, DonutChart::kHeight)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << size.width());
            std::vector<QString> titles;
            for (std::size_t i = 0; i < c.values.size(); ++i) {
                titles.push_back(i % 3 == 2
                                     ? QStringLiteral("会議と資料作成 (Q3 planning)\n%1%").arg(i)
                                     : QStringLiteral("app %1\n%1%").arg(i));
            }
            const auto labels = DonutLabels::layout(
                c.values, titles, size, DonutChart::kOuterRadius, metrics, DonutChart::kTitleWidth);
            int drawn = 0;
            for (double v : c.values) drawn += v > 0 ? 1 : 0;
            EXPECT_EQ(static_cast<int>(labels.size()), drawn);  // up to nine all fit
            const QPointF centre(size.width() / 2, size.height() / 2);
            for (std::size_t i = 0; i < labels.size(); ++i) {
                const DonutLabel& a = labels[i];
                EXPECT_GT(c.values[static_cast<std::size_t>(a.section)], 0);
                EXPECT_TRUE(QRectF(QPointF(), size).contains(a.box)) << a.text.toStdString();
                EXPECT_FALSE(entersCircle(a.box, centre, DonutChart::kOuterRadius));
                // Whole, or cut with "…" keeping the share.
                const QString& title = titles[static_cast<std::size_t>(a.section)];
                const QString share = title.section('\n', 1);
                EXPECT_TRUE(a.text == title ||
                            (a.text.contains(QChar(0x2026)) && a.text.endsWith(share)))
                    << a.text.toStdString();
                // The leader starts at the ring and ends beside its title, never inside the ring.
                ASSERT_GE(a.leader.size(), 2u);
                EXPECT_NEAR(std::hypot(a.leader.front().x() - centre.x(),
                                       a.leader.front().y() - centre.y()),
                            DonutChart::kOuterRadius + 2, 0.01);
                EXPECT_NEAR(a.leader.back().y(), a.box.center().y(), 0.01);
                for (const QPointF& p : a.leader)
                    EXPECT_GT(std::hypot(p.x() - centre.x(), p.y() - centre.y()),
                              DonutChart::kOuterRadius);
                for (std::size_t k = i + 1; k < labels.size(); ++k)
                    EXPECT_FALSE(a.box.intersects(labels[k].box))
                        << a.text.toStdString() << " / " << labels[k].text.toStdString();
            }
        }
    }
}

TEST(DonutLabels, ACrowdedSideDropsTheSmallestTitlesAndNoRoomMeansNone) {
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    // Thirty tiny sections on the right half: not all fit, the big one on the left stays.
    std::vector<double> values(30, 1.0);
    values[7] = 2;  // a little larger than its neighbours
    values.push_back(60);
    std::vector<QString> titles;
    for (std::size_t i = 0; i < values.size(); ++i)
        titles.push_back(QStringLiteral("t%1\n1%").arg(i));
    const auto labels = DonutLabels::layout(values, titles, QSizeF(460, 256), 96, metrics, 160);
    EXPECT_LT(labels.size(), values.size());
    bool big = false, larger = false;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        big = big || labels[i].section == 30;
        larger = larger || labels[i].section == 7;
        for (std::size_t k = i + 1; k < labels.size(); ++k)
            EXPECT_FALSE(labels[i].box.intersects(labels[k].box));
    }
    EXPECT_TRUE(big);
    EXPECT_TRUE(larger);
    // No room beside the ring, or no title: no label.
    EXPECT_TRUE(
        DonutLabels::layout({1, 1}, {"a\n50%", "b\n50%"}, QSizeF(220, 256), 96, metrics, 160)
            .empty());
    EXPECT_TRUE(DonutLabels::layout({1}, {QString()}, QSizeF(460, 256), 96, metrics, 160).empty());
}

}  // namespace
}  // namespace vantor
