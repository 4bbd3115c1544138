// The application icon: a swatch of plain weave, blue warp over and under yellow weft.
#include "res/drawnpictures.h"
#include "res/pixelart.h"

namespace res::drawn {

using namespace art;

namespace {

constexpr int kCell = 5; // a thread four pixels wide and the dark line beside it

} // namespace

// The swatch is a whole number of cells plus its closing line: 16 = 3 cells + 1, and at 32 the
// last column and row stay transparent (31 = 6 cells + 1).
QImage AppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const int swatch = (size - 1) / kCell * kCell + 1;
    for (int y = 0; y < swatch; ++y) {
        for (int x = 0; x < swatch; ++x) {
            const int u = x % kCell; // 0 is the line between warp ends
            const int v = y % kCell; // 0 is the line between weft picks
            const bool warpOnTop = ((x / kCell) + (y / kCell)) % 2 == 0;
            char key = 'K';
            if (u != 0 && (v == 0 || warpOnTop))
                key = "KCBBb"[u];
            else if (v != 0)
                key = "KWYYy"[v];
            image.setPixel(x, y, PaletteColour(key));
        }
    }
    return image;
}

} // namespace res::drawn
