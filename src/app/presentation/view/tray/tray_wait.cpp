#include "presentation/view/tray/tray_wait.h"

#include <QSystemTrayIcon>
#include <QTimerEvent>
#include <chrono>

namespace vantor {

TrayWait::Probe TrayWait::Probe::system() {
    Probe probe;
    probe.available = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    probe.nowMs = [] {
        return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count());
    };
    return probe;
}

TrayWait::TrayWait(Probe probe, QObject* parent) : QObject(parent), _probe(std::move(probe)) {}

bool TrayWait::start() {
    if (_probe.available()) return true;
    _startedMs = _probe.nowMs();
    _timer.start(_probe.intervalMs, this);
    return false;
}

void TrayWait::check() {
    if (!waiting()) return;
    if (_probe.available()) {
        _timer.stop();
        emit found();
    } else if (_probe.nowMs() - _startedMs >= _probe.patienceMs) {
        _timer.stop();
        emit gaveUp();
    }
}

void TrayWait::timerEvent(QTimerEvent* event) {
    if (event->timerId() == _timer.timerId())
        check();
    else
        QObject::timerEvent(event);
}

}  // namespace vantor
