// Strips 214 and 215: the loop-body symbols and the loop-body command icons.
#include "res/drawnpictures.h"
#include "res/sharedart.h"

namespace res::drawn {

using namespace art;

namespace {

// clang-format off
// The loop-body symbol before outlining: two blue arrows chasing round a circle, the second
// the first turned half round.
inline constexpr Art kArrowCircle16(14, 14,
    ".............."
    ".....CCCC....."
    "...BBBBBBBB..."
    "....BB..BBBB.."
    "..B.......BB.."
    ".BBB......BBB."
    "BBBBB......BB."
    ".BB......BBBBB"
    ".BBB......BBB."
    "..BB.......B.."
    "..BBBB..BB...."
    "...BBBBBBBB..."
    ".....bbbb....."
    "..............");

// Before outlining it is 18x18, two less each way than the 20x20 image it goes into. Its only
// colours are 'B', 'C' and 'b', the three that CurrentLoopBody replaces; a further colour here
// would need an entry there, or it would stay unchanged on the red ground.
inline constexpr Art kArrowCircle20(18, 18,
    ".................."
    ".................."
    "......BCCCCB......"
    "....BBBBBBBBBB...."
    "....BBB....BBBB..."
    ".............BB..."
    "..BB.........BBB.."
    ".BBBB.........BB.."
    "BBBBBB........BB.."
    "..BB........BBBBBB"
    "..BB.........BBBB."
    "..BBB.........BB.."
    "...BB............."
    "...BBBB....BBB...."
    "....BBBBBBBbbb...."
    "......bbbbbb......"
    ".................."
    "..................");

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

// The rows of kGlyphArrowUp in reverse order; a change to one needs the same change in the other
// to keep the pair alike.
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

// The lens is filled with 'C' and 'W' rather than '.', so it hides the lines of the page under it.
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
// clang-format on

QImage CircleWithBadge(const Art& badge) {
    // The badge comes last so that it lies over the circle where the two meet.
    QImage image = Blank(16, 16);
    OverlayOutlined(image, kArrowCircle16, 0, 0);
    AddBadge(image, badge);
    return image;
}

QImage PageWithMagnifier() {
    QImage image = Blank(16, 16);
    Overlay(image, kLinedPage, 1, 0);
    // 6 + 10 = 16, so the handle ends in the bottom right corner of the icon.
    Overlay(image, kMagnifier, 6, 6);
    return image;
}

QImage DownIntoTray() {
    QImage image = Blank(16, 16);
    // The tray's 6 rows start at row 10 and so end on the last row, 15.
    Overlay(image, kTray, 1, 10);
    OverlayOutlined(image, kGlyphDownIntoTray, 3, 1);
    return image;
}

QImage PlainLoopBody() {
    QImage image = Blank(20, 20);
    OverlayOutlined(image, kArrowCircle20, 0, 0);
    return image;
}

QImage CurrentLoopBody() {
    QImage image(20, 20, QImage::Format_ARGB32);
    // The whole image is filled with dark red and the inner 18x18 with bright red, which leaves a
    // frame one pixel wide. Neither is magenta, so this ground stays opaque after cutting, while
    // that of PlainLoopBody turns transparent.
    image.fill(PaletteColour('r'));
    for (int y = 1; y < 19; ++y) {
        for (int x = 1; x < 19; ++x)
            image.setPixel(x, y, PaletteColour('R'));
    }
    OverlayOutlined(image, kArrowCircle20, 0, 0, {{'B', 'G'}, {'C', 'W'}, {'b', 'g'}});
    return image;
}

} // namespace

// Index 0 is the plain symbol and index 1 the current one. Both must be 20 wide, the step at which
// LoadImageList cuts this strip.
QImage LoopBody() {
    return Strip({PlainLoopBody(), CurrentLoopBody()});
}

// Eight images of 16 pixels, indexed by their order here; a new one in the middle renumbers those
// after it.
QImage LoopBodyCommands() {
    return Strip({CopiedPages(), CircleWithBadge(kGlyphCross), OutlinedIcon(kGlyphArrowUp, 2, 1),
                  OutlinedIcon(kGlyphArrowDown, 2, 1), CircleWithBadge(kGlyphArrowLeft),
                  CircleWithBadge(kGlyphPlus), PageWithMagnifier(), DownIntoTray()});
}

} // namespace res::drawn
