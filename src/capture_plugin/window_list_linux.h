#pragma once

#include <xcb/xcb.h>

#include <stdlib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "redaction.h"

namespace vantor::orvex {

// A reply of xcb, freed with free().
struct FreeDeleter {
    void operator()(void* p) const { free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// Latin-1 as UTF-8 (WM_NAME and WM_CLASS are Latin-1 unless typed otherwise).
std::string Latin1ToUtf8(const char* p, size_t n);

// The viewable windows of `screen` that carry a name: the window manager's client list
// (_NET_CLIENT_LIST) and the root's children (override-redirect popups, or every window when
// no window manager keeps a list). A window without names of its own is named by the windows
// inside it, so a frame stands for its client. Rectangles are in root coordinates with the
// border and the frame extents (_NET_FRAME_EXTENTS); the focus is the window manager's active
// window, else the input focus. Nothing when the server did not answer.
std::optional<std::vector<ListedWindow>> ListWindows(xcb_connection_t* c,
                                                     const xcb_screen_t* screen);

}  // namespace vantor::orvex
