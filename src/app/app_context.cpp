#include "app_context.h"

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
#include "presentation/notifier/window/window_search_notifier.h"
#include "utilities/app_preferences.h"
#include "utilities/date_time_generator.h"
#include "utilities/serial_worker.h"
#include "utilities/time_units.h"

namespace vantor {

AppContext::AppContext(SettingsStore& store, Autostart* autostart, Factories factories) {
    _appPreferences = std::make_unique<AppPreferences>(store, autostart);
    _startupNotifier = std::make_unique<StartupNotifier>();
    _localeNotifier = std::make_unique<LocaleNotifier>(*_appPreferences);
    _captureRepository = factories.captureRepository();
    _imageRepository = factories.imageRepository(*_appPreferences);
    _dateTimeGenerator = std::make_unique<DateTimeGenerator>();
    _imageService = std::make_unique<ImageService>(*_imageRepository, *_captureRepository,
                                                   *_dateTimeGenerator, *_appPreferences);
    _tagService = std::make_unique<TagService>(*_imageRepository, _appPreferences.get());
    _activityService = std::make_unique<ActivityService>(*_imageRepository);
    _reportService =
        std::make_unique<ReportService>(*_imageRepository, *_dateTimeGenerator, *_appPreferences);
    _windowService = std::make_unique<WindowService>(*_imageRepository);
    _ruleService =
        std::make_unique<RuleService>(*_imageRepository, *_appPreferences, *_dateTimeGenerator);
    _windowRecorder =
        std::make_unique<WindowRecorder>(*_imageRepository, *_captureRepository, *_appPreferences);
    _timer = factories.timer ? factories.timer()
                             : std::make_unique<BaseTimer>(
                                   std::make_unique<WorkerThread>(QStringLiteral("capture")),
                                   *_dateTimeGenerator);
}

AppContext::~AppContext() {
    // The scheduler first: its worker finishes the job in flight, with everything the job uses
    // still there, and drops the jobs not yet started; the heartbeat's open stretch is written.
    _timer.reset();
    // The views' state holders, each before what it refers to, whatever order they were made in.
    _ruleTagging.reset();
    _windowSearchNotifier.reset();
    _reportSourceNotifier.reset();
    _captureStatusNotifier.reset();
    // Ends a running activity when it goes.
    _trackingNotifier.reset();
    _reportNotifier.reset();
    _prefNotifier.reset();
    _tabNotifier.reset();
    _tagNotifier.reset();
    _activityNotifier.reset();
    _thumbnailListNotifier.reset();
    _cursorNotifier.reset();
    _dateListNotifier.reset();
    _previewNotifier.reset();
    // The reverse of the constructor.
    _windowRecorder.reset();
    _ruleService.reset();
    _windowService.reset();
    _reportService.reset();
    _activityService.reset();
    _tagService.reset();
    _imageService.reset();
    _dateTimeGenerator.reset();
    _imageRepository.reset();
    _captureRepository.reset();
    _localeNotifier.reset();
    _startupNotifier.reset();
    _appPreferences.reset();
}

PreviewNotifier& AppContext::previewNotifier() {
    if (!_previewNotifier) _previewNotifier = std::make_unique<PreviewNotifier>(*_imageService);
    return *_previewNotifier;
}

DateListNotifier& AppContext::dateListNotifier() {
    if (!_dateListNotifier)
        _dateListNotifier = std::make_unique<DateListNotifier>(*_imageService, *_dateTimeGenerator);
    return *_dateListNotifier;
}

CursorNotifier& AppContext::cursorNotifier() {
    if (!_cursorNotifier) _cursorNotifier = std::make_unique<CursorNotifier>();
    return *_cursorNotifier;
}

ThumbnailListNotifier& AppContext::thumbnailListNotifier() {
    if (!_thumbnailListNotifier)
        _thumbnailListNotifier = std::make_unique<ThumbnailListNotifier>(imageService());
    return *_thumbnailListNotifier;
}

TagNotifier& AppContext::tagNotifier() {
    // Tag changes reload the browsed day's activities, whose bars show the tags.
    if (!_tagNotifier)
        _tagNotifier = std::make_unique<TagNotifier>(tagService(), &activityNotifier());
    return *_tagNotifier;
}

ActivityNotifier& AppContext::activityNotifier() {
    if (!_activityNotifier)
        _activityNotifier = std::make_unique<ActivityNotifier>(activityService());
    return *_activityNotifier;
}

TabNotifier& AppContext::tabNotifier() {
    if (!_tabNotifier) _tabNotifier = std::make_unique<TabNotifier>();
    return *_tabNotifier;
}

PrefNotifier& AppContext::prefNotifier() {
    if (!_prefNotifier) {
        _prefNotifier = std::make_unique<PrefNotifier>(*_appPreferences);
        // Asked on the counting thread: the repository takes calls from any.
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

ReportNotifier& AppContext::reportNotifier() {
    if (!_reportNotifier)
        _reportNotifier = std::make_unique<ReportNotifier>(*_reportService, *_dateTimeGenerator);
    return *_reportNotifier;
}

ReportSourceNotifier& AppContext::reportSourceNotifier() {
    if (!_reportSourceNotifier) {
        // The sources after the tags' report, in the order the report tab offers them.
        std::vector<std::unique_ptr<ReportSource>> sources;
        sources.push_back(std::make_unique<AppReportSource>(windowService()));
        sources.push_back(std::make_unique<RuleReportSource>(ruleService()));
        _reportSourceNotifier = std::make_unique<ReportSourceNotifier>(std::move(sources));
    }
    return *_reportSourceNotifier;
}

RuleTagging& AppContext::ruleTagging() {
    if (!_ruleTagging)
        _ruleTagging = std::make_unique<RuleTagging>(ruleService(), activityNotifier());
    return *_ruleTagging;
}

WindowSearchNotifier& AppContext::windowSearchNotifier() {
    if (!_windowSearchNotifier) {
        _windowSearchNotifier = std::make_unique<WindowSearchNotifier>(
            windowService(), std::make_unique<WorkerThread>(QStringLiteral("window search")));
    }
    return *_windowSearchNotifier;
}

CaptureStatusNotifier& AppContext::captureStatusNotifier() {
    if (!_captureStatusNotifier) {
        _captureStatusNotifier =
            std::make_unique<CaptureStatusNotifier>(*_appPreferences, dateTimeGenerator());
        _captureStatusNotifier->setTracking(&trackingNotifier());
        _captureStatusNotifier->start();
    }
    return *_captureStatusNotifier;
}

TrackingNotifier& AppContext::trackingNotifier() {
    if (!_trackingNotifier) {
        _trackingNotifier = std::make_unique<TrackingNotifier>(
            imageRepository(), dateTimeGenerator(), &activityNotifier());
    }
    return *_trackingNotifier;
}

TimelineContext AppContext::timelineContext() {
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

AppContext::Made AppContext::made() const {
    return {bool(_dateListNotifier), bool(_tagNotifier), bool(_activityNotifier),
            bool(_tabNotifier)};
}

}  // namespace vantor
