#pragma once

#include <QWidget>

namespace vantor {

// A slider with two thumbs over one track. Either thumb can be dragged, and so can the stretch
// between them, which moves both values without changing their distance. The thumbs always stay
// at least `minimumGap` apart.
class RangeSlider : public QWidget {
    Q_OBJECT
  public:
    explicit RangeSlider(double minimum, double maximum, QWidget* parent = nullptr);

    double start() const { return _start; }
    double end() const { return _end; }
    double minimumGap() const { return _minimumGap; }
    void setMinimumGap(double gap) { _minimumGap = gap; }
    // Sets both values without emitting; clamped into the range and the gap.
    void setValues(double start, double end);

    // x of a value, in widget pixels.
    double valueToX(double value) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int kTrackHeight = 4;
    static constexpr int kThumbRadius = 8;
    static constexpr int kOverlayRadius = 12;

  signals:
    // Every change made by the user, while dragging.
    void valuesChanged(double start, double end);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    enum class Part { None, Start, End, Range };

    double xToValue(double x) const;
    double trackLeft() const;
    double trackWidth() const;
    Part partAt(double x) const;
    void apply(double start, double end);

    double _minimum;
    double _maximum;
    double _start;
    double _end;
    double _minimumGap = 1.0;
    Part _dragging = Part::None;
    Part _hovered = Part::None;
    double _pressValue = 0;
    double _pressStart = 0;
    double _pressEnd = 0;
};

}  // namespace vantor
