#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "utilities/capture_space.h"
#include "utilities/serial_worker.h"

namespace vantor {

// Counts the disk space of a capture folder on a worker thread and hands the figures back to the
// thread that asked, as a queued call. One count at a time: a new one cancels the one before.
class CaptureSpaceCounter : public QObject {
    Q_OBJECT
  public:
    explicit CaptureSpaceCounter(QObject* parent = nullptr);
    // Cancels a running count and waits for it to stop at its next file.
    ~CaptureSpaceCounter() override;

    // Forgets the last figures and starts counting `imageFolder` and the folders `moreFolders`
    // names; that runs on the worker too (a failure there counts `imageFolder` alone).
    void start(const QString& imageFolder,
               std::function<std::vector<QString>()> moreFolders = nullptr);
    // The figures of the last count, once it has finished.
    const std::optional<CaptureSpace>& result() const { return _result; }

  signals:
    void counted();

  private:
    std::shared_ptr<std::atomic<bool>> _cancelled;
    std::optional<CaptureSpace> _result;
    // Last, so it goes first, once the destructor has cancelled the count.
    WorkerThread _worker{QStringLiteral("capture space")};
};

}  // namespace vantor
