#pragma once

#include <QDateTime>
#include <QString>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "utilities/tag_rule.h"

namespace vantor {

class Autostart;
class SettingsStore;

// A window the user keeps out of captures, as stored: a text its title or class contains (case
// ignored), and whether no capture is taken at all while such a window has the focus.
struct WindowPattern {
    QString pattern;
    bool skipWhenFocused = false;

    bool operator==(const WindowPattern&) const = default;
};

// The one place that knows the settings keys, their types and defaults. Holds no state of its
// own: every call reads or writes the shared SettingsStore.
class AppPreferences {
  public:
    enum class Type { Integer, Text, Boolean, List };
    struct Setting {
        const char* key;
        Type type;
        // Integer and boolean defaults; text defaults are computed (folders under Documents) or
        // absent (language); lists default to empty.
        qint64 defaultValue;
    };

    static constexpr const char* kCaptureFrequency = "capture_frequency";
    static constexpr const char* kKeepDays = "keep_days";
    static constexpr const char* kImagePath = "image_path";
    static constexpr const char* kDatabasePath = "database_path";
    static constexpr const char* kLanguage = "language";
    static constexpr const char* kLastCaptureUnixtime = "last_capture_unixtime";
    static constexpr const char* kLaunchAtStartup = "launch_at_startup";
    static constexpr const char* kPauseUntil = "pause_until";
    static constexpr const char* kSkipWhenLocked = "skip_when_locked";
    static constexpr const char* kSkipWhenIdle = "skip_when_idle";
    static constexpr const char* kIdleMinutes = "idle_minutes";
    static constexpr const char* kWindowPatterns = "window_patterns";
    static constexpr const char* kTrackWindows = "track_windows";
    static constexpr const char* kRecordTitles = "record_titles";
    static constexpr const char* kTagRules = "tag_rules";

    // Every key with its type and default.
    static constexpr Setting kSettings[] = {
        {kCaptureFrequency, Type::Integer, 5},
        {kKeepDays, Type::Integer, 7},
        {kImagePath, Type::Text, 0},
        {kDatabasePath, Type::Text, 0},
        {kLanguage, Type::Text, 0},
        {kLastCaptureUnixtime, Type::Integer, 0},
        {kLaunchAtStartup, Type::Boolean, 0},
        {kPauseUntil, Type::Integer, 0},
        {kSkipWhenLocked, Type::Boolean, 1},
        {kSkipWhenIdle, Type::Boolean, 0},
        {kIdleMinutes, Type::Integer, 5},
        {kWindowPatterns, Type::List, 0},
        {kTrackWindows, Type::Boolean, 1},
        {kRecordTitles, Type::Boolean, 1},
        {kTagRules, Type::List, 0},
    };

    // `autostart` may be null where the start-at-logon entry is never touched. Setters update the
    // shared store at once and throw std::runtime_error when the file could not be written
    // (except setLastCaptureTime, whose failed write is only logged).
    //
    // The file may have been edited by hand, so every getter reads what is stored as a value the
    // app can work with: a value of the wrong JSON type reads as the key's default, and a value
    // outside its range as the nearest sane one (the *InRange helpers). Each such reading is one
    // warning line per key and stored value, however often it is read.
    AppPreferences(SettingsStore& store, Autostart* autostart);

    // One of kCaptureFrequencies (see captureFrequencyInRange).
    int getCaptureFrequency() const;
    void setCaptureFrequency(int minutes);
    // The interval as stored (the default when absent or not an integer), before
    // captureFrequencyInRange: what the preferences page loads, which refuses other values.
    qint64 getStoredCaptureFrequency() const;
    // The keep days as the purges honour them (see keepDaysInRange).
    int getKeepDays() const;
    void setKeepDays(int days);

    // The intervals the preferences page offers; any other stored value is read as the default
    // (5), so the scheduler never divides by zero nor captures every minute by accident.
    static constexpr qint64 kCaptureFrequencies[] = {1, 5, 10, 15, 30};
    static qint64 captureFrequencyInRange(qint64 stored);
    // Fewer keep days than the minimum would purge today's captures (0) or every capture (below
    // 0); the page offers nothing smaller. The maximum (ten years) is "keep for ever" for any
    // purpose, and keeps the cut-off date computable.
    static constexpr qint64 kMinKeepDays = 2;
    static constexpr qint64 kMaxKeepDays = 3650;
    static qint64 keepDaysInRange(qint64 stored);
    // Whole seconds of an instant up to the end of year 9999 either side of the epoch; anything
    // further reads as 0 (no capture yet), and never overflows when turned into milliseconds.
    static constexpr qint64 kMaxUnixSeconds = 253402300799;
    static qint64 unixSecondsInRange(qint64 stored);

