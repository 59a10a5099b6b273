// Runs under wine: drives the Run key code the way the app does and reads the key back with the
// registry API on its own. Prints one line per check; exits 1 when any fails.
#include <windows.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "utilities/windows_run_key.h"

using namespace vantor;

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what);
    if (!ok) ++failures;
}

struct Value {
    std::wstring name;
    std::wstring data;
};

// Every text value of the Run key, read by enumeration rather than by name.
std::vector<Value> runValues() {
    std::vector<Value> values;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0,
                      KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return values;
    }
    for (DWORD i = 0;; ++i) {
        wchar_t name[512];
        DWORD nameLength = 512;
        BYTE data[4096] = {};
        DWORD dataBytes = sizeof data - sizeof(wchar_t);
        DWORD type = 0;
        if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data, &dataBytes) !=
            ERROR_SUCCESS) {
            break;
        }
        if (type == REG_SZ) {
            values.push_back({std::wstring(name, nameLength),
                              std::wstring(reinterpret_cast<const wchar_t*>(data))});
        }
    }
    RegCloseKey(key);
    return values;
}

// The values named `name` (names compare without case, as the registry does).
std::vector<Value> named(const std::wstring& name) {
    std::vector<Value> found;
    for (const Value& v : runValues()) {
        if (_wcsicmp(v.name.c_str(), name.c_str()) == 0) found.push_back(v);
    }
    return found;
}

template <typename F>
bool throws(F f) {
    try {
        f();
    } catch (const std::exception&) {
        return true;
    }
    return false;
}

}  // namespace

int main() {
    const std::wstring app = L"VANTOR";
    const std::wstring first = L"C:\\Program Files\\VANTOR\\vantor.exe";
    const std::wstring moved = L"D:\\ツール\\new place\\vantor.exe";

    try {
        deleteRunValue(app);
        check(!throws([&] { deleteRunValue(app); }), "disable when no value exists");
        check(!readRunValue(app), "nothing to read when absent");

        check(quoteRunCommand(first) == L"\"" + first + L"\"", "path quoted as a whole");
        check(throws([] { quoteRunCommand(L"C:\\a\"b.exe"); }), "path with a quote refused");

        setRunValue(app, quoteRunCommand(first));
        auto values = named(app);
        check(values.size() == 1 && values[0].data == L"\"" + first + L"\"",
              "enable writes the quoted path with spaces");
        check(readRunValue(app) == L"\"" + first + L"\"", "read back by name");

        setRunValue(app, quoteRunCommand(moved));
        values = named(app);
        check(values.size() == 1 && values[0].data == L"\"" + moved + L"\"",
              "enable after a move leaves one value with the new path");
        bool oldPathGone = true;
        for (const Value& v : runValues()) oldPathGone &= v.data.find(first) == std::wstring::npos;
        check(oldPathGone, "old path no longer registered");

        deleteRunValue(app);
        check(named(app).empty() && !readRunValue(app), "disable removes the value");
        check(!throws([&] { deleteRunValue(app); }), "disable again is quiet");
    } catch (const std::exception& e) {
        std::printf("FAIL: unexpected error: %s\n", e.what());
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
