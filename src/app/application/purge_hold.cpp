#include "application/purge_hold.h"

#include <cstdlib>
#include <utility>

namespace vantor {

PurgeHold::Reading PurgeHold::read(qint64 wallMs, qint64 monotonicMs) {
    const qint64 offset = wallMs - monotonicMs;
    const std::optional<qint64> before = std::exchange(_offset, offset);
    if (!before) return {};
    const qint64 moved = offset - *before;
    Reading reading;
    if (moved > kJumpMs) {
        if (!_steadySince) reading.heldForJumpMs = moved;
        _steadySince = monotonicMs;
    } else if (_steadySince && std::llabs(moved) > kDriftMs) {
        _steadySince = monotonicMs;
    }
    if (_steadySince && monotonicMs - *_steadySince >= kSteadyMs) _steadySince.reset();
    reading.allowed = !_steadySince;
    return reading;
}

}  // namespace vantor
