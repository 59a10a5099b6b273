#pragma once

#include <QFontMetrics>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace vantor {

// Where a section's title goes beside the ring, and the leader line to it.
struct DonutLabel {
    int section = 0;              // index into the sections given
    QString text;                 // as drawn: cut with "…" where needed
    QRectF box;                   // where the text is drawn
    std::vector<QPointF> leader;  // from the ring's edge to the box
    bool right = true;            // beside the right half of the ring (text aligned left)
};

// Lays the titles of a ring chart out beside it, never overlapping: each title next to the middle
// of its section, on the side that section lies on, pushed apart vertically from its neighbours
// on that side and kept inside the chart. A side that has too many titles for two lines each
// puts each on one line ("title 8%"); one that still has too many leaves out the titles of its
// smallest sections (their tooltips tell them). Titles are cut with "…" to the room beside the
// ring. Sections with no value or no title get no label.
class DonutLabels {
  public:
    static constexpr double kGap = 2;      // between two titles on a side
    static constexpr double kOffset = 14;  // from the ring to the titles

    // `values` and `titles` per section, clockwise from 12 o'clock; `size` the chart's, the ring
    // of `outerRadius` at its middle; `maxWidth` the widest a title may be.
    static std::vector<DonutLabel> layout(const std::vector<double>& values,
                                          const std::vector<QString>& titles, QSizeF size,
                                          double outerRadius, const QFontMetrics& metrics,
                                          int maxWidth);
};

}  // namespace vantor
