#include "presentation/view/composition_root.h"

#include <stdexcept>

#include "application/activity_service.h"
#include "application/base_timer.h"
#include "application/image_service.h"
#include "application/report_service.h"
#include "application/rule_service.h"
#include "application/tag_service.h"
#include "application/window_recorder.h"
#include "application/window_service.h"
#include "domain/repository/capture_repository.h"
#include "domain/repository/image_repository.h"
#include "presentation/notifier/activity/activity_notifier.h"
#include "presentation/notifier/activity/rule_tagging.h"
#include "presentation/notifier/base/pref_notifier.h"
#include "presentation/notifier/base/startup_notifier.h"
#include "presentation/notifier/base/tab_notifier.h"
#include "presentation/notifier/locale_notifier.h"
#include "presentation/notifier/report/app_report_source.h"
#include "presentation/notifier/report/report_notifier.h"
#include "presentation/notifier/report/report_source.h"
#include "presentation/notifier/report/rule_report_source.h"
#include "presentation/notifier/tag/tag_notifier.h"
#include "presentation/notifier/thumbnail_list/cursor_notifier.h"
#include "presentation/notifier/thumbnail_list/date_list_notifier.h"
#include "presentation/notifier/thumbnail_list/preview_notifier.h"
#include "presentation/notifier/thumbnail_list/thumbnail_list_notifier.h"
#include "presentation/notifier/tray/capture_status_notifier.h"
#include "presentation/notifier/tray/tracking_notifier.h"
#include "presentation/notifier/tray/tray_notifier.h"
#include "presentation/notifier/window/window_search_notifier.h"
#include "utilities/app_preferences.h"
#include "utilities/date_time_generator.h"
#include "utilities/serial_worker.h"
#include "utilities/time_units.h"

