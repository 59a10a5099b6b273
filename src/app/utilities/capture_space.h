#pragma once

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <vector>

namespace vantor {

// What the captures take on disk: every file in the day folders ("yyyyMMdd") of the capture
// folder, captures and thumbnails alike.
struct CaptureSpace {
    qint64 bytes = 0;
    // Day folders that hold at least one file.
    int days = 0;

    qint64 bytesPerDay() const { return days > 0 ? bytes / days : 0; }
    // What `keepDays` days of captures take at the same rate.
    qint64 bytesFor(qint64 keepDays) const { return bytesPerDay() * keepDays; }
};

// Counts the capture folder; slow on a large or remote folder, so it runs on a worker thread.
// Stops with what it has counted so far once `cancelled` turns true. Links are not followed.
CaptureSpace countCaptureSpace(const QString& imageFolder, const std::atomic<bool>& cancelled);
// The same over several capture folders (the current one and former ones), each counted once
// however it is spelt; a day found in more than one of them is one day.
CaptureSpace countCaptureSpace(const std::vector<QString>& imageFolders,
                               const std::atomic<bool>& cancelled);

// "0 B", "512 B", "3.4 KB", "260 MB", "1.8 GB": binary units, one decimal below 10.
QString formatDataSize(qint64 bytes);

}  // namespace vantor
