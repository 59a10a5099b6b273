#pragma once

#include <QBasicTimer>
#include <QObject>
#include <functional>

namespace vantor {

// A session that starts the app at logon may not have its tray area up yet. Without a tray the
// hidden window cannot be reached, but showing it at once would pop it up at every logon: this
// keeps looking for a tray for a while and gives up only when none has come.
class TrayWait : public QObject {
    Q_OBJECT
  public:
    struct Probe {
        std::function<bool()> available;  // whether a tray is there now
        std::function<qint64()> nowMs;    // a monotonic clock
        int intervalMs = 1000;
        qint64 patienceMs = 30000;

        // The toolkit's tray test and the steady clock.
        static Probe system();
    };

    explicit TrayWait(Probe probe, QObject* parent = nullptr);

    // True when a tray is there now. Otherwise starts looking: found() once one comes, or
    // gaveUp() once the patience has run out.
    bool start();
    // One look; the timer calls it every interval.
    void check();
    bool waiting() const { return _timer.isActive(); }

  signals:
    void found();
    void gaveUp();

  protected:
    void timerEvent(QTimerEvent* event) override;

  private:
    Probe _probe;
    qint64 _startedMs = 0;
    QBasicTimer _timer;
};

}  // namespace vantor
