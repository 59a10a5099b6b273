#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "domain/model/tag.h"
#include "presentation/notifier/base/capture_space_counter.h"
#include "presentation/notifier/base/today_windows.h"
#include "presentation/notifier/change_notifier.h"
#include "utilities/app_preferences.h"
#include "utilities/folder_check.h"
#include "utilities/logging.h"

namespace vantor {

class L10n;

// What saving a new database folder does with the database: copies the one in use there, lets
// the next start make a new one, or uses the one already there.
enum class DatabaseMove { Copy, StartNew, UseExisting };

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
        RecordTitles,
        TagRules
    };

    struct SaveResult {
        // Both folders are checked before anything is written; a refused one stops the save.
        FolderCheck databaseDirectory, captureDirectory;
        // What failed, with the reason: the settings' one write (named by the first field it
        // changed), which stores none of them, or the start-at-logon entry after it.
        std::optional<Field> failedField;
        QString failure;
        // A database folder was stored that differs from the one the open database is in; the
        // database stays there until the next start.
        bool databaseDirectoryChanged = false;
        // The database in use was copied to the new folder.
        bool databaseCopied = false;
        // The copy found a database in the new folder and left it (failedField says the rest).
        bool databaseExists = false;
        // The first tag rule whose text has a problem; like a refused folder, it stops the save
        // before anything is written.
        std::optional<std::size_t> refusedRule;

        bool saved() const {
            return databaseDirectory.ok() && captureDirectory.ok() && !refusedRule && !failedField;
        }
    };

    explicit PrefNotifier(AppPreferences& appPreferences, QObject* parent = nullptr);

    const std::vector<CaptureFrequency>& captureFrequencies() const { return _captureFrequencies; }
    const QString& databaseDirectory() const { return _databaseDirectory; }
    const QString& captureDirectory() const { return _captureDirectory; }
    qint64 captureFrequencyIndex() const { return _captureFrequencyIndex; }
    qint64 captureFrequency() const { return _captureFrequency; }
    // The stored interval is none of the choices (edited by hand): "5 minutes" stands in for it
    // until a save writes the chosen one.
    bool captureFrequencyInvalid() const { return _captureFrequencyInvalid; }
    qint64 keepCaptureDays() const { return _keepCaptureDays; }
    bool launchAtStartup() const { return _launchAtStartup; }
    bool skipWhenLocked() const { return _skipWhenLocked; }
    bool skipWhenIdle() const { return _skipWhenIdle; }
    qint64 idleMinutes() const { return _idleMinutes; }
    const std::vector<WindowPattern>& windowPatterns() const { return _windowPatterns; }
    bool trackWindows() const { return _trackWindows; }
    bool recordTitles() const { return _recordTitles; }
    // What the captures take on disk, once counted (after a load, off the UI thread; notifies
    // when it arrives): the loaded capture folder and every folder `captureFolders` names.
    const std::optional<CaptureSpace>& captureSpace() const { return _counter.result(); }
    // How many captures a day the chosen interval makes for each one the loaded interval made:
    // the counted space scales by it.
    double captureRate() const;
    // The folders that capture rows point into; asked on the counting thread at each load.
    void setCaptureFolders(std::function<std::vector<QString>()> captureFolders) {
        _captureFolders = std::move(captureFolders);
    }
    // The tags the rules may name, asked at each load; and today's window stretches, read off
    // the UI thread at each load.
    void setTagSource(std::function<std::vector<Tag>()> tags) { _tagSource = std::move(tags); }
    void setTodayStretches(TodayWindows::Source stretches) {
        _todayStretches = std::move(stretches);
    }

    // Loads every setting from the store (the folders are created when missing), labels the
    // interval choices from `l10n` and notifies. Throws when a folder cannot be created.
    void initParams(const L10n& l10n);
    // Checks both folders, then, for a new database folder and DatabaseMove::Copy, copies the
    // database there (a failure stops the save before anything is written), then writes the
    // settings as one file write (a failure is logged and stores none of them). The
    // start-at-logon entry then follows the launch-at-startup setting.
    SaveResult save(DatabaseMove move = DatabaseMove::StartNew);
    // Whether the database folder entered differs from the one the open database is in.
    bool databaseDirectoryChanging() const;
    // Whether it also differs from the stored one: saving it is a move to a folder not chosen yet.
    bool databaseDirectoryMoving() const;
    // Whether a database is in the folder entered already.
    bool databaseInNewDirectory() const;
    // Copies the database in use to a folder (ImageRepository::copyDatabaseTo).
    void setDatabaseCopier(std::function<void(const QString& folder)> copy) {
        _copyDatabase = std::move(copy);
    }

    void setCaptureFrequency(qint64 index);  // an index without a choice is ignored
    void setKeepCaptureDays(qint64 days);
    void setLaunchAtStartup(bool flag);
    void setSkipWhenLocked(bool flag);
    void setSkipWhenIdle(bool flag);
    void setIdleMinutes(qint64 minutes);  // kept within the range AppPreferences reads
    // Adds a pattern (trimmed) at the end; false for an empty one, one already listed (case
    // ignored) or one beyond AppPreferences::kMaxWindowPatterns, which changes nothing.
    bool addWindowPattern(const QString& pattern);
    void removeWindowPattern(std::size_t index);  // an index without a pattern is ignored
    void setSkipWhenFocused(std::size_t index, bool flag);
    void setTrackWindows(bool flag);
    void setRecordTitles(bool flag);
    // The tag rules, in their order (the first match wins); a stored rule naming a tag that no
    // longer exists is not among them. They are written by save() only once edited, so a load
    // that could not read the tags never drops the stored ones.
    const std::vector<TagRule>& tagRules() const { return _tagRules; }
    const std::vector<Tag>& tags() const { return _tags; }
    // Appends a rule on both fields, with an empty text and the first tag, and gives its index;
    // none when there is no tag to name.
    std::optional<std::size_t> addTagRule();
    void removeTagRule(std::size_t index);
    // Moves a rule one place up (-1) or down (+1); gives its new index, or none when it cannot
    // move that way.
    std::optional<std::size_t> moveTagRule(std::size_t index, int step);
    void setTagRuleField(std::size_t index, TagRuleField field);
    void setTagRuleText(std::size_t index, const QString& text);
    void setTagRuleTag(std::size_t index, std::int64_t tagId);  // an unknown tag is ignored
    // Why the rule's text cannot be saved, or none.
    std::optional<TagRuleTextProblem> tagRuleProblem(std::size_t index) const;
    // The seconds of today the rule matches on its own; none while today is being read, or when
    // the rule's text has a problem.
    std::optional<qint64> tagRuleSecondsToday(std::size_t index) const;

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
    bool _captureFrequencyInvalid = false;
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
    // The interval the captures counted were made at: the one in use at the load.
    qint64 _countedFrequency = 5;
    std::function<std::vector<QString>()> _captureFolders;
    std::function<void(const QString&)> _copyDatabase;
    CaptureSpaceCounter _counter;
    std::function<std::vector<Tag>()> _tagSource;
    TodayWindows::Source _todayStretches;
    std::vector<Tag> _tags;
    std::vector<TagRule> _tagRules;
    bool _tagRulesEdited = false;
    TodayWindows _today;
    Logger _logger{QStringLiteral("pref_notifier")};
};

}  // namespace vantor
