#include "utilities/app_preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "utilities/autostart.h"
#include "utilities/capture_layout.h"
#include "utilities/file_system.h"
#include "utilities/logging.h"
#include "utilities/settings_store.h"
#include "utilities/time_units.h"
#include "vantor_version.h"

namespace vantor {

AppPreferences::AppPreferences(SettingsStore& store, Autostart* autostart)
    : _store(store), _autostart(autostart) {}

namespace {
const Logger& logger() {
    static const auto* instance = new Logger(QStringLiteral("app_preferences"));
    return *instance;
}

// A stored value as it reads in the file.
QString jsonText(const QJsonValue& value) {
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}
}  // namespace

qint64 AppPreferences::defaultOf(const char* key) {
    for (const Setting& s : kSettings) {
        if (std::strcmp(s.key, key) == 0) return s.defaultValue;
    }
    return 0;
}

void AppPreferences::warnOnce(const char* key, const QString& stored,
                              const QString& message) const {
    {
        const std::lock_guard lock(_warnedMutex);
        if (!_warned.emplace(QString::fromLatin1(key), stored).second) return;
    }
    logger().warning(message);
}

std::optional<qint64> AppPreferences::readInt(const char* key) const {
    const QJsonValue value = _store.value(QString::fromLatin1(key));
    if (value.isUndefined()) return std::nullopt;
    const double number = value.toDouble();
    if (!value.isDouble() || std::floor(number) != number) {
        warnOnce(key, jsonText(value),
                 QStringLiteral("stored %1 %2 is not a whole number; the default is used instead")
                     .arg(QLatin1String(key), jsonText(value)));
        return std::nullopt;
    }
    // 2^63 either way is the first double outside qint64; the exact integer where it fits.
    constexpr double kLimit = 9223372036854775808.0;
    if (number >= kLimit) return std::numeric_limits<qint64>::max();
    if (number < -kLimit) return std::numeric_limits<qint64>::min();
    return value.toInteger(static_cast<qint64>(number));
}

std::optional<QString> AppPreferences::readString(const char* key) const {
    const QJsonValue value = _store.value(QString::fromLatin1(key));
    if (value.isUndefined()) return std::nullopt;
    if (!value.isString()) {
        warnOnce(key, jsonText(value),
                 QStringLiteral("stored %1 %2 is not a text; the default is used instead")
                     .arg(QLatin1String(key), jsonText(value)));
        return std::nullopt;
    }
    return value.toString();
}

std::optional<bool> AppPreferences::readBool(const char* key) const {
    const QJsonValue value = _store.value(QString::fromLatin1(key));
    if (value.isUndefined()) return std::nullopt;
    if (!value.isBool()) {
        warnOnce(key, jsonText(value),
                 QStringLiteral("stored %1 %2 is not true or false; the default is used instead")
                     .arg(QLatin1String(key), jsonText(value)));
        return std::nullopt;
    }
    return value.toBool();
}

qint64 AppPreferences::readIntInRange(const char* key, qint64 (*inRange)(qint64)) const {
    const std::optional<qint64> read = readInt(key);
    const qint64 stored = read.value_or(defaultOf(key));
    const qint64 used = inRange(stored);
    if (used != stored) {
        // As the file has it: a saturated 1e300 is no 9223372036854775807.
        const QString text =
            read ? jsonText(_store.value(QString::fromLatin1(key))) : QString::number(stored);
        warnOnce(key, text,
                 QStringLiteral("stored %1 %2 is out of range; %3 is used instead")
                     .arg(QLatin1String(key), text)
                     .arg(used));
    }
    return used;
}

QString AppPreferences::readFolder(const char* key, const QString& fallback) const {
    std::optional<QString> stored = readString(key);
    if (!stored) return fallback;
    // An earlier version stored the default with separators mixed.
    stored = storedFolderPath(*stored);
    // A relative folder would depend on where the app happened to be started.
    if (stored->trimmed().isEmpty() || QDir::isRelativePath(*stored)) {
        warnOnce(key, *stored,
                 QStringLiteral("stored %1 \"%2\" is not an absolute folder; %3 is used instead")
                     .arg(QLatin1String(key), *stored, fallback));
        return fallback;
    }
    return *stored;
}

qint64 AppPreferences::captureFrequencyInRange(qint64 stored) {
    const auto& choices = kCaptureFrequencies;
    return std::find(std::begin(choices), std::end(choices), stored) != std::end(choices)
               ? stored
               : defaultOf(kCaptureFrequency);
}

qint64 AppPreferences::keepDaysInRange(qint64 stored) {
    return std::clamp(stored, kMinKeepDays, kMaxKeepDays);
}

qint64 AppPreferences::unixSecondsInRange(qint64 stored) {
    return stored >= -kMaxUnixSeconds && stored <= kMaxUnixSeconds ? stored : 0;
}

int AppPreferences::getCaptureFrequency() const {
    return static_cast<int>(readIntInRange(kCaptureFrequency, captureFrequencyInRange));
}

qint64 AppPreferences::getStoredCaptureFrequency() const {
    return readInt(kCaptureFrequency).value_or(defaultOf(kCaptureFrequency));
}

void AppPreferences::setCaptureFrequency(int minutes) {
    _store.setInt(kCaptureFrequency, minutes);
}

int AppPreferences::getKeepDays() const {
    return static_cast<int>(readIntInRange(kKeepDays, keepDaysInRange));
}

void AppPreferences::setKeepDays(int days) {
    _store.setInt(kKeepDays, days);
}

QString AppPreferences::getImageDirectory(const std::optional<QDateTime>& date) const {
    QString path = readFolder(kImagePath, documentsFolder() + "/vantor/image");
    if (date) path = QDir(path).filePath(capture_layout::dayFolderName(date->date()));
    createDirectories(path);
    return path;
}

void AppPreferences::setImageDirectory(const QString& path) {
    _store.setString(kImagePath, storedFolderPath(path));
}

QString AppPreferences::getDatabaseDirectory() const {
    const QString path = readFolder(kDatabasePath, documentsFolder() + "/vantor");
    createDirectories(path);
    return path;
}

void AppPreferences::setDatabaseDirectory(const QString& path) {
    _store.setString(kDatabasePath, storedFolderPath(path));
}

std::optional<QString> AppPreferences::getLanguageCode() const {
    return readString(kLanguage);
}

void AppPreferences::setLanguageCode(const QString& code) {
    _store.setString(kLanguage, code);
}

QDateTime AppPreferences::getLastCaptureTime() const {
    const qint64 seconds = readIntInRange(kLastCaptureUnixtime, unixSecondsInRange);
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000);
}

