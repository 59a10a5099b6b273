#include "infrastructure/capture/jpeg_sampler.h"

#include <QtEndian>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

// After <cstdio>: the library's header uses FILE and size_t.
#include <jpeglib.h>

#include "infrastructure/capture/capture_files.h"

namespace vantor {

namespace {

struct Errors {
    jpeg_error_mgr manager;  // first, so the library's pointer to it is one to the whole
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

void jumpOut(j_common_ptr info) {
    auto* errors = reinterpret_cast<Errors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (data that ends early, say) still give a picture, as in Qt's reader: nothing to print.
void keepQuiet(j_common_ptr) {}

// One decompression of data in memory. Each library call goes through run(), which turns the
// library's error exit into false. The jump out of the library skips destructors, so a step given
// to run() creates nothing that needs destroying.
class Decompression {
  public:
    explicit Decompression(const QByteArray& data) {
        info.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = jumpOut;
        errors.manager.output_message = keepQuiet;
        const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
        const auto size = static_cast<unsigned long>(data.size());
        if (!run([&] {
                jpeg_create_decompress(&info);
                jpeg_mem_src(&info, bytes, size);
            }))
            fail();
    }
    ~Decompression() { jpeg_destroy_decompress(&info); }  // also after a failed create
    Decompression(const Decompression&) = delete;
    Decompression& operator=(const Decompression&) = delete;

    template <typename Step>
    bool run(Step&& step) {
        if (setjmp(errors.jump) != 0) return false;
        step();
        return true;
    }
    [[noreturn]] void fail() const { throw std::runtime_error(errors.message); }

    jpeg_decompress_struct info{};  // zeroed: destroying it before it was created is harmless
    Errors errors{};
};

}  // namespace

std::optional<QImage> sampleJpeg(const QByteArray& data, int width) {
    // Everything that is not JPEG data goes to the general decoder.
    if (data.size() < 2 || static_cast<uchar>(data[0]) != 0xFF ||
        static_cast<uchar>(data[1]) != 0xD8)
        return std::nullopt;

    Decompression d(data);
    jpeg_decompress_struct& info = d.info;
    bool oneScan = false;
    if (!d.run([&] {
            jpeg_read_header(&info, TRUE);
            oneScan = !jpeg_has_multiple_scans(&info);
        }))
        d.fail();
    // Progressive and multi-scan JPEGs are held whole by the library before the first row comes
    // out; CMYK is converted by Qt's own rule. Those take the general decoder.
    const J_COLOR_SPACE space = info.jpeg_color_space;
    const bool grey = space == JCS_GRAYSCALE;
    if (!oneScan || !(grey || space == JCS_YCbCr || space == JCS_RGB)) return std::nullopt;

    const std::int64_t sourceWidth = info.image_width, sourceHeight = info.image_height;
    const int height =
        thumbnailHeight(static_cast<int>(sourceWidth), static_cast<int>(sourceHeight), width);
    QImage out(width, height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (out.isNull()) throw std::runtime_error("cannot allocate the thumbnail");
    const int bytes = grey ? 1 : 4;
    std::vector<JDIMENSION> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[x] = static_cast<JDIMENSION>(x * sourceWidth / width) * bytes;
    std::vector<JSAMPLE> line(static_cast<std::size_t>(sourceWidth) * bytes);
    uchar* const bits = out.bits();
    const qsizetype stride = out.bytesPerLine();
    JSAMPROW const lineStart = line.data();
    const JDIMENSION* const column = columns.data();

    // Full-size output with the library's defaults (accurate DCT, smooth chroma upsampling), as
    // Qt's reader decodes. Four-byte pixels in RGB32's memory order, alpha set.
    info.out_color_space =
        grey ? JCS_GRAYSCALE : (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB);
    if (!d.run([&] {
            jpeg_start_decompress(&info);
            JSAMPROW row = lineStart;
            JDIMENSION held = info.output_height;  // none yet
            for (int y = 0; y < height; ++y) {
                const auto wanted = static_cast<JDIMENSION>(y * sourceHeight / height);
                if (wanted != held) {
                    if (wanted > info.output_scanline)
                        jpeg_skip_scanlines(&info, wanted - info.output_scanline);
                    jpeg_read_scanlines(&info, &row, 1);
                    held = wanted;
                }
                uchar* target = bits + y * stride;
                if (bytes == 4) {
                    for (int x = 0; x < width; ++x, target += 4) {
                        const JSAMPLE* pixel = lineStart + column[x];
                        target[0] = pixel[0];
                        target[1] = pixel[1];
                        target[2] = pixel[2];
                        target[3] = pixel[3];
                    }
                } else {
                    for (int x = 0; x < width; ++x) target[x] = lineStart[column[x]];
                }
            }
            // The rows below the last one sampled are not needed.
            jpeg_abort_decompress(&info);
        }))
        d.fail();
    return out;
}

}  // namespace vantor
