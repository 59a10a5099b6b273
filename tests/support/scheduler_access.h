#pragma once

#include "application/base_timer.h"

namespace vantor {

// One tick of the scheduler's capture check and one purge, at the test's moment rather than the
// timers'.
class BaseTimerTestAccess {
  public:
    static void tick(BaseTimer& t) { t._capturePeriodically(); }
    static void collect(BaseTimer& t) { t._collectGarbage(); }
};

}  // namespace vantor
