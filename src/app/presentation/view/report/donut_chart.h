#pragma once

#include <QColor>
#include <QPainterPath>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>
#include <vector>

#include "presentation/view/report/donut_labels.h"

namespace vantor {

// One section of the donut: its share, colour and title ("tag\n50%").
struct DonutSection {
    double value = 0;
    QColor color;
    QString title;
};

// A ring chart drawn with QPainter: sections clockwise from 12 o'clock, sized by their values,
// with 2 pixels of space between neighbours and their titles beside the ring, each joined to its
// section by a line and never over another (see DonutLabels). Sections whose value is zero are
// not drawn. A title too wide for its place is cut at the end with "…"; hovering its section
// shows it whole. A change of sections animates linearly from what is shown to the new values.
class DonutChart : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 256;
    static constexpr double kOuterRadius = 96;
    static constexpr double kHoleRadius = 32;
    static constexpr double kSpace = 2;
    static constexpr int kAnimationMs = 150;

    explicit DonutChart(QWidget* parent = nullptr);

    // The new sections; animates from the shown ones when there were any, else shows them at
    // once.
    void setSections(std::vector<DonutSection> sections);
    const std::vector<DonutSection>& sections() const { return _target; }
    bool animating() const { return _animation.state() == QAbstractAnimation::Running; }
    // Jumps to the end of a running animation.
    void finishAnimation();
    // The change animation, for stepping it in tests.
    QVariantAnimation& animation() { return _animation; }

    QSize sizeHint() const override { return {2 * static_cast<int>(kOuterRadius) + 8, kHeight}; }

    // How wide a title may be drawn, and a section's title cut to that width.
    static constexpr int kTitleWidth = 160;
    QString shownTitle(const DonutSection& section) const;
    // The titles as laid out for the target sections at the chart's size.
    std::vector<DonutLabel> labels() const;
    // The section at a point of the widget, or none (the hole, outside the ring).
    const DonutSection* sectionAt(QPointF position) const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // The values and colours shown at the animation's current point.
    std::vector<DonutSection> _shown() const;

    std::vector<DonutSection> _from;
    std::vector<DonutSection> _target;
    QVariantAnimation _animation;
};

}  // namespace vantor
