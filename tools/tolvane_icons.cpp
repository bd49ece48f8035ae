// Writes the program's icon, drawn by the same code as the windows' icon,
// as PNG files in the sizes of the desktop's hicolor icon theme:
//   tolvane-icons DIR  ->  DIR/<n>x<n>/apps/tolvane.png
// Run at build time, headless (it needs no display).
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

#include "windows/Glyphs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tolvane-icons DIR\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        const QString file = dir + QStringLiteral("/tolvane.png");
        if (!QDir().mkpath(dir) || !Glyphs::ProgramPixmap(size).save(file, "PNG")) {
            std::fprintf(stderr, "tolvane-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
