#include "infrastructure/database/folded_needle.h"

#include <QChar>
#include <algorithm>

namespace vantor {

namespace {

bool isAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Appends the case-folded code points of well-formed UTF-8 to `out`; false for anything else
// (a stray byte, an overlong form, a surrogate, beyond U+10FFFF) or a leading byte order mark,
// which are left to Qt's own decoding.
bool appendFolded(QByteArrayView text, std::u32string& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    if (text.size() >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) return false;
    while (p < end) {
        const unsigned char lead = *p++;
        char32_t c;
        int more;
        char32_t least;
        if (lead < 0x80) {
            out.push_back(static_cast<char32_t>(asciiLower(static_cast<char>(lead))));
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            c = lead & 0x1F;
            more = 1;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            c = lead & 0x0F;
            more = 2;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            c = lead & 0x07;
            more = 3;
            least = 0x10000;
        } else {
            return false;
        }
        if (end - p < more) return false;
        for (int i = 0; i < more; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            c = (c << 6) | (p[i] & 0x3F);
        }
        p += more;
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        out.push_back(QChar::toCaseFolded(c));
    }
    return true;
}

}  // namespace

FoldedNeedle::FoldedNeedle(const QString& needle)
    : _folded(needle.toCaseFolded()),
      _bytes(_folded.toUtf8()),
      _codePoints(_folded.toStdU32String()),
      _ascii(isAscii(_bytes)) {}

bool FoldedNeedle::foundIn(QByteArrayView text) const {
    if (_bytes.isEmpty()) return true;
    if (isAscii(text)) return _foundInAscii(text);
    return _foundInUtf8(text);
}

bool FoldedNeedle::_foundInAscii(QByteArrayView text) const {
    // A needle with other characters cannot be inside pure ASCII: folding keeps ASCII.
    if (!_ascii) return false;
    const auto found =
        std::search(text.begin(), text.end(), _bytes.begin(), _bytes.end(),
                    [](char haystack, char needle) { return asciiLower(haystack) == needle; });
    return found != text.end();
}

bool FoldedNeedle::_foundInUtf8(QByteArrayView text) const {
    _buffer.clear();
    if (!appendFolded(text, _buffer))
        return QString::fromUtf8(text).toCaseFolded().contains(_folded);
    return std::search(_buffer.begin(), _buffer.end(), _codePoints.begin(), _codePoints.end()) !=
           _buffer.end();
}

}  // namespace vantor
