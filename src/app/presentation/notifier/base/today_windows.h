#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "domain/model/window_event.h"
#include "utilities/serial_worker.h"
#include "utilities/tag_rule.h"

namespace vantor {

// Today's recorded window stretches, read on a worker thread once per load and kept as time per
// distinct window (application and title), so that a rule being typed is measured against them
// at every key press without touching the database.
class TodayWindows : public QObject {
    Q_OBJECT
  public:
    using Source = std::function<std::vector<WindowEvent>()>;

    explicit TodayWindows(QObject* parent = nullptr);
    // Cancels a running read; its result is then dropped.
    ~TodayWindows() override;

    // Forgets what was read and reads `source` on the worker (a failure reads as no stretches);
    // emits read() once done. Without a source, the day has no stretches at once.
    void start(Source source);
    // The seconds of today the rule matches on its own, or none while the day is being read.
    // Remembered per field and text.
    std::optional<qint64> secondsMatching(const TagRule& rule) const;

  signals:
    void read();

  private:
    struct Window {
        QString app, title;
        qint64 seconds;
    };
    std::shared_ptr<std::atomic<bool>> _cancelled;
    std::optional<std::vector<Window>> _windows;
    mutable std::map<std::pair<TagRuleField, QString>, qint64> _measured;
    // Last, so it goes first, once the destructor has cancelled the read.
    WorkerThread _worker{QStringLiteral("today's windows")};
};

}  // namespace vantor
