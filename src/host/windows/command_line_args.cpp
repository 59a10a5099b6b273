#include "command_line_args.h"

#include <windows.h>
// shellapi.h needs the definitions of windows.h first.
#include <shellapi.h>

namespace vantor {

std::string Utf8FromUtf16(const wchar_t* text) {
    if (text == nullptr || *text == L'\0') return {};
    // -1: the source ends at its terminator, which the size then includes.
    const int size =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string result(static_cast<size_t>(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, result.data(), size, nullptr,
                            nullptr) != size) {
        return {};
    }
    result.resize(static_cast<size_t>(size) - 1);
    return result;
}

std::vector<std::string> CommandLineArgs() {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == nullptr) return {};
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) args.push_back(Utf8FromUtf16(argv[i]));
    LocalFree(argv);
    return args;
}

}  // namespace vantor
