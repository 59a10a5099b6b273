#include "system_time_zone.h"

#include <windows.h>

#include <cstdlib>
#include <ctime>

namespace vantor {

void UseSystemTimeZone() {
    // The process environment and the C runtime's copy of it; "TZ=" removes the variable.
    SetEnvironmentVariableW(L"TZ", nullptr);
    _putenv("TZ=");
    _tzset();
}

}  // namespace vantor
