// Pixel art that several command strips share: pages, clipboard, badges and outlined glyphs.
#pragma once

#include "res/pixelart.h"

namespace res::art {

// clang-format off
// A page with a folded corner and lines of text, 9x11.
inline constexpr Art kSmallPage(9, 11,
    "KKKKKK..."
    "KWWWWKK.."
    "KWWWWKWK."
    "KWbbWKKKK"
    "KWWWWWWWK"
    "KWbbbbbWK"
    "KWWWWWWWK"
    "KWbbbbbWK"
    "KWWWWWWWK"
    "KWbbbbbWK"
    "KKKKKKKKK");
// clang-format on

// Two overlapping pages, 16x16.
QImage CopiedPages();
// A clipboard with a page in front of it, 16x16.
QImage ClipboardWithPage();

// clang-format off
// Badges for the lower right corner of a 16x16 icon (AddBadge).
inline constexpr Art kGlyphPlus(6, 6,
    "..GG.."
    "..Gg.."
    "GGGGGg"
    "GggGgg"
    "..Gg.."
    "..gg..");
// Insertion at the current place.
inline constexpr Art kGlyphArrowLeft(7, 7,
    "...B..."
    "..BB..."
    ".BBCCCC"
    "BBBBBBB"
    ".BBbbbb"
    "..Bb..."
    "...b...");

inline constexpr Art kGlyphCross(6, 6,
    "RR..RR"
    "RRRRRR"
    ".RRRR."
    ".RRRR."
    "RRRRRR"
    "RR..RR");
// clang-format on

// Puts `badge` with its black outline into the lower right corner of a 16x16 icon.
void AddBadge(QImage& icon, const Art& badge);
// A 16x16 icon of one glyph with its outline, the outline's corner at (x, y).
QImage OutlinedIcon(const Art& glyph, int x, int y);

// Draws `art` with a one-pixel black outline round its opaque pixels; (x, y) is the outline's
// top-left corner.
void OverlayOutlined(QImage& image, const Art& art, int x, int y, Recolour recolour = {});

} // namespace res::art
