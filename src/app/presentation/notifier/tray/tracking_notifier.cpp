#include "presentation/notifier/tray/tracking_notifier.h"

#include <exception>

#include "l10n/l10n.h"
#include "presentation/notifier/activity/activity_notifier.h"
#include "utilities/date_time_generator.h"
#include "utilities/logging.h"
#include "utilities/run_step.h"

namespace vantor {

namespace {
const Logger logger(QStringLiteral("tracking_notifier"));
}

TrackingNotifier::TrackingNotifier(ImageRepository& repository, const DateTimeGenerator& clock,
                                   ActivityNotifier* activityNotifier, QObject* parent)
    : ChangeNotifier(parent),
      _tracker(repository),
      _clock(clock),
      _activityNotifier(activityNotifier) {
    _minute.setSingleShot(true);
    connect(&_minute, &QTimer::timeout, this,
            [this] { runStep(logger, "extending the tracked activity", [this] { advance(); }); });
}

TrackingNotifier::~TrackingNotifier() {
    // Called while the storage is still there: the app's context ends it after this.
    runStep(logger, "ending the tracked activity", [this] { _tracker.stop(_clock.now()); });
}

QString TrackingNotifier::statusText(const L10n& l10n) const {
    const auto& running = _tracker.running();
    if (!running) return {};
    return l10n.trackingStatus(running->tag.title,
                               running->since.toString(QStringLiteral("HH:mm")));
}

void TrackingNotifier::start(const Tag& tag) {
    _run([&] { _tracker.start(tag, _clock.now()); });
}

void TrackingNotifier::stop() {
    _run([&] { _tracker.stop(_clock.now()); });
}

void TrackingNotifier::advance() {
    _run([&] { _tracker.advance(_clock.now()); });
}

void TrackingNotifier::_run(const std::function<void()>& step) {
    // The state may have changed even when the storage failed halfway: show it either way.
    struct Finally {
        TrackingNotifier& self;
        ~Finally() { self._changed(); }
    } finally{*this};
    step();
}

void TrackingNotifier::_changed() {
    if (_tracker.running())
        _scheduleNextMinute();
    else
        _minute.stop();
    // A reload failing must not hide the change from the tray and the status line.
    runStep(logger, "reloading the activities", [this] {
        if (_activityNotifier) _activityNotifier->reload();
    });
    notifyListeners();
}

void TrackingNotifier::_scheduleNextMinute() {
    // Just after the next whole minute, so the end lands on it.
    const QDateTime now = _clock.now();
    const qint64 intoMinute = now.time().second() * 1000 + now.time().msec();
    _minute.start(int(60000 - intoMinute + 50));
}

}  // namespace vantor
