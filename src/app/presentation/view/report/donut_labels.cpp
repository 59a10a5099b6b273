#include "presentation/view/report/donut_labels.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "presentation/view/base/elided_text.h"

namespace vantor {

namespace {

struct Candidate {
    int section;
    double value;
    double angle;  // degrees clockwise from 12 o'clock, the middle of the section
    double idealY;
    QString title;
};

// The title on one line: its first line cut so that the rest ("8%") still fits beside it.
QString oneLine(const QString& title, const QFontMetrics& metrics, int width) {
    QStringList lines = title.split(QLatin1Char('\n'));
    const QString first = lines.takeFirst();
    if (lines.isEmpty()) return metrics.elidedText(first, Qt::ElideRight, width);
    const QString rest = QLatin1Char(' ') + lines.join(QLatin1Char(' '));
    const int room = width - metrics.horizontalAdvance(rest);
    return room > 0 ? metrics.elidedText(first, Qt::ElideRight, room) + rest
                    : metrics.elidedText(first + rest, Qt::ElideRight, width);
}

double textWidth(const QString& text, const QFontMetrics& metrics) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Tops for boxes of `heights`, as near their ideal centres as they can be, in order, kGap
// apart, inside [0, height]. The boxes fit: their heights and gaps add up to at most `height`.
std::vector<double> spread(const std::vector<double>& ideal, const std::vector<double>& heights,
                           double height) {
    const std::size_t n = ideal.size();
    std::vector<double> top(n);
    double floor = 0;
    for (std::size_t i = 0; i < n; ++i) {
        top[i] = std::max(ideal[i] - heights[i] / 2, floor);
        floor = top[i] + heights[i] + DonutLabels::kGap;
    }
    double ceiling = height;
    for (std::size_t i = n; i-- > 0;) {
        top[i] = std::min(top[i], ceiling - heights[i]);
        ceiling = top[i] - DonutLabels::kGap;
    }
    return top;
}

double stackHeight(const std::vector<double>& heights) {
    double total = 0;
    for (double h : heights) total += h;
    return total +
           DonutLabels::kGap * static_cast<double>(std::max<std::size_t>(heights.size(), 1) - 1);
}

}  // namespace

std::vector<DonutLabel> DonutLabels::layout(const std::vector<double>& values,
                                            const std::vector<QString>& titles, QSizeF size,
                                            double outerRadius, const QFontMetrics& metrics,
                                            int maxWidth) {
    double sum = 0;
    for (double v : values) sum += std::max(0.0, v);
    std::vector<DonutLabel> labels;
    if (sum <= 0) return labels;
    const QPointF centre(size.width() / 2, size.height() / 2);
    const double textRadius = outerRadius + kOffset;
    const int room =
        std::min(maxWidth, static_cast<int>(std::floor(size.width() / 2 - textRadius - kGap)));
    if (room <= 0) return labels;

    std::vector<Candidate> sides[2];  // left, right
    double angle = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] <= 0) continue;
        const double sweep = values[i] / sum * 360.0;
        const double middle = angle + sweep / 2;
        angle += sweep;
        const QString title = i < titles.size() ? titles[i] : QString();
        if (title.isEmpty()) continue;
        const double radians = middle * std::numbers::pi / 180.0;
        sides[middle < 180.0 ? 1 : 0].push_back(
            {static_cast<int>(i), values[i], middle,
             centre.y() - (outerRadius + kOffset / 2) * std::cos(radians), title});
    }

    for (int side = 0; side < 2; ++side) {
        std::vector<Candidate>& shown = sides[side];
        std::sort(shown.begin(), shown.end(),
                  [](const Candidate& a, const Candidate& b) { return a.idealY < b.idealY; });
        const auto texts = [&](bool twoLines) {
            std::vector<QString> out;
            for (const Candidate& c : shown)
                out.push_back(twoLines ? elideEachLine(c.title, metrics, room)
                                       : oneLine(c.title, metrics, room));
            return out;
        };
        const auto heights = [&](const std::vector<QString>& text) {
            std::vector<double> out;
            for (const QString& t : text)
                out.push_back(static_cast<double>(metrics.lineSpacing()) *
                              static_cast<double>(t.count(QLatin1Char('\n')) + 1));
            return out;
        };
        std::vector<QString> text = texts(true);
        std::vector<double> height = heights(text);
        if (stackHeight(height) > size.height()) {
            text = texts(false);
            height = heights(text);
        }
        // Still too many: the smallest sections go without a title.
        while (!shown.empty() && stackHeight(height) > size.height()) {
            const auto smallest = std::min_element(
                shown.begin(), shown.end(),
                [](const Candidate& a, const Candidate& b) { return a.value < b.value; });
            const auto at = smallest - shown.begin();
            shown.erase(smallest);
            text.erase(text.begin() + at);
            height.erase(height.begin() + at);
        }
        std::vector<double> ideal;
        for (const Candidate& c : shown) ideal.push_back(c.idealY);
        const std::vector<double> tops = spread(ideal, height, size.height());

        const bool right = side == 1;
        const double sign = right ? 1 : -1;
        for (std::size_t k = 0; k < shown.size(); ++k) {
            DonutLabel label;
            label.section = shown[k].section;
            label.text = text[k];
            label.right = right;
            const double width = textWidth(text[k], metrics);
            const double edge = centre.x() + sign * textRadius;
            label.box = QRectF(right ? edge : edge - width, tops[k], width, height[k]);
            // Out along the section's middle, then to the title: the bend lies outside the ring,
            // so no line crosses it.
            const double radians = shown[k].angle * std::numbers::pi / 180.0;
            const QPointF along(std::sin(radians), -std::cos(radians));
            const QPointF start = centre + along * (outerRadius + 2);
            const QPointF bend = centre + along * (outerRadius + kOffset / 2);
            const double middleY = tops[k] + height[k] / 2;
            const double railX = centre.x() + sign * (outerRadius + kOffset / 2);
            label.leader = {start, bend};
            // Straight on where the bend is beside the ring already; else around it first.
            if (std::abs(bend.x() - centre.x()) < outerRadius + kOffset / 2 - 0.5)
                label.leader.push_back(QPointF(railX, bend.y()));
            label.leader.push_back(QPointF(railX, middleY));
            label.leader.push_back(QPointF(edge - sign * kGap, middleY));
            labels.push_back(std::move(label));
        }
    }
    std::sort(labels.begin(), labels.end(),
              [](const DonutLabel& a, const DonutLabel& b) { return a.section < b.section; });
    return labels;
}

}  // namespace vantor
