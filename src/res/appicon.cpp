// The application icon: a swatch of plain weave, blue warp over and under yellow weft.
#include "res/drawnpictures.h"
#include "res/pixelart.h"

namespace res::drawn {

using namespace art;

// Threads three pixels wide with one dark pixel between them, framed in black.
QImage AppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int u = x % 4;  // 0 is the gap between warp ends
            const int v = y % 4;  // 0 is the gap between weft picks
            const bool warpOnTop = ((x / 4) + (y / 4)) % 2 == 0;
            char key = 'K';
            if (x == 0 || y == 0 || x == size - 1 || y == size - 1)
                key = 'K';
            else if (u != 0 && (v == 0 || warpOnTop))
                key = u == 1 ? 'C' : (u == 2 ? 'B' : 'b');
            else if (v != 0)
                key = v == 1 ? 'W' : (v == 2 ? 'Y' : 'y');
            image.setPixel(x, y, PaletteColour(key));
        }
    }
    return image;
}

} // namespace res::drawn
