#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <string>

namespace vantor {

// Whether a stored UTF-8 text contains a needle, ignoring case: the result of
// QString::fromUtf8(text).toCaseFolded().contains(needle.toCaseFolded()), without building a
// QString per text. A search reads every row when it finds little, so this runs tens of
// thousands of times per keystroke.
class FoldedNeedle {
  public:
    explicit FoldedNeedle(const QString& needle);

    bool foundIn(QByteArrayView text) const;

  private:
    bool _foundInAscii(QByteArrayView text) const;
    bool _foundInUtf8(QByteArrayView text) const;

    QString _folded;
    QByteArray _bytes;
    std::u32string _codePoints;
    bool _ascii;
    mutable std::u32string _buffer;  // the folded text, kept to spare an allocation per text
};

}  // namespace vantor
