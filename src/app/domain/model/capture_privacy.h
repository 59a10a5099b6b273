#pragma once

#include <QString>
#include <optional>

namespace vantor {

// A window kept out of captures: one whose title or class name contains `pattern`, case
// ignored. The plug-in paints its rectangle black before the picture is encoded.
struct WindowExclusion {
    QString pattern;  // not empty
    // While such a window has the keyboard focus, no picture is taken at all.
    bool skipWhenFocused = false;

    bool operator==(const WindowExclusion&) const = default;
};

// What the user's session shows right now.
struct SessionState {
    bool locked = false;  // the session is locked or the screen saver is on
    int idleSeconds = 0;  // since the last keyboard or mouse input

    bool operator==(const SessionState&) const = default;
};

// How one capture ended: the file written; or no file, either because the grab failed or
// because a window to keep out had the focus (`skippedFor` then holds its pattern).
struct CaptureOutcome {
    std::optional<QString> path;
    std::optional<QString> skippedFor;

    bool operator==(const CaptureOutcome&) const = default;
};

}  // namespace vantor