    // The image folder (documents + "vantor/image" by default), with the day's "yyyyMMdd"
    // subfolder when a date-time is given; created when missing (throws when it cannot be). A
    // stored folder that is empty or relative reads as the default.
    QString getImageDirectory(const std::optional<QDateTime>& date = std::nullopt) const;
    void setImageDirectory(const QString& path);
    // The database folder (documents + "vantor" by default); created when missing. A stored
    // folder that is empty or relative reads as the default.
    QString getDatabaseDirectory() const;
    void setDatabaseDirectory(const QString& path);

    std::optional<QString> getLanguageCode() const;
    void setLanguageCode(const QString& code);

    // Whole seconds since the epoch; the epoch itself when nothing is stored.
    QDateTime getLastCaptureTime() const;
    void setLastCaptureTime(const QDateTime& time);

    bool isLaunchAtStartup() const;
    // Writes the setting, then brings the system's entry in line (throws if that fails); within
    // setTogether the entry is left to updateLaunchAtStartup once the file holds the setting.
    void setLaunchAtStartup(bool enabled);
    // Registers or removes this executable's start-at-logon entry to match the setting.
    void updateLaunchAtStartup() const;

    // The pause of capturing: its end in whole seconds since the epoch, kPausedUntilResumed, or
    // 0 when none was stored (see pauseUntilInRange). Setting 0 removes the pause.
    static constexpr qint64 kPausedUntilResumed = -1;
    // An end after kMaxUnixSeconds reads as kPausedUntilResumed, any other value as 0.
    static qint64 pauseUntilInRange(qint64 stored);
    qint64 getPauseUntil() const;
    void setPauseUntil(qint64 value);

    // No capture while the session is locked (on unless turned off).
    bool isSkipWhenLocked() const;
    void setSkipWhenLocked(bool skip);
    // No capture after getIdleMinutes() without input (off unless turned on).
    bool isSkipWhenIdle() const;
    void setSkipWhenIdle(bool skip);
    static constexpr int kMinIdleMinutes = 1;
    static constexpr int kMaxIdleMinutes = 240;
    static qint64 idleMinutesInRange(qint64 stored);  // the nearest of that range
    int getIdleMinutes() const;
    void setIdleMinutes(int minutes);

    // The windows kept out of captures, in the stored order; an entry without a pattern text is
    // left out, one whose skip_when_focused is not true or false reads as the default (false),
    // patterns beyond kMaxWindowPatterns are ignored, and a value that is no list reads as none
    // (each with a warning).
    static constexpr std::size_t kMaxWindowPatterns = 200;
    std::vector<WindowPattern> getWindowPatterns() const;
    void setWindowPatterns(const std::vector<WindowPattern>& patterns);

    // Which application is in front is recorded all day (on unless turned off), and with it the
    // window's title (on unless turned off).
    bool isTrackWindows() const;
    void setTrackWindows(bool track);
    bool isRecordTitles() const;
    void setRecordTitles(bool record);

    // The rules that tag recorded windows, in the stored order (the first match wins). An entry
    // whose field is not "app", "title" or "either", whose text is not a text or has a problem
    // (checkTagRuleText), or whose tag_id is not a whole number is left out; so is one whose tag
    // is not among `knownTags` when those are given. Each entry left out is one warning line; a
    // value that is no list reads as none (with a warning).
    std::vector<TagRule> getTagRules(const std::set<std::int64_t>* knownTags = nullptr) const;
    void setTagRules(const std::vector<TagRule>& rules);
    // Removes every stored entry naming the tag (a whole-number tag_id equal to it) and keeps
    // the rest as stored, entries left out on reading included; returns how many went. Nothing
    // is written when none names it.
    std::size_t deleteTagRulesOf(std::int64_t tagId);

    // Runs `sets`, calls of this object's setters, and writes what they store as one file
    // write. When that fails none of it is stored, and SettingsStore::NotWritten names the keys
    // it would have changed.
    void setTogether(const std::function<void()>& sets);

  private:
    static qint64 defaultOf(const char* key);

    // What `key` holds, read as its type; absent or of another JSON type reads as absent (the
    // latter with a warning). Whole numbers saturate at the 64-bit range.
    std::optional<qint64> readInt(const char* key) const;
    std::optional<QString> readString(const char* key) const;
    std::optional<bool> readBool(const char* key) const;
    // The stored integer (or the default) mapped by `inRange`; a changed value is warned about.
    qint64 readIntInRange(const char* key, qint64 (*inRange)(qint64)) const;
    // The stored folder, or `fallback` when absent, empty or relative.
    QString readFolder(const char* key, const QString& fallback) const;
    // Logs `message` as a warning the first time `key` is read holding `stored`.
    void warnOnce(const char* key, const QString& stored, const QString& message) const;

    SettingsStore& _store;
    Autostart* _autostart;
    // The (key, stored value) pairs already warned about; read by the UI and the capture worker.
    mutable std::mutex _warnedMutex;
    mutable std::set<std::pair<QString, QString>> _warned;
};

}  // namespace vantor
