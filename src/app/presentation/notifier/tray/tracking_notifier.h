#pragma once

#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

#include "application/activity_tracker.h"
#include "presentation/notifier/change_notifier.h"

namespace vantor {

class ActivityNotifier;
class DateTimeGenerator;
class ImageRepository;
class L10n;

// "Track now" of the tray: starts and stops the tracked activity and moves its end at every
// minute while it runs. The browsed day's activities are reloaded after each change, so the bar
// grows on the timeline. Tracking ends with this object, so a quit ends the activity too.
class TrackingNotifier : public ChangeNotifier {
    Q_OBJECT
  public:
    TrackingNotifier(ImageRepository& repository, const DateTimeGenerator& clock,
                     ActivityNotifier* activityNotifier = nullptr, QObject* parent = nullptr);
    ~TrackingNotifier() override;

    const std::optional<ActivityTracker::Running>& running() const { return _tracker.running(); }
    // "tracking Coding since 09:05" while tracking, else empty.
    QString statusText(const L10n& l10n) const;

    // Each throws what the storage throws; the state notifies either way.
    void start(const Tag& tag);
    void stop();
    // One step of the minute timer (public for tests, which fix the clock).
    void advance();

  private:
    // Runs a step of the tracker, then reschedules, reloads and notifies, also when it throws.
    void _run(const std::function<void()>& step);
    void _scheduleNextMinute();
    void _changed();

    ActivityTracker _tracker;
    const DateTimeGenerator& _clock;
    ActivityNotifier* _activityNotifier;
    QTimer _minute;
};

}  // namespace vantor
