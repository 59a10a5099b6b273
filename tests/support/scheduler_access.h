#pragma once

#include <QTimer>

#include "application/base_timer.h"

namespace vantor {
class ImageService;
class ReportService;
}  // namespace vantor

namespace vantor {

// One tick of the scheduler's capture check and one purge, at the test's moment rather than the
// timers'.
class BaseTimerTestAccess {
  public:
    static void tick(BaseTimer& t) { t._capturePeriodically(); }
    static void collect(BaseTimer& t) { t._collectGarbage(); }
    // Whether the capture timer runs.
    static bool started(const BaseTimer& t) {
        return t._captureTimer && t._captureTimer->isActive();
    }
    // The services, without starting the timers.
    static void bind(BaseTimer& t, ImageService& images, ReportService& reports) {
        t._imageService = &images;
        t._reportService = &reports;
    }
};

}  // namespace vantor
