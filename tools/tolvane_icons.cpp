// Writes the program's icon, drawn by the same code as the windows' icon,
// as PNG files in the sizes of the desktop's hicolor icon theme, and the
// icon of its run files (*.tolvane): a sheet with a folded corner that
// carries the program's icon.
//   tolvane-icons DIR  ->  DIR/<n>x<n>/apps/tolvane.png
//                          DIR/<n>x<n>/mimetypes/application-x-tolvane.png
// Run at build time, headless (it needs no display).
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <cstdio>

#include "charts/Glyphs.h"

namespace {

// On the program's 32-unit grid: the sheet from 3.5 to 28.5 across, its
// top right corner folded down by 7, and the program's icon, 18 units
// wide, on its lower part.
QPixmap RunFilePixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal unit = size / 32.0;
    p.save();
    p.scale(unit, unit);
    QPainterPath sheet;
    sheet.moveTo(3.5, 1.5);
    sheet.lineTo(21.5, 1.5);
    sheet.lineTo(28.5, 8.5);
    sheet.lineTo(28.5, 30.5);
    sheet.lineTo(3.5, 30.5);
    sheet.closeSubpath();
    const QPen edge(QColor(40, 40, 90), 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(edge);
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    QPainterPath fold;
    fold.moveTo(21.5, 1.5);
    fold.lineTo(21.5, 8.5);
    fold.lineTo(28.5, 8.5);
    fold.closeSubpath();
    p.setBrush(QColor(220, 220, 240));
    p.drawPath(fold);
    p.restore();
    const int card = std::max(1, static_cast<int>(std::lround(18 * unit)));
    p.drawPixmap(QPointF(7 * unit, 10.5 * unit), Glyphs::ProgramPixmap(card));
    return pixmap;
}

bool Save(const QPixmap& pixmap, const QString& dir, const QString& name) {
    const QString file = dir + QLatin1Char('/') + name;
    if (QDir().mkpath(dir) && pixmap.save(file, "PNG")) return true;
    std::fprintf(stderr, "tolvane-icons: cannot write %s\n", qPrintable(file));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tolvane-icons DIR\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/").arg(root).arg(size);
        const QString program = QStringLiteral("tolvane.png");
        const QString runFile = QStringLiteral("application-x-tolvane.png");
        if (!Save(Glyphs::ProgramPixmap(size), folder + QStringLiteral("apps"), program) ||
            !Save(RunFilePixmap(size), folder + QStringLiteral("mimetypes"), runFile))
            return 1;
    }
    return 0;
}
