#pragma once

#include <string>

namespace vantor::orvex {

// How many names a capture tries before it gives up on a folder where every one is taken.
constexpr int kMaxNameTries = 1000;

// The next name of the series "a.jpg", "a-1.jpg", "a-2.jpg" ... in the same folder: a trailing
// "-<digits>" before the extension is counted up, anything else gets "-1".
std::string NextFreeCandidate(const std::string& path);

// "thumb_" + the file name, in the same folder (either separator ends the folder part). A
// capture's name counts as taken while its thumbnail's name is, so the pair never splits.
std::string ThumbnailOf(const std::string& path);

}  // namespace vantor::orvex
