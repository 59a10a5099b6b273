#include "l10n/l10n_en.h"

namespace vantor {

QString L10nEn::about() const {
    return QStringLiteral("About VANTOR");
}
QString L10nEn::addTag() const {
    return QStringLiteral("Add tag");
}
QString L10nEn::capture() const {
    return QStringLiteral("Capture");
}
QString L10nEn::captureDirectory() const {
    return QStringLiteral("Capture directory:");
}
QString L10nEn::captureFrequency() const {
    return QStringLiteral("Capture frequency:");
}
QString L10nEn::csvFiles() const {
    return QStringLiteral("CSV files (*.csv)");
}
QString L10nEn::databaseDirectory() const {
    return QStringLiteral("Database directory:");
}
QString L10nEn::days() const {
    return QStringLiteral(" days");
}
QString L10nEn::dayView() const {
    return QStringLiteral("Day");
}
QString L10nEn::delete_() const {
    return QStringLiteral("Delete");
}
QString L10nEn::deleteTag() const {
    return QStringLiteral("Delete tag");
}
QString L10nEn::errorOccurred() const {
    return QStringLiteral("Error occurred!");
}
QString L10nEn::exportCsv() const {
    return QStringLiteral("Export CSV...");
}
QString L10nEn::exportFailed() const {
    return QStringLiteral("The file could not be saved.");
}
QString L10nEn::gotIt() const {
    return QStringLiteral("Got it");
}
QString L10nEn::keepCaptureFiles() const {
    return QStringLiteral("Keep capture files:");
}
QString L10nEn::language() const {
    return QStringLiteral("Language");
}
QString L10nEn::launchAtStartup() const {
    return QStringLiteral("Launch at startup");
}
QString L10nEn::minute() const {
    return QStringLiteral(" minute");
}
QString L10nEn::minutes() const {
    return QStringLiteral(" minutes");
}
QString L10nEn::monthView() const {
    return QStringLiteral("Month");
}
QString L10nEn::pickColor() const {
    return QStringLiteral("Pick a color");
}
QString L10nEn::pickMonth() const {
    return QStringLiteral("pick month...");
}
QString L10nEn::pickMonthTitle() const {
    return QStringLiteral("Pick a month");
}
QString L10nEn::preferences() const {
    return QStringLiteral("Preferences");
}
QString L10nEn::report() const {
    return QStringLiteral("Report");
}
QString L10nEn::save() const {
    return QStringLiteral("Save");
}
QString L10nEn::tagNotFound() const {
    return QStringLiteral("(tag not found)");
}
QString L10nEn::tags() const {
    return QStringLiteral("Tags");
}
QString L10nEn::total() const {
    return QStringLiteral("Total");
}

QString L10nEn::close() const {
    return QStringLiteral("Close");
}
QString L10nEn::duration() const {
    return QStringLiteral("Duration: %1");
}
QString L10nEn::licenses() const {
    return QStringLiteral("Licenses");
}
QString L10nEn::noCaptureBetween() const {
    return QStringLiteral("No capture between %1 and %2");
}
QString L10nEn::snapFree() const {
    return QStringLiteral("free");
}
QString L10nEn::snapEvery() const {
    return QStringLiteral("snap %1m");
}
QString L10nEn::yearLabel() const {
    return QStringLiteral("%1");
}
QString L10nEn::sentences(const QString& first, const QString& second) const {
    if (first.isEmpty() || second.isEmpty()) return first + second;
    return first + QLatin1Char(' ') + second;
}
QString L10nEn::viewLicenses() const {
    return QStringLiteral("View licenses");
}

QString L10nEn::reportByTags() const {
    return QStringLiteral("Tags");
}
QString L10nEn::reportByApps() const {
    return QStringLiteral("Applications");
}
QString L10nEn::otherApps() const {
    return QStringLiteral("Other");
}
QString L10nEn::noTitle() const {
    return QStringLiteral("(no title)");
}
QString L10nEn::titlesOf(const QString& app) const {
    return QStringLiteral("Windows of %1").arg(app);
}
QString L10nEn::appStretch(const QString& app, const QString& title, const QString& from,
                           const QString& to, qint64 minutes) const {
    const QString what = title.isEmpty() ? app : QStringLiteral("%1 \u2014 %2").arg(app, title);
    const QString length =
        minutes < 1 ? QStringLiteral("under 1 min") : QStringLiteral("%1 min").arg(minutes);
    return QStringLiteral("%1, %2\u2013%3 (%4)").arg(what, from, to, length);
}
QString L10nEn::searchWindows() const {
    return QStringLiteral("Search windows (Ctrl+F)");
}
QString L10nEn::noWindowMatches() const {
    return QStringLiteral("No window matches");
}

QString L10nEn::pauseCapturing() const {
    return QStringLiteral("Pause capturing");
}
QString L10nEn::pauseFor15Minutes() const {
    return QStringLiteral("For 15 minutes");
}
QString L10nEn::pauseFor1Hour() const {
    return QStringLiteral("For 1 hour");
}
QString L10nEn::pauseUntilTomorrow() const {
    return QStringLiteral("Until tomorrow");
}
QString L10nEn::pauseUntilResumed() const {
    return QStringLiteral("Until resumed");
}
QString L10nEn::resumeCapturing() const {
    return QStringLiteral("Resume capturing");
}
QString L10nEn::capturingStatus(int minutes, const QString& next) const {
    if (minutes == 1) return QStringLiteral("Capturing every minute · next %1").arg(next);
    return QStringLiteral("Capturing every %1 minutes · next %2").arg(minutes).arg(next);
}
QString L10nEn::pausedStatus(const QString& until) const {
    return QStringLiteral("Paused until %1").arg(until);
}
QString L10nEn::pausedUntilResumedStatus() const {
    return QStringLiteral("Paused until resumed");
}
QString L10nEn::pauseNotSaved(const QString& reason) const {
    return QStringLiteral("Capturing was not paused · %1").arg(reason);
}
QString L10nEn::resumeNotSaved(const QString& reason) const {
    return QStringLiteral("Capturing was not resumed · %1").arg(reason);
}
QString L10nEn::tomorrowAt(const QString& time) const {
    return QStringLiteral("%1 tomorrow").arg(time);
}
QString L10nEn::deleteThisCapture() const {
    return QStringLiteral("Delete this capture");
}
QString L10nEn::deleteCapturesFromTo(const QString& from, const QString& to) const {
    return QStringLiteral("Delete captures from %1 to %2...").arg(from, to);
}
QString L10nEn::tagSpanAs(const QString& from, const QString& to) const {
    return QStringLiteral("Tag %1–%2 as").arg(from, to);
}
QString L10nEn::deleteCapturesInSpan() const {
    return QStringLiteral("Delete captures in this span...");
}
QString L10nEn::deleteCapturesTitle() const {
    return QStringLiteral("Delete captures");
}
QString L10nEn::deleteCaptureQuestion(const QString& time) const {
    return QStringLiteral("Delete the capture of %1?").arg(time);
}
QString L10nEn::deleteCapturesQuestion(const QString& from, const QString& to) const {
    return QStringLiteral("Delete the captures from %1 to %2?").arg(from, to);
}
QString L10nEn::capturesAndFilesGo(qint64 captures, qint64 files) const {
    const QString c =
        captures == 1 ? QStringLiteral("1 capture") : QStringLiteral("%1 captures").arg(captures);
    const QString f = files == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(files);
    return QStringLiteral("%1 and %2 on disk will be deleted. This cannot be undone.").arg(c, f);
}

QString L10nEn::tagActivitiesGo(qint64 activities) const {
    if (activities == 0) return QStringLiteral("It has no activities.");
    if (activities == 1) return QStringLiteral("Its 1 activity is deleted too.");
    return QStringLiteral("Its %1 activities are deleted too.").arg(activities);
}
QString L10nEn::chooseDayHint() const {
    return QStringLiteral("Choose a day on the left.");
}
QString L10nEn::noActivitiesHint() const {
    return QStringLiteral(
        "No activities yet. On the Capture tab, tag a stretch of the timeline to see it here.");
}
QString L10nEn::trackNow() const {
    return QStringLiteral("Track now");
}
QString L10nEn::stopTracking() const {
    return QStringLiteral("Stop tracking");
}
QString L10nEn::trackingStatus(const QString& title, const QString& since) const {
    return QStringLiteral("tracking %1 since %2").arg(title, since);
}
QString L10nEn::windowStretchesGoToo() const {
    return QStringLiteral(
        "The record of which applications and windows were in front in this "
        "span is deleted too.");
}

QString L10nEn::tagRulesGo(qint64 rules) const {
    if (rules <= 0) return {};
    if (rules == 1) return QStringLiteral("Its 1 rule is deleted too.");
    return QStringLiteral("Its %1 rules are deleted too.").arg(rules);
}
QString L10nEn::reportByRules() const {
    return QStringLiteral("Rules");
}
QString L10nEn::unsorted() const {
    return QStringLiteral("Unsorted");
}
QString L10nEn::tagDayFromRules() const {
    return QStringLiteral("Tag this day from rules...");
}
QString L10nEn::tagDayTitle() const {
    return QStringLiteral("Tag this day from rules");
}
QString L10nEn::tagDayQuestion(qint64 activities, qint64 seconds) const {
    const qint64 minutes = seconds / 60;
    const QString time = minutes >= 60
                             ? QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60)
                             : QStringLiteral("%1 min").arg(minutes);
    if (activities == 1) return QStringLiteral("Create 1 activity (%1) from the rules?").arg(time);
    return QStringLiteral("Create %1 activities (%2) from the rules?").arg(activities).arg(time);
}
QString L10nEn::tagDayNothing() const {
    return QStringLiteral(
        "The rules match no free time of this day: nothing of a minute or more that no activity "
        "covers yet.");
}
QString L10nEn::create() const {
    return QStringLiteral("Create");
}
QString L10nEn::taggedFromRules(qint64 activities) const {
    if (activities == 1) return QStringLiteral("Created 1 activity from the rules.");
    return QStringLiteral("Created %1 activities from the rules.").arg(activities);
}
QString L10nEn::undo() const {
    return QStringLiteral("Undo");
}

QString L10nEn::languageName() const {
    return QStringLiteral("English");
}
QLocale L10nEn::locale() const {
    return QLocale(QLocale::English);
}

}  // namespace vantor
