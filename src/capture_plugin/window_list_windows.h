#pragma once

#include <optional>
#include <string>
#include <vector>

#include "redaction.h"

namespace vantor::orvex {

// UTF-16 text of `length` units as UTF-8.
std::string Utf8(const wchar_t* text, int length);

// The visible top-level windows that are not minimised or cloaked, with their titles and class
// names and their visible frames (DWM's extended frame bounds, else the window rectangle). The
// focus is the foreground window and the window that owns it. Nothing when the listing failed.
std::optional<std::vector<ListedWindow>> ListWindows();

}  // namespace vantor::orvex
