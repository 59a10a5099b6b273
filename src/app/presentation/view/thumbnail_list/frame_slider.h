#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "presentation/notifier/thumbnail_list/timeline_navigation.h"

class QComboBox;
class QLabel;

namespace vantor {

class ActivityLayer;
class ActivityLine;
class ActivityNotifier;
class AppLane;
class BaseTimer;
class CaptureStatusNotifier;
struct CaptureDeletion;
class CursorKnob;
class CursorLine;
class CursorNotifier;
class DateListNotifier;
class Divisions;
class FrameList;
class GestureLayer;
class PreviewNotifier;
class RangeSlider;
class RuleTagging;
class SpanBand;
class StatusLine;
class TagNotifier;
class ThumbnailCache;
class WindowSearchNotifier;
class WindowService;
class ThumbnailList;
class ThumbnailListNotifier;

// Asks the user to confirm a deletion; true to go ahead. Tests give one that opens no dialog.
using ConfirmDeletion = std::function<bool(QWidget* parent, const QString& title,
                                           const QString& question, const QString& detail)>;
// A message box with "Delete" and "Cancel", "Cancel" the default.
bool confirmDeletionNatively(QWidget* parent, const QString& title, const QString& question,
                             const QString& detail);

// Asks the user to confirm tagging the day from the rules; true to go ahead. With nothing to
// make (`canCreate` false) it only tells so and returns false. Tests give one that opens no dialog.
using ConfirmTagging = std::function<bool(QWidget* parent, const QString& title,
                                          const QString& question, bool canCreate)>;
// A message box with "Create" and "Cancel", "Create" the default; with nothing to make, one "OK".
bool confirmTaggingNatively(QWidget* parent, const QString& title, const QString& question,
                            bool canCreate);

// Everything the capture tab works with; all of it outlives the tab (the app's context owns
// it). `timer` is the application's one capture scheduler, started by the app at start-up; the
// tab only listens to it.
struct TimelineContext {
    CursorNotifier& cursorNotifier;
    DateListNotifier& dateListNotifier;
    ThumbnailListNotifier& thumbnailListNotifier;
    PreviewNotifier& previewNotifier;
    TagNotifier& tagNotifier;
    ActivityNotifier& activityNotifier;
    BaseTimer& timer;
    // The capture status line of the header; none leaves the header without it.
    CaptureStatusNotifier* captureStatus = nullptr;
    // What was in front: without it the timeline has no application lane and the tab no search.
    WindowService* windows = nullptr;
    WindowSearchNotifier* windowSearch = nullptr;
    // Tagging the day from the rules: without it the menu does not offer it.
    RuleTagging* ruleTagging = nullptr;
};

// The timeline view of the capture tab: the header row (day chooser, cursor clock, snap chooser),
// the window slider, and the 144-pixel timeline box with its layers. Its opening sequence is
// queued when it is made, so it runs whether or not it is ever shown. While it exists, each
// capture and each purge that removed something reloads the day's lists.
class FrameSlider : public QWidget {
    Q_OBJECT
  public:
    FrameSlider(TimelineContext context, ThumbnailCache& thumbnailCache, QWidget* parent = nullptr);
    ~FrameSlider() override;

