#pragma once

// Timing a report page action from the user's click until the widget of interest is painted,
// for the report page benchmarks.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "presentation/view/report/donut_chart.h"
#include "presentation/view/report/report_page.h"

namespace vantor::bench {

// Notes when a widget of interest receives a paint event.
class PaintWatch : public QObject {
  public:
    std::function<bool(QObject*)> wanted;
    bool seen = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && wanted && wanted(watched)) seen = true;
        return false;
    }
};

// Runs `action` and the event loop until `watch` saw the wanted paint; milliseconds.
inline double timeUntilPainted(PaintWatch& watch, std::function<bool(QObject*)> wanted,
                               const std::function<void()>& action) {
    watch.wanted = std::move(wanted);
    watch.seen = false;
    QElapsedTimer timer;
    timer.start();
    action();
    while (!watch.seen && timer.elapsed() < 10000) QCoreApplication::processEvents();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (!watch.seen) std::fprintf(stderr, "no paint within 10 s\n");
    return ms;
}

// Lets a running donut animation end, so its frames do not count towards the next action.
inline void settle(ReportView* view) {
    QElapsedTimer timer;
    timer.start();
    while ((view->chart()->animating() || timer.elapsed() < 20) && timer.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

struct Figures {
    double median, p95;
};

// Prints one line of figures, flagging a 95th percentile of 50 ms or more.
inline Figures print(const char* name, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    const double p95 = ms[static_cast<std::size_t>(std::ceil(0.95 * n)) - 1];
    std::printf("%-40s n=%4zu  median %7.2f ms  p95 %7.2f ms  max %7.2f ms%s\n", name, n, median,
                p95, ms.back(), p95 < 50.0 ? "" : "  (over 50 ms)");
    return {median, p95};
}

}  // namespace vantor::bench