void AppPreferences::setLastCaptureTime(const QDateTime& time) {
    // Rounded down, also before the epoch. A write that does not reach the disk is not
    // reported (the store has logged it and kept the old value).
    try {
        _store.setInt(kLastCaptureUnixtime, epochSeconds(time));
    } catch (const std::exception&) {
    }
}

bool AppPreferences::isLaunchAtStartup() const {
    return readBool(kLaunchAtStartup).value_or(defaultOf(kLaunchAtStartup) != 0);
}

void AppPreferences::setLaunchAtStartup(bool enabled) {
    // A setting that could not be written changes nothing, the entry included.
    _store.setBool(kLaunchAtStartup, enabled);
    if (!_store.inBatch()) updateLaunchAtStartup();
}

void AppPreferences::setTogether(const std::function<void()>& sets) {
    SettingsStore::Batch batch(_store);
    sets();
    batch.commit();
}

void AppPreferences::updateLaunchAtStartup() const {
    if (!_autostart) return;
    const QString name = QStringLiteral(VANTOR_PRODUCT_NAME);
    if (isLaunchAtStartup()) {
        const QString executable = QCoreApplication::applicationFilePath();
        if (executable.isEmpty()) {
            throw std::runtime_error("cannot register start at logon: executable path unknown");
        }
        _autostart->enable(name, executable);
    } else {
        _autostart->disable(name);
    }
}

qint64 AppPreferences::pauseUntilInRange(qint64 stored) {
    // An end beyond any date is a pause without an end; one before the epoch has passed.
    if (stored > kMaxUnixSeconds) return kPausedUntilResumed;
    return stored == kPausedUntilResumed || stored > 0 ? stored : 0;
}

qint64 AppPreferences::idleMinutesInRange(qint64 stored) {
    return std::clamp<qint64>(stored, kMinIdleMinutes, kMaxIdleMinutes);
}

