#include "presentation/notifier/window/window_search_notifier.h"

#include "application/window_service.h"
#include "utilities/logging.h"
#include "utilities/serial_worker.h"

namespace vantor {

WindowSearchNotifier::WindowSearchNotifier(WindowService& windows,
                                           std::unique_ptr<SerialWorker> worker, QObject* parent)
    : ChangeNotifier(parent), _windows(windows), _worker(std::move(worker)) {}

WindowSearchNotifier::~WindowSearchNotifier() {
    // A search still running reports to this object; it finishes before the members go.
    _worker.reset();
}

void WindowSearchNotifier::setQuery(const QString& text) {
    const QString query = text.trimmed();
    if (query == _query) return;
    _query = query;
    if (query.size() < kMinimumLength) {
        _pending.reset();
        _results.clear();
        _ready = true;
        _failed = false;
        notifyListeners();
        return;
    }
    _ready = false;
    if (_running) {
        _pending = query;
        return;
    }
    _start(query);
}

void WindowSearchNotifier::_start(const QString& text) {
    _running = true;
    WindowService& windows = _windows;
    _worker->run<std::vector<WindowEvent>>(
        this, [&windows, text] { return windows.search(text, kLimit); },
        [this, text](Outcome<std::vector<WindowEvent>> outcome) {
            _running = false;
            if (_pending) {
                const QString next = *_pending;
                _pending.reset();
                if (next != text) return _start(next);
            }
            if (text != _query) return;  // cleared meanwhile
            _failed = static_cast<bool>(outcome.error);
            if (outcome.error) {
                try {
                    std::rethrow_exception(outcome.error);
                } catch (const std::exception& error) {
                    Logger("window_search")
                        .severe(QStringLiteral("searching windows failed: %1")
                                    .arg(QString::fromUtf8(error.what())));
                }
            }
            _results = std::move(outcome.value);
            _ready = true;
            notifyListeners();
        });
}

QString WindowSearchNotifier::rowText(const WindowEvent& event) {
    QString row = QStringLiteral("%1\u2013%2 \u00b7 %3")
                      .arg(event.startTime.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                           event.endTime.toString(QStringLiteral("HH:mm")), event.app);
    // A line break in a title would break the one-line row.
    QString title = event.title;
    title.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    if (!title.isEmpty()) row += QStringLiteral(" \u00b7 ") + title;
    return row;
}

}  // namespace vantor
