#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace vantor {

// The nearest-neighbour copy `width` pixels wide (height as scaledHeight gives it) of a sequential
// JPEG, read row by row: rows the rule does not sample are skipped undecoded, so a picture of any
// size JPEG allows costs a few of its rows in memory instead of the whole. The pixels are those a
// full decode by Qt's JPEG reader gives (the same library with the same settings): Grayscale8 for
// a grey JPEG, RGB32 otherwise.
//
// Nothing when the data is not such a JPEG (another format, progressive or several scans, CMYK) or
// the copy would be empty: the caller then decodes the whole picture. Throws std::runtime_error
// with the library's message when the JPEG is damaged beyond decoding.
std::optional<QImage> sampleJpeg(const QByteArray& data, int width);

}  // namespace vantor
