#include "utilities/date_time_generator.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

namespace vantor {

qint64 DateTimeGenerator::monotonicMs() const {
    // Both count the time asleep, so a laptop woken after days does not look like a clock that
    // was set ahead.
#ifdef _WIN32
    return static_cast<qint64>(GetTickCount64());
#else
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<qint64>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
#endif
}

}  // namespace vantor
