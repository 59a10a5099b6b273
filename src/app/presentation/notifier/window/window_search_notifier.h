#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "domain/model/window_event.h"
#include "presentation/notifier/change_notifier.h"

namespace vantor {

class SerialWorker;
class WindowService;

// The window search of the capture tab: the stretches whose application or title contains the
// query, over all kept days, newest first. The query runs on a worker; while one runs, only the
// latest text typed meanwhile is searched next, so typing never queues up searches.
class WindowSearchNotifier : public ChangeNotifier {
    Q_OBJECT
  public:
    static constexpr int kMinimumLength = 2;
    static constexpr int kLimit = 200;

    WindowSearchNotifier(WindowService& windows, std::unique_ptr<SerialWorker> worker,
                         QObject* parent = nullptr);
    ~WindowSearchNotifier() override;

    // A query shorter than two characters (spaces at its ends aside) clears the results at
    // once; a longer one is searched, and notifies when its results are in.
    void setQuery(const QString& text);
    const QString& query() const { return _query; }
    // The results of the current query; empty before they are in.
    const std::vector<WindowEvent>& results() const { return _results; }
    // Whether the results belong to the current query (false while it is searched).
    bool ready() const { return _ready; }
    bool failed() const { return _failed; }

    // "2022-07-31 09:05–09:42 · app · title" (the title left out when empty).
    static QString rowText(const WindowEvent& event);

  private:
    void _start(const QString& text);

    WindowService& _windows;
    QString _query;
    std::vector<WindowEvent> _results;
    bool _ready = true;
    bool _failed = false;
    bool _running = false;
    std::optional<QString> _pending;
    // Declared last: it goes first, finishing a running search before the state it reports to.
    std::unique_ptr<SerialWorker> _worker;
};

}  // namespace vantor
