#pragma once

#include <QObject>

class QSocketNotifier;

namespace vantor {

// Ends the event loop with code 0 when the process gets SIGTERM, SIGINT or SIGHUP (the session
// ending, Ctrl+C in a terminal), so the program returns from its entry point as after Quit
// instead of dying mid-write. POSIX only; elsewhere it does nothing.
class QuitOnSignal : public QObject {
    Q_OBJECT
  public:
    explicit QuitOnSignal(QObject* parent = nullptr);
    ~QuitOnSignal() override;

  private:
    QSocketNotifier* _notifier = nullptr;
};

}  // namespace vantor
