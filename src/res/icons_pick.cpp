// Strips 216 and 217: the editing-mode icons and the pick command icons.
#include "res/drawnpictures.h"
#include "res/sharedart.h"

namespace res::drawn {

using namespace art;

namespace {

// clang-format off
inline constexpr Art kDashedRectangle(16, 16,
    "................"
    "................"
    ".KK..KK..KK..KK."
    ".K............K."
    "................"
    "................"
    ".K............K."
    ".K............K."
    "................"
    "................"
    ".K............K."
    ".K............K."
    "................"
    ".KK..KK..KK..KK."
    "................"
    "................");

inline constexpr Art kPencil(16, 16,
    "................"
    "............KKK."
    "...........KRRRK"
    "..........KRRRK."
    ".........KsssK.."
    "........KWYyK..."
    ".......KWYyK...."
    "......KWYyK....."
    ".....KWYyK......"
    "....KWYyK......."
    "...KWYyK........"
    "..KWWWK........."
    "..KWWK.........."
    ".KKKK..........."
    ".KK............."
    "................");

// The white and blue faces are opaque; just the '.' around them ends up transparent.
inline constexpr Art kEraser(16, 16,
    "................"
    "................"
    "..........K....."
    ".........KCK...."
    "........KCCBK..."
    ".......KCCBBBK.."
    "......KCCBBBBBK."
    ".....KWKBBBBBbK."
    "....KWWWKBBBbK.."
    "...KWWWWWKBbK..."
    "..KWWWWWWWKK...."
    ".KWWWWWWWsK....."
    "..KWWWWWsK......"
    "...KWWWsK......."
    "....KWsK........"
    ".....KK.........");

// Three rows of three cells, each cell two pixels high between black lines. The middle row has 'C'
// and 't' where the others have 'W' and 'd', so it stands out as the chosen one.
inline constexpr Art kRows(13, 10,
    "KKKKKKKKKKKKK"
    "KWWWdWWWdWWWK"
    "KWWWdWWWdWWWK"
    "KKKKKKKKKKKKK"
    "KCCCtCCCtCCCK"
    "KCCCtCCCtCCCK"
    "KKKKKKKKKKKKK"
    "KWWWdWWWdWWWK"
    "KWWWdWWWdWWWK"
    "KKKKKKKKKKKKK");

inline constexpr Art kBrush(16, 16,
    ".............KK."
    "............KRrK"
    "...........KRrK."
    "..........KRrK.."
    ".........KRrK..."
    "........KRrK...."
    ".......KWsdK...."
    "......KWsdK....."
    "....KKKKKK......"
    "...KdsddK......."
    "..KdddddK......."
    ".KddddBK........"
    ".KdBBBK........."
    ".KBBBK.........."
    ".KBK............"
    ".K..............");
// clang-format on

QImage RowsWithBadge(const Art& badge) {
    // The 13x10 table at (0, 1) takes columns 0 to 12 and rows 1 to 10, which leaves three columns
    // at the right and five rows below it clear. The badge follows it so as to lie on top.
    QImage image = Blank(16, 16);
    Overlay(image, kRows, 0, 1);
    AddBadge(image, badge);
    return image;
}

} // namespace

// Render takes the size from the art, so each of these must itself be 16x16 to match the cutting
// width.
QImage Modes() {
    return Strip({Render(kDashedRectangle), Render(kPencil), Render(kEraser)});
}

// Indices 0 to 5 in this order. CopiedPages and ClipboardWithPage also serve strip 213, so a
// change to either picture shows in both strips.
QImage PickCommands() {
    return Strip({RowsWithBadge(kGlyphPlus), RowsWithBadge(kGlyphCross),
                  RowsWithBadge(kGlyphArrowLeft), CopiedPages(), ClipboardWithPage(),
                  Render(kBrush)});
}

} // namespace res::drawn
