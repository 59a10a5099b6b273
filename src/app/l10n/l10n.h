#pragma once

#include <QLocale>
#include <QString>

namespace vantor {

// The app's texts, one read-only property per key; L10nEn and L10nJa hold the two languages.
class L10n {
  public:
    virtual ~L10n() = default;
    virtual QString about() const = 0;
    virtual QString addTag() const = 0;
    virtual QString capture() const = 0;
    virtual QString captureDirectory() const = 0;
    virtual QString captureFrequency() const = 0;
    virtual QString csvFiles() const = 0;
    virtual QString databaseDirectory() const = 0;
    virtual QString days() const = 0;
    virtual QString dayView() const = 0;
    // Key "delete" (a reserved word in C++).
    virtual QString delete_() const = 0;
    virtual QString deleteTag() const = 0;
    virtual QString errorOccurred() const = 0;
    virtual QString exportCsv() const = 0;
    virtual QString exportFailed() const = 0;
    virtual QString gotIt() const = 0;
    virtual QString keepCaptureFiles() const = 0;
    virtual QString language() const = 0;
    virtual QString launchAtStartup() const = 0;
    virtual QString minute() const = 0;
    virtual QString minutes() const = 0;
    virtual QString monthView() const = 0;
    virtual QString pickColor() const = 0;
    virtual QString pickMonth() const = 0;
    virtual QString pickMonthTitle() const = 0;
    virtual QString preferences() const = 0;
    virtual QString report() const = 0;
    virtual QString save() const = 0;
    virtual QString tagNotFound() const = 0;
    virtual QString tags() const = 0;
    virtual QString total() const = 0;

    // Texts beyond the table above: the about dialog's buttons and licences window, and what the
    // capture tab says about the pointer and an empty slot.
    virtual QString close() const = 0;
    // "%1": a length of time, "H:mm:ss".
    virtual QString duration() const = 0;
    virtual QString licenses() const = 0;
    // "%1" and "%2": times of the day.
    virtual QString noCaptureBetween() const = 0;
    virtual QString viewLicenses() const = 0;
    // The cursor's snap choices: free, and every "%1" minutes.
    virtual QString snapFree() const = 0;
    virtual QString snapEvery() const = 0;
    // "%1": a year, as the month picker shows it.
    virtual QString yearLabel() const = 0;
    // Two sentences as one text (either may be empty): English puts a space between them,
    // Japanese none.
    virtual QString sentences(const QString& first, const QString& second) const = 0;

    // What was in front: the report's sources, the application lane and the window search.
    virtual QString reportByTags() const = 0;
    virtual QString reportByApps() const = 0;
    virtual QString otherApps() const = 0;
    virtual QString noTitle() const = 0;
    // The titles of one application in the Applications report.
    virtual QString titlesOf(const QString& app) const = 0;
    // The lane's tool tip: times "HH:mm", the length in whole minutes; `title` may be empty.
    virtual QString appStretch(const QString& app, const QString& title, const QString& from,
                               const QString& to, qint64 minutes) const = 0;
    virtual QString searchWindows() const = 0;
    virtual QString noWindowMatches() const = 0;

    // The tray menu's pause entries.
    virtual QString pauseCapturing() const = 0;
    virtual QString pauseFor15Minutes() const = 0;
    virtual QString pauseFor1Hour() const = 0;
    virtual QString pauseUntilTomorrow() const = 0;
    virtual QString pauseUntilResumed() const = 0;
    virtual QString resumeCapturing() const = 0;
    // The capture status line of the tray's tool tip and the capture tab: `next` and `until` are
    // times "HH:mm" (or tomorrowAt of one).
    virtual QString capturingStatus(int minutes, const QString& next) const = 0;
    virtual QString pausedStatus(const QString& until) const = 0;
    virtual QString pausedUntilResumedStatus() const = 0;
    // A pause or resume that could not be stored; "%1": the reason, after a "·" where the status
    // line may break.
    virtual QString pauseNotSaved(const QString& reason) const = 0;
    virtual QString resumeNotSaved(const QString& reason) const = 0;
    virtual QString tomorrowAt(const QString& time) const = 0;
    // Deleting captures on the capture tab; times "HH:mm" or "HH:mm:ss".
    virtual QString deleteThisCapture() const = 0;
    virtual QString deleteCapturesFromTo(const QString& from, const QString& to) const = 0;
    // A span chosen with Shift+drag on the timeline: its tag submenu and its deletion.
    virtual QString tagSpanAs(const QString& from, const QString& to) const = 0;
    virtual QString deleteCapturesInSpan() const = 0;
    virtual QString deleteCapturesTitle() const = 0;
    virtual QString deleteCaptureQuestion(const QString& time) const = 0;
    virtual QString deleteCapturesQuestion(const QString& from, const QString& to) const = 0;
    virtual QString capturesAndFilesGo(qint64 captures, qint64 files) const = 0;
    // Added to the confirmation of a span's deletion.
    virtual QString windowStretchesGoToo() const = 0;

    // The tag deletion's line on what goes with the tag.
    virtual QString tagActivitiesGo(qint64 activities) const = 0;
    // The report area when it has nothing to show: no day chosen, or no report data at all.
    virtual QString chooseDayHint() const = 0;
    virtual QString noActivitiesHint() const = 0;
    // Tracking what one is doing now from the tray: the "Track now" submenu of tags, its end,
    // and what the status line adds while it runs (`since` "HH:mm").
    virtual QString trackNow() const = 0;
    virtual QString stopTracking() const = 0;
    virtual QString trackingStatus(const QString& title, const QString& since) const = 0;

    // Deleting a tag: its tag rules that go with it (empty for none).
    virtual QString tagRulesGo(qint64 rules) const = 0;
    // Tag rules: the report's "Rules" source, its line of recorded time no rule matches, and
    // tagging the capture tab's day from the rules (with its undo).
    virtual QString reportByRules() const = 0;
    virtual QString unsorted() const = 0;
    virtual QString tagDayFromRules() const = 0;
    virtual QString tagDayTitle() const = 0;
    // `seconds` of activities in all.
    virtual QString tagDayQuestion(qint64 activities, qint64 seconds) const = 0;
    virtual QString tagDayNothing() const = 0;
    virtual QString create() const = 0;
    virtual QString taggedFromRules(qint64 activities) const = 0;
    virtual QString undo() const = 0;

    // The language's own name, as the language list offers it in every language.
    virtual QString languageName() const = 0;
    // The same in every language: the about dialog's title and legal notice, and the text shown
    // in place of a licence whose file is missing ("%1": its path).
    QString aboutTitle() const;
    QString legalNotice() const;
    QString licenceMissing() const;

    // The locale of the table's language.
    virtual QLocale locale() const = 0;

    // The active table: the one of the formatting locale that the language setting keeps in
    // line. The setting switches that locale on the UI thread, so it is read there only: on any
    // other thread this throws std::logic_error; work handed to a worker takes its table along.
    static const L10n& of();
    // The table of `locale`, on any thread. Falls back to English where lookupL10n would fail.
    static const L10n& of(const QLocale& locale);
};

// Whether a table exists for the locale: its language, after Qt's replacement of outdated codes
// ("iw" reads as "he"), is "en" or "ja".
bool isSupportedL10n(const QLocale& locale);

// L10nEn for English, L10nJa for Japanese; throws std::invalid_argument for any other language.
const L10n& lookupL10n(const QLocale& locale);

}  // namespace vantor
