#include "presentation/notifier/thumbnail_list/timeline_navigation.h"

#include <algorithm>

#include "application/image_service.h"
#include "l10n/l10n.h"
#include "presentation/notifier/thumbnail_list/timeline_geometry.h"
#include "utilities/time_units.h"

namespace vantor::navigation {

using timeline::kDaySeconds;
using timeline::snapDown;

std::int64_t snapStep(std::int64_t position, std::int64_t snapSize, bool forward) {
    const std::int64_t step = std::max<std::int64_t>(snapSize, 1);
    const std::int64_t t = forward ? snapDown(position, step) + step : snapDown(position - 1, step);
    return std::clamp<std::int64_t>(t, 0, kDaySeconds);
}

std::optional<std::int64_t> captureTarget(CursorMove move, std::int64_t position,
                                          std::int64_t snapSize,
                                          const std::vector<std::int64_t>& captures) {
    if (captures.empty()) return std::nullopt;
    const auto slot = [&](std::int64_t t) {
        return snapDown(t, std::max<std::int64_t>(snapSize, 1));
    };
    switch (move) {
        case CursorMove::FirstCapture:
            return slot(captures.front());
        case CursorMove::LastCapture:
            return slot(captures.back());
        case CursorMove::NextCapture:
            // The cursor's own slot already shows its first capture: go to the next slot that
            // holds one.
            for (const std::int64_t t : captures)
                if (slot(t) > position) return slot(t);
            return std::nullopt;
        case CursorMove::PreviousCapture:
            for (auto it = captures.rbegin(); it != captures.rend(); ++it)
                if (slot(*it) < position) return slot(*it);
            return std::nullopt;
        case CursorMove::StepBack:
        case CursorMove::StepForward:
            break;
    }
    return std::nullopt;
}

std::vector<std::int64_t> captureTimes(ImageService& imageService, const Date& date) {
    const QDateTime dayStart = date.toDateTime();
    // The day's own captures, on the timeline: the next day starts where the day ends (23 or 25
    // hours on after a clock change), and the timeline ends 86400 seconds on.
    const QDateTime end =
        std::min(dayStart.addSecs(kDaySeconds), startOfLocalDay(dayStart.date().addDays(1)));
    const auto images = imageService.findImages(dayStart, end.addMSecs(-1));
    std::vector<std::int64_t> times;
    times.reserve(images.size());
    for (const auto& image : images)
        times.push_back(timeline::floorDiv(dayStart.msecsTo(image.time), 1000));
    std::sort(times.begin(), times.end());
    return times;
}

std::optional<std::int64_t> cursorTarget(ImageService& imageService, const Date& date,
                                         CursorMove move, std::int64_t position,
                                         std::int64_t snapSize) {
    if (move == CursorMove::StepBack || move == CursorMove::StepForward)
        return snapStep(position, snapSize, move == CursorMove::StepForward);
    return captureTarget(move, position, snapSize, captureTimes(imageService, date));
}

std::pair<std::int64_t, std::int64_t> windowShowing(std::int64_t t, std::int64_t scaleStart,
                                                    std::int64_t scaleEnd) {
    const std::int64_t length = scaleEnd - scaleStart;
    if (t < scaleStart) {
        const std::int64_t start = std::max<std::int64_t>(t, 0);
        return {start, start + length};
    }
    if (t > scaleEnd) {
        const std::int64_t end = std::min(t, kDaySeconds);
        return {end - length, end};
    }
    return {scaleStart, scaleEnd};
}

std::optional<std::pair<std::int64_t, std::int64_t>> spanActivity(std::int64_t from,
                                                                  std::int64_t to,
                                                                  std::int64_t snapSize) {
    const auto nearest = [snapSize](std::int64_t t) {
        return snapSize <= 1 ? t : timeline::snapDown(t + snapSize / 2, snapSize);
    };
    if (std::min(from, to) < 0 || std::max(from, to) > timeline::kDaySeconds) return std::nullopt;
    const std::int64_t start = nearest(std::min(from, to));
    const std::int64_t end = std::min(nearest(std::max(from, to)), timeline::kDaySeconds);
    if (end <= start) return std::nullopt;
    return std::make_pair(start, end);
}

std::optional<Date> adjacentDay(const std::vector<Date>& days, const Date& current, bool forward) {
    std::optional<Date> best;
    for (const Date& d : days) {
        if (forward ? d > current && (!best || d < *best) : d < current && (!best || d > *best))
            best = d;
    }
    return best;
}

std::optional<QString> pointerTimeText(double x, double width, std::int64_t scaleStart,
                                       std::int64_t scaleEnd) {
    if (x < 0 || x > width || width <= 0) return std::nullopt;
    return timeline::hoursMinutesSeconds(timeline::xToTime(x, scaleStart, scaleEnd, width));
}

QString activityToolTip(const ActivityVm& activity, const L10n& l10n) {
    const std::int64_t duration = std::max<std::int64_t>(activity.end - activity.start, 0);
    const QString length = QString::number(duration / 3600) + u':' +
                           timeline::twoDigits(duration % 3600 / 60) + u':' +
                           timeline::twoDigits(duration % 60);
    return activity.title + u'\n' + timeline::hoursMinutesSeconds(activity.start) +
           QStringLiteral(" – ") + timeline::hoursMinutesSeconds(activity.end) + u'\n' +
           l10n.duration().arg(length);
}

QString emptySlotText(std::int64_t from, std::int64_t to, const L10n& l10n) {
    const bool minutes = timeline::floorMod(from, 60) == 0 && timeline::floorMod(to, 60) == 0;
    const auto text = [&](std::int64_t t) {
        return minutes ? timeline::hoursMinutes(t) : timeline::hoursMinutesSeconds(t);
    };
    return l10n.noCaptureBetween().arg(text(from), text(to));
}

}  // namespace vantor::navigation
