#pragma once

// Qt-free Windows helpers of the host; this file builds with mingw-w64 as C++17.

namespace vantor {

// Opens a console of its own and points the standard output and error streams at it; does
// nothing when no console can be made.
void AttachDebugConsole();

// Attaches to the parent process's console; failing that, and only under a debugger, opens one
// with AttachDebugConsole. Returns whether standard output now reaches a console.
bool AttachConsoleForOutput();

// COM for this thread as a single-threaded apartment, for as long as the object lives.
class ComApartment {
  public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    bool initialized() const { return _initialized; }

  private:
    bool _initialized = false;
};

}  // namespace vantor
