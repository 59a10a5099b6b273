#include "presentation/view/base/keep_days_slider.h"

#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace vantor {

using namespace keep_days;

KeepDaysSlider::KeepDaysSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setRange(0, kUnits);
    setSingleStep(kUnitsPerPosition);
    setPageStep(kUnitsPerPosition);
    setTickInterval(kUnitsPerPosition);
    setTickPosition(QSlider::TicksBelow);
    connect(this, &QAbstractSlider::actionTriggered, this, &KeepDaysSlider::_snap);
    // Only the user's moves reach here: setDays blocks the signal.
    connect(this, &QAbstractSlider::valueChanged, this,
            [this](int units) { emit daysChosen(daysAt(units)); });
}

void KeepDaysSlider::setDays(qint64 days) {
    // A knob that already stands for the value stays put (the first two positions both stand
    // for 2 days, and a drag must not make the knob jump back).
    if (this->days() == days) return;
    const QSignalBlocker blocker(this);
    setValue(unitsFor(days));
}

void KeepDaysSlider::_snap(int action) {
    // Runs after the slider has applied the action to sliderPosition and before the value
    // follows, so the position set here is the one that sticks.
    const int before = value();
    int position = 0;
    switch (action) {
        case SliderSingleStepAdd:
        case SliderPageStepAdd:
            position = before / kUnitsPerPosition + 1;
            break;
        case SliderSingleStepSub:
        case SliderPageStepSub:
            position = (before + kUnitsPerPosition - 1) / kUnitsPerPosition - 1;
            break;
        default:
            position = int(std::lround(double(sliderPosition()) / kUnitsPerPosition));
            break;
    }
    position = std::clamp(position, 0, kPositions - 1);
    setSliderPosition(position * kUnitsPerPosition);
}

}  // namespace vantor
