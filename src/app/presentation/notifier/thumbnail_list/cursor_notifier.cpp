#include "presentation/notifier/thumbnail_list/cursor_notifier.h"

#include <algorithm>
#include <array>

#include "l10n/l10n_en.h"
#include "presentation/notifier/thumbnail_list/timeline_geometry.h"

namespace vantor {

namespace {
// Free, then the capture intervals.
constexpr std::array<std::int64_t, 6> kChoices{1, 60, 300, 600, 900, 1800};
constexpr std::int64_t kDefaultSnap = 300;
}  // namespace

CursorNotifier::CursorNotifier(QObject* parent)
    : ChangeNotifier(parent), _snapList(snapChoices(L10nEn())) {}

std::vector<SnapVm> CursorNotifier::snapChoices(const L10n& l10n) {
    std::vector<SnapVm> list;
    for (const std::int64_t seconds : kChoices) {
        list.push_back(
            {seconds == 1 ? l10n.snapFree() : l10n.snapEvery().arg(seconds / 60), seconds});
    }
    return list;
}

void CursorNotifier::initSnapList(const L10n& l10n) {
    _snapList = snapChoices(l10n);
    notifyListeners();
}

void CursorNotifier::setCurrentSnapSize(const std::optional<SnapVm>& snap) {
    _currentSnapSize = snap ? snap->seconds : kDefaultSnap;
    notifyListeners();
}

SnapVm CursorNotifier::getCurrentSnapSize() const {
    for (const auto& s : _snapList)
        if (s.seconds == _currentSnapSize) return s;
    // Unreachable: the size is only ever the default or a value taken from the list.
    return _snapList.empty() ? SnapVm{} : _snapList.front();
}

void CursorNotifier::setPositionWithScale(double x, double width, std::int64_t scaleStart,
                                          std::int64_t scaleEnd) {
    if (x < 0 || x > width) return;
    const std::int64_t t = timeline::xToTime(x, scaleStart, scaleEnd, width);
    _position = timeline::snapDown(t, _currentSnapSize);
    updatePositionWithScale(width, scaleStart, scaleEnd);
}

void CursorNotifier::setPosition(std::int64_t seconds, double width, std::int64_t scaleStart,
                                 std::int64_t scaleEnd) {
    _position = std::clamp<std::int64_t>(seconds, 0, timeline::kDaySeconds);
    updatePositionWithScale(width, scaleStart, scaleEnd);
}

void CursorNotifier::updatePositionWithScale(double width, std::int64_t scaleStart,
                                             std::int64_t scaleEnd) {
    _cursorX = timeline::timeToX(static_cast<double>(_position), scaleStart, scaleEnd, width);
    notifyListeners();
}

QString CursorNotifier::_getTimeString(std::int64_t seconds) {
    return timeline::hoursMinutesSeconds(seconds);
}

}  // namespace vantor