namespace vantor {

CompositionRoot::CompositionRoot(SettingsStore& store, Autostart* autostart, Factories factories)
    : _store(store),
      _autostart(autostart),
      _factories(std::move(factories)),
      _appPreferences(std::make_unique<AppPreferences>(_store, _autostart)) {}

CompositionRoot::~CompositionRoot() = default;

CaptureRepository& CompositionRoot::captureRepository() {
    if (!_captureRepository) _captureRepository = _factories.captureRepository();
    return *_captureRepository;
}

ImageRepository& CompositionRoot::imageRepository() {
    if (!_imageRepository) _imageRepository = _factories.imageRepository(*_appPreferences);
    return *_imageRepository;
}

DateTimeGenerator& CompositionRoot::dateTimeGenerator() {
    if (!_dateTimeGenerator) _dateTimeGenerator = std::make_unique<DateTimeGenerator>();
    return *_dateTimeGenerator;
}

void CompositionRoot::registerTrayNotifier(std::function<std::unique_ptr<TrayNotifier>()> make) {
    _makeTrayNotifier = std::move(make);
}

TrayNotifier& CompositionRoot::trayNotifier() {
    if (!_trayNotifier) {
        if (!_makeTrayNotifier) throw std::logic_error("the tray state holder is not registered");
        _trayNotifier = _makeTrayNotifier();
    }
    return *_trayNotifier;
}

LocaleNotifier& CompositionRoot::localeNotifier() {
    if (!_localeNotifier) _localeNotifier = std::make_unique<LocaleNotifier>(*_appPreferences);
    return *_localeNotifier;
}

void CompositionRoot::makeServices() {
    if (_imageService) return;
    _imageService = std::make_unique<ImageService>(imageRepository(), captureRepository(),
                                                   dateTimeGenerator(), *_appPreferences);
    _tagService = std::make_unique<TagService>(imageRepository(), _appPreferences.get());
    _activityService = std::make_unique<ActivityService>(imageRepository());
    _reportService =
        std::make_unique<ReportService>(imageRepository(), dateTimeGenerator(), *_appPreferences);
}

WindowRecorder& CompositionRoot::windowRecorder() {
    if (!_windowRecorder) {
        _windowRecorder = std::make_unique<WindowRecorder>(imageRepository(), captureRepository(),
                                                           *_appPreferences);
    }
    return *_windowRecorder;
}

ImageService& CompositionRoot::imageService() {
    makeServices();
    return *_imageService;
}

TagService& CompositionRoot::tagService() {
    makeServices();
    return *_tagService;
}

ActivityService& CompositionRoot::activityService() {
    makeServices();
    return *_activityService;
}

ReportService& CompositionRoot::reportService() {
    makeServices();
    return *_reportService;
}

PreviewNotifier& CompositionRoot::previewNotifier() {
    if (!_previewNotifier) _previewNotifier = std::make_unique<PreviewNotifier>(imageService());
    return *_previewNotifier;
}

DateListNotifier& CompositionRoot::dateListNotifier() {
    if (!_dateListNotifier) _dateListNotifier = std::make_unique<DateListNotifier>(imageService());
    return *_dateListNotifier;
}

CursorNotifier& CompositionRoot::cursorNotifier() {
    if (!_cursorNotifier) _cursorNotifier = std::make_unique<CursorNotifier>();
    return *_cursorNotifier;
}

ThumbnailListNotifier& CompositionRoot::thumbnailListNotifier() {
    if (!_thumbnailListNotifier)
        _thumbnailListNotifier = std::make_unique<ThumbnailListNotifier>(imageService());
    return *_thumbnailListNotifier;
}

TagNotifier& CompositionRoot::tagNotifier() {
    // Tag changes reload the browsed day's activities, whose bars show the tags.
    if (!_tagNotifier)
        _tagNotifier = std::make_unique<TagNotifier>(tagService(), &activityNotifier());
    return *_tagNotifier;
}

ActivityNotifier& CompositionRoot::activityNotifier() {
    if (!_activityNotifier)
        _activityNotifier = std::make_unique<ActivityNotifier>(activityService());
    return *_activityNotifier;
}

TabNotifier& CompositionRoot::tabNotifier() {
    if (!_tabNotifier) _tabNotifier = std::make_unique<TabNotifier>();
    return *_tabNotifier;
}

StartupNotifier& CompositionRoot::startupNotifier() {
    if (!_startupNotifier) _startupNotifier = std::make_unique<StartupNotifier>();
    return *_startupNotifier;
}

PrefNotifier& CompositionRoot::prefNotifier() {
    if (!_prefNotifier) {
        _prefNotifier = std::make_unique<PrefNotifier>(*_appPreferences);
        // Asked on the counting thread: the repository is made here, and takes calls from any.
        ImageRepository& repository = imageRepository();
        _prefNotifier->setCaptureFolders([&repository] { return repository.findCaptureFolders(); });
        _prefNotifier->setDatabaseCopier(
            [&repository](const QString& folder) { repository.copyDatabaseTo(folder); });
        _prefNotifier->setTagSource([this] { return tagService().findTags(); });
        // Read on a worker thread too.
        const DateTimeGenerator& clock = dateTimeGenerator();
        _prefNotifier->setTodayStretches([&repository, &clock] {
            const QDate today = clock.now().date();
            return repository.findWindowEvents(startOfLocalDay(today),
                                               startOfLocalDay(today.addDays(1)));
        });
    }
    return *_prefNotifier;
}

ReportNotifier& CompositionRoot::reportNotifier() {
    if (!_reportNotifier) _reportNotifier = std::make_unique<ReportNotifier>(reportService());
    return *_reportNotifier;
}

WindowService& CompositionRoot::windowService() {
    if (!_windowService) _windowService = std::make_unique<WindowService>(imageRepository());
    return *_windowService;
}

ReportSourceNotifier& CompositionRoot::reportSourceNotifier() {
    if (!_reportSourceNotifier) {
        // The sources after the tags' report, in the order the report tab offers them.
        std::vector<std::unique_ptr<ReportSource>> sources;
        sources.push_back(std::make_unique<AppReportSource>(windowService()));
        sources.push_back(std::make_unique<RuleReportSource>(ruleService()));
        _reportSourceNotifier = std::make_unique<ReportSourceNotifier>(std::move(sources));
    }
    return *_reportSourceNotifier;
}

RuleService& CompositionRoot::ruleService() {
    if (!_ruleService)
        _ruleService = std::make_unique<RuleService>(imageRepository(), *_appPreferences);
    return *_ruleService;
}

RuleTagging& CompositionRoot::ruleTagging() {
    if (!_ruleTagging)
        _ruleTagging = std::make_unique<RuleTagging>(ruleService(), activityNotifier());
    return *_ruleTagging;
}

WindowSearchNotifier& CompositionRoot::windowSearchNotifier() {
    if (!_windowSearchNotifier) {
        _windowSearchNotifier = std::make_unique<WindowSearchNotifier>(
            windowService(), std::make_unique<WorkerThread>(QStringLiteral("window search")));
    }
    return *_windowSearchNotifier;
}

CaptureStatusNotifier& CompositionRoot::captureStatusNotifier() {
    if (!_captureStatusNotifier) {
        _captureStatusNotifier =
            std::make_unique<CaptureStatusNotifier>(*_appPreferences, dateTimeGenerator());
        _captureStatusNotifier->setTracking(&trackingNotifier());
        _captureStatusNotifier->start();
    }
    return *_captureStatusNotifier;
}

TrackingNotifier& CompositionRoot::trackingNotifier() {
    if (!_trackingNotifier) {
        _trackingNotifier = std::make_unique<TrackingNotifier>(
            imageRepository(), dateTimeGenerator(), &activityNotifier());
    }
    return *_trackingNotifier;
}

BaseTimer& CompositionRoot::timer() {
    if (!_timer) {
        _timer = _factories.timer ? _factories.timer()
                                  : std::make_unique<BaseTimer>(
                                        std::make_unique<WorkerThread>(QStringLiteral("capture")));
    }
    return *_timer;
}

TimelineContext CompositionRoot::timelineContext() {
    return TimelineContext{cursorNotifier(),
                           dateListNotifier(),
                           thumbnailListNotifier(),
                           previewNotifier(),
                           tagNotifier(),
                           activityNotifier(),
                           timer(),
                           &captureStatusNotifier(),
                           &windowService(),
                           &windowSearchNotifier(),
                           &ruleTagging()};
}

CompositionRoot::Made CompositionRoot::made() const {
    return {bool(_captureRepository),
            bool(_imageRepository),
            bool(_dateTimeGenerator),
            bool(_trayNotifier),
            bool(_localeNotifier),
            bool(_imageService),
            bool(_dateListNotifier),
            bool(_tagNotifier),
            bool(_activityNotifier),
            bool(_tabNotifier),
            bool(_timer)};
}

}  // namespace vantor
