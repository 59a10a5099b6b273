#include "file_names.h"

#include <algorithm>

namespace vantor::orvex {

namespace {

// Where the file name starts.
std::string::size_type NameStart(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

std::string NextFreeCandidate(const std::string& path) {
    const auto start = NameStart(path);
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < start) dot = path.size();
    const std::string stem = path.substr(0, dot);
    const std::string extension = path.substr(dot);
    auto digits = stem.size();
    while (digits > start && stem[digits - 1] >= '0' && stem[digits - 1] <= '9') --digits;
    // Only a count of our own ("-N" after the name) is counted up, never the seconds of a stamp.
    if (digits < stem.size() && digits > start + 1 && stem[digits - 1] == '-' &&
        stem.size() - digits < 9) {
        const long n = std::stol(stem.substr(digits));
        return stem.substr(0, digits) + std::to_string(n + 1) + extension;
    }
    return stem + "-1" + extension;
}

std::string ThumbnailOf(const std::string& path) {
    const auto start = NameStart(path);
    return path.substr(0, start) + "thumb_" + path.substr(start);
}

}  // namespace vantor::orvex
