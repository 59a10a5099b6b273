#pragma once

#include <QString>
#include <optional>

#include "utilities/capture_space.h"
#include "utilities/folder_check.h"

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

    // Empty for a usable folder.
    QString folderProblem(const FolderCheck& check) const;
    // The disk-space line: counting while `counted` is empty, then the figures for `keepDays`,
    // the daily ones scaled by `rate` (captures a day to come per capture a day counted).
    QString space(const std::optional<CaptureSpace>& counted, qint64 keepDays,
                  double rate = 1.0) const;
};

// The texts in the language of `l10n`.
const PrefTexts& prefTexts(const L10n& l10n);

}  // namespace vantor
