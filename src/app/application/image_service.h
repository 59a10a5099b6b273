#pragma once

#include <QDateTime>
#include <QString>
#include <mutex>
#include <optional>
#include <vector>

#include "application/capture_policy.h"
#include "domain/model/capture_privacy.h"
#include "domain/model/image.h"
#include "domain/value/date.h"
#include "utilities/logging.h"

namespace vantor {

class AppPreferences;
class CaptureRepository;
class DateTimeGenerator;
class ImageRepository;

// Takes and purges captures, and hands the scheduler and the timeline what they ask of storage
// and settings. Owns no data. Failures throw std::exception; what was done before stays done.
// The operations are virtual so callers can be tested against fakes.
class ImageService {
  public:
    // The values of every grab and thumbnail.
    static constexpr int kCaptureScale = 100;
    static constexpr int kCaptureQuality = 90;
    static constexpr int kThumbnailWidth = 128;
    static constexpr int kThumbnailQuality = 90;

    ImageService(ImageRepository& repository, CaptureRepository& captureRepository,
                 const DateTimeGenerator& dateTimeGenerator, AppPreferences& appPreferences);
    virtual ~ImageService() = default;
    ImageService(const ImageService&) = delete;
    ImageService& operator=(const ImageService&) = delete;

    // Grabs the desktop into <image folder>/yyyyMMdd/yyyyMMdd_HHmmss.jpg (or, when a capture of
    // that name is there, the first free yyyyMMdd_HHmmss-N.jpg), makes its thumbnail and records
    // the capture (a row with both paths absent when the grab wrote nothing, without a thumbnail
    // when that failed). Returns the path written, or nothing. A grab that wrote no file and a
    // failed thumbnail are each one warning line. While the database is not open the files stay
    // and the row is held, to be recorded by recordLateCaptures; a failed insert takes the new
    // files with it (one warning line) and is rethrown. The windows of the stored patterns are
    // kept out of the picture. Safe on a worker thread.
    virtual std::optional<QString> captureScreen();
    // captureScreen with `exclude` kept out: no thumbnail and no row when a window to keep out
    // had the focus (the outcome names its pattern). An empty list grabs exactly as before.
    // Safe on a worker thread.
    virtual CaptureOutcome captureScreenExcluding(const std::vector<WindowExclusion>& exclude);
    // Once the database is open, records what could not be recorded before: first the rows held
    // while it was not, oldest first, each exactly once; then, once a run, a row for each capture
    // file that no row names (files of the app's own names only, in day folders not older than
    // the newest row's day, as a run that ended before the database opened leaves them), with its
    // thumbnail, made when missing. One info line says how many; a failure is one warning line
    // and what was held stays held. Returns how many rows were recorded. Every capture does this
    // first too. Safe on a worker thread.
    virtual int recordLateCaptures();
    // Deletes up to one batch of captures dated on or before today minus the keep days (their
    // rows in one transaction, then their files), and archives the window stretches of those
    // days into per-application day totals; returns how many captures. Safe on a worker thread.
    virtual int collectGarbage();
    // Deletes the given captures, their rows in one transaction and then their files (the day
    // folder goes with its last capture); returns how many rows went. Safe on a worker thread.
    virtual int deleteCaptures(const std::vector<Image>& images);

    // The pause, the session rules and the windows kept out, as stored.
    virtual CapturePolicy getCapturePolicy();
    // Whether the session is locked or idle; nothing when the platform cannot tell. Safe on a
    // worker thread.
    virtual std::optional<SessionState> getSessionState();

    virtual int getCaptureFrequency();
    virtual QDateTime getLastCaptureTime();
    // Safe on a worker thread.
    virtual void setLastCaptureTime(const QDateTime& time);

    virtual std::vector<Date> findDates();
    virtual std::optional<Image> getFirstImage(const QDateTime& from, const QDateTime& to);
    virtual std::vector<Image> findImages(const QDateTime& from, const QDateTime& to);

  protected:
    ImageRepository& repository;
    CaptureRepository& captureRepository;
    const DateTimeGenerator& dateTimeGenerator;
    AppPreferences& appPreferences;

  private:
    // recordLateCaptures with _recording held.
    int _recordLate();
    // Inserts the held rows in order until one is not taken, counting them in `recorded` (also
    // when one throws).
    void _recordHeld(int& recorded);
    // Records the capture files no row names, in day folders from `from` on, counting them in
    // `recorded`.
    void _recordUnnamedFiles(const Date& from, int& recorded);
    // generateHash of the capture time, or when a row of that very instant exists already, the
    // first repeat id no row of it has.
    QString _freeId(const QDateTime& now);
    // Deletes the captures' rows in one transaction, then their files; returns the rows deleted.
    [[nodiscard]] int _deleteRowsAndFiles(const std::vector<Image>& images);

    Logger _logger{"image_service"};
    // One capture at a time is written and recorded, and late rows are never recorded meanwhile,
    // so a file is never recorded both as a capture and as one that no row names.
    std::mutex _recording;
    std::vector<Image> _held;  // rows of captures taken while the database was not open
    bool _filesChecked = false;
};

}  // namespace vantor
