#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "domain/value/date.h"

namespace vantor {

// One screen grab.
struct Image {
    QString id;  // generateHash(time)
    QDateTime time;
    Date date{0};
    std::optional<QString> imagePath;      // absent when the grab wrote no file
    std::optional<QString> thumbnailPath;  // absent when no thumbnail was made

    // MD5 of the instant's whole milliseconds since the epoch as decimal text, 32 lowercase hex.
    static QString generateHash(const QDateTime& instant);

    friend bool operator==(const Image&, const Image&) = default;
};

}  // namespace vantor
