// Strip 213: the file and general command icons.
#include "res/drawnpictures.h"
#include "res/sharedart.h"

namespace res::drawn {

using namespace art;

namespace {

// clang-format off
inline constexpr Art kBlankPage(16, 16,
    "................"
    "..KKKKKKKK......"
    "..KWWWWWWKK....."
    "..KWWWWWWKWK...."
    "..KWWWWWWKWWK..."
    "..KWWWWWWKKKKK.."
    "..KWWWWWWWWWWK.."
    "..KWWWWWWWWWWK.."
    "..KWWWWWWWWWWK.."
    "..KWWWWWWWWWWK.."
    "..KWWWWWWWWWWK.."
    "..KWWWWWWWWWWK.."
    "..KWWWWWWWWWWK.."
    "..KWWWWWWWWWWK.."
    "..KKKKKKKKKKKK.."
    "................");

// The adjacent literals join into one string of 16 x 16 = 256 characters with nothing to mark the
// end of a row, so each row must keep its full width. The back is drawn in 'y' and the front flap
// in 'Y', which lets one recolouring reach the back alone.
inline constexpr Art kOpenFolder(16, 16,
    "................"
    "................"
    "................"
    ".KKKK..........."
    "KyyyyK.........."
    "KyyyyyKKKKKKK..."
    "KyyyyyyyyyyyK..."
    "KyyyyyyyyyyyK..."
    "KyyyKKKKKKKKKKKK"
    "KyyKWYYYYYYYYYYK"
    "KyKYYYYYYYYYYYK."
    "KKYYYYYYYYYYYK.."
    "KKYYYYYYYYYYK..."
    "KKKKKKKKKKKKK..."
    "................"
    "................");

inline constexpr Art kFloppy(16, 16,
    "................"
    ".KKKKKKKKKKKKKK."
    ".KbKWWWWWWWWKbK."
    ".KbKWWWWWWWWKbK."
    ".KbKWddddddWKbK."
    ".KbKWWWWWWWWKbK."
    ".KbKWddddddWKbK."
    ".KbKWWWWWWWWKbK."
    ".KbbKKKKKKKKbbK."
    ".KbbbbbbbbbbbbK."
    ".KbbKKKKKKKKbbK."
    ".KbbKssKKsssKbK."
    ".KbbKssKKsssKbK."
    ".KbbKssKKsssKbK."
    "..KKKKKKKKKKKKK."
    "................");

// 11 pixels square, so two copies shifted by 5 fill a 16x16 icon exactly: 5 + 11 = 16.
inline constexpr Art kSmallFloppy(11, 11,
    "KKKKKKKKKKK"
    "KbKWWWWWKbK"
    "KbKWdddWKbK"
    "KbKWWWWWKbK"
    "KbbKKKKKbbK"
    "KbbbbbbbbbK"
    "KbbKKKKKbbK"
    "KbbKsKssKbK"
    "KbbKsKssKbK"
    "KbbKsKssKbK"
    ".KKKKKKKKKK");

// Has no black 'K' edge of its own, unlike the floppy it is laid on; it is drawn with
// OverlayOutlined for that reason.
inline constexpr Art kGlyphQuestion(6, 9,
    ".BBBB."
    "BB..BB"
    "....BB"
    "...BB."
    "..BB.."
    "..BB.."
    "......"
    "..BB.."
    "..BB..");

inline constexpr Art kGlyphBigQuestion(9, 13,
    "..BBBBB.."
    ".BBCCCBB."
    "BBC...BBB"
    "BBB...BBB"
    "......BBB"
    ".....BBB."
    "....BBB.."
    "...BBB..."
    "...BBB..."
    "........."
    "...BBB..."
    "...BBB..."
    "...bbb...");

inline constexpr Art kClosedFolder(13, 11,
    ".KKKK........"
    "KWYYWK......."
    "KKKKKKKKKKKK."
    "KWWWWWWWWWWyK"
    "KWYYYYYYYYYyK"
    "KWYYYYYYYYYyK"
    "KWYYYYYYYYYyK"
    "KWYYYYYYYYYyK"
    "KWYYYYYYYYYyK"
    "KyyyyyyyyyyyK"
    "KKKKKKKKKKKKK");

inline constexpr Art kGlyphArrowRight(7, 7,
    "...G..."
    "...GG.."
    "GGGGGG."
    "GGGGGGG"
    "gggggg."
    "...gg.."
    "...g...");

inline constexpr Art kGlyphUndo(11, 10,
    "...B......."
    "..BB......."
    ".BCCBBBB..."
    "BBBBBBBBBB."
    ".BBB....BBB"
    "..BB.....BB"
    "...B.....BB"
    ".........BB"
    "........BB."
    ".......BB..");

inline constexpr Art kScissors(16, 16,
    "................"
    "...K.......K...."
    "...KK.....KK...."
    "....Ks...sK....."
    "....KKs.sKK....."
    ".....KKsKK......"
    "......KKK......."
    "......KdK......."
    ".....KK.KK......"
    "..RRRRK.KRRRR..."
    ".RR..RR.RR..RR.."
    ".R....R.R....R.."
    ".R....R.R....R.."
    ".RR..RR.RR..RR.."
    "..RRRR...RRRR..."
    "................");

inline constexpr Art kGear(16, 16,
    "................"
    "......KKKK......"
    "..KK..KWsK..KK.."
    ".KWsKKWsssKKssK."
    ".KsssssssssssdK."
    "..KssssKKsssdK.."
    "KKKsssK..KsssKKK"
    "KWsssK....KsssdK"
    "KsssdK....KsdddK"
    "KKKssdK..KsddKKK"
    "..KsssdKKsdddK.."
    ".KsssdddddddddK."
    ".KsdKKsddKKddK.."
    "..KK..KddK..KK.."
    "......KKKK......"
    "................");
// clang-format on

QImage SmallFloppyWithQuestion() {
    // The floppy takes columns 0 to 10 and rows 2 to 12. The question mark, placed at column 8,
    // overlaps it and must come second, or the floppy would cover its left part.
    QImage image = Blank(16, 16);
    Overlay(image, kSmallFloppy, 0, 2);
    OverlayOutlined(image, kGlyphQuestion, 8, 5);
    return image;
}

QImage SeveralFloppies() {
    QImage image = Blank(16, 16);
    // The back disk goes first, at the top right. The front one then covers the shared square,
    // columns 5 to 10 and rows 5 to 10.
    Overlay(image, kSmallFloppy, 5, 0);
    Overlay(image, kSmallFloppy, 0, 5);
    return image;
}

QImage FolderWithArrow() {
    QImage image = Blank(16, 16);
    Overlay(image, kClosedFolder, 0, 3);
    OverlayOutlined(image, kGlyphArrowRight, 7, 7);
    return image;
}

QImage FoldersWithArrow() {
    // The back folder takes columns 3 to 15 and rows 0 to 10. The front one lies 3 to the left and
    // 4 lower, so the top and right edge of the back one stay in sight. The arrow goes on last, at
    // the same place as in FolderWithArrow, which keeps the two icons alike.
    QImage image = Blank(16, 16);
    Overlay(image, kClosedFolder, 3, 0);
    Overlay(image, kClosedFolder, 0, 4);
    OverlayOutlined(image, kGlyphArrowRight, 7, 7);
    return image;
}

} // namespace

// The place in this list is the image's index after cutting: 0 is the blank page, 13 the big
// question mark. LoadImageList cuts every 16 pixels, so each picture must be exactly 16 wide; one
// of 15 would shift all that follow it.
QImage FileCommands() {
    // The second folder turns 'y' into 'Y', so its back takes the bright yellow of the flap.
    return Strip({Render(kBlankPage), Render(kOpenFolder), Render(kOpenFolder, {{'y', 'Y'}}),
                  Render(kFloppy), SeveralFloppies(), SmallFloppyWithQuestion(), FolderWithArrow(),
                  FoldersWithArrow(), OutlinedIcon(kGlyphUndo, 2, 2), Render(kScissors),
                  CopiedPages(), ClipboardWithPage(), Render(kGear),
                  OutlinedIcon(kGlyphBigQuestion, 2, 1)});
}

} // namespace res::drawn
