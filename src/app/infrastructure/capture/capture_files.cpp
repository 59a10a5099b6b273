#include "infrastructure/capture/capture_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "infrastructure/capture/jpeg_sampler.h"
#include "utilities/file_system.h"

namespace vantor {

namespace {

std::runtime_error failure(const QString& what) {
    return std::runtime_error(what.toStdString());
}

QString kindText(EntryKind kind) {
    switch (kind) {
        case EntryKind::SymbolicLink:
            return QStringLiteral("a symbolic link");
        case EntryKind::Folder:
            return QStringLiteral("a folder");
        default:
            return QStringLiteral("not a regular file");
    }
}

}  // namespace

int scaledHeight(int sourceWidth, int sourceHeight, int width) {
    const double height =
        static_cast<double>(sourceHeight) / static_cast<double>(sourceWidth) * width;
    return static_cast<int>(height);  // toward zero
}

int thumbnailHeight(int sourceWidth, int sourceHeight, int width) {
    const int height = sourceWidth > 0 ? scaledHeight(sourceWidth, sourceHeight, width) : 0;
    if (width <= 0 || height <= 0) {
        throw failure(
            QStringLiteral("a %1 x %2 picture is too narrow for a %3-pixel-wide thumbnail")
                .arg(sourceWidth)
                .arg(sourceHeight)
                .arg(width));
    }
    return height;
}

QImage resizeNearest(const QImage& source, int width, int height) {
    QImage in = source;
    if (in.depth() < 8) in = in.convertToFormat(QImage::Format_RGB32);
    QImage out(width, height, in.format());
    if (out.isNull()) throw std::runtime_error("cannot allocate the resized image");
    out.setColorTable(in.colorTable());
    const std::int64_t sw = in.width(), sh = in.height();
    const int bytes = in.depth() / 8;

    std::vector<int> columns(width);
    for (int x = 0; x < width; ++x) columns[x] = static_cast<int>(x * sw / width);
    for (int y = 0; y < height; ++y) {
        const uchar* src = in.constScanLine(static_cast<int>(y * sh / height));
        uchar* dst = out.scanLine(y);
        if (bytes == 4) {
            const auto* s = reinterpret_cast<const quint32*>(src);
            auto* d = reinterpret_cast<quint32*>(dst);
            for (int x = 0; x < width; ++x) d[x] = s[columns[x]];
        } else {
            for (int x = 0; x < width; ++x) {
                std::memcpy(dst + x * bytes, src + columns[x] * bytes, bytes);
            }
        }
    }
    return out;
}

QImage thumbnailPicture(const QByteArray& data, int width) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);  // no format given: recognised from the data
    reader.setAutoTransform(true);
    if (reader.transformation() == QImageIOHandler::TransformationNone) {
        if (auto sampled = sampleJpeg(data, width)) return *sampled;
    }
    // Anything else whole, past Qt's default limit (which a 33-megapixel desktop exceeds) for
    // this read only.
    reader.setAllocationLimit(kWholeDecodeLimitMb);
    const QImage image = reader.read();
    if (image.isNull()) throw failure(reader.errorString());
    const int height = thumbnailHeight(image.width(), image.height(), width);
    return (image.width() == width && image.height() == height)
               ? image
               : resizeNearest(image, width, height);
}

QString writeThumbnail(const QString& path, int width, int quality) {
    const QString thumbnailPath = thumbnailPathOf(path);

    QFile file;
    QString reason;
    if (!openRegularFile(file, path, &reason))
        throw failure("cannot read capture " + path + ": " + reason);
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw failure("cannot read capture " + path + ": " + file.errorString());
    file.close();

    QImage thumbnail;
    try {
        thumbnail = thumbnailPicture(data, width);
    } catch (const std::runtime_error& e) {
        throw failure("cannot make the thumbnail of " + path + ": " + QString::fromUtf8(e.what()));
    }

    QByteArray encoded;
    QBuffer out(&encoded);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(thumbnail)) {
        throw failure("cannot encode thumbnail of " + path + ": " + writer.errorString());
    }

    // Never over a file made in the meantime; a full disk leaves no empty thumbnail behind.
    if (!writeNewFile(thumbnailPath, encoded)) {
        throw failure("cannot write thumbnail " + thumbnailPath + ": the name was taken by " +
                      describeEntry(thumbnailPath) + " in the meantime");
    }
    return thumbnailPath;
}