qint64 AppPreferences::getPauseUntil() const {
    return readIntInRange(kPauseUntil, pauseUntilInRange);
}

void AppPreferences::setPauseUntil(qint64 value) {
    if (value == 0)
        _store.remove(kPauseUntil);
    else
        _store.setInt(kPauseUntil, value);
}

bool AppPreferences::isSkipWhenLocked() const {
    return readBool(kSkipWhenLocked).value_or(defaultOf(kSkipWhenLocked) != 0);
}

void AppPreferences::setSkipWhenLocked(bool skip) {
    _store.setBool(kSkipWhenLocked, skip);
}

bool AppPreferences::isSkipWhenIdle() const {
    return readBool(kSkipWhenIdle).value_or(defaultOf(kSkipWhenIdle) != 0);
}

void AppPreferences::setSkipWhenIdle(bool skip) {
    _store.setBool(kSkipWhenIdle, skip);
}

bool AppPreferences::isTrackWindows() const {
    return readBool(kTrackWindows).value_or(defaultOf(kTrackWindows) != 0);
}

void AppPreferences::setTrackWindows(bool track) {
    _store.setBool(kTrackWindows, track);
}

bool AppPreferences::isRecordTitles() const {
    return readBool(kRecordTitles).value_or(defaultOf(kRecordTitles) != 0);
}

void AppPreferences::setRecordTitles(bool record) {
    _store.setBool(kRecordTitles, record);
}

int AppPreferences::getIdleMinutes() const {
    return static_cast<int>(readIntInRange(kIdleMinutes, idleMinutesInRange));
}

void AppPreferences::setIdleMinutes(int minutes) {
    _store.setInt(kIdleMinutes, minutes);
}

namespace {
const QString kPatternField = QStringLiteral("pattern");
const QString kSkipWhenFocusedField = QStringLiteral("skip_when_focused");
}  // namespace

std::vector<WindowPattern> AppPreferences::getWindowPatterns() const {
    const QJsonValue stored = _store.value(QString::fromLatin1(kWindowPatterns));
    std::vector<WindowPattern> patterns;
    if (stored.isUndefined()) return patterns;
    if (!stored.isArray()) {
        warnOnce(kWindowPatterns, jsonText(stored),
                 QStringLiteral("stored %1 %2 is not a list; no window is kept out")
                     .arg(QLatin1String(kWindowPatterns), jsonText(stored)));
        return patterns;
    }
    // An entry without a pattern text could match every window or none: it is left out.
    bool leftOut = false;
    bool notBoolean = false;
    std::size_t beyondLimit = 0;
    for (const QJsonValue& value : stored.toArray()) {
        const QJsonObject entry = value.toObject();
        const QString pattern = entry.value(kPatternField).toString().trimmed();
        if (pattern.isEmpty()) {
            leftOut = true;
            continue;
        }
        if (patterns.size() == kMaxWindowPatterns) {
            ++beyondLimit;
            continue;
        }
        const QJsonValue skip = entry.value(kSkipWhenFocusedField);
        notBoolean = notBoolean || !(skip.isBool() || skip.isUndefined());
        patterns.push_back({pattern, skip.toBool(false)});
    }
    // Each problem has a warning of its own, once per stored list.
    const auto warn = [&](const char* problem, const QString& message) {
        warnOnce(problem, jsonText(stored),
                 QStringLiteral("stored %1 %2").arg(QLatin1String(kWindowPatterns), message));
    };
    if (leftOut) {
        warn("window_patterns without text",
             QStringLiteral("has entries without a pattern text; they are left out"));
    }
    if (notBoolean) {
        warn("window_patterns skip_when_focused",
             QStringLiteral("has entries whose %1 is not true or false; the default is used "
                            "instead")
                 .arg(kSkipWhenFocusedField));
    }
    if (beyondLimit > 0) {
        warn("window_patterns beyond the limit",
             QStringLiteral("has %1 patterns; only the first %2 are used")
                 .arg(patterns.size() + beyondLimit)
                 .arg(kMaxWindowPatterns));
    }
    return patterns;
}

