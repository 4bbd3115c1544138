// Writes the application icon as PNG files for the desktop's icon theme and, for Windows, as
// one .ico file holding every size: rendericon [--ico FILE.ico] OUTDIR SIZE... writes
// OUTDIR/SIZE.png for each size.
// The program draws its icon at 16 and 32 pixels; larger sizes are those pictures enlarged by a
// whole factor, so that the pixel art stays sharp.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

#include "res/drawnpictures.h"

namespace {

// An icon file whose images are PNGs, as Windows reads them since Vista: the header, one
// 16-byte entry per image, then the images.
QByteArray IconFile(const QList<QPair<int, QByteArray>>& pngs) {
    QByteArray file;
    const auto put16 = [&file](quint16 value) {
        file.append(char(value & 0xFF)).append(char(value >> 8));
    };
    const auto put32 = [&](quint32 value) {
        put16(quint16(value & 0xFFFF));
        put16(quint16(value >> 16));
    };
    put16(0); // reserved
    put16(1); // an icon, not a cursor
    put16(quint16(pngs.size()));
    quint32 offset = 6 + 16 * quint32(pngs.size());
    for (const auto& [size, png] : pngs) {
        file.append(char(size >= 256 ? 0 : size)).append(char(size >= 256 ? 0 : size));
        file.append(char(0)).append(char(0)); // no palette, reserved
        put16(1);                             // planes
        put16(32);                            // bits per pixel
        put32(quint32(png.size()));
        put32(offset);
        offset += quint32(png.size());
    }
    for (const auto& entry : pngs)
        file.append(entry.second);
    return file;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QStringList args = QGuiApplication::arguments();
    QString icoPath;
    if (args.size() > 2 && args[1] == QLatin1String("--ico")) {
        icoPath = args[2];
        args.remove(1, 2);
    }
    if (args.size() < 3) {
        std::fputs("usage: rendericon [--ico FILE.ico] OUTDIR SIZE...\n", stderr);
        return 2;
    }
    const QDir dir(args[1]);
    QList<QPair<int, QByteArray>> pngs;
    for (const QString& arg : args.mid(2)) {
        bool ok = false;
        const int size = arg.toInt(&ok);
        const int base = size % 32 == 0 ? 32 : 16;
        if (!ok || size < base || size % base != 0) {
            std::fprintf(stderr, "rendericon: no icon of size %s\n", qPrintable(arg));
            return 2;
        }
        const QImage icon = res::drawn::AppIcon(base).scaled(size, size);
        QByteArray png;
        QBuffer buffer(&png);
        const QString path = dir.filePath(arg + ".png");
        QFile file(path);
        if (!buffer.open(QIODevice::WriteOnly) || !icon.save(&buffer, "PNG") ||
            !file.open(QIODevice::WriteOnly) || file.write(png) != png.size()) {
            std::fprintf(stderr, "rendericon: cannot write %s\n", qPrintable(path));
            return 1;
        }
        pngs.append({size, png});
    }
    if (!icoPath.isEmpty()) {
        QFile ico(icoPath);
        const QByteArray bytes = IconFile(pngs);
        if (!ico.open(QIODevice::WriteOnly) || ico.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "rendericon: cannot write %s\n", qPrintable(icoPath));
            return 1;
        }
    }
    return 0;
}