namespace {

bool digits(QStringView text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

bool hasParentStep(const QString& path) {
    return QString(path).replace(u'\\', u'/').split(u'/').contains(u"..");
}

bool isCaptureFileName(const QString& name) {
    using namespace capture_layout;
    QStringView rest(name);
    if (isThumbnailName(rest)) rest = rest.mid(kThumbnailPrefix.size());
    if (!rest.endsWith(kExtension)) return false;
    rest.chop(kExtension.size());
    // The stamp: the day's digits, '_', the time's digits.
    const qsizetype day = kDayFormat.size();
    const qsizetype stamp = kStampFormat.size();
    if (rest.size() < stamp || rest[day] != u'_' || !digits(rest.left(day)) ||
        !digits(rest.mid(day + 1, stamp - day - 1)))
        return false;
    rest = rest.mid(stamp);
    return rest.isEmpty() || (rest[0] == kCountSeparator && digits(rest.mid(1)));
}

bool isDayFolderName(const QString& name) {
    return name.size() == capture_layout::kDayFormat.size() && digits(name);
}

std::vector<QString> listCaptureFiles(const QString& imageFolder, std::int64_t fromDay) {
    std::vector<QString> files;
    const QDir root(imageFolder);
    for (const QString& day : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = root.filePath(day);
        if (!isDayFolderName(day) || day.toLongLong() < fromDay ||
            entryKind(folder) != EntryKind::Folder)
            continue;
        const QDir dayFolder(folder);
        for (const QString& name : dayFolder.entryList(QDir::Files | QDir::System, QDir::Name)) {
            const QString path = dayFolder.filePath(name);
            if (!capture_layout::isThumbnailName(name) && isCaptureFileName(name) &&
                entryKind(path) == EntryKind::RegularFile)
                files.push_back(path);
        }
    }
    return files;
}

std::vector<LeftBehind> deleteCaptureFiles(const std::optional<QString>& imagePath,
                                           const std::optional<QString>& thumbnailPath) {
    std::vector<LeftBehind> left;
    std::optional<QString> folder;
    for (const std::optional<QString>& path : {imagePath, thumbnailPath}) {
        if (!path) continue;
        // Such a path can lead anywhere; the app never writes one.
        if (hasParentStep(*path)) {
            left.push_back({*path, QStringLiteral("its path has a \"..\" component")});
            continue;
        }
        const QFileInfo info(*path);
        folder = info.absolutePath();
        const EntryKind kind = entryKind(*path);
        if (kind == EntryKind::Missing) continue;
        if (kind != EntryKind::RegularFile) {
            left.push_back({*path, kindText(kind)});
        } else if (!isCaptureFileName(info.fileName())) {
            left.push_back({*path, QStringLiteral("not a capture file name")});
        } else if (entryKind(*folder) != EntryKind::Folder) {
            left.push_back({*path, "its folder is " + kindText(entryKind(*folder))});
        } else {
            QFile file(*path);
            if (!file.remove()) throw failure("cannot delete " + *path + ": " + file.errorString());
        }
    }
    if (!folder) return left;
    const EntryKind kind = entryKind(*folder);
    // A day folder removed by hand is as good as removed here.
    if (kind == EntryKind::Missing) return left;
    if (kind != EntryKind::Folder) {
        left.push_back({*folder, kindText(kind)});
        return left;
    }
    if (!QDir(*folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                               QDir::NoDotAndDotDot))
        return left;
    if (!isDayFolderName(QFileInfo(*folder).fileName())) {
        left.push_back({*folder, QStringLiteral("not a day folder name")});
        return left;
    }
    if (!QDir().rmdir(*folder)) throw failure("cannot delete folder " + *folder);
    return left;
}

}  // namespace vantor
