#pragma once

#include <QString>
#include <optional>

#include "utilities/capture_space.h"
#include "utilities/folder_check.h"
#include "utilities/tag_rule.h"

namespace vantor {

class L10n;

// Texts of the preferences page beyond the main table: why a folder is refused, a save that
// failed, the database folder notice, the disk-space line and the privacy group; English and
// Japanese.
struct PrefTexts {
    QString folderEmpty;
    QString folderRelative;
    QString folderNotCreatable;  // %1: the system's reason
    QString folderNotWritable;   // %1: the system's reason
    QString saveFailed;          // %1: the setting, %2: the reason
    QString databaseNextStart;
    QString spaceCounting;
    QString spaceNone;
    QString spaceLine;  // %1 now, %2 a day, %3 for the keep days, %4 the keep days
    // The privacy group.
    QString privacy;
    QString skipWhenLocked;
    QString idleBefore;  // the check box's text, before the minutes field
    QString idleAfter;   // after it
    QString hiddenWindows;
    QString hiddenWindowsHint;
    QString patternPlaceholder;
    QString addPattern;
    QString skipWhileFocused;
    QString removePattern;
    QString noPatterns;
    QString patternLimit;  // %1: the most patterns kept
    // Saving a new database folder: what to do with the database, and what was done.
    QString databaseMoveQuestion;
    QString copyDatabase;
    QString startNewDatabase;
    QString databaseAlreadyThere;
    QString useDatabaseThere;
    QString databaseCopied;
    QString databaseNotReplaced;
    QString trackWindows;
    QString recordTitles;
    // The rules group.
    QString rules;
    QString rulesHint;
    QString ruleFieldApp;
    QString ruleFieldTitle;
    QString ruleFieldEither;
    QString ruleFieldColumn;
    QString ruleTextColumn;
    QString ruleTagColumn;
    QString addRule;
    QString moveRuleUp;
    QString moveRuleDown;
    QString removeRule;
    QString noRules;
    QString rulesNeedATag;
    QString ruleTextEmpty;
    QString ruleTextInvalid;  // %1: the reason, %2: the character it was found at
    QString ruleMatches;      // %1: the time
    QString ruleMatchesNothing;
    QString ruleReadingToday;
    QString hoursAndMinutes;  // %1 hours, %2 minutes
    QString minutesOnly;      // %1 minutes
    QString underAMinute;
    QString ruleRefused;  // %1: the rule's place in the list, %2: its problem

    // Empty for a usable folder.
    QString folderProblem(const FolderCheck& check) const;
    // The disk-space line: counting while `counted` is empty, then the figures for `keepDays`,
    // the daily ones scaled by `rate` (captures a day to come per capture a day counted).
    QString space(const std::optional<CaptureSpace>& counted, qint64 keepDays,
                  double rate = 1.0) const;
    QString ruleField(TagRuleField field) const;
    QString ruleProblem(const TagRuleTextProblem& problem) const;
    // How much of today a rule matches on its own; reading today's windows while none.
    QString ruleMatchLine(const std::optional<qint64>& seconds) const;
};

// The texts in the language of `l10n`.
const PrefTexts& prefTexts(const L10n& l10n);

}  // namespace vantor
