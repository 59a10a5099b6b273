#pragma once

#include "l10n/l10n.h"

namespace vantor {

// The English texts.
class L10nEn final : public L10n {
  public:
    QString about() const override;
    QString addTag() const override;
    QString capture() const override;
    QString captureDirectory() const override;
    QString captureFrequency() const override;
    QString csvFiles() const override;
    QString databaseDirectory() const override;
    QString days() const override;
    QString dayView() const override;
    QString delete_() const override;
    QString deleteTag() const override;
    QString errorOccurred() const override;
    QString exportCsv() const override;
    QString exportFailed() const override;
    QString gotIt() const override;
    QString keepCaptureFiles() const override;
    QString language() const override;
    QString launchAtStartup() const override;
    QString minute() const override;
    QString minutes() const override;
    QString monthView() const override;
    QString pickColor() const override;
    QString pickMonth() const override;
    QString pickMonthTitle() const override;
    QString preferences() const override;
    QString report() const override;
    QString save() const override;
    QString tagNotFound() const override;
    QString tags() const override;
    QString total() const override;

    QString close() const override;
    QString duration() const override;
    QString licenses() const override;
    QString noCaptureBetween() const override;
    QString viewLicenses() const override;
    QString snapFree() const override;
    QString snapEvery() const override;
    QString yearLabel() const override;
    QString sentences(const QString& first, const QString& second) const override;

    QString reportByTags() const override;
    QString reportByApps() const override;
    QString otherApps() const override;
    QString noTitle() const override;
    QString titlesOf(const QString& app) const override;
    QString appStretch(const QString& app, const QString& title, const QString& from,
                       const QString& to, qint64 minutes) const override;
    QString searchWindows() const override;
    QString noWindowMatches() const override;

    QString pauseCapturing() const override;
    QString pauseFor15Minutes() const override;
    QString pauseFor1Hour() const override;
    QString pauseUntilTomorrow() const override;
    QString pauseUntilResumed() const override;
    QString resumeCapturing() const override;
    QString capturingStatus(int minutes, const QString& next) const override;
    QString pausedStatus(const QString& until) const override;
    QString pausedUntilResumedStatus() const override;
    QString pauseNotSaved(const QString& reason) const override;
    QString resumeNotSaved(const QString& reason) const override;
    QString tomorrowAt(const QString& time) const override;
    QString deleteThisCapture() const override;
    QString deleteCapturesFromTo(const QString& from, const QString& to) const override;
    QString tagSpanAs(const QString& from, const QString& to) const override;
    QString deleteCapturesInSpan() const override;
    QString deleteCapturesTitle() const override;
    QString deleteCaptureQuestion(const QString& time) const override;
    QString deleteCapturesQuestion(const QString& from, const QString& to) const override;
    QString capturesAndFilesGo(qint64 captures, qint64 files) const override;

    QString tagActivitiesGo(qint64 activities) const override;
    QString chooseDayHint() const override;
    QString noActivitiesHint() const override;
    QString trackNow() const override;
    QString stopTracking() const override;
    QString trackingStatus(const QString& title, const QString& since) const override;
    QString windowStretchesGoToo() const override;
    QString tagRulesGo(qint64 rules) const override;

    QString reportByRules() const override;
    QString unsorted() const override;
    QString tagDayFromRules() const override;
    QString tagDayTitle() const override;
    QString tagDayQuestion(qint64 activities, qint64 seconds) const override;
    QString tagDayNothing() const override;
    QString create() const override;
    QString taggedFromRules(qint64 activities) const override;
    QString undo() const override;
    QString languageName() const override;
    QLocale locale() const override;
};

}  // namespace vantor
