#include "presentation/view/base/icons.h"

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

}  // namespace vantor::icons
