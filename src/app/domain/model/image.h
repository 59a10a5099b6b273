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
    // The id of a further capture at the very same instant (a clock set back), `repeat` from 1:
    // MD5 of that text followed by "-" and `repeat`, which no plain instant's text can be.
    static QString generateHash(const QDateTime& instant, int repeat);

    friend bool operator==(const Image&, const Image&) = default;
};

}  // namespace vantor
