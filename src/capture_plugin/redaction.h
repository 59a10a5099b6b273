#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"
#include "resample.h"

namespace vantor::orvex {

// A window to keep out of the picture: one whose title or class name contains `pattern`,
// ignoring case.
struct WindowExclusion {
    std::string pattern;  // UTF-8, not empty
    // While such a window has the keyboard focus, no picture is taken at all.
    bool skipWhenFocused = false;
};

// A window on screen, as the platform lists it.
struct ListedWindow {
    std::vector<std::string> names;  // UTF-8 titles and class names
    MonitorRect rect;                // virtual-screen coordinates, frame included
    bool focused = false;            // it, or a window inside it, has the keyboard focus
};

// Lists the windows on screen; nothing when the platform did not answer.
using WindowLister = std::function<std::optional<std::vector<ListedWindow>>()>;

// `text` with the letters of Latin, Greek and Cyrillic (full-width Latin included) in lower
// case; bytes that are not UTF-8 stay as they are.
std::string FoldCase(std::string_view text);

// True when `text` contains `pattern` with case ignored as FoldCase does.
bool ContainsIgnoringCase(std::string_view text, std::string_view pattern);

// Keeps the windows that match the exclusions out of one capture. The backend surveys the
// windows before and after it reads the screen, so a window that appears or moves meanwhile is
// still covered, then blacks out CanvasAreas() before it encodes.
class WindowRedaction {
  public:
    WindowRedaction() = default;
    explicit WindowRedaction(std::vector<WindowExclusion> exclusions);

    // Lists the windows and remembers where the matching ones are. False when the capture must
    // stop: the list could not be read (the picture might show what must be kept out), or a
    // matching skip-when-focused window has the focus (skippedFor() then names its pattern).
    // Without exclusions nothing is listed and the answer is true.
    bool Survey(const WindowLister& list);

    const std::optional<std::string>& skippedFor() const { return skippedFor_; }
    // Why the last Survey() stopped the capture, as a grab's failure reason.
    std::string StopReason() const;

    // Where the remembered windows land on a canvas of `width` x `height` whose 0,0 is the
    // virtual screen's (originX, originY), drawn at `scale` percent: rounded outwards (with a
    // pixel to spare when scaled, for the resampler's blending), clipped, empty ones dropped.
    std::vector<CanvasRect> CanvasAreas(int32_t originX, int32_t originY, int32_t scale,
                                        int32_t width, int32_t height) const;

  private:
    std::vector<WindowExclusion> exclusions_;
    std::vector<std::string> folded_;  // the patterns, folded once
    std::vector<MonitorRect> rects_;
    std::optional<std::string> skippedFor_;
};

// Paints the areas of a 32-bit canvas black.
void FillBlack(const PixelView& canvas, const std::vector<CanvasRect>& areas);

}  // namespace vantor::orvex
