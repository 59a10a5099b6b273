#pragma once

#include <QDateTime>
#include <QString>
#include <atomic>
#include <optional>
#include <vector>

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
    };

    // `autostart` may be null where the start-at-logon entry is never touched. Setters update the
    // shared store at once and throw std::runtime_error when the file could not be written
    // (except setLastCaptureTime, whose failed write is only logged).
    AppPreferences(SettingsStore& store, Autostart* autostart);

    int getCaptureFrequency() const;
    void setCaptureFrequency(int minutes);
    // The stored keep days as the purges honour them (see keepDaysInRange); a stored value that
    // had to be changed is logged once as a warning.
    int getKeepDays() const;
    void setKeepDays(int days);

    // Fewer keep days than this would purge today's captures (0) or every capture (below 0);
    // such a value can only come from a hand-edited file, and the page offers nothing smaller.
    static constexpr int kMinKeepDays = 2;
    // The keep days used for a stored value.
    static qint64 keepDaysInRange(qint64 stored);

    // The image folder (documents + "vantor/image" by default), with the day's "yyyyMMdd"
    // subfolder when a date-time is given; created when missing (throws when it cannot be).
    QString getImageDirectory(const std::optional<QDateTime>& date = std::nullopt) const;
    void setImageDirectory(const QString& path);
    // The database folder (documents + "vantor" by default); created when missing.
    QString getDatabaseDirectory() const;
    void setDatabaseDirectory(const QString& path);

    std::optional<QString> getLanguageCode() const;
    void setLanguageCode(const QString& code);

    // Whole seconds since the epoch; the epoch itself when nothing is stored.
    QDateTime getLastCaptureTime() const;
    void setLastCaptureTime(const QDateTime& time);

    bool isLaunchAtStartup() const;
    // Writes the setting, then brings the system's entry in line (throws if that fails).
    void setLaunchAtStartup(bool enabled);
    // Registers or removes this executable's start-at-logon entry to match the setting.
    void updateLaunchAtStartup() const;

    // The pause of capturing: its end in whole seconds since the epoch, kPausedUntilResumed, or
    // 0 when none was stored (any other value reads as 0). Setting 0 removes the pause.
    static constexpr qint64 kPausedUntilResumed = -1;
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
    // A stored value outside kMinIdleMinutes..kMaxIdleMinutes reads as the default.
    int getIdleMinutes() const;
    void setIdleMinutes(int minutes);

    // The windows kept out of captures, in the stored order; an entry without a pattern text is
    // left out.
    std::vector<WindowPattern> getWindowPatterns() const;
    void setWindowPatterns(const std::vector<WindowPattern>& patterns);

  private:
    static qint64 defaultOf(const char* key);

    SettingsStore& _store;
    Autostart* _autostart;
    // The out-of-range keep days last warned about, so the purge every minute logs it once;
    // kMinKeepDays (never out of range) before any warning. Read by the UI and the capture worker.
    mutable std::atomic<qint64> _warnedKeepDays{kMinKeepDays};
};

}  // namespace vantor
