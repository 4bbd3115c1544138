// Strips 214 and 215: the loop-body symbols and the loop-body command icons.
#include "res/drawnpictures.h"
#include "res/sharedart.h"

namespace res::drawn {

using namespace art;

namespace {

inline constexpr Art kGlyphArrowUp(9, 11,
    "....G...."
    "...GGg..."
    "..GGGgg.."
    ".GGGGggg."
    "GGGGGgggg"
    "...GGg..."
    "...GGg..."
    "...GGg..."
    "...GGg..."
    "...GGg..."
    "...GGg...");

inline constexpr Art kGlyphArrowDown(9, 11,
    "...GGg..."
    "...GGg..."
    "...GGg..."
    "...GGg..."
    "...GGg..."
    "...GGg..."
    "GGGGGgggg"
    ".GGGGggg."
    "..GGGgg.."
    "...GGg..."
    "....G....");

inline constexpr Art kLinedPage(12, 15,
    "KKKKKKKK...."
    "KWWWWWWKK..."
    "KWWWWWWKWK.."
    "KWbbbbWKWWK."
    "KWWWWWWKKKKK"
    "KWbbbbbbbbWK"
    "KWWWWWWWWWWK"
    "KWbbbbbbbbWK"
    "KWWWWWWWWWWK"
    "KWbbbbbbbbWK"
    "KWWWWWWWWWWK"
    "KWbbbbbbbbWK"
    "KWWWWWWWWWWK"
    "KWWWWWWWWWWK"
    "KKKKKKKKKKKK");

inline constexpr Art kMagnifier(10, 10,
    "..KKKK...."
    ".KWWCCK..."
    "KWCCCCCK.."
    "KWCCCCCK.."
    "KCCCCCCK.."
    "KCCCCCCK.."
    ".KCCCCKK.."
    "..KKKKKKK."
    "......KKKK"
    ".......KKK");

inline constexpr Art kTray(14, 6,
    "KK..........KK"
    "KsK........KsK"
    "KsKKKKKKKKKKsK"
    "KWssssssssssdK"
    "KsdddddddddddK"
    "KKKKKKKKKKKKKK");

inline constexpr Art kGlyphDownIntoTray(7, 8,
    "..GGg.."
    "..GGg.."
    "..GGg.."
    "..GGg.."
    "GGGGggg"
    ".GGggg."
    "..Ggg.."
    "...g...");

QImage CircleWithBadge(const Art& badge) {
    QImage image = ArrowCircle16();
    AddBadge(image, badge);
    return image;
}

QImage PageWithMagnifier() {
    QImage image = Blank(16, 16);
    Overlay(image, kLinedPage, 1, 0);
    Overlay(image, kMagnifier, 6, 6);
    return image;
}

QImage DownIntoTray() {
    QImage image = Blank(16, 16);
    Overlay(image, kTray, 1, 10);
    OverlayOutlined(image, kGlyphDownIntoTray, 3, 1);
    return image;
}

QImage CurrentLoopBody() {
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(PaletteColour('r'));
    for (int y = 1; y < 19; ++y) {
        for (int x = 1; x < 19; ++x)
            image.setPixel(x, y, PaletteColour('R'));
    }
    const QImage arrows = ArrowCircle20({{'B', 'G'}, {'C', 'W'}, {'b', 'g'}});
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            if (arrows.pixel(x, y) != PaletteColour('.'))
                image.setPixel(x, y, arrows.pixel(x, y));
        }
    }
    return image;
}

} // namespace

QImage LoopBody() {
    return Strip({ArrowCircle20(), CurrentLoopBody()});
}

QImage LoopBodyCommands() {
    return Strip({CopiedPages(), CircleWithBadge(kGlyphCross), OutlinedIcon(kGlyphArrowUp, 2, 1),
                  OutlinedIcon(kGlyphArrowDown, 2, 1), CircleWithBadge(kGlyphArrowLeft),
                  CircleWithBadge(kGlyphPlus), PageWithMagnifier(), DownIntoTray()});
}

} // namespace res::drawn
