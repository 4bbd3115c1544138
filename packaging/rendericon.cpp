// Writes the application icon as PNG files for the desktop's icon theme:
// rendericon OUTDIR SIZE... writes OUTDIR/SIZE.png for each size.
// The program draws its icon at 16 and 32 pixels; larger sizes are those pictures enlarged by a
// whole factor, so that the pixel art stays sharp.
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

#include "res/drawnpictures.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 3) {
        std::fputs("usage: rendericon OUTDIR SIZE...\n", stderr);
        return 2;
    }
    const QDir dir(args[1]);
    for (const QString& arg : args.mid(2)) {
        bool ok = false;
        const int size = arg.toInt(&ok);
        const int base = size % 32 == 0 ? 32 : 16;
        if (!ok || size < base || size % base != 0) {
            std::fprintf(stderr, "rendericon: no icon of size %s\n", qPrintable(arg));
            return 2;
        }
        const QImage icon = res::drawn::AppIcon(base).scaled(size, size);
        const QString path = dir.filePath(arg + ".png");
        if (!icon.save(path, "PNG")) {
            std::fprintf(stderr, "rendericon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
