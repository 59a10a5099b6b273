#ifdef _WIN32

#include "utilities/windows_run_key.h"

#include <windows.h>

#include <stdexcept>
#include <vector>

namespace vantor {

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

[[noreturn]] void fail(const char* step, LONG code) {
    throw std::runtime_error(std::string(step) +
                             " failed for HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"
                             " (Win32 error " +
                             std::to_string(code) + ")");
}

// The Run key, closed when the object goes.
class RunKey {
  public:
    // Opens the key; with `create` it is made when missing, otherwise `isOpen()` is false then.
    RunKey(REGSAM access, bool create) {
        LONG result;
        if (create) {
            result = RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr,
                                     REG_OPTION_NON_VOLATILE, access, nullptr, &_key, nullptr);
        } else {
            result = RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, access, &_key);
            if (result == ERROR_FILE_NOT_FOUND) {
                _key = nullptr;
                return;
            }
        }
        if (result != ERROR_SUCCESS) {
            _key = nullptr;
            fail("opening the key", result);
        }
    }
    ~RunKey() {
        if (_key) RegCloseKey(_key);
    }
    RunKey(const RunKey&) = delete;
    RunKey& operator=(const RunKey&) = delete;

    bool isOpen() const { return _key != nullptr; }
    HKEY get() const { return _key; }

  private:
    HKEY _key = nullptr;
};

}  // namespace

std::wstring quoteRunCommand(const std::wstring& executablePath) {
    if (executablePath.find(L'"') != std::wstring::npos) {
        throw std::invalid_argument("a program path cannot contain a double quote");
    }
    return L"\"" + executablePath + L"\"";
}

void setRunValue(const std::wstring& name, const std::wstring& command) {
    RunKey key(KEY_SET_VALUE, true);
    const DWORD bytes = static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t));
    const LONG result = RegSetValueExW(key.get(), name.c_str(), 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(command.c_str()), bytes);
    if (result != ERROR_SUCCESS) fail("writing the value", result);
}

void deleteRunValue(const std::wstring& name) {
    RunKey key(KEY_SET_VALUE, false);
    if (!key.isOpen()) return;
    const LONG result = RegDeleteValueW(key.get(), name.c_str());
    if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND) {
        fail("deleting the value", result);
    }
}

std::optional<std::wstring> readRunValue(const std::wstring& name) {
    RunKey key(KEY_QUERY_VALUE, false);
    if (!key.isOpen()) return std::nullopt;
    DWORD type = 0;
    DWORD bytes = 0;
    LONG result = RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &bytes);
    if (result == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (result != ERROR_SUCCESS) fail("reading the value", result);
    if (type != REG_SZ && type != REG_EXPAND_SZ) fail("reading the value (not text)", 0);
    // One extra character, since stored text need not end with a terminator.
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    result = RegQueryValueExW(key.get(), name.c_str(), nullptr, &type,
                              reinterpret_cast<BYTE*>(buffer.data()), &bytes);
    if (result != ERROR_SUCCESS) fail("reading the value", result);
    std::wstring text(buffer.data(), bytes / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return text;
}

}  // namespace vantor

#endif  // _WIN32
