/*
 * Builds small icons by painting letter-map art in layers, later ones covering earlier ones, onto
 * a fresh transparent 16x16 image or, for badges, the caller's.
 */
#include "res/sharedart.h"

namespace res::art {

namespace {

// clang-format off
inline constexpr Art kClipboard(12, 14,
    "....KKKK...."
    ".KKKKssKKKK."
    "KyyKsKKsKyyK"
    "KyKssssssKyK"
    "KyyKKKKKKyyK"
    "KyyyyyyyyyyK"
    "KyyyyyyyyyyK"
    "KyyyyyyyyyyK"
    "KyyyyyyyyyyK"
    "KyyyyyyyyyyK"
    "KyyyyyyyyyyK"
    "KyyyyyyyyyyK"
    "KyyyyyyyyyyK"
    "KKKKKKKKKKKK");
// clang-format on

} // namespace

void OverlayOutlined(QImage& image, const Art& art, int x, int y, Recolour recolour) {
    // One cell beyond the art on each side, as the outline grows outwards.
    for (int row = -1; row <= art.Height(); ++row) {
        for (int col = -1; col <= art.Width(); ++col) {
            bool nearShape = false;
            for (int dy = -1; dy <= 1 && !nearShape; ++dy) {
                for (int dx = -1; dx <= 1 && !nearShape; ++dx) {
                    const int ax = col + dx;
                    const int ay = row + dy;
                    // The bounds tests come first because At() checks nothing: x equal to the
                    // width would read the next row.
                    nearShape = ax >= 0 && ay >= 0 && ax < art.Width() && ay < art.Height() &&
                                art.At(ax, ay) != '.';
                }
            }
            const QPoint at(x + 1 + col, y + 1 + row);
            if (nearShape && image.rect().contains(at))
                image.setPixel(at, PaletteColour('K'));
        }
    }
    // Last, because the loop blackened the shape's own pixels too; transparent pixels touching the
    // shape stay black.
    Overlay(image, art, x + 1, y + 1, recolour);
}

void AddBadge(QImage& icon, const Art& badge) {
    // A 6x6 badge gets 16 - 6 - 2 = 8, so its outlined 8x8 box fills pixels 8 to 15.
    OverlayOutlined(icon, badge, 16 - badge.Width() - 2, 16 - badge.Height() - 2);
}

QImage OutlinedIcon(const Art& glyph, int x, int y) {
    QImage image = Blank(16, 16);
    OverlayOutlined(image, glyph, x, y);
    return image;
}

QImage CopiedPages() {
    QImage image = Blank(16, 16);
    Overlay(image, kSmallPage, 1, 0);
    // Covers columns 6 to 14 and rows 5 to 15, hiding the first page's lower right part.
    Overlay(image, kSmallPage, 6, 5);
    return image;
}

QImage ClipboardWithPage() {
    QImage image = Blank(16, 16);
    Overlay(image, kClipboard, 1, 1);
    Overlay(image, kSmallPage, 7, 5);
    return image;
}

} // namespace res::art
