#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <algorithm>

namespace vantor {

// How captures lie on disk, as every release has stored them (the database names these paths):
//   <image folder>/yyyyMMdd/yyyyMMdd_HHmmss.jpg       the capture, in the folder of its day
//   <image folder>/yyyyMMdd/yyyyMMdd_HHmmss-N.jpg     a later capture of the same second (N >= 1)
//   <image folder>/yyyyMMdd/thumb_<capture's name>    its thumbnail, beside it
namespace capture_layout {

inline constexpr QStringView kDayFormat = u"yyyyMMdd";
inline constexpr QStringView kStampFormat = u"yyyyMMdd_HHmmss";
inline constexpr QStringView kThumbnailPrefix = u"thumb_";
inline constexpr QStringView kExtension = u".jpg";
inline constexpr QChar kCountSeparator = u'-';

// The name of a day's folder.
inline QString dayFolderName(const QDate& day) {
    return day.toString(kDayFormat);
}
// The day a folder name stands for; invalid for any other name.
inline QDate dayOfFolder(const QString& name) {
    return QDate::fromString(name, kDayFormat);
}

// The capture of `time`; with `count` > 0 the count-th name of that second after the first.
inline QString captureFileName(const QDateTime& time, int count = 0) {
    QString name = time.toString(kStampFormat);
    if (count > 0) name += kCountSeparator + QString::number(count);
    name += kExtension;
    return name;
}
// The instant a capture's file name (or a thumbnail's after its prefix) stands for, from its
// stamp; invalid when the name does not start with one.
inline QDateTime timeOfCaptureName(const QString& name) {
    return QDateTime::fromString(name.left(kStampFormat.size()), kStampFormat);
}

// The thumbnail's name of a capture named `captureName`.
inline QString thumbnailName(const QString& captureName) {
    return kThumbnailPrefix.toString() + captureName;
}
inline bool isThumbnailName(QStringView name) {
    return name.startsWith(kThumbnailPrefix);
}
// The thumbnail of the capture at `path`, in the capture's own folder (either separator ends the
// folder part, whatever the platform; the path keeps its own).
inline QString thumbnailPathOf(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.left(cut + 1) + thumbnailName(path.mid(cut + 1));
}

}  // namespace capture_layout

}  // namespace vantor
