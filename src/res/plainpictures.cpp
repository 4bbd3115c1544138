// The pictures that are plain shapes: header gradient, channel mark, progress tiles and lamps.
#include "res/drawnpictures.h"
#include "res/pixelart.h"

#include <algorithm>
#include <array>
#include <utility>

namespace res::drawn {

using namespace art;

namespace {

// Covered columns [first, last] of each row of the 12x12 mark; {-1, -1} leaves a row empty.
constexpr std::array<std::pair<int, int>, 12> kMarkRows = {{
    {-1, -1},
    {5, 7},
    {3, 9},
    {2, 10},
    {2, 10},
    {1, 11},
    {1, 11},
    {1, 11},
    {2, 10},
    {2, 10},
    {3, 9},
    {5, 7},
}};

// clang-format off
inline constexpr Art kLamp(10, 10,
    "..KKKKKK.."
    ".KggGGggK."
    "KgGWWGGGgK"
    "KgGWGGGGgK"
    "KgGGGGGGgK"
    "KgGGGGGGgK"
    "KgGGGGGGgK"
    "KggGGGGggK"
    ".KggggggK."
    "..KKKKKK..");
// clang-format on

// Corner pixels cut off a tile so that it reads as rounded: offsets from the nearest corner.
bool OutsideRoundedCorner(int x, int y, int width, int height) {
    const int cx = std::min(x, width - 1 - x);
    const int cy = std::min(y, height - 1 - y);
    return cx + cy < 2 || (cx == 0 && cy == 2) || (cx == 2 && cy == 0);
}

QRgb Mix(QRgb from, QRgb to, int step, int steps) {
    const auto channel = [&](int a, int b) { return a + (b - a) * step / steps; };
    return qRgb(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)),
                channel(qBlue(from), qBlue(to)));
}

} // namespace

QImage HeaderGradient() {
    QImage image(240, 24, QImage::Format_ARGB32);
    const QRgb light = qRgb(242, 242, 242);
    const QRgb dark = qRgb(160, 160, 160);
    for (int x = 0; x < image.width(); ++x) {
        const QRgb colour = Mix(light, dark, x, image.width() - 1);
        for (int y = 0; y < image.height(); ++y)
            image.setPixel(x, y, colour);
    }
    return image;
}

QImage Mark() {
    QImage image = Blank(12, 12);
    for (int y = 0; y < 12; ++y) {
        const auto [first, last] = kMarkRows[static_cast<std::size_t>(y)];
        for (int x = first; x >= 0 && x <= last; ++x)
            image.setPixel(x, y, PaletteColour('t'));
    }
    return image;
}

// Drawn over the white inside of the progress background, so the cut corners are white.
QImage ProgressFill() {
    const int size = 30;
    const auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < size && y < size && !OutsideRoundedCorner(x, y, size, size);
    };
    const auto onEdge = [&](int x, int y) {
        return !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
    };
    QImage image(size, size, QImage::Format_ARGB32);
    const QRgb edge = qRgb(46, 139, 46);
    const QRgb top = qRgb(200, 245, 185);
    const QRgb bottom = qRgb(96, 200, 80);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            QRgb colour = Mix(top, bottom, y, size - 1);
            if (!inside(x, y))
                colour = qRgb(255, 255, 255);
            else if (onEdge(x, y))
                colour = edge;
            else if (y == 1 || !inside(x, y - 2))
                colour = qRgb(235, 255, 228);
            image.setPixel(x, y, colour);
        }
    }
    return image;
}

QImage ProgressBack() {
    QImage image(36, 36, QImage::Format_ARGB32);
    image.fill(qRgb(255, 255, 255));
    const QRgb border = qRgb(182, 192, 191);
    for (int i = 0; i < 36; ++i) {
        image.setPixel(i, 0, border);
        image.setPixel(i, 35, border);
        image.setPixel(0, i, border);
        image.setPixel(35, i, border);
    }
    return image;
}

QImage Lamps() {
    return Strip({Render(kLamp), Render(kLamp, {{'g', 'r'}, {'G', 'R'}})});
}

} // namespace res::drawn
