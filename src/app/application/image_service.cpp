#include "application/image_service.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <exception>

#include "domain/repository/capture_repository.h"
#include "domain/repository/image_repository.h"
#include "utilities/app_preferences.h"
#include "utilities/date_time_generator.h"

namespace vantor {

ImageService::ImageService(ImageRepository& repository, CaptureRepository& captureRepository,
                           const DateTimeGenerator& dateTimeGenerator,
                           AppPreferences& appPreferences)
    : repository(repository),
      captureRepository(captureRepository),
      dateTimeGenerator(dateTimeGenerator),
      appPreferences(appPreferences) {}

namespace {

// Whether the folder holds an entry of that name, a dangling link included.
bool taken(const QDir& folder, const QString& name) {
    const QFileInfo info(folder.filePath(name));
    return info.exists() || info.isSymLink();
}

}  // namespace

std::optional<QString> ImageService::captureScreen() {
    return captureScreenExcluding(getCapturePolicy().exclusions).path;
}

CaptureOutcome ImageService::captureScreenExcluding(const std::vector<WindowExclusion>& exclude) {
    // One instant names the folder, the file and the row.
    const QDateTime now = dateTimeGenerator.now();
    const QDir folder(appPreferences.getImageDirectory(now));
    // A clock that went back repeats names. An earlier capture's files are never replaced: this
    // one takes the first free name with "-1", "-2" ... before the plug-in is asked to write.
    const QString stamp = now.toString("yyyyMMdd_HHmmss");
    QString name = stamp + ".jpg";
    for (int n = 1; taken(folder, name) || taken(folder, "thumb_" + name); ++n)
        name = stamp + u'-' + QString::number(n) + ".jpg";
    const QString path = folder.filePath(name);
    if (name != stamp + ".jpg") {
        _logger.info("capture file " + stamp + ".jpg is there already (the clock went back?); " +
                     "this capture is " + name);
    }
    const QString id = _freeId(now);

    // Without patterns the grab is the plain one it always was.
    const CaptureOutcome outcome =
        exclude.empty()
            ? CaptureOutcome{captureRepository.captureScreen(path, kCaptureScale, kCaptureQuality),
                             std::nullopt}
            : captureRepository.captureScreenExcluding(path, kCaptureScale, kCaptureQuality,
                                                       exclude);
    // Nothing was taken on purpose: there is nothing to record either, and a day folder made
    // just for this capture goes again (rmdir leaves a folder that holds anything).
    if (outcome.skippedFor) {
        QDir().rmdir(folder.path());
        return outcome;
    }
    const std::optional<QString>& written = outcome.path;
    std::optional<QString> thumbnail;
    if (written) {
        // Without a thumbnail the capture is still recorded, so it shows and is purged.
        try {
            thumbnail =
                captureRepository.generateThumbnail(*written, kThumbnailWidth, kThumbnailQuality);
        } catch (const std::exception& e) {
            _logger.warning("capture recorded without a thumbnail: " + QString::fromUtf8(e.what()));
        }
    }

    if (!written) _logger.warning("capture wrote no file. filename=" + path);

    // A row that is not written leaves files nothing refers to, which no purge would find: they go.
    const auto notRecorded = [&](const QString& why) {
        QString outcome;
        if (written) {
            outcome = QStringLiteral(" Its files were deleted.");
            try {
                captureRepository.deleteCapture(written, thumbnail);
            } catch (const std::exception& e) {
                outcome = " Deleting its files failed: " + QString::fromUtf8(e.what());
            }
        }
        _logger.warning("capture not recorded: " + why + "." + outcome + " filename=" + path);
    };
    const Image image{id, now, Date::fromDateTime(now), written, thumbnail};
    bool inserted = false;
    try {
        inserted = repository.insertImage(image);
    } catch (const std::exception& e) {
        notRecorded(QString::fromUtf8(e.what()));
        throw;
    }
    if (!inserted) notRecorded(QStringLiteral("the database is not open"));

    _logger.config("capture screen. filename=" + path);
    return outcome;
}

QString ImageService::_freeId(const QDateTime& now) {
    // The id is made from the instant; one already used can only be a capture of the same second.
    const std::vector<Image> sameSecond = repository.findImages(now, now);
    const auto used = [&](const QString& id) {
        return std::any_of(sameSecond.begin(), sameSecond.end(),
                           [&](const Image& i) { return i.id == id; });
    };
    QString id = Image::generateHash(now);
    for (int repeat = 1; used(id); ++repeat) id = Image::generateHash(now, repeat);
    return id;
}

int ImageService::collectGarbage() {
    const QDateTime now = dateTimeGenerator.now();
    const int keepDays = appPreferences.getKeepDays();
    const Date until = Date::fromDateTime(now.addSecs(-static_cast<qint64>(keepDays) * 86400));

    const std::vector<Image> images = repository.findImagesUntilDate(until);
    // A row already gone by hand is nothing to delete, and its files still go.
    (void)_deleteRowsAndFiles(images);
    // The window stretches of those days go too, their day totals kept for the reports.
    repository.archiveWindowEventsUntilDate(until);
    const int count = static_cast<int>(images.size());
    if (count > 0) _logger.info("collect garbage. files = " + QString::number(count));
    return count;
}

int ImageService::deleteCaptures(const std::vector<Image>& images) {
    const int deleted = _deleteRowsAndFiles(images);
    if (!images.empty()) _logger.info("delete captures. count = " + QString::number(deleted));
    return deleted;
}

int ImageService::_deleteRowsAndFiles(const std::vector<Image>& images) {
    int deleted = 0;
    // The batch commits once. Each capture's row goes before its files; a failure ends the batch,
    // and what was done before it is committed all the same.
    std::exception_ptr failure;
    repository.transaction([&] {
        try {
            for (const Image& image : images) {
                if (repository.deleteImage(image.id)) ++deleted;
                captureRepository.deleteCapture(image.imagePath, image.thumbnailPath);
            }
        } catch (...) {
            failure = std::current_exception();
        }
    });
    if (failure) std::rethrow_exception(failure);
    return deleted;
}

CapturePolicy ImageService::getCapturePolicy() {
    CapturePolicy policy;
    policy.pauseUntil = appPreferences.getPauseUntil();
    policy.skipWhenLocked = appPreferences.isSkipWhenLocked();
    if (appPreferences.isSkipWhenIdle()) policy.idleMinutes = appPreferences.getIdleMinutes();
    for (const WindowPattern& p : appPreferences.getWindowPatterns())
        policy.exclusions.push_back(WindowExclusion{p.pattern, p.skipWhenFocused});
    return policy;
}

std::optional<SessionState> ImageService::getSessionState() {
    return captureRepository.getSessionState();
}

int ImageService::getCaptureFrequency() {
    return appPreferences.getCaptureFrequency();
}

QDateTime ImageService::getLastCaptureTime() {
    return appPreferences.getLastCaptureTime();
}

void ImageService::setLastCaptureTime(const QDateTime& time) {
    appPreferences.setLastCaptureTime(time);
}

std::vector<Date> ImageService::findDates() {
    return repository.findDates();
}

std::optional<Image> ImageService::getFirstImage(const QDateTime& from, const QDateTime& to) {
    return repository.findFirstImage(from, to);
}

std::vector<Image> ImageService::findImages(const QDateTime& from, const QDateTime& to) {
    return repository.findImages(from, to);
}

}  // namespace vantor