void AppPreferences::setWindowPatterns(const std::vector<WindowPattern>& patterns) {
    QJsonArray array;
    for (const WindowPattern& p : patterns) {
        array.append(
            QJsonObject{{kPatternField, p.pattern}, {kSkipWhenFocusedField, p.skipWhenFocused}});
    }
    _store.setArray(kWindowPatterns, array);
}

}  // namespace vantor

namespace vantor {

namespace {
constexpr const char* kRuleFieldField = "field";
constexpr const char* kRuleTextField = "text";
constexpr const char* kRuleTagField = "tag_id";

// What is wrong with a stored rule, or none when it can be used as it stands.
std::optional<QString> storedRuleProblem(const QJsonValue& value, TagRule& rule) {
    if (!value.isObject()) return QStringLiteral("is not an object");
    const QJsonObject entry = value.toObject();
    const QJsonValue field = entry.value(QLatin1String(kRuleFieldField));
    const std::optional<TagRuleField> parsed = tagRuleFieldFromName(field.toString());
    if (!field.isString() || !parsed) {
        return QStringLiteral("has a field that is not \"app\", \"title\" or \"either\"");
    }
    const QJsonValue text = entry.value(QLatin1String(kRuleTextField));
    if (!text.isString()) return QStringLiteral("has a text that is not a text");
    if (const auto problem = checkTagRuleText(text.toString())) {
        if (problem->kind == TagRuleTextProblem::Kind::Empty) {
            return QStringLiteral("has an empty text");
        }
        return QStringLiteral("has an invalid expression (%1)").arg(problem->reason);
    }
    const QJsonValue tag = entry.value(QLatin1String(kRuleTagField));
    const double number = tag.toDouble();
    // Beyond 2^53 a JSON number no longer names one whole number.
    if (!tag.isDouble() || number != std::floor(number) || std::fabs(number) > 9007199254740992.0) {
        return QStringLiteral("has a tag_id that is not a whole number");
    }
    rule = TagRule{*parsed, text.toString(), static_cast<std::int64_t>(number)};
    return std::nullopt;
}
}  // namespace

std::vector<TagRule> AppPreferences::getTagRules(const std::set<std::int64_t>* knownTags) const {
    const QJsonValue stored = _store.value(QString::fromLatin1(kTagRules));
    std::vector<TagRule> rules;
    if (stored.isUndefined()) return rules;
    if (!stored.isArray()) {
        warnOnce(kTagRules, jsonText(stored),
                 QStringLiteral("stored %1 %2 is not a list; no rule is used")
                     .arg(QLatin1String(kTagRules), jsonText(stored)));
        return rules;
    }
    const QJsonArray array = stored.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        TagRule rule;
        std::optional<QString> problem = storedRuleProblem(array.at(i), rule);
        if (!problem && knownTags && !knownTags->contains(rule.tagId)) {
            problem = QStringLiteral("names tag %1, which does not exist").arg(rule.tagId);
        }
        if (!problem) {
            rules.push_back(std::move(rule));
            continue;
        }
        warnOnce(kTagRules, jsonText(array.at(i)) + *problem,
                 QStringLiteral("stored %1 entry %2 %3 %4; it is left out")
                     .arg(QLatin1String(kTagRules))
                     .arg(i + 1)
                     .arg(jsonText(array.at(i)), *problem));
    }
    return rules;
}

void AppPreferences::setTagRules(const std::vector<TagRule>& rules) {
    QJsonArray array;
    for (const TagRule& rule : rules) {
        array.append(QJsonObject{{kRuleFieldField, tagRuleFieldName(rule.field)},
                                 {kRuleTextField, rule.text},
                                 {kRuleTagField, static_cast<double>(rule.tagId)}});
    }
    _store.setArray(kTagRules, array);
}

std::size_t AppPreferences::deleteTagRulesOf(std::int64_t tagId) {
    const QJsonValue stored = _store.value(QString::fromLatin1(kTagRules));
    if (!stored.isArray()) return 0;
    QJsonArray kept;
    std::size_t removed = 0;
    for (const QJsonValue& entry : stored.toArray()) {
        const QJsonValue tag = entry.toObject().value(QLatin1String(kRuleTagField));
        if (tag.isDouble() && tag.toDouble() == static_cast<double>(tagId)) {
            ++removed;
        } else {
            kept.append(entry);
        }
    }
    if (removed > 0) _store.setArray(kTagRules, kept);
    return removed;
}

}  // namespace vantor
