#pragma once

#include <functional>
#include <memory>

#include "presentation/view/thumbnail_list/frame_slider.h"
#include "presentation/view/tray/tray.h"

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
class WindowSearchNotifier;
class WindowService;
class WindowRecorder;

// The owner of the app's life: the settings, storage, services, capture scheduler and its worker,
// and the state holders of the views. The constructor makes the first group in one order, each
// after what it uses; the views' state holders are made on their first ask (a tab's when the tab
// is first shown). The destructor stops the scheduler first, so the job in flight on its worker
// ends while everything it uses is there, then ends the rest in the reverse of that order. The
// views get it as the narrow source each uses, never whole; everyone holds plain references.
class AppContext : public TraySource {
  public:
    // How the storage and capture implementations are made; the app entry gives the real ones,
    // tests give fakes. Without `timer`, the scheduler reads this context's clock and captures on
    // a worker thread of its own.
    struct Factories {
        std::function<std::unique_ptr<CaptureRepository>()> captureRepository;
        std::function<std::unique_ptr<ImageRepository>(AppPreferences&)> imageRepository;
        std::function<std::unique_ptr<BaseTimer>()> timer = {};
    };

    AppContext(SettingsStore& store, Autostart* autostart, Factories factories);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // Made by the constructor.
    AppPreferences& appPreferences() { return *_appPreferences; }
    // How the start-up stages that screens show stand (set by the app's start-up).
    StartupNotifier& startupNotifier() override { return *_startupNotifier; }
    LocaleNotifier& localeNotifier() override { return *_localeNotifier; }
    CaptureRepository& captureRepository() { return *_captureRepository; }
    ImageRepository& imageRepository() { return *_imageRepository; }
    DateTimeGenerator& dateTimeGenerator() { return *_dateTimeGenerator; }
    ImageService& imageService() { return *_imageService; }
    TagService& tagService() override { return *_tagService; }
    ActivityService& activityService() { return *_activityService; }
    ReportService& reportService() { return *_reportService; }
    // What was in front: its reads.
    WindowService& windowService() { return *_windowService; }
    RuleService& ruleService() { return *_ruleService; }
    // What records the window in front.
    WindowRecorder& windowRecorder() { return *_windowRecorder; }
    // The one capture scheduler, started by the app's start-up.
    BaseTimer& timer() { return *_timer; }

    // The views' state holders, made on first use.
    PreviewNotifier& previewNotifier();
    DateListNotifier& dateListNotifier();
    CursorNotifier& cursorNotifier();
    ThumbnailListNotifier& thumbnailListNotifier();
    TagNotifier& tagNotifier() override;
    ActivityNotifier& activityNotifier();
    TabNotifier& tabNotifier() override;
    PrefNotifier& prefNotifier() override;
    ReportNotifier& reportNotifier() override;
    // The report's choice of source, the capture tab's search (with a worker thread of its own).
    ReportSourceNotifier& reportSourceNotifier() override;
    WindowSearchNotifier& windowSearchNotifier();
    RuleTagging& ruleTagging();
    // Whether capturing is paused and the status line; refreshes itself every second.
    CaptureStatusNotifier& captureStatusNotifier() override;
    // "Track now" of the tray; its status joins the capture status line.
    TrackingNotifier& trackingNotifier() override;
    // What the capture tab works with (looks each object up, so makes it on first use).
    TimelineContext timelineContext() override;

    // Whether a state holder made on first use has been made (for tests of what is eager and
    // what is not).
    struct Made {
        bool timelineNotifiers, tagNotifier, activityNotifier, tabNotifier;
    };
    Made made() const;

  private:
    // Made by the constructor, in this order.
    std::unique_ptr<AppPreferences> _appPreferences;
    std::unique_ptr<StartupNotifier> _startupNotifier;
    std::unique_ptr<LocaleNotifier> _localeNotifier;
    std::unique_ptr<CaptureRepository> _captureRepository;
    std::unique_ptr<ImageRepository> _imageRepository;
    std::unique_ptr<DateTimeGenerator> _dateTimeGenerator;
    std::unique_ptr<ImageService> _imageService;
    std::unique_ptr<TagService> _tagService;
    std::unique_ptr<ActivityService> _activityService;
    std::unique_ptr<ReportService> _reportService;
    std::unique_ptr<WindowService> _windowService;
    std::unique_ptr<RuleService> _ruleService;
    std::unique_ptr<WindowRecorder> _windowRecorder;
    std::unique_ptr<BaseTimer> _timer;

    // Made on first use.
    std::unique_ptr<PreviewNotifier> _previewNotifier;
    std::unique_ptr<DateListNotifier> _dateListNotifier;
    std::unique_ptr<CursorNotifier> _cursorNotifier;
    std::unique_ptr<ThumbnailListNotifier> _thumbnailListNotifier;
    std::unique_ptr<ActivityNotifier> _activityNotifier;
    std::unique_ptr<TagNotifier> _tagNotifier;
    std::unique_ptr<TabNotifier> _tabNotifier;
    std::unique_ptr<PrefNotifier> _prefNotifier;
    std::unique_ptr<ReportNotifier> _reportNotifier;
    std::unique_ptr<TrackingNotifier> _trackingNotifier;
    std::unique_ptr<CaptureStatusNotifier> _captureStatusNotifier;
    std::unique_ptr<ReportSourceNotifier> _reportSourceNotifier;
    std::unique_ptr<WindowSearchNotifier> _windowSearchNotifier;
    std::unique_ptr<RuleTagging> _ruleTagging;
};

}  // namespace vantor
