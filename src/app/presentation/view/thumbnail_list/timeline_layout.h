#pragma once

namespace vantor::timeline {

// Placement inside the 144-pixel timeline box: the area (x = 0) starts 32 pixels in from each
// side, so W = box width - 64.
inline constexpr int kBoxHeight = 144;
inline constexpr int kAreaInset = 32;
inline constexpr int kThumbnailTop = 24;
inline constexpr int kThumbnailHeight = 80;
inline constexpr int kFrameTop = 112;
inline constexpr int kFrameHeight = 16;
inline constexpr int kBandBottomInset = 16;
inline constexpr int kKnobSize = 16;
inline constexpr int kKnobTop = 8;
inline constexpr int kCursorLineTop = 16;
inline constexpr int kCursorLineHeight = 128;
inline constexpr int kLaneTop = 32;
inline constexpr int kLaneHeight = 20;
inline constexpr int kLaneCount = 4;

inline double areaWidth(int boxWidth) {
    return boxWidth - 2.0 * kAreaInset;
}

// The cursor is drawn only while its time lies in the visible window.
inline bool cursorVisible(double cursorX, double width) {
    return cursorX >= 0 && cursorX <= width;
}

}  // namespace vantor::timeline
