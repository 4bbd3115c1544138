/*
 * Turns character art into pixels: a key, perhaps recoloured, is looked up in a fixed palette and
 * written into a 32-bit image. Pictures start from a magenta ground and are built up in layers,
 * later ones over earlier ones, then joined side by side into a strip. Magenta stays an opaque
 * colour throughout; CImageList makes it transparent.
 */
#include "res/pixelart.h"

#include <algorithm>

namespace res::art {

QRgb PaletteColour(char key) {
    switch (key) {
    case 'K':
        return qRgb(0, 0, 0);
    case 'W':
        return qRgb(255, 255, 255);
    case 's':
        return qRgb(192, 192, 192);
    case 'd':
        return qRgb(128, 128, 128);
    case 'r':
        return qRgb(128, 0, 0);
    case 'R':
        return qRgb(255, 0, 0);
    case 'g':
        return qRgb(0, 128, 0);
    case 'G':
        return qRgb(0, 255, 0);
    case 'y':
        return qRgb(128, 128, 0);
    case 'Y':
        return qRgb(255, 255, 0);
    case 'b':
        return qRgb(0, 0, 128);
    case 'B':
        return qRgb(0, 0, 255);
    case 't':
        return qRgb(0, 128, 128);
    case 'C':
        return qRgb(0, 255, 255);
    case 'm':
        return qRgb(128, 0, 128);
    // Takes in '.' and any unlisted key. Overlay skips '.', but an unlisted key would paint
    // magenta over what lies beneath.
    default:
        return qRgb(255, 0, 255);
    }
}

// The first matching pair wins and its result is not looked up again, so swapping two colours
// works.
static char Substitute(char key, Recolour recolour) {
    for (const auto& [from, to] : recolour) {
        if (key == from)
            return to;
    }
    return key;
}

QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(PaletteColour('.'));
    return image;
}

QImage Render(const Art& art, Recolour recolour) {
    QImage image = Blank(art.Width(), art.Height());
    Overlay(image, art, 0, 0, recolour);
    return image;
}

void Overlay(QImage& image, const Art& art, int x, int y, Recolour recolour) {
    // Scan lines instead of setPixel: the pictures are built at start-up, pixel by pixel.
    const int firstRow = std::max(0, -y);
    // Clips the art to the image. Art 11 wide at x = 8 in a 16 wide image has lastCol = min(11, 8)
    // = 8; at y = -2 firstRow is 2, so writing starts on row 0.
    const int lastRow = std::min(art.Height(), image.height() - y);
    const int firstCol = std::max(0, -x);
    const int lastCol = std::min(art.Width(), image.width() - x);
    for (int row = firstRow; row < lastRow; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y + row));
        for (int col = firstCol; col < lastCol; ++col) {
            const char key = Substitute(art.At(col, row), recolour);
            // Tested after the substitution, so a colour mapped to '.' leaves the pixel beneath as
            // it was.
            if (key != '.')
                line[x + col] = PaletteColour(key);
        }
    }
}

QImage Strip(std::initializer_list<QImage> images) {
    int width = 0;
    int height = 0;
    for (const QImage& image : images) {
        width += image.width();
        height = std::max(height, image.height());
    }
    // As high as the tallest image; below a shorter one the ground stays magenta.
    QImage strip = Blank(width, height);
    int x = 0;
    for (const QImage& image : images) {
        // Ensures four bytes per pixel, which the QRgb copy below relies on.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int row = 0; row < argb.height(); ++row) {
            const auto* from = reinterpret_cast<const QRgb*>(argb.constScanLine(row));
            std::copy(from, from + argb.width(), reinterpret_cast<QRgb*>(strip.scanLine(row)) + x);
        }
        x += argb.width();
    }
    return strip;
}

} // namespace res::art
