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
    default:
        return qRgb(255, 0, 255);
    }
}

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
    for (int row = 0; row < art.Height(); ++row) {
        for (int col = 0; col < art.Width(); ++col) {
            const char key = Substitute(art.At(col, row), recolour);
            if (key != '.' && image.rect().contains(x + col, y + row))
                image.setPixel(x + col, y + row, PaletteColour(key));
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
    QImage strip = Blank(width, height);
    int x = 0;
    for (const QImage& image : images) {
        for (int row = 0; row < image.height(); ++row) {
            for (int col = 0; col < image.width(); ++col)
                strip.setPixel(x + col, row, image.pixel(col, row));
        }
        x += image.width();
    }
    return strip;
}

} // namespace res::art
