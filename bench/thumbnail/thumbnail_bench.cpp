// Median time of our thumbnail (read, decode, resize, encode, write) against
// `vipsthumbnail capture.jpg -s 128x -o thumb.jpg[Q=90]` on the same 3840x2160 capture.
// Usage: thumbnail_bench [runs]
//
// Huge desktops, one process per step so that each one's peak memory can be measured (run.sh
// runs them under /usr/bin/time):
//   thumbnail_bench --make WxH FILE       writes a desktop of W x H screens' worth as FILE
//   thumbnail_bench --thumbnail FILE      our thumbnail of FILE, once
//   thumbnail_bench --whole FILE          the peer: Qt's whole decode (past its allocation limit)
//                                         and the same nearest-neighbour rule
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "infrastructure/capture/capture_files.h"

namespace {

// Panels, lines of text and a photo-like area, like a busy desktop.
QImage desktop() {
    QImage image(3840, 2160, QImage::Format_RGB32);
    image.fill(QColor(236, 239, 244));
    QPainter p(&image);
    p.fillRect(0, 2100, 3840, 60, QColor(32, 34, 40));   // task bar
    p.fillRect(0, 0, 500, 2100, QColor(250, 250, 252));  // side panel
    QFont font("DejaVu Sans");
    font.setPixelSize(18);
    p.setFont(font);
    QRandomGenerator random(7);
    for (int y = 30; y < 2080; y += 26) {
        p.setPen(QColor::fromRgb(random.bounded(100), random.bounded(100), random.bounded(140)));
        QString line;
        for (int w = 0; w < 40; ++w) line += QString::number(random.generate(), 36) + ' ';
        p.drawText(520, y, line);
        p.drawText(10, y, line.left(40));
    }
    // Photo-like: smooth gradients with grain.
    QLinearGradient sky(2300, 200, 3700, 1500);
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(0.6, QColor(200, 160, 120));
    sky.setColorAt(1, QColor(40, 70, 30));
    p.fillRect(2300, 200, 1400, 1300, sky);
    p.end();
    for (int y = 200; y < 1500; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 2300; x < 3700; ++x) {
            const int n = random.bounded(-12, 13);
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    return image;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double timeMs(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void runQuiet(const QStringList& args) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start("vipsthumbnail", args);
    process.waitForFinished(-1);
}

}  // namespace

// A desktop of `size`: the 4K one repeated, one per screen.
QImage tiledDesktop(QSize size) {
    const QImage screen = desktop();
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    for (int y = 0; y < size.height(); y += screen.height())
        for (int x = 0; x < size.width(); x += screen.width()) p.drawImage(x, y, screen);
    return image;
}

int huge(const QString& mode, const QString& file, const QString& size) {
    if (mode == "--make") {
        const QStringList sides = size.split('x');
        if (sides.size() != 2) return 2;
        return tiledDesktop({sides[0].toInt(), sides[1].toInt()}).save(file, "JPEG", 90) ? 0 : 1;
    }
    const double ms = timeMs([&] {
        if (mode == "--thumbnail") {
            vantor::writeThumbnail(file, 128, 90);
        } else {
            QImageReader reader(file);
            reader.setAllocationLimit(0);
            const QImage image = reader.read();
            const QImage thumb = vantor::resizeNearest(
                image, 128, vantor::scaledHeight(image.width(), image.height(), 128));
            thumb.save(vantor::thumbnailPathOf(file), "JPEG", 90);
        }
    });
    const QImage thumb(vantor::thumbnailPathOf(file));
    std::printf("%s %s: thumbnail %dx%d in %.1f ms\n", qPrintable(mode), qPrintable(file),
                thumb.width(), thumb.height(), ms);
    return thumb.isNull() ? 1 : 0;
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc > 2 && QString(argv[1]).startsWith("--"))
        return huge(argv[1], argv[argc - 1], argc > 3 ? argv[2] : "");
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    QTemporaryDir dir;
    const QString capture = dir.filePath("capture.jpg");
    if (!desktop().save(capture, "JPEG", 90)) return 1;

    std::vector<double> ours, peer, startup;
    for (int i = 0; i < runs + 1; ++i) {
        const double a = timeMs([&] { vantor::writeThumbnail(capture, 128, 90); });
        const double b = timeMs([&] {
            runQuiet({capture, "-s", "128x", "-o", dir.filePath("vips.jpg[Q=90]")});
        });
        // The peer's process start alone, to show how much of its time that is.
        const double c = timeMs([&] { runQuiet({"--version"}); });
        if (i == 0) continue;  // warm-up
        ours.push_back(a);
        peer.push_back(b);
        startup.push_back(c);
    }
    const QImage thumb(vantor::thumbnailPathOf(capture));
    std::printf("thumbnail %dx%d of 3840x2160, %d runs\n", thumb.width(), thumb.height(), runs);
    std::printf("ours          median %8.2f ms\n", median(ours));
    std::printf("vipsthumbnail median %8.2f ms\n", median(peer));
    std::printf("vipsthumbnail --version (process start) median %8.2f ms\n", median(startup));
    std::printf("ratio ours/vipsthumbnail %.3f\n", median(ours) / median(peer));
    return 0;
}
