#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "domain/model/window_event.h"
#include "domain/value/date.h"

namespace vantor {

class DateListNotifier;
class ThumbnailListNotifier;
class WindowService;

// A thin lane along the timeline with the browsed day's window stretches: each a segment in its
// application's colour, gaps where nothing was recorded. Hovering a segment tells its
// application, title and times; a click on one asks for the cursor there. The lane is drawn once
// per change of the day, the window or the width and then only copied, so the cursor moving
// across it costs no drawing.
class AppLane : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 6;

    AppLane(WindowService& windows, DateListNotifier& days, ThumbnailListNotifier& timeline,
            QWidget* parent = nullptr);

    // Reads the browsed day's stretches again.
    void reload();
    const std::vector<WindowEvent>& stretches() const { return _stretches; }
    // The stretch under an x of the lane (a thin one is hit one pixel around it), if any.
    std::optional<std::size_t> stretchAt(double x) const;
    // "app — title, 09:05–09:42 (37 min)" of a shown stretch.
    QString toolTipText(std::size_t index) const;
    // The time of day a click at x asks for: the time under it, kept inside the stretch there.
    std::optional<std::int64_t> clickedTime(double x) const;
    // The lane as drawn (for tests and the benchmark).
    const QImage& strip();

  signals:
    // A click on a stretch: the cursor should go to `seconds` of the browsed day.
    void clicked(std::int64_t seconds);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    // Seconds of the browsed day of a stretch's start and end.
    std::pair<std::int64_t, std::int64_t> _span(const WindowEvent& stretch) const;
    std::pair<double, double> _extent(const WindowEvent& stretch) const;
    void _render();
    void _invalidate();

    WindowService& _windows;
    DateListNotifier& _days;
    ThumbnailListNotifier& _timeline;
    Date _day{0};
    std::int64_t _midnight = 0;
    std::vector<WindowEvent> _stretches;
    QImage _strip;
    bool _dirty = true;
    std::int64_t _drawnStart = -1;
    std::int64_t _drawnEnd = -1;
    double _drawnWidth = -1;
};

}  // namespace vantor
