#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <utility>

namespace vantor {

class ThumbnailListNotifier;

// The span chosen with Shift+drag, as a translucent band across the thumbnails and the ticks; it
// follows the window and hides while there is no span or it lies outside the window.
class SpanBand : public QWidget {
    Q_OBJECT
  public:
    SpanBand(ThumbnailListNotifier& thumbnails, QWidget* parent);

    // Seconds of the day, start before end; none to clear.
    void setSpan(std::optional<std::pair<std::int64_t, std::int64_t>> span);
    const std::optional<std::pair<std::int64_t, std::int64_t>>& span() const { return _span; }
    void place();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ThumbnailListNotifier& _thumbnails;
    std::optional<std::pair<std::int64_t, std::int64_t>> _span;
};

}  // namespace vantor
