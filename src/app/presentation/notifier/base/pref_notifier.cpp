#include "presentation/notifier/base/pref_notifier.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <functional>
#include <set>
#include <stdexcept>

#include "domain/repository/image_repository.h"
#include "l10n/l10n.h"
#include "utilities/app_preferences.h"
#include "utilities/settings_store.h"

namespace vantor {

std::vector<CaptureFrequency> makeCaptureFrequencies(const L10n* l10n) {
    std::vector<CaptureFrequency> choices;
    const L10n& texts = l10n ? *l10n : lookupL10n(QLocale(QLocale::English));
    const auto& minutes = AppPreferences::kCaptureFrequencies;
    for (qint64 index = 0; index < qint64(std::size(minutes)); ++index) {
        const qint64 m = minutes[index];
        const QString unit = m == 1 ? texts.minute() : texts.minutes();
        choices.push_back({QString::number(m) + unit, index, m});
    }
    return choices;
}

PrefNotifier::PrefNotifier(AppPreferences& appPreferences, QObject* parent)
    : ChangeNotifier(parent), _appPreferences(appPreferences) {
    connect(&_counter, &CaptureSpaceCounter::counted, this, [this] { notifyListeners(); });
    connect(&_today, &TodayWindows::read, this, [this] { notifyListeners(); });
}

const char* PrefNotifier::keyOf(Field field) {
    switch (field) {
        case Field::DatabaseDirectory:
            return AppPreferences::kDatabasePath;
        case Field::CaptureDirectory:
            return AppPreferences::kImagePath;
        case Field::CaptureFrequency:
            return AppPreferences::kCaptureFrequency;
        case Field::KeepCaptureDays:
            return AppPreferences::kKeepDays;
        case Field::LaunchAtStartup:
            return AppPreferences::kLaunchAtStartup;
        case Field::SkipWhenLocked:
            return AppPreferences::kSkipWhenLocked;
        case Field::SkipWhenIdle:
            return AppPreferences::kSkipWhenIdle;
        case Field::IdleMinutes:
            return AppPreferences::kIdleMinutes;
        case Field::WindowPatterns:
            return AppPreferences::kWindowPatterns;
        case Field::TrackWindows:
            return AppPreferences::kTrackWindows;
        case Field::RecordTitles:
            return AppPreferences::kRecordTitles;
        case Field::TagRules:
            return AppPreferences::kTagRules;
    }
    return "";
}

void PrefNotifier::initParams(const L10n& l10n) {
    _captureFrequencies = makeCaptureFrequencies(&l10n);
    _databaseDirectory = _appPreferences.getDatabaseDirectory();
    if (!_databaseDirectoryInUse) _databaseDirectoryInUse = _databaseDirectory;
    _captureDirectory = _appPreferences.getImageDirectory();
    // The value as stored, not as the scheduler reads it: an interval that is none of the choices
    // is shown as such, with the scheduler's stand-in chosen, so that saving repairs it.
    const qint64 stored = _appPreferences.getStoredCaptureFrequency();
    const auto choice =
        std::find_if(_captureFrequencies.begin(), _captureFrequencies.end(),
                     [stored](const CaptureFrequency& c) { return c.minutes == stored; });
    _captureFrequencyInvalid = choice == _captureFrequencies.end();
    const CaptureFrequency& shown = _captureFrequencyInvalid ? _captureFrequencies[1] : *choice;
    _captureFrequencyIndex = shown.index;
    _captureFrequency = shown.minutes;
    _keepCaptureDays = _appPreferences.getKeepDays();
    _launchAtStartup = _appPreferences.isLaunchAtStartup();
    _skipWhenLocked = _appPreferences.isSkipWhenLocked();
    _skipWhenIdle = _appPreferences.isSkipWhenIdle();
    _idleMinutes = _appPreferences.getIdleMinutes();
    _windowPatterns = _appPreferences.getWindowPatterns();
    _countedFrequency = _appPreferences.getCaptureFrequency();
    _trackWindows = _appPreferences.isTrackWindows();
    _recordTitles = _appPreferences.isRecordTitles();
    _tags.clear();
    if (_tagSource) {
        try {
            _tags = _tagSource();
        } catch (const std::exception& error) {
            _logger.warning(QStringLiteral("reading the tags for the rules failed: %1")
                                .arg(QString::fromUtf8(error.what())));
        }
    }
    std::set<std::int64_t> known;
    for (const Tag& tag : _tags) known.insert(tag.id);
    _tagRules = _appPreferences.getTagRules(&known);
    _tagRulesEdited = false;
    _counter.start(_captureDirectory, _captureFolders);
    _today.start(_todayStretches);
    notifyListeners();
}

bool PrefNotifier::databaseDirectoryChanging() const {
    return _databaseDirectoryInUse &&
           QDir::cleanPath(_databaseDirectory) != QDir::cleanPath(*_databaseDirectoryInUse);
}

bool PrefNotifier::databaseDirectoryMoving() const {
    return databaseDirectoryChanging() &&
           QDir::cleanPath(_databaseDirectory) !=
               QDir::cleanPath(_appPreferences.getDatabaseDirectory());
}

bool PrefNotifier::databaseInNewDirectory() const {
    return QFileInfo::exists(QDir(_databaseDirectory).filePath(QStringLiteral("database.db")));
}

PrefNotifier::SaveResult PrefNotifier::save(DatabaseMove move) {
    SaveResult result;
    // A folder that cannot be used would make every capture or the next start fail silently.
    result.databaseDirectory = checkFolder(_databaseDirectory);
    result.captureDirectory = checkFolder(_captureDirectory);
    for (std::size_t i = 0; i < _tagRules.size() && !result.refusedRule; ++i) {
        if (checkTagRuleText(_tagRules[i].text)) result.refusedRule = i;
    }
    if (!result.databaseDirectory.ok() || !result.captureDirectory.ok() || result.refusedRule)
        return result;

    // The copy comes first: when it fails, the folder in use stays the stored one.
    if (move == DatabaseMove::Copy && databaseDirectoryMoving()) {
        try {
            if (!_copyDatabase) throw std::logic_error("there is no database to copy");
            _copyDatabase(_databaseDirectory);
            result.databaseCopied = true;
        } catch (const std::exception& error) {
            result.databaseExists = dynamic_cast<const DatabaseExists*>(&error) != nullptr;
            result.failedField = Field::DatabaseDirectory;
            result.failure = QString::fromUtf8(error.what());
            _logger.warning(QStringLiteral("copying the database failed: %1").arg(result.failure));
            return result;
        }
    }

    const std::pair<Field, std::function<void()>> writes[] = {
        {Field::DatabaseDirectory,
         [this] { _appPreferences.setDatabaseDirectory(_databaseDirectory); }},
        {Field::CaptureDirectory, [this] { _appPreferences.setImageDirectory(_captureDirectory); }},
        {Field::CaptureFrequency,
         [this] { _appPreferences.setCaptureFrequency(int(_captureFrequency)); }},
        {Field::KeepCaptureDays, [this] { _appPreferences.setKeepDays(int(_keepCaptureDays)); }},
        {Field::LaunchAtStartup, [this] { _appPreferences.setLaunchAtStartup(_launchAtStartup); }},
        {Field::SkipWhenLocked, [this] { _appPreferences.setSkipWhenLocked(_skipWhenLocked); }},
        {Field::SkipWhenIdle, [this] { _appPreferences.setSkipWhenIdle(_skipWhenIdle); }},
        {Field::IdleMinutes, [this] { _appPreferences.setIdleMinutes(int(_idleMinutes)); }},
        {Field::WindowPatterns, [this] { _appPreferences.setWindowPatterns(_windowPatterns); }},
        {Field::TrackWindows, [this] { _appPreferences.setTrackWindows(_trackWindows); }},
        {Field::RecordTitles, [this] { _appPreferences.setRecordTitles(_recordTitles); }},
        {Field::TagRules,
         [this] {
             if (_tagRulesEdited) _appPreferences.setTagRules(_tagRules);
         }},
    };
    const auto fail = [&](Field field, const std::exception& error) {
        result.failedField = field;
        result.failure = QString::fromUtf8(error.what());
        _logger.warning(QStringLiteral("saving the preferences stopped at %1: %2")
                            .arg(QLatin1String(keyOf(field)), result.failure));
    };
    // One file write for all of them. When that fails nothing of it is kept, and the settings
    // are written one by one instead: the writes before the one that fails stay stored.
    bool together = true;
    try {
        _appPreferences.setTogether([&] {
            for (const auto& [field, write] : writes) write();
        });
    } catch (const std::exception&) {
        together = false;
    }
    if (together) {
        _captureFrequencyInvalid = false;
        result.databaseDirectoryChanged = databaseDirectoryChanging();
        // The start-at-logon entry follows the setting once the file holds it.
        try {
            _appPreferences.updateLaunchAtStartup();
        } catch (const std::exception& error) {
            fail(Field::LaunchAtStartup, error);
        }
        return result;
    }
    for (const auto& [field, write] : writes) {
        try {
            write();
        } catch (const std::exception& error) {
            fail(field, error);
            return result;
        }
        if (field == Field::CaptureFrequency) _captureFrequencyInvalid = false;
        if (field == Field::DatabaseDirectory)
            result.databaseDirectoryChanged = databaseDirectoryChanging();
    }
    return result;
}

double PrefNotifier::captureRate() const {
    return _captureFrequency > 0 ? double(_countedFrequency) / double(_captureFrequency) : 1.0;
}

void PrefNotifier::setCaptureFrequency(qint64 index) {
    const auto choice =
        std::find_if(_captureFrequencies.begin(), _captureFrequencies.end(),
                     [index](const CaptureFrequency& c) { return c.index == index; });
    if (choice == _captureFrequencies.end()) return;
    _captureFrequencyIndex = index;
    _captureFrequency = choice->minutes;
    notifyListeners();
}

void PrefNotifier::setKeepCaptureDays(qint64 days) {
    _keepCaptureDays = days;
    notifyListeners();
}

void PrefNotifier::setLaunchAtStartup(bool flag) {
    _launchAtStartup = flag;
    notifyListeners();
}

void PrefNotifier::setSkipWhenLocked(bool flag) {
    _skipWhenLocked = flag;
    notifyListeners();
}

void PrefNotifier::setTrackWindows(bool flag) {
    _trackWindows = flag;
    notifyListeners();
}

void PrefNotifier::setRecordTitles(bool flag) {
    _recordTitles = flag;
    notifyListeners();
}

void PrefNotifier::setSkipWhenIdle(bool flag) {
    _skipWhenIdle = flag;
    notifyListeners();
}

void PrefNotifier::setIdleMinutes(qint64 minutes) {
    _idleMinutes = std::clamp<qint64>(minutes, AppPreferences::kMinIdleMinutes,
                                      AppPreferences::kMaxIdleMinutes);
    notifyListeners();
}

bool PrefNotifier::addWindowPattern(const QString& pattern) {
    const QString text = pattern.trimmed();
    if (text.isEmpty() || _windowPatterns.size() >= AppPreferences::kMaxWindowPatterns)
        return false;
    for (const WindowPattern& p : _windowPatterns) {
        if (p.pattern.compare(text, Qt::CaseInsensitive) == 0) return false;
    }
    _windowPatterns.push_back({text, false});
    notifyListeners();
    return true;
}

void PrefNotifier::removeWindowPattern(std::size_t index) {
    if (index >= _windowPatterns.size()) return;
    _windowPatterns.erase(_windowPatterns.begin() + std::ptrdiff_t(index));
    notifyListeners();
}

void PrefNotifier::setSkipWhenFocused(std::size_t index, bool flag) {
    if (index >= _windowPatterns.size()) return;
    _windowPatterns[index].skipWhenFocused = flag;
    notifyListeners();
}

std::optional<std::size_t> PrefNotifier::addTagRule() {
    if (_tags.empty()) return std::nullopt;
    _tagRules.push_back({TagRuleField::Either, QString(), _tags.front().id});
    _tagRulesEdited = true;
    notifyListeners();
    return _tagRules.size() - 1;
}

void PrefNotifier::removeTagRule(std::size_t index) {
    if (index >= _tagRules.size()) return;
    _tagRules.erase(_tagRules.begin() + std::ptrdiff_t(index));
    _tagRulesEdited = true;
    notifyListeners();
}

std::optional<std::size_t> PrefNotifier::moveTagRule(std::size_t index, int step) {
    if (index >= _tagRules.size() || (step != -1 && step != 1)) return std::nullopt;
    if ((step < 0 && index == 0) || (step > 0 && index + 1 == _tagRules.size()))
        return std::nullopt;
    const std::size_t to = step < 0 ? index - 1 : index + 1;
    std::swap(_tagRules[index], _tagRules[to]);
    _tagRulesEdited = true;
    notifyListeners();
    return to;
}

void PrefNotifier::setTagRuleField(std::size_t index, TagRuleField field) {
    if (index >= _tagRules.size() || _tagRules[index].field == field) return;
    _tagRules[index].field = field;
    _tagRulesEdited = true;
    notifyListeners();
}

void PrefNotifier::setTagRuleText(std::size_t index, const QString& text) {
    if (index >= _tagRules.size() || _tagRules[index].text == text) return;
    _tagRules[index].text = text;
    _tagRulesEdited = true;
    notifyListeners();
}

void PrefNotifier::setTagRuleTag(std::size_t index, std::int64_t tagId) {
    if (index >= _tagRules.size() || _tagRules[index].tagId == tagId) return;
    const bool known = std::any_of(_tags.begin(), _tags.end(),
                                   [tagId](const Tag& tag) { return tag.id == tagId; });
    if (!known) return;
    _tagRules[index].tagId = tagId;
    _tagRulesEdited = true;
    notifyListeners();
}

std::optional<TagRuleTextProblem> PrefNotifier::tagRuleProblem(std::size_t index) const {
    if (index >= _tagRules.size()) return std::nullopt;
    return checkTagRuleText(_tagRules[index].text);
}

std::optional<qint64> PrefNotifier::tagRuleSecondsToday(std::size_t index) const {
    if (index >= _tagRules.size() || tagRuleProblem(index)) return std::nullopt;
    return _today.secondsMatching(_tagRules[index]);
}

}  // namespace vantor
