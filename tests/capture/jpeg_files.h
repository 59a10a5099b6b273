#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include <jpeglib.h>

namespace vantor::test {

// `image` as a JPEG with the luma sampled `h` x `v` times as often as the chroma (1 x 1 is
// 4:4:4, 2 x 2 is 4:2:0); a Grayscale8 image gives a grey JPEG.
inline QByteArray encodeJpeg(const QImage& image, int quality, int h = 2, int v = 2,
                             bool progressive = false) {
    const bool grey = image.format() == QImage::Format_Grayscale8;
    const QImage rows = grey ? image : image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(rows.width());
    info.image_height = static_cast<JDIMENSION>(rows.height());
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.comp_info[0].h_samp_factor = h;
    info.comp_info[0].v_samp_factor = v;
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < rows.height(); ++y) {
        auto* row = const_cast<JSAMPLE*>(rows.constScanLine(y));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray out(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return out;
}

// A grey baseline JPEG of `width` x `height` made of flat `tile` x `tile` squares (`tile` a
// multiple of 8), square (tx, ty) of value `value(tx, ty)`, written straight to `path` without an
// encoder: each 8 x 8 block is its DC difference and an end of block, so even the largest picture
// JPEG allows is made in a moment. Decoded, every pixel is exactly its square's value.
inline void writeTiledGreyJpeg(const QString& path, int width, int height, int tile,
                               const std::function<int(int, int)>& value) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    QByteArray head;
    const auto byte = [&](int b) { head.append(static_cast<char>(b)); };
    const auto word = [&](int w) { byte(w >> 8), byte(w & 0xFF); };
    word(0xFFD8);
    word(0xFFDB), word(67), byte(0);  // quantisation table 0: all steps 1
    for (int i = 0; i < 64; ++i) byte(1);
    word(0xFFC0), word(11), byte(8), word(height), word(width), byte(1), byte(1), byte(0x11),
        byte(0);
    // The usual luminance DC table; an AC table holding end of block only, as code "0".
    const int dcBits[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    word(0xFFC4), word(3 + 16 + 12), byte(0x00);
    for (int b : dcBits) byte(b);
    for (int s = 0; s < 12; ++s) byte(s);
    word(0xFFC4), word(3 + 16 + 1), byte(0x10), byte(1);
    for (int i = 1; i < 16; ++i) byte(0);
    byte(0x00);
    word(0xFFDA), word(8), byte(1), byte(1), byte(0x00), byte(0), byte(63), byte(0);
    file.write(head);

    // The DC codes of that table by category: 00, 010, 011, 100, 101, 110, 1110, 11110, ...
    const auto dcCode = [](int category, int& length) {
        static const int codes[12] = {0, 2, 3, 4, 5, 6, 14, 30, 62, 126, 254, 510};
        static const int lengths[12] = {2, 3, 3, 3, 3, 3, 4, 5, 6, 7, 8, 9};
        length = lengths[category];
        return codes[category];
    };
    QByteArray scan;
    scan.reserve(1 << 20);
    std::uint64_t bits = 0;
    int count = 0;
    const auto put = [&](std::uint32_t code, int length) {
        bits = (bits << length) | code;
        count += length;
        while (count >= 8) {
            const auto b = static_cast<char>((bits >> (count - 8)) & 0xFF);
            scan.append(b);
            if (b == static_cast<char>(0xFF)) scan.append('\0');  // byte stuffing
            count -= 8;
        }
        if (scan.size() >= (1 << 20)) {
            file.write(scan);
            scan.resize(0);  // keeps the capacity
        }
    };
    // Runs of zero bits, the bulk of the scan, go in at most 32 at a time.
    const auto zeros = [&](std::int64_t n) {
        for (; n > 0; n -= 32) put(0, static_cast<int>(std::min<std::int64_t>(n, 32)));
    };
    int previous = 0;
    const int blocksX = (width + 7) / 8, blocksY = (height + 7) / 8, blocksPerTile = tile / 8;
    for (int by = 0; by < blocksY; ++by) {
        // One square after the other: its first block carries the step in DC, the others repeat
        // it (a zero difference, "00", and end of block, "0").
        for (int bx = 0; bx < blocksX; bx += blocksPerTile) {
            // A flat block of v has the DC coefficient 8 (v - 128).
            const int dc = 8 * (value(bx / blocksPerTile, by / blocksPerTile) - 128);
            const int diff = dc - previous;
            previous = dc;
            int category = 0;
            for (int magnitude = diff < 0 ? -diff : diff; magnitude; magnitude >>= 1) ++category;
            int length = 0;
            const int code = dcCode(category, length);
            put(static_cast<std::uint32_t>(code), length);
            if (category > 0) {
                const int extra = diff < 0 ? diff + (1 << category) - 1 : diff;
                put(static_cast<std::uint32_t>(extra), category);
            }
            put(0, 1);  // end of block
            zeros(3LL * (std::min(blocksX, bx + blocksPerTile) - bx - 1));
        }
    }
    if (count > 0) put((1u << (8 - count)) - 1, 8 - count);  // padded with ones
    scan.append(static_cast<char>(0xFF));
    scan.append(static_cast<char>(0xD9));
    file.write(scan);
}

}  // namespace vantor::test
