#include "domain/model/image.h"

#include <QCryptographicHash>

namespace vantor {

QString Image::generateHash(const QDateTime& instant) {
    const QByteArray text = QByteArray::number(instant.toMSecsSinceEpoch());
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

QString Image::generateHash(const QDateTime& instant, int repeat) {
    const QByteArray text =
        QByteArray::number(instant.toMSecsSinceEpoch()) + '-' + QByteArray::number(repeat);
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

}  // namespace vantor
