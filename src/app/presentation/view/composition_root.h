#pragma once

#include <functional>
#include <memory>

#include "presentation/view/thumbnail_list/frame_slider.h"

class QWidget;

namespace vantor {

class ActivityNotifier;
class ActivityService;
class AppPreferences;
class Autostart;
class BaseTimer;
class CaptureRepository;
class CaptureStatusNotifier;
class CursorNotifier;
class DateListNotifier;
class DateTimeGenerator;
class ImageRepository;
class ImageService;
class LocaleNotifier;
class PrefNotifier;
class PreviewNotifier;
class ReportNotifier;
class ReportService;
class RuleService;
class RuleTagging;
class ReportSourceNotifier;
class SettingsStore;
class StartupNotifier;
class TabNotifier;
class TagNotifier;
class TagService;
class ThumbnailListNotifier;
class TrackingNotifier;
class TrayNotifier;
class WindowSearchNotifier;
class WindowService;
class WindowRecorder;

// The one owner of every repository, service and state holder of the app. Each exists once;
// eager ones are made when the root views are built, the others on their first lookup, and all
// live until the root goes. Everyone else holds plain references.
class CompositionRoot {
  public:
    // How the storage and capture implementations are made; the app entry gives the real ones,
    // tests give fakes. Without `timer`, the scheduler reads the system clock and captures on a
    // worker thread of its own.
    struct Factories {
        std::function<std::unique_ptr<CaptureRepository>()> captureRepository;
        std::function<std::unique_ptr<ImageRepository>(AppPreferences&)> imageRepository;
        std::function<std::unique_ptr<BaseTimer>()> timer = {};
    };

    CompositionRoot(SettingsStore& store, Autostart* autostart, Factories factories);
    ~CompositionRoot();
    CompositionRoot(const CompositionRoot&) = delete;
    CompositionRoot& operator=(const CompositionRoot&) = delete;

    // Made for App: the settings store eagerly, the rest on first use.
    AppPreferences& appPreferences() { return *_appPreferences; }
    CaptureRepository& captureRepository();
    ImageRepository& imageRepository();
    DateTimeGenerator& dateTimeGenerator();
    // The tray holder needs the window operations of App, which registers how to make it.
    void registerTrayNotifier(std::function<std::unique_ptr<TrayNotifier>()> make);
    TrayNotifier& trayNotifier();
    LocaleNotifier& localeNotifier();

    // Made for Tray: the four services eagerly (makeServices), the state holders on first use.
    void makeServices();
    ImageService& imageService();
    TagService& tagService();
    ActivityService& activityService();
    ReportService& reportService();
    PreviewNotifier& previewNotifier();
    DateListNotifier& dateListNotifier();
    CursorNotifier& cursorNotifier();
    ThumbnailListNotifier& thumbnailListNotifier();
    TagNotifier& tagNotifier();
    ActivityNotifier& activityNotifier();
    TabNotifier& tabNotifier();
    PrefNotifier& prefNotifier();
    ReportNotifier& reportNotifier();
    // What was in front: its reads, the report's choice of source, the capture tab's search (with
    // a worker thread of its own).
    WindowService& windowService();
    ReportSourceNotifier& reportSourceNotifier();
    WindowSearchNotifier& windowSearchNotifier();
    RuleService& ruleService();
    RuleTagging& ruleTagging();
    // Whether capturing is paused and the status line; refreshes itself every second.
    CaptureStatusNotifier& captureStatusNotifier();
    // "Track now" of the tray; its status joins the capture status line.
    TrackingNotifier& trackingNotifier();

    // How the start-up stages that screens show stand (set by the app's start-up).
    StartupNotifier& startupNotifier();
    // The one capture scheduler, started by the app's start-up.
    BaseTimer& timer();
    // What records the window in front; made on first use.
    WindowRecorder& windowRecorder();
    // What the capture tab works with (looks each object up, so makes it on first use).
    TimelineContext timelineContext();

    // Whether an object has been made (for tests of what is eager and what is not).
    struct Made {
        bool captureRepository, imageRepository, dateTimeGenerator, trayNotifier, localeNotifier,
            services, timelineNotifiers, tagNotifier, activityNotifier, tabNotifier, timer;
    };
    Made made() const;

  private:
    SettingsStore& _store;
    Autostart* _autostart;
    Factories _factories;
    std::function<std::unique_ptr<TrayNotifier>()> _makeTrayNotifier;

    // In the order they are made; destroyed in reverse, so nothing outlives what it refers to.
    std::unique_ptr<AppPreferences> _appPreferences;
    std::unique_ptr<CaptureRepository> _captureRepository;
    std::unique_ptr<ImageRepository> _imageRepository;
    std::unique_ptr<DateTimeGenerator> _dateTimeGenerator;
    std::unique_ptr<TrayNotifier> _trayNotifier;
    std::unique_ptr<LocaleNotifier> _localeNotifier;
    std::unique_ptr<ImageService> _imageService;
    std::unique_ptr<TagService> _tagService;
    std::unique_ptr<ActivityService> _activityService;
    std::unique_ptr<ReportService> _reportService;
    std::unique_ptr<PreviewNotifier> _previewNotifier;
    std::unique_ptr<DateListNotifier> _dateListNotifier;
    std::unique_ptr<CursorNotifier> _cursorNotifier;
    std::unique_ptr<ThumbnailListNotifier> _thumbnailListNotifier;
    std::unique_ptr<ActivityNotifier> _activityNotifier;
    std::unique_ptr<TagNotifier> _tagNotifier;
    std::unique_ptr<TabNotifier> _tabNotifier;
    std::unique_ptr<StartupNotifier> _startupNotifier;
    std::unique_ptr<PrefNotifier> _prefNotifier;
    std::unique_ptr<ReportNotifier> _reportNotifier;
    // Before the status line that shows it; ends a running activity when it goes.
    std::unique_ptr<TrackingNotifier> _trackingNotifier;
    std::unique_ptr<CaptureStatusNotifier> _captureStatusNotifier;
    std::unique_ptr<WindowService> _windowService;
    std::unique_ptr<ReportSourceNotifier> _reportSourceNotifier;
    std::unique_ptr<WindowSearchNotifier> _windowSearchNotifier;
    std::unique_ptr<RuleService> _ruleService;
    std::unique_ptr<RuleTagging> _ruleTagging;
    std::unique_ptr<WindowRecorder> _windowRecorder;
    // Last: it goes first, and with it its worker, before the services the worker uses.
    std::unique_ptr<BaseTimer> _timer;
};

}  // namespace vantor
