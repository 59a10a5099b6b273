#pragma once

#include <QSlider>

namespace vantor {

// The keep-days track: 14 positions from 2 to 14 days in 13 equal steps, so position k stands for
// 2 + 12k/13 days, which truncates to 2, 2, 3, ... 14. The slider counts in thirteenths of a day
// so that every position and every whole day has an exact place: a stored value that is not a
// position (such as 7) is shown where it lies.
namespace keep_days {
constexpr int kMinDays = 2;
constexpr int kMaxDays = 14;
constexpr int kPositions = 14;
constexpr int kUnitsPerDay = kPositions - 1;            // 13
constexpr int kUnitsPerPosition = kMaxDays - kMinDays;  // 12
constexpr int kUnits = kUnitsPerPosition * (kPositions - 1);

// The days a place on the track stands for, truncated.
constexpr qint64 daysAt(int units) {
    return kMinDays + units / kUnitsPerDay;
}
// The exact place of `days`, held to the ends of the track.
constexpr int unitsFor(qint64 days) {
    const qint64 units = (days - kMinDays) * kUnitsPerDay;
    return int(units < 0 ? 0 : units > kUnits ? kUnits : units);
}
}  // namespace keep_days

// The slider moves between the 14 positions only: a drag snaps to the nearest one, a key or a
// click on the groove goes to the next one in its direction. What it shows from outside is set
// with setDays, which leaves the knob in place when it already stands for that value.
class KeepDaysSlider : public QSlider {
    Q_OBJECT
  public:
    explicit KeepDaysSlider(QWidget* parent = nullptr);

    qint64 days() const { return keep_days::daysAt(value()); }
    // Shows `days` without emitting daysChosen.
    void setDays(qint64 days);

  signals:
    // The user moved the knob to a position.
    void daysChosen(qint64 days);

  private:
    void _snap(int action);
};

}  // namespace vantor