    // The sequences, each catching and logging its own failure.
    void openingSequence();
    // After a capture or a purge: the days, then the browsed day's frames, thumbnails and
    // preview (not its activities).
    void refresh();
    void updateCursor(double x);
    void chooseDay(int index);
    void chooseSnap(int index);
    void changeWindow(double start, double end);
    void areaResized(double width);
    void showTagMenu(const QPoint& globalPosition);
    // Keys: Left/Right one snap step, Shift+Left/Right the previous/next capture, Home/End the
    // day's first/last capture, PageUp/PageDown the previous/next day, Escape clears a chosen
    // span. The clock and the preview
    // follow as for a drag, and the window follows a cursor taken out of it. Returns whether the
    // key was one of these.
    bool navigate(int key, Qt::KeyboardModifiers modifiers);
    void moveCursor(navigation::CursorMove move);
    // Puts the cursor at `seconds` of the browsed day; the window and the preview follow.
    void moveCursorTo(std::int64_t seconds);
    void stepDay(bool forward);
    // Browses `day` with the cursor at `seconds` of it; the window and the preview follow.
    void showMoment(Date day, std::int64_t seconds);
    // What a value chosen in the tag menu does: add an activity with that tag, or one of the
    // deletions below (nothing for a dismissed menu or -1).
    void applyTagChoice(std::optional<std::int64_t> value);
    // The menu's values of the deletions; a tag t in the chosen span's submenu is kTagSpan - t.
    static constexpr std::int64_t kDeleteCapture = -2;
    static constexpr std::int64_t kDeleteWindow = -3;
    static constexpr std::int64_t kDeleteSpan = -4;
    static constexpr std::int64_t kTagDayFromRules = -5;
    static constexpr std::int64_t kTagSpan = -1000;
    // Shift+drag: the span between two x of the area, snapped to the snap size; one that is empty
    // once snapped clears it.
    void selectSpan(double fromX, double toX);
    void clearSpan();
    // One activity of the tag for exactly the chosen span, which is then cleared.
    void tagSpan(std::int64_t tagId);
    void deleteSpan();
    // After a confirmation, the previewed capture, or every capture of the shown window, goes
    // with its files on the scheduler's worker; the day reloads once it is done.
    void deletePreviewedCapture();
    void deleteShownWindow();
    void setConfirmDeletion(ConfirmDeletion confirm) { _confirmDeletion = std::move(confirm); }
    // After a confirmation giving their number and time, the activities the rules suggest for the
    // browsed day are made; an undo right after removes them (RuleTagging).
    void tagDayFromRules();
    void setConfirmTagging(ConfirmTagging confirm) { _confirmTagging = std::move(confirm); }

    // Parts, for tests and the benchmark.
    QWidget* timelineBox() const { return _box; }
    RangeSlider* windowSlider() const { return _windowSlider; }
    QComboBox* dayChooser() const { return _dayChooser; }
    QComboBox* snapChooser() const { return _snapChooser; }
    QLabel* cursorClock() const { return _clock; }
    StatusLine* statusText() const { return _statusText; }
    ThumbnailList* thumbnailList() const { return _thumbnailList; }
    GestureLayer* gestureLayer() const { return _gestures; }
    SpanBand* spanBand() const { return _spanBand; }
    ActivityLayer* activityLayer() const { return _activityLayer; }
    const std::vector<ActivityLine*>& activityLines() const;
    // Null without window stretches in the context.
    AppLane* appLane() const { return _appLane; }

  private:
    // The browsed day's frames, thumbnails and preview, and its activities when asked: what
    // every sequence that changes the day or its captures reloads.
    void reloadDay(bool withActivities);
    void layoutBox(bool reportWidth);
    void syncDays();
    void syncSnaps();
    void syncClock();
    void syncWindow();
    void syncActivities();
    void syncStatus();
    // Whether the user confirmed it.
    bool _delete(const CaptureDeletion& deletion);

    TimelineContext _context;
    QComboBox* _dayChooser = nullptr;
    QLabel* _clock = nullptr;
    QComboBox* _snapChooser = nullptr;
    RangeSlider* _windowSlider = nullptr;
    QWidget* _box = nullptr;
    Divisions* _divisions = nullptr;
    CursorKnob* _knob = nullptr;
    ThumbnailList* _thumbnailList = nullptr;
    FrameList* _frameList = nullptr;
    CursorLine* _cursorLine = nullptr;
    SpanBand* _spanBand = nullptr;
    GestureLayer* _gestures = nullptr;
    ActivityLayer* _activityLayer = nullptr;
    AppLane* _appLane = nullptr;
    StatusLine* _statusText = nullptr;
    ConfirmDeletion _confirmDeletion = confirmDeletionNatively;
    ConfirmTagging _confirmTagging = confirmTaggingNatively;
    bool _syncing = false;
};

}  // namespace vantor
