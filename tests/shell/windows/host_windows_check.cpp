// Runs under wine: the host's Qt-free Windows helpers and the executable's resources. Started
// with the arguments: plain "two words" "ü日本". Prints each failed check; exit code 1 on failure.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "command_line_args.h"
#include "console.h"
#include "resource.h"
#include "system_time_zone.h"

namespace {

int failures = 0;

void check(bool ok, const std::string& what) {
    if (!ok) {
        ++failures;
        std::printf("FAILED: %s\n", what.c_str());
    }
}

std::string versionString(const std::vector<char>& block, const wchar_t* name) {
    std::wstring key = L"\\StringFileInfo\\040904e4\\";
    key += name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), key.c_str(), &value, &length) || length == 0) return {};
    return vantor::Utf8FromUtf16(static_cast<const wchar_t*>(value));
}

std::string resourceText(LPCWSTR name, LPCWSTR type) {
    HRSRC info = FindResourceW(nullptr, name, type);
    if (info == nullptr) return {};
    HGLOBAL data = LoadResource(nullptr, info);
    if (data == nullptr) return {};
    return std::string(static_cast<const char*>(LockResource(data)), SizeofResource(nullptr, info));
}

void checkArguments() {
    const std::vector<std::string> expected = {"plain", "two words",
                                               "\xC3\xBC\xE6\x97\xA5\xE6\x9C\xAC"};
    const std::vector<std::string> args = vantor::CommandLineArgs();
    check(args == expected, "command-line arguments after the program, as UTF-8, in order");
    for (const std::string& arg : args) std::printf("arg: %s\n", arg.c_str());

    const wchar_t loneSurrogate[] = {0xD800, L'a', 0};
    const wchar_t pair[] = {0xD83D, 0xDE00, 0};
    struct Case {
        const wchar_t* input;
        std::string expected;
    } cases[] = {
        {L"abc", "abc"},     {L"", ""}, {L"\u00fc", "\xC3\xBC"}, {pair, "\xF0\x9F\x98\x80"},
        {loneSurrogate, ""},
    };
    for (const Case& c : cases) {
        check(vantor::Utf8FromUtf16(c.input) == c.expected,
              "UTF-16 to UTF-8 of \"" + c.expected + "\"");
    }
}

void checkVersionBlock() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &handle);
    check(size > 0, "version block present");
    if (size == 0) return;
    std::vector<char> block(size);
    check(GetFileVersionInfoW(path, 0, size, block.data()) != 0, "version block readable");
    const struct {
        const wchar_t* name;
        const char* expected;
    } fields[] = {
        {L"ProductName", "VANTOR"},  {L"ProductVersion", "0.0.2"},
        {L"FileVersion", "0.0.2"},   {L"FileDescription", "VANTOR - Zerlind"},
        {L"InternalName", "vantor"}, {L"OriginalFilename", "vantor.exe"},
    };
    for (const auto& field : fields) {
        const std::string value = versionString(block, field.name);
        check(value == field.expected, "version field " + vantor::Utf8FromUtf16(field.name) +
                                           " is " + field.expected + ", got " + value);
    }
}

void checkIconAndManifest() {
    // The icon group starts with a header of three 16-bit words; the third counts the pictures.
    const std::string group = resourceText(MAKEINTRESOURCEW(IDI_APP_ICON), MAKEINTRESOURCEW(14));
    check(group.size() >= 6, "icon group 101 present");
    if (group.size() >= 6) {
        unsigned short count = 0;
        std::memcpy(&count, group.data() + 4, sizeof count);
        check(count == 6, "icon 101 holds six sizes");
    }
    check(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP_ICON)) != nullptr,
          "icon 101 loads");

    const std::string manifest = resourceText(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    const char* needles[] = {
        "level=\"asInvoker\"",
        ">PerMonitorV2<",
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    };
    for (const char* needle : needles) {
        check(manifest.find(needle) != std::string::npos, std::string("manifest holds ") + needle);
    }
}

void checkCom() {
    vantor::ComApartment apartment;
    check(apartment.initialized(), "COM initialised as a single-threaded apartment");
    // A second request for another apartment kind on the same thread must be refused.
    const HRESULT other = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    check(other == RPC_E_CHANGED_MODE, "the thread's apartment is single-threaded");
    if (SUCCEEDED(other)) CoUninitialize();
}

// Minutes since midnight of the C runtime's local time and of the system's.
int runtimeMinutes() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    return local ? local->tm_hour * 60 + local->tm_min : -1;
}
int systemMinutes() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wHour * 60 + now.wMinute;
}
bool sameLocalTime() {
    // Asked twice, so a minute that turns between the two readings does not count.
    for (int i = 0; i < 2; ++i) {
        if (runtimeMinutes() == systemMinutes()) return true;
    }
    return false;
}

void checkTimeZone() {
    // A TZ that the C runtime reads as five hours west of the system's zone.
    TIME_ZONE_INFORMATION zone;
    GetTimeZoneInformation(&zone);
    int hours = int(zone.Bias) / 60 + 5;
    if (hours > 12) hours -= 24;
    const std::string tz = "TZ=XYZ" + std::to_string(hours);
    _putenv(tz.c_str());
    _tzset();
    check(!sameLocalTime(), "the C runtime reads " + tz + " (else this check proves nothing)");
    vantor::UseSystemTimeZone();
    check(sameLocalTime(), "with TZ dropped, the C runtime's local time is the system's");
    check(std::getenv("TZ") == nullptr, "TZ is gone from the C runtime's environment");
    check(GetEnvironmentVariableW(L"TZ", nullptr, 0) == 0, "TZ is gone from the environment");
}

}  // namespace

int main() {
    checkTimeZone();
    checkArguments();
    checkVersionBlock();
    checkIconAndManifest();
    checkCom();
    std::printf("%s\n", failures == 0 ? "all checks passed" : "some checks failed");
    return failures == 0 ? 0 : 1;
}
