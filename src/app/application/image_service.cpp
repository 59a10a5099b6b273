#include "application/image_service.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <set>

#include "domain/repository/capture_repository.h"
#include "domain/repository/image_repository.h"
#include "utilities/app_preferences.h"
#include "utilities/capture_layout.h"
#include "utilities/date_time_generator.h"
#include "utilities/file_system.h"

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

// Why the first name of a capture could not be used: an earlier capture of that name is there
// (a clock that went back), or something else has the name.
QString whyTaken(const QDir& folder, const QString& name) {
    for (const QString& n : {name, capture_layout::thumbnailName(name)}) {
        const QString path = folder.filePath(n);
        const EntryKind kind = entryKind(path);
        if (kind == EntryKind::Missing) continue;
        if (kind == EntryKind::RegularFile)
            return "capture file " + n + " is there already (the clock went back?)";
        return "the name " + n + " is taken by " + describeEntry(path);
    }
    return "the name " + name + " is taken";
}

}  // namespace

std::optional<QString> ImageService::captureScreen() {
    return captureScreenExcluding(getCapturePolicy().exclusions).path;
}

CaptureOutcome ImageService::captureScreenExcluding(const std::vector<WindowExclusion>& exclude) {
    const std::lock_guard lock(_recording);
    // Rows that wait go first, so rows are recorded in the order of their captures.
    _recordLate();
    // One instant names the folder, the file and the row.
    const QDateTime now = dateTimeGenerator.now();
    const QDir folder(appPreferences.getImageDirectory(now));
    // A clock that went back repeats names. An earlier capture's files are never replaced: this
    // one takes the first free name with "-1", "-2" ... before the plug-in is asked to write.
    using capture_layout::captureFileName;
    QString name = captureFileName(now);
    for (int n = 1; taken(folder, name) || taken(folder, capture_layout::thumbnailName(name)); ++n)
        name = captureFileName(now, n);
    const QString path = folder.filePath(name);
    if (name != captureFileName(now))
        _logger.info(whyTaken(folder, captureFileName(now)) + "; this capture is " + name);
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
    // The plug-in never replaces a file made after the name was chosen; it takes the next name.
    if (written && *written != path) {
        _logger.info(name + " was taken while the screen was grabbed; this capture is " +
                     QFileInfo(*written).fileName());
    }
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
    const QString filename = written.value_or(path);

    const Image image{id, now, Date::fromDateTime(now), written, thumbnail};
    bool inserted = false;
    if (_held.empty()) {
        try {
            inserted = repository.insertImage(image);
        } catch (const std::exception& e) {
            // A row that failed leaves files nothing refers to, which no purge would find: they go.
            QString outcome = QStringLiteral(" Its files were deleted.");
            if (written) {
                try {
                    captureRepository.deleteCapture(written, thumbnail);
                } catch (const std::exception& d) {
                    outcome = " Deleting its files failed: " + QString::fromUtf8(d.what());
                }
            }
            _logger.warning("capture not recorded: " + QString::fromUtf8(e.what()) + "." +
                            (written ? outcome : QString()) + " filename=" + filename);
            throw;
        }
    }
    // The database is not open (or rows before this one still wait): the files stay, and the row
    // waits with the others for the database.
    if (!inserted) {
        _held.push_back(image);
        _logger.info("capture kept; its row waits for the database. filename=" + filename);
    }

    _logger.config("capture screen. filename=" + filename);
    return outcome;
}

int ImageService::recordLateCaptures() {
    const std::lock_guard lock(_recording);
    return _recordLate();
}

int ImageService::_recordLate() {
    if ((_held.empty() && _filesChecked) || !repository.isOpen()) return 0;
    int recorded = 0;
    try {
        // The newest day is read before the held rows add theirs: files of a run that ended
        // before the database opened may lie in the days between.
        std::optional<Date> from;
        if (!_filesChecked) {
            _filesChecked = true;  // once a run, whatever comes of it
            const std::vector<Date> days = repository.findDates();
            from = days.empty() ? Date(0) : days.back();
        }
        _recordHeld(recorded);
        if (from && _held.empty()) _recordUnnamedFiles(*from, recorded);
    } catch (const std::exception& e) {
        _logger.warning("recording captures late failed: " + QString::fromUtf8(e.what()));
    }
    if (recorded > 0) {
        _logger.info(QStringLiteral("%1 capture(s) recorded late: their rows waited for the "
                                    "database to open")
                         .arg(recorded));
    }
    return recorded;
}

void ImageService::_recordHeld(int& recorded) {
    while (!_held.empty()) {
        Image image = _held.front();
        // Its id is chosen against the rows there now.
        image.id = _freeId(image.time);
        if (!repository.insertImage(image)) break;
        _held.erase(_held.begin());
        ++recorded;
    }
}

void ImageService::_recordUnnamedFiles(const Date& from, int& recorded) {
    QString day;
    std::set<QString> named;  // the paths the rows of `day` name
    for (const QString& path :
         captureRepository.findCaptureFiles(appPreferences.getImageDirectory(), from)) {
        const QFileInfo info(path);
        const QString folder = info.dir().dirName();
        if (folder != day) {
            // A day's rows at once: a clock that went back gives its instants two names.
            day = folder;
            named.clear();
            const QDateTime start(capture_layout::dayOfFolder(day), QTime(0, 0));
            for (const Image& row : repository.findImages(start, start.addDays(1).addMSecs(-1))) {
                for (const std::optional<QString>& p : {row.imagePath, row.thumbnailPath})
                    if (p) named.insert(QDir::cleanPath(*p));
            }
        }
        if (named.count(QDir::cleanPath(path)) > 0) continue;
        const QDateTime time = capture_layout::timeOfCaptureName(info.fileName());
        if (!time.isValid()) continue;
        std::optional<QString> thumbnail =
            info.dir().filePath(capture_layout::thumbnailName(info.fileName()));
        if (entryKind(*thumbnail) != EntryKind::RegularFile) {
            try {
                thumbnail =
                    captureRepository.generateThumbnail(path, kThumbnailWidth, kThumbnailQuality);
            } catch (const std::exception& e) {
                thumbnail.reset();
                _logger.warning("capture recorded without a thumbnail: " +
                                QString::fromUtf8(e.what()));
            }
        }
        if (!repository.insertImage(
                {_freeId(time), time, Date::fromDateTime(time), path, thumbnail}))
            break;
        ++recorded;
    }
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
    std::size_t done = 0;  // captures whose rows went (or were gone already)
    // The rows commit once, before any file goes: readers see the batch gone at once, and the
    // write transaction never waits on the file system. A failure ends the batch, and what was
    // done before it is committed all the same.
    std::exception_ptr failure;
    repository.transaction([&] {
        try {
            for (const Image& image : images) {
                if (repository.deleteImage(image.id)) ++deleted;
                ++done;
            }
        } catch (...) {
            failure = std::current_exception();
        }
    });
    // The files of every row that went, also after one that could not be deleted: their rows
    // are gone, so no later purge would find them.
    for (std::size_t i = 0; i < done; ++i) {
        try {
            captureRepository.deleteCapture(images[i].imagePath, images[i].thumbnailPath);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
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
