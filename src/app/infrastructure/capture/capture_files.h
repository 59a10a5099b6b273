#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "utilities/capture_layout.h"

namespace vantor {

// The file work of the capture repository: thumbnails and deleting captures with their day
// folder. Failures throw std::runtime_error naming the file.

using capture_layout::thumbnailPathOf;

// Height of a `width`-wide copy keeping the aspect ratio: sh / sw * width in double, truncated.
int scaledHeight(int sourceWidth, int sourceHeight, int width);

// scaledHeight for a thumbnail; throws std::runtime_error when the copy would have no pixels.
int thumbnailHeight(int sourceWidth, int sourceHeight, int width);

// Nearest-neighbour resize: target (x, y) takes source column trunc(x * sw / width) and row
// trunc(y * sh / height).
QImage resizeNearest(const QImage& source, int width, int height);

// The picture in `data` decoded by content, turned by its EXIF orientation and resized to `width`
// by the nearest-neighbour rule. A sequential JPEG, as the plug-in writes them, is read row by
// row (jpeg_sampler.h), so the size of a desktop costs no memory; anything else is decoded whole,
// up to kWholeDecodeLimitMb. Throws std::runtime_error with the reason.
QImage thumbnailPicture(const QByteArray& data, int width);
inline constexpr int kWholeDecodeLimitMb = 1024;

// Reads the capture (a regular file only), makes its thumbnailPicture and writes it as JPEG of
// `quality` to thumbnailPathOf(path), owner-only. Returns that path.
QString writeThumbnail(const QString& path, int width, int quality);

// Whether a file name is one the app gives captures and thumbnails: "yyyyMMdd_HHmmss.jpg" or
// "yyyyMMdd_HHmmss-N.jpg", alone or after "thumb_".
bool isCaptureFileName(const QString& name);
// Whether a path has a ".." component (either separator).
bool hasParentStep(const QString& path);
// Whether a folder name is one the app gives day folders: "yyyyMMdd".
bool isDayFolderName(const QString& name);

// The captures (not thumbnails) with capture file names that are regular files in the real day
// folders of `imageFolder` named `fromDay` (yyyyMMdd) or later; folders in day order, files in name
// order. Links are never followed.
std::vector<QString> listCaptureFiles(const QString& imageFolder, std::int64_t fromDay);

// What a purge left on disk instead of deleting it, and why.
struct LeftBehind {
    QString path;
    QString reason;
    friend bool operator==(const LeftBehind&, const LeftBehind&) = default;
};

// Deletes the files that exist, then the folder of the last path given once it holds nothing.
// Whatever a row names, only regular files with capture file names go, in a folder that is not a
// symbolic link, and only a real folder with a day folder name: anything else is left and
// returned (a link is never followed). A path with a ".." component is left untouched, its
// folder included; rows of a former capture folder are purged like any other. A missing file or
// folder counts as deleted. Throws when deleting a file or folder fails.
std::vector<LeftBehind> deleteCaptureFiles(const std::optional<QString>& imagePath,
                                           const std::optional<QString>& thumbnailPath);

}  // namespace vantor
