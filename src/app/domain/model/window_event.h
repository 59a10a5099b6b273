#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

#include "domain/value/date.h"

namespace vantor {

// A stretch of time during which one window (application and title) had the focus. Never crosses
// local midnight: `date` is the local day of `startTime`.
struct WindowEvent {
    std::int64_t id = 0;
    Date date{0};
    QDateTime startTime;
    QDateTime endTime;
    QString app;    // executable name without folder and ".exe"
    QString title;  // empty when titles are not recorded or the window is kept out

    friend bool operator==(const WindowEvent&, const WindowEvent&) = default;
};

// A stretch as whole Unix seconds, for sums over many stretches: reading it converts no instant
// to local time.
struct WindowSpan {
    Date date{0};
    std::int64_t start = 0;
    std::int64_t end = 0;
    QString app;
    QString title;

    friend bool operator==(const WindowSpan&, const WindowSpan&) = default;
};

// A day's stretches told apart without reading them: `version` differs whenever one of them has
// been added, deleted or changed since.
struct WindowDayStamp {
    Date date{0};
    std::int64_t version = 0;

    friend bool operator==(const WindowDayStamp&, const WindowDayStamp&) = default;
};

// The window with the keyboard focus, as the plug-in tells it.
struct FocusedWindow {
    QString app;  // executable name without folder and ".exe"
    QString title;

    friend bool operator==(const FocusedWindow&, const FocusedWindow&) = default;
};

// Time spent under one name (an application, or a title of one application), in whole seconds.
struct WindowTotal {
    QString name;
    std::int64_t seconds = 0;

    friend bool operator==(const WindowTotal&, const WindowTotal&) = default;
};

}  // namespace vantor
