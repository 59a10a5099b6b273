#include "application/image_service.h"

#include <QDir>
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

std::optional<QString> ImageService::captureScreen() {
    return captureScreenExcluding(getCapturePolicy().exclusions).path;
}

CaptureOutcome ImageService::captureScreenExcluding(const std::vector<WindowExclusion>& exclude) {
    // One instant names the folder, the file and the row.
    const QDateTime now = dateTimeGenerator.now();
    const QString folder = appPreferences.getImageDirectory(now);
    const QString path = QDir(folder).filePath(now.toString("yyyyMMdd_HHmmss") + ".jpg");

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
        QDir().rmdir(folder);
        return outcome;
    }
    const std::optional<QString>& written = outcome.path;
    std::optional<QString> thumbnail;
    if (written) {
        thumbnail =
            captureRepository.generateThumbnail(*written, kThumbnailWidth, kThumbnailQuality);
    }

    if (!written) _logger.warning("capture wrote no file. filename=" + path);

    const Image image{Image::generateHash(now), now, Date::fromDateTime(now), written, thumbnail};
    if (!repository.insertImage(image)) {
        _logger.warning("capture not recorded: the database is not open. filename=" + path);
    }

    _logger.config("capture screen. filename=" + path);
    return outcome;
}

int ImageService::collectGarbage() {
    const QDateTime now = dateTimeGenerator.now();
    const int keepDays = appPreferences.getKeepDays();
    const Date until = Date::fromDateTime(now.addSecs(-static_cast<qint64>(keepDays) * 86400));

    const std::vector<Image> images = repository.findImagesUntilDate(until);
    // The batch commits once. Each capture's row still goes before its files; a failure ends the
    // batch, and what was done before it is committed all the same.
    std::exception_ptr failure;
    repository.transaction([&] {
        try {
            for (const Image& image : images) {
                // A row already gone by hand is nothing to delete.
                (void)repository.deleteImage(image.id);
                captureRepository.deleteCapture(image.imagePath, image.thumbnailPath);
            }
        } catch (...) {
            failure = std::current_exception();
        }
    });
    if (failure) std::rethrow_exception(failure);
    const int count = static_cast<int>(images.size());
    if (count > 0) _logger.info("collect garbage. files = " + QString::number(count));
    return count;
}

int ImageService::deleteCaptures(const std::vector<Image>& images) {
    int deleted = 0;
    // As in the purge: each row before its files, and a failure ends the batch with what went
    // before it committed.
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
    if (!images.empty()) _logger.info("delete captures. count = " + QString::number(deleted));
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
