#pragma once

// Qt-free Windows helper of the host; this file builds with mingw-w64 as C++17.

namespace vantor {

// Makes the C runtime's local time the system's time zone. Qt takes the current local time from
// GetLocalTime (the system zone, which also names the day's log file) but converts instants, a
// log line's time among them, through the C runtime, which reads a TZ variable in the
// environment by its own rules (wine passes the Unix TZ on; "Europe/Berlin" reads as UTC).
// Windows itself ignores TZ, so the program drops it before anything reads the time.
void UseSystemTimeZone();

}  // namespace vantor
