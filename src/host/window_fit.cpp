#include "window_fit.h"

#include <algorithm>

namespace vantor {

namespace {

// The client length along one axis, and where the frame starts on it.
struct Span {
    int client;
    int start;
};

Span fitSpan(int wanted, int minimum, int frame, int areaStart, int areaLength) {
    const int client = std::max(std::min(wanted, areaLength - frame), minimum);
    // Centred; when the frame is longer than the area, its start (the title bar) stays inside.
    const int start = areaStart + std::max(0, (areaLength - client - frame) / 2);
    return {client, start};
}

}  // namespace

QRect fitFirstWindow(const QPoint& origin, const QSize& size, const QMargins& frame,
                     const QSize& minimum, const QRect& available) {
    const QSize frameExtra(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QRect requested(origin, size + frameExtra);
    if (available.isEmpty() || available.contains(requested)) return requested;
    const Span x = fitSpan(size.width(), minimum.width(), frameExtra.width(), available.x(),
                           available.width());
    const Span y = fitSpan(size.height(), minimum.height(), frameExtra.height(), available.y(),
                           available.height());
    return QRect(x.start, y.start, x.client + frameExtra.width(), y.client + frameExtra.height());
}

}  // namespace vantor
