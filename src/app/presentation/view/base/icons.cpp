#include "presentation/view/base/icons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <functional>

namespace vantor::icons {

namespace {

// Paints on a 24 × 24 grid, at 1x and 2x so high-DPI screens get sharp lines.
QIcon draw(const QColor& color, const std::function<void(QPainter&)>& paint) {
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(24 * scale, 24 * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        paint(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QIcon menu(const QColor& color) {
    return draw(color, [](QPainter& p) {
        for (const int y : {6, 12, 18}) p.drawLine(QPointF(4, y), QPointF(20, y));
    });
}

QIcon camera(const QColor& color) {
    return draw(color, [](QPainter& p) {
        QPainterPath body;
        body.moveTo(3, 8);
        body.lineTo(7, 8);
        body.lineTo(9, 5);
        body.lineTo(15, 5);
        body.lineTo(17, 8);
        body.lineTo(21, 8);
        body.lineTo(21, 19);
        body.lineTo(3, 19);
        body.closeSubpath();
        p.drawPath(body);
        p.drawEllipse(QPointF(12, 13), 3.5, 3.5);
    });
}

QIcon risingGraph(const QColor& color) {
    return draw(color, [](QPainter& p) {
        p.drawPolyline(
            QPolygonF({QPointF(3, 18), QPointF(9, 12), QPointF(13, 15), QPointF(21, 6)}));
        p.drawPolyline(QPolygonF({QPointF(16, 6), QPointF(21, 6), QPointF(21, 11)}));
    });
}

QIcon gear(const QColor& color) {
    return draw(color, [](QPainter& p) {
        for (int i = 0; i < 8; ++i) {
            const qreal angle = qDegreesToRadians(i * 45.0);
            const QPointF dir(qCos(angle), qSin(angle));
            p.drawLine(QPointF(12, 12) + dir * 6.5, QPointF(12, 12) + dir * 9.5);
        }
        p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
        p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
    });
}

QIcon bin(const QColor& color) {
    return draw(color, [](QPainter& p) {
        p.drawLine(QPointF(4, 6), QPointF(20, 6));
        p.drawPolyline(
            QPolygonF({QPointF(9, 6), QPointF(9, 3.5), QPointF(15, 3.5), QPointF(15, 6)}));
        p.drawPolyline(QPolygonF({QPointF(6, 6), QPointF(7, 20), QPointF(17, 20), QPointF(18, 6)}));
        p.drawLine(QPointF(10, 10), QPointF(10, 16));
        p.drawLine(QPointF(14, 10), QPointF(14, 16));
    });
}

QIcon cross(const QColor& color) {
    return draw(color, [](QPainter& p) {
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
    });
}

QIcon plus(const QColor& color) {
    return draw(color, [](QPainter& p) {
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
    });
}

QIcon paused(const QIcon& base) {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QImage image = base.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) continue;
        // Grey and a little faded, so the badge is what catches the eye.
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int grey = 60 + qGray(line[x]) * 150 / 255;
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 4 / 5);
            }
        }
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = image.width();
        const qreal d = s * 0.6;
        const QRectF badge(s - d, s - d, d, d);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xA0, 0x00));
        p.drawEllipse(badge.adjusted(0.5, 0.5, -0.5, -0.5));
        p.setBrush(Qt::white);
        const qreal barW = d * 0.16, barH = d * 0.46;
        const QPointF c = badge.center();
        p.drawRect(QRectF(c.x() - barW * 1.5, c.y() - barH / 2, barW, barH));
        p.drawRect(QRectF(c.x() + barW * 0.5, c.y() - barH / 2, barW, barH));
        p.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QIcon colorSquare(const QColor& color) {
    return draw(QColor(128, 128, 128, 160), [&color](QPainter& p) {
        p.setPen(QPen(QColor(128, 128, 128, 160), 1.0));
        p.setBrush(color);
        p.drawRoundedRect(QRectF(4.5, 4.5, 15, 15), 3, 3);
    });
}

}  // namespace vantor::icons
