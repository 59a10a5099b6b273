#include "presentation/notifier/thumbnail_list/cursor_notifier.h"

#include <algorithm>
#include <array>

#include "presentation/notifier/thumbnail_list/timeline_geometry.h"

namespace vantor {

namespace {
struct SnapChoice {
    std::int64_t seconds;
    const char* english;
    const char* japanese;
};
constexpr std::array<SnapChoice, 6> kChoices{{
    {1, "free", "フリー"},
    {60, "snap 1m", "1分間隔"},
    {300, "snap 5m", "5分間隔"},
    {600, "snap 10m", "10分間隔"},
    {900, "snap 15m", "15分間隔"},
    {1800, "snap 30m", "30分間隔"},
}};
constexpr std::int64_t kDefaultSnap = 300;
}  // namespace

CursorNotifier::CursorNotifier(QObject* parent)
    : ChangeNotifier(parent), _snapList(snapChoices(false)) {}

std::vector<SnapVm> CursorNotifier::snapChoices(bool japanese) {
    std::vector<SnapVm> list;
    for (const auto& c : kChoices)
        list.push_back({QString::fromUtf8(japanese ? c.japanese : c.english), c.seconds});
    return list;
}

void CursorNotifier::initSnapList(bool japanese) {
    _snapList = snapChoices(japanese);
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
