#pragma once

#include <QtGlobal>
#include <optional>

namespace vantor {

// Whether the purges may run, from readings of the wall clock against the monotonic one. A purge
// on a wall clock set ahead deletes history that is not old at all, so once the wall clock jumps
// forward by more than a day while the app runs, purges wait until the new time has held steady
// for an hour (a clock set back within that hour was wrong, one that stays was set right). A
// clock already wrong at start cannot be told from a long absence and holds nothing.
class PurgeHold {
  public:
    static constexpr qint64 kJumpMs = 24 * 3600 * 1000;
    static constexpr qint64 kSteadyMs = 3600 * 1000;
    // Less than this between two readings is the clock's own drift, not a setting.
    static constexpr qint64 kDriftMs = 60 * 1000;

    struct Reading {
        bool allowed = true;
        // How far the wall clock jumped, when this reading started a hold.
        std::optional<qint64> heldForJumpMs;
    };

    Reading read(qint64 wallMs, qint64 monotonicMs);

  private:
    std::optional<qint64> _offset;       // wall minus monotonic at the last reading
    std::optional<qint64> _steadySince;  // monotonic, while holding: since the last move
};

}  // namespace vantor
