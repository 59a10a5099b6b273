#include "console.h"

#include <objbase.h>
#include <windows.h>

#include <io.h>
#include <cstdio>
#include <iostream>

namespace vantor {

namespace {

// Reopens a standard stream on the console; when that fails the descriptor of standard output is
// duplicated onto the stream's descriptor instead.
void redirect(FILE* stream, int descriptor) {
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0) {
        _dup2(_fileno(stdout), descriptor);
    }
}

}  // namespace

void AttachDebugConsole() {
    if (!AllocConsole()) return;
    redirect(stdout, 1);
    redirect(stderr, 2);
    // The C++ streams follow the C streams again.
    std::ios::sync_with_stdio();
}

bool AttachConsoleForOutput() {
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        // A GUI program's streams start unconnected; point those at the parent's console, and
        // leave streams the caller redirected (to a file or a pipe) alone.
        if (_fileno(stdout) < 0) redirect(stdout, 1);
        if (_fileno(stderr) < 0) redirect(stderr, 2);
        std::ios::sync_with_stdio();
        return true;
    }
    if (IsDebuggerPresent()) {
        AttachDebugConsole();
        return GetConsoleWindow() != nullptr;
    }
    return false;
}

ComApartment::ComApartment() {
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    _initialized = SUCCEEDED(result);
}

ComApartment::~ComApartment() {
    if (_initialized) CoUninitialize();
}

}  // namespace vantor
