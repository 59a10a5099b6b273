#include "window_list_windows.h"

#include <dwmapi.h>
#include <windows.h>

#include <string>

namespace vantor::orvex {
namespace {

constexpr int kMaxText = 1024;

struct Listing {
    HWND foreground, foregroundOwner;
    std::vector<ListedWindow> windows;
    bool failed = false;
};

BOOL CALLBACK Collect(HWND hwnd, LPARAM data) {
    auto* listing = reinterpret_cast<Listing*>(data);
    try {
        if (!IsWindowVisible(hwnd) || IsIconic(hwnd)) return TRUE;
        BOOL cloaked = FALSE;  // on another virtual desktop, or a suspended app
        if (SUCCEEDED(DwmGetWindowAttribute(hwnd, DWMWA_CLOAKED, &cloaked, sizeof cloaked)) &&
            cloaked) {
            return TRUE;
        }
        ListedWindow w;
        wchar_t text[kMaxText];
        // The stored caption: GetWindowText would send WM_GETTEXT to windows of this process,
        // and wait on a thread that may be waiting for this capture.
        int n = InternalGetWindowText(hwnd, text, kMaxText);
        if (n > 0) w.names.push_back(Utf8(text, n));
        n = GetClassNameW(hwnd, text, kMaxText);
        if (n > 0) w.names.push_back(Utf8(text, n));
        // The visible frame, without the invisible resize borders DWM adds around it.
        RECT r{};
        if (FAILED(DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &r, sizeof r)) ||
            IsRectEmpty(&r)) {
            if (!GetWindowRect(hwnd, &r)) return TRUE;  // gone meanwhile
        }
        w.rect = {r.left, r.top, r.right, r.bottom};
        w.focused = hwnd == listing->foreground || hwnd == listing->foregroundOwner;
        listing->windows.push_back(std::move(w));
        return TRUE;
    } catch (...) {
        listing->failed = true;
        return FALSE;
    }
}

}  // namespace

std::string Utf8(const wchar_t* text, int length) {
    if (length <= 0) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), n, nullptr, nullptr);
    return out;
}

std::optional<std::vector<ListedWindow>> ListWindows() {
    Listing listing{GetForegroundWindow(), nullptr, {}, false};
    if (listing.foreground) listing.foregroundOwner = GetAncestor(listing.foreground, GA_ROOTOWNER);
    if (!EnumWindows(&Collect, reinterpret_cast<LPARAM>(&listing)) || listing.failed) {
        return std::nullopt;
    }
    return std::move(listing.windows);
}

}  // namespace vantor::orvex
