#pragma once

// Qt-free Windows helpers of the host; this file builds with mingw-w64 as C++17.
#include <string>
#include <vector>

namespace vantor {

// The arguments of the process's Unicode command line after the program name, split with the
// system's rules and converted to UTF-8, in order. An argument that is not valid UTF-16 becomes an
// empty text; a command line that cannot be split gives no arguments.
std::vector<std::string> CommandLineArgs();

// UTF-16 to UTF-8; an invalid sequence (a lone surrogate) gives an empty text.
std::string Utf8FromUtf16(const wchar_t* text);

}  // namespace vantor
