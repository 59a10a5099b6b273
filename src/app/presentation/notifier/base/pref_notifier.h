#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "presentation/notifier/base/capture_space_counter.h"
#include "presentation/notifier/change_notifier.h"
#include "utilities/app_preferences.h"
#include "utilities/folder_check.h"
#include "utilities/logging.h"

namespace vantor {

class L10n;

// One interval choice of the preferences page.
struct CaptureFrequency {
    QString label;
    qint64 index;    // position in the list, the list's selection value
    qint64 minutes;  // stored under "capture_frequency"
};

// The five interval choices, labelled from `l10n`, or in English when it is null.
std::vector<CaptureFrequency> makeCaptureFrequencies(const L10n* l10n = nullptr);

// The settings as the preferences page edits them: loaded from the store by initParams, kept
// here until save() writes them or the next load replaces them. The language is not here: the
// page applies it at once through LocaleNotifier.
class PrefNotifier : public ChangeNotifier {
    Q_OBJECT
  public:
    // The saved settings, in the order save() writes them.
    enum class Field {
        DatabaseDirectory,
        CaptureDirectory,
        CaptureFrequency,
        KeepCaptureDays,
        LaunchAtStartup,
        SkipWhenLocked,
        SkipWhenIdle,
        IdleMinutes,
        WindowPatterns,
        TrackWindows,
        RecordTitles
    };

    struct SaveResult {
        // Both folders are checked before anything is written; a refused one stops the save.
        FolderCheck databaseDirectory, captureDirectory;
        // The write that failed, with the reason; the writes before it stay stored.
        std::optional<Field> failedField;
        QString failure;
        // A database folder was stored that differs from the one the open database is in; the
        // database stays there until the next start.
        bool databaseDirectoryChanged = false;

        bool saved() const {
            return databaseDirectory.ok() && captureDirectory.ok() && !failedField;
        }
    };

    explicit PrefNotifier(AppPreferences& appPreferences, QObject* parent = nullptr);

    const std::vector<CaptureFrequency>& captureFrequencies() const { return _captureFrequencies; }
    const QString& databaseDirectory() const { return _databaseDirectory; }
    const QString& captureDirectory() const { return _captureDirectory; }
    qint64 captureFrequencyIndex() const { return _captureFrequencyIndex; }
    qint64 captureFrequency() const { return _captureFrequency; }
    qint64 keepCaptureDays() const { return _keepCaptureDays; }
    bool launchAtStartup() const { return _launchAtStartup; }
    bool skipWhenLocked() const { return _skipWhenLocked; }
    bool skipWhenIdle() const { return _skipWhenIdle; }
    qint64 idleMinutes() const { return _idleMinutes; }
    const std::vector<WindowPattern>& windowPatterns() const { return _windowPatterns; }
    bool trackWindows() const { return _trackWindows; }
    bool recordTitles() const { return _recordTitles; }
    // What the captures of the loaded capture folder take on disk, once counted (after a load,
    // off the UI thread; notifies when it arrives).
    const std::optional<CaptureSpace>& captureSpace() const { return _counter.result(); }

    // Loads every setting from the store (the folders are created when missing), labels the
    // interval choices from `l10n` and notifies. Throws when a folder cannot be created or the
    // stored interval is not one of the choices.
    void initParams(const L10n& l10n);
    // Checks both folders, then writes the settings in field order, stopping at a write that
    // fails (logged). The start-at-logon entry follows the launch-at-startup setting.
    SaveResult save();

    void setCaptureFrequency(qint64 index);  // an index without a choice is ignored
    void setKeepCaptureDays(qint64 days);
    void setLaunchAtStartup(bool flag);
    void setSkipWhenLocked(bool flag);
    void setSkipWhenIdle(bool flag);
    void setIdleMinutes(qint64 minutes);  // kept within the range AppPreferences reads
    // Adds a pattern (trimmed) at the end; false for an empty one or one already listed (case
    // ignored), which changes nothing.
    bool addWindowPattern(const QString& pattern);
    void removeWindowPattern(std::size_t index);  // an index without a pattern is ignored
    void setSkipWhenFocused(std::size_t index, bool flag);
    void setTrackWindows(bool flag);
    void setRecordTitles(bool flag);
    // The folder fields change on every key press: no notification.
    void setCaptureDirectory(const QString& text) { _captureDirectory = text; }
    void setDatabaseDirectory(const QString& text) { _databaseDirectory = text; }

    // The settings key a field is stored under.
    static const char* keyOf(Field field);

  private:
    AppPreferences& _appPreferences;
    std::vector<CaptureFrequency> _captureFrequencies = makeCaptureFrequencies();
    QString _databaseDirectory;
    QString _captureDirectory;
    qint64 _captureFrequencyIndex = 1;
    qint64 _captureFrequency = 5;
    qint64 _keepCaptureDays = 7;
    bool _launchAtStartup = false;
    bool _skipWhenLocked = true;
    bool _skipWhenIdle = false;
    qint64 _idleMinutes = 5;
    std::vector<WindowPattern> _windowPatterns;
    bool _trackWindows = true;
    bool _recordTitles = true;
    // The database folder of the first load, where the database opened at start lives.
    std::optional<QString> _databaseDirectoryInUse;
    CaptureSpaceCounter _counter;
    Logger _logger{QStringLiteral("pref_notifier")};
};

}  // namespace vantor
