#pragma once

// The current user's start-at-logon list: values under
// HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run. Qt-free, so the tests can
// cross-build it and run it under wine.
#ifdef _WIN32

#include <optional>
#include <string>

namespace vantor {

// The Run command that starts `executablePath`: the full path in double quotes. Unquoted, a path
// with spaces ("C:\Program Files\...") is split at the first space and Windows may start another
// program. Throws std::invalid_argument for a path containing a double quote.
std::wstring quoteRunCommand(const std::wstring& executablePath);

// Creates or overwrites the text value `name` with `command`.
void setRunValue(const std::wstring& name, const std::wstring& command);
// Deletes the value `name`; nothing happens when there is none.
void deleteRunValue(const std::wstring& name);
// The data of the value `name`, or nothing when there is none.
std::optional<std::wstring> readRunValue(const std::wstring& name);

// Errors of the three calls above throw std::runtime_error naming the step and the Win32 code.

}  // namespace vantor

#endif  // _WIN32
