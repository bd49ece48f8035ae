/*
 * Paints the program's icons at run time with QPainter, so no image files are loaded. Each small
 * button glyph hands a lambda to one shared helper, which runs it on transparent pixmaps of two
 * sizes and collects them in a QIcon. The lambdas work in a fixed square of 16 by 16 units and
 * leave the scaling to the helper. The program's own picture follows the same idea on a 32-unit
 * square and is painted afresh for each size its icon offers. Later shapes cover earlier ones, so
 * the order of the drawing calls is part of each picture.
 */
#include "charts/Glyphs.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace Glyphs {

namespace {

constexpr int kGlyph = 16;

// Calls paint twice, for 16 and 32 pixels, each time with a new painter, so a pen or brush set in
// one pass does not carry over to the next. Since the painter is scaled, paint must stay within 0
// to 16 in both directions or its shapes are cut off.
QIcon Draw(const std::function<void(QPainter&)>& paint) {
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(kGlyph * scale, kGlyph * scale);
        // A new QPixmap has undefined contents, so it is cleared before anything is painted.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        paint(painter);
        // Painting is finished before the icon takes the pixmap.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QPixmap ProgramPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The divisor is a double: a size of 16 gives a scale of 0.5 and 48 gives 1.5, where
    // whole-number division would give 0 and 1.
    p.scale(size / 32.0, size / 32.0);
    // A white card with a dark edge.
    p.setPen(QPen(QColor(40, 40, 90), 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 4, 4);
    // The function's curve, red, and its best point: blue with a green edge.
    QPainterPath curve;
    curve.moveTo(4, 21);
    curve.cubicTo(9, 21, 12, 4, 17, 5.5);
    curve.cubicTo(22, 7, 24, 17, 28, 17);
    p.setPen(QPen(QColor(220, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
    // drawPath also fills with the current brush, so the card's white is switched off and the
    // curve is only stroked.
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    p.setPen(QPen(QColor(0, 160, 0), 1.5));
    p.setBrush(QColor(0, 0, 255));
    p.drawEllipse(QPointF(16, 5.5), 3.2, 3.2);
    // A chromosome of eight genes along the bottom.
    const bool genes[8] = {true, false, true, true, false, true, false, true};
    // Eight cells, each 3 units wide, run from x = 4 to 4 + 7 * 3 + 3 = 28, the same span as the
    // curve above.
    for (int i = 0; i < 8; ++i) {
        p.setPen(QPen(QColor(40, 40, 90), 0.8));
        p.setBrush(genes[i] ? QColor(0, 0, 170) : QColor(255, 230, 120));
        p.drawRect(QRectF(4 + i * 3, 24.5, 3, 4));
    }
    return pixmap;
}

QIcon ProgramIcon() {
    QIcon icon;
    // Pen widths scale with the picture: the curve's 2.2 units become 1.1 pixels at size 16 and
    // 8.8 at 128.
    for (int size : {16, 32, 48, 64, 128}) icon.addPixmap(ProgramPixmap(size));
    return icon;
}

QIcon Equation() {
    return Draw([](QPainter& p) {
        QFont font(QStringLiteral("DejaVu Serif"));
        // The hint lets Qt choose another serif font where the named one is not installed.
        font.setStyleHint(QFont::Serif);
        font.setItalic(true);
        font.setBold(true);
        font.setPixelSize(11);
        p.setFont(font);
        p.setPen(QColor(0, 0, 160));
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("fx"));
    });
}

QIcon Initialise() {
    return Draw([](QPainter& p) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(250, 250, 250));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
        // Without this the dots would take on the grey outline of the box.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 0, 0));
        for (QPointF dot : {QPointF(5, 5), QPointF(8, 8), QPointF(11, 11), QPointF(11, 5), QPointF(5, 11)})
            p.drawEllipse(dot, 1.4, 1.4);
    });
}

QIcon Run() {
    return Draw([](QPainter& p) {
        p.setPen(QPen(QColor(0, 100, 0), 1));
        p.setBrush(QColor(0, 170, 0));
        const QPointF triangle[3] = {QPointF(4, 2), QPointF(14, 8), QPointF(4, 14)};
        p.drawPolygon(triangle, 3);
    });
}

QIcon Leave() {
    return Draw([](QPainter& p) {
        p.setPen(QPen(QColor(110, 70, 20), 1.2));
        p.setBrush(QColor(200, 150, 80));
        p.drawRect(QRectF(2.5, 1.5, 7, 13));
        p.setPen(QPen(QColor(180, 0, 0), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The shaft starts inside the door, which ends at x = 9.5, so it must be drawn after it;
        // both strokes of the head meet the shaft's end at (14.5, 8).
        p.drawLine(QPointF(7, 8), QPointF(14.5, 8));
        p.drawLine(QPointF(12, 5.5), QPointF(14.5, 8));
        p.drawLine(QPointF(12, 10.5), QPointF(14.5, 8));
    });
}

QIcon About() {
    return Draw([](QPainter& p) {
        p.setPen(QPen(QColor(0, 0, 140), 1));
        p.setBrush(QColor(60, 110, 230));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 4.8), 1.3, 1.3);
        p.drawRect(QRectF(7, 7, 2, 5.5));
    });
}

QIcon Back() {
    return Draw([](QPainter& p) {
        p.setPen(QPen(QColor(0, 120, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        path.moveTo(14, 13);
        path.lineTo(14, 8);
        // The control point (14, 5) is the corner that the curve rounds off between the upright
        // and the level stroke.
        path.quadTo(14, 5, 10, 5);
        path.lineTo(3, 5);
        p.drawPath(path);
        p.drawLine(QPointF(3, 5), QPointF(6.5, 1.8));
        p.drawLine(QPointF(3, 5), QPointF(6.5, 8.2));
    });
}

QIcon Plot() {
    return Draw([](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(2, 1.5), QPointF(2, 14));
        p.drawLine(QPointF(2, 14), QPointF(15, 14));
        QPainterPath curve;
        curve.moveTo(3, 13);
        // The control point is level with the start, so the curve leaves flat and then steepens; a
        // new painter has no brush, so nothing is filled beneath it.
        curve.quadTo(9, 13, 14, 2);
        p.setPen(QPen(QColor(220, 0, 0), 1.6));
        p.drawPath(curve);
    });
}

}  // namespace Glyphs
