// The drawn pictures: sizes, transparent key, the exact shapes other code relies on, cursors, icon.
#include "res/pictures.h"

#include <QBitmap>
#include <gtest/gtest.h>

namespace {

// The alpha byte is part of the value: a magenta pixel with alpha 0 does not match it.
constexpr QRgb kMagenta = 0xFFFF00FF;

// One expected bitmap: width and height are those of a single image, and count images lie side by
// side. The file commands are therefore 16 * 14 = 224 pixels wide and 16 high.
struct StripCase {
    int id;
    int width;
    int height;
    int count;
    bool keyed; // magenta marks the transparent pixels
};

const StripCase kStrips[] = {
    {res::IDB_FILE_COMMANDS, 16, 16, 14, true}, {res::IDB_LOOP_BODY, 20, 20, 2, true},
    {res::IDB_EDIT_COMMANDS, 16, 16, 8, true},  {res::IDB_MODES, 16, 16, 3, true},
    {res::IDB_PICK_COMMANDS, 16, 16, 6, true},  {res::IDB_HEADER_GRADIENT, 240, 24, 1, false},
    {res::IDB_MARK, 12, 12, 1, true},           {res::IDB_PROGRESS_FILL, 30, 30, 1, false},
    {res::IDB_PROGRESS_BACK, 36, 36, 1, false}, {res::IDB_LAMPS, 10, 10, 2, true},
};

// Compares all four channels, so the caller's colour must include the alpha it expects.
int CountPixels(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

TEST(Pictures, EveryResourceHasItsSizeAndImageCount) {
    for (const StripCase& c : kStrips) {
        SCOPED_TRACE(c.id);
        const QImage bitmap = res::GetBitmap(c.id);
        EXPECT_EQ(bitmap.size(), QSize(c.width * c.count, c.height));
        EXPECT_EQ(bitmap.format(), QImage::Format_ARGB32);
        // The image width is not passed here, so the icon size check below also proves that the
        // loader cuts this id at the right width.
        const CImageList list = res::LoadImageList(c.id);
        EXPECT_EQ(list.GetImageCount(), c.count);
        EXPECT_EQ(list.GetIconSize(), QSize(c.width, c.height));
    }
}

TEST(Pictures, UnknownIdGivesNothing) {
    EXPECT_TRUE(res::GetBitmap(999).isNull());
    EXPECT_TRUE(res::LoadImageList(999).IsNull());
}

// Keyed pictures are opaque pixels on exact magenta; opaque ones must not contain the key, because
// they are copied without a mask and it would show.
TEST(Pictures, TransparentKeyOnlyWhereThePictureIsKeyed) {
    for (const StripCase& c : kStrips) {
        SCOPED_TRACE(c.id);
        const QImage bitmap = res::GetBitmap(c.id);
        // For an unkeyed picture this demands a count of exactly zero; for a keyed one a single
        // key pixel in the strip is enough.
        EXPECT_EQ(CountPixels(bitmap, kMagenta) > 0, c.keyed);
        for (int i = 0; i < c.count; ++i) {
            const QImage image = bitmap.copy(i * c.width, 0, c.width, c.height);
            const int keyed = CountPixels(image, kMagenta);
            if (c.keyed) {
                // An image made of nothing but key pixels would be invisible once masked, and the
                // strip-wide count above would not reveal it.
                EXPECT_LT(keyed, c.width * c.height) << "image " << i << " is empty";
            }
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.width; ++x)
                    ASSERT_EQ(qAlpha(image.pixel(x, y)), 255)
                        << "image " << i << " at " << x << "," << y;
            }
        }
    }
}

// Icons that share a picture on purpose: copied pages and clipboard with page.
TEST(Pictures, NoTwoCommandIconsOfAStripAreAlike) {
    // b starts at a + 1, so each pair is compared once and no image with itself. The check stays
    // within one strip; equal pictures in different strips are allowed and are pinned below.
    for (int id : {res::IDB_FILE_COMMANDS, res::IDB_LOOP_BODY, res::IDB_EDIT_COMMANDS,
                   res::IDB_MODES, res::IDB_PICK_COMMANDS, res::IDB_LAMPS}) {
        const CImageList list = res::LoadImageList(id);
        for (int a = 0; a < list.GetImageCount(); ++a) {
            for (int b = a + 1; b < list.GetImageCount(); ++b)
                EXPECT_NE(list.GetImage(a), list.GetImage(b)) << id << ": " << a << " and " << b;
        }
    }
    const CImageList file = res::LoadImageList(res::IDB_FILE_COMMANDS);
    const CImageList loop = res::LoadImageList(res::IDB_EDIT_COMMANDS);
    const CImageList pick = res::LoadImageList(res::IDB_PICK_COMMANDS);
    // The shared pictures must stay identical, so a change to image 10 of the file strip has to be
    // made in image 0 of the edit strip and image 3 of the pick strip as well.
    EXPECT_EQ(file.GetImage(10), loop.GetImage(0));
    EXPECT_EQ(file.GetImage(10), pick.GetImage(3));
    EXPECT_EQ(file.GetImage(11), pick.GetImage(4));
}

// The current loop body is the loop-body symbol recoloured: blue to green, the background red.
TEST(Pictures, CurrentLoopBodyIsTheSameSymbolInGreenOnRed) {
    const CImageList list = res::LoadImageList(res::IDB_LOOP_BODY);
    const QImage& plain = list.GetImage(0);
    const QImage& current = list.GetImage(1);
    int arrowPixels = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const QRgb p = plain.pixel(x, y);
            const QRgb c = current.pixel(x, y);
            // Transparency is tested first because the colour stored under a masked pixel says
            // nothing about the symbol.
            if (qAlpha(p) == 0) {
                EXPECT_TRUE(qRed(c) >= 128 && qGreen(c) == 0 && qBlue(c) == 0) << x << "," << y;
            } else if (qBlue(p) > qRed(p)) {
                ++arrowPixels;
                // Equal red and blue allow any shade from dark green to a pale one, so the
                // recolouring may keep the symbol's shading.
                EXPECT_TRUE(qGreen(c) >= 128 && qRed(c) == qBlue(c)) << x << "," << y;
            } else {
                EXPECT_EQ(c, p) << x << "," << y;
            }
        }
    }
    // Without a minimum count the test would pass on a picture with no blue in it, since the green
    // check would never run.
    EXPECT_GT(arrowPixels, 60);
}

TEST(Pictures, MarkIsTheTealDiscRowByRow) {
    // The first and last covered column of each row, both inclusive. Row 0 has -1 in both, which
    // no x reaches, so it stays empty; row 1 covers columns 5 to 7 and row 5 covers 1 to 11. The
    // disc is thus 11 pixels across, and column 0 is free too.
    const int first[] = {-1, 5, 3, 2, 2, 1, 1, 1, 2, 2, 3, 5};
    const int last[] = {-1, 7, 9, 10, 10, 11, 11, 11, 10, 10, 9, 7};
    const QImage mark = res::GetBitmap(res::IDB_MARK);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool covered = x >= first[y] && x <= last[y];
            // Every pixel must be either pure teal or pure key: a blended edge pixel would not be
            // masked and would leave a fringe.
            EXPECT_EQ(mark.pixel(x, y), covered ? qRgb(0, 128, 128) : kMagenta) << x << "," << y;
        }
    }
}

TEST(Pictures, HeaderGradientRunsFromLightToDarkGrey) {
    const QImage gradient = res::GetBitmap(res::IDB_HEADER_GRADIENT);
    for (int y = 0; y < gradient.height(); ++y) {
        EXPECT_EQ(gradient.pixel(0, y), qRgb(242, 242, 242));
        EXPECT_EQ(gradient.pixel(239, y), qRgb(160, 160, 160));
        // Starts at 1 because each pixel is compared with its left neighbour.
        for (int x = 1; x < gradient.width(); ++x) {
            const QRgb colour = gradient.pixel(x, y);
            ASSERT_TRUE(qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour)) << x;
            // The grey falls by 82 levels over 240 columns, so neighbours often have the same
            // value; equality has to be allowed.
            ASSERT_LE(qRed(colour), qRed(gradient.pixel(x - 1, y))) << x;
        }
    }
}

TEST(Pictures, ProgressBackgroundIsWhiteInsideItsGreyBorder) {
    const QImage back = res::GetBitmap(res::IDB_PROGRESS_BACK);
    const QRgb border = qRgb(182, 192, 191);
    // One index walks all four sides of the 36-pixel square; the corners are simply checked twice.
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(back.pixel(i, 0), border);
        EXPECT_EQ(back.pixel(i, 35), border);
        EXPECT_EQ(back.pixel(0, i), border);
        EXPECT_EQ(back.pixel(35, i), border);
    }
    // The copy leaves out the one-pixel border, so all 1156 inner pixels must be opaque white.
    EXPECT_EQ(CountPixels(back.copy(1, 1, 34, 34), qRgb(255, 255, 255)), 34 * 34);
}

// The bar is drawn over the white background without a mask: its cut corners must be white.
TEST(Pictures, ProgressFillIsAGreenTileWithADarkerEdgeAndWhiteCorners) {
    const QImage fill = res::GetBitmap(res::IDB_PROGRESS_FILL);
    for (QPoint corner : {QPoint(0, 0), QPoint(29, 0), QPoint(0, 29), QPoint(29, 29)})
        EXPECT_EQ(fill.pixel(corner), qRgb(255, 255, 255));
    // (15, 15) lies in the body of the 30-pixel tile and (0, 15) halfway down its left edge, away
    // from the rounded corners.
    const QRgb centre = fill.pixel(15, 15);
    const QRgb edge = fill.pixel(0, 15);
    EXPECT_GT(qGreen(centre), qRed(centre));
    EXPECT_GT(qGreen(centre), qBlue(centre));
    EXPECT_GT(qGreen(edge), qRed(edge));
    EXPECT_LT(qGray(edge), qGray(centre));
    // The rounding lies within the 6-pixel margins that keep the corners unscaled.
    for (int y = 6; y < 24; ++y) {
        // Rows 6 to 23 are the 18 pixels between the margins. The left edge must have one colour
        // there, or stretching that part would show bands.
        EXPECT_EQ(fill.pixel(0, y), edge);
        // The same index runs along the top edge here, as a column.
        EXPECT_EQ(fill.pixel(y, 0), fill.pixel(15, 0));
    }
}

TEST(Pictures, LampsAreGreenThenRed) {
    const CImageList lamps = res::LoadImageList(res::IDB_LAMPS);
    // (5, 5) is well inside the 10-pixel lamp. The loose limits below leave room for shading while
    // still telling green from red.
    const QRgb green = lamps.GetImage(0).pixel(5, 5);
    const QRgb red = lamps.GetImage(1).pixel(5, 5);
    EXPECT_TRUE(qGreen(green) > 200 && qRed(green) < 100 && qBlue(green) < 100);
    EXPECT_TRUE(qRed(red) > 200 && qGreen(red) < 100 && qBlue(red) < 100);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(qAlpha(lamps.GetImage(i).pixel(0, 0)), 0);
}

// 'K' black, 'W' white, '.' transparent, as the cursor shows them.
QImage CursorMap(const QCursor& cursor) {
    // The bitmap and the mask are one-bit images. After conversion a set bit reads as black, which
    // in the mask means that the pixel is drawn.
    const QImage shape = cursor.bitmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage mask = cursor.mask().toImage().convertToFormat(QImage::Format_RGB32);
    QImage map(shape.size(), QImage::Format_RGB32);
    for (int y = 0; y < map.height(); ++y) {
        for (int x = 0; x < map.width(); ++x) {
            const bool opaque = mask.pixel(x, y) == qRgb(0, 0, 0);
            const bool black = shape.pixel(x, y) == qRgb(0, 0, 0);
            // The letter is stored as the pixel value itself, so it ends up in the blue byte,
            // where At reads it back. Transparent pixels are stored as 'T', and there the shape's
            // own bit is ignored.
            map.setPixel(x, y, !opaque ? 'T' : (black ? 'K' : 'W'));
        }
    }
    return map;
}

char At(const QImage& map, int x, int y) {
    // Anything outside the map counts as transparent. TouchesTransparent may therefore ask for
    // column -1, as it does for a shape that reaches the edge of the bitmap.
    if (!map.rect().contains(x, y))
        return 'T';
    return static_cast<char>(map.pixel(x, y) & 0xFF);
}

// Grows a rectangle pixel by pixel from a null one, so a map with no opaque pixel gives an empty
// result. right() and bottom() of a QRect are the last pixels inside it, which lets the tests
// compare them directly with hot spots.
QRect OpaqueBounds(const QImage& map) {
    QRect bounds;
    for (int y = 0; y < map.height(); ++y) {
        for (int x = 0; x < map.width(); ++x) {
            if (At(map, x, y) != 'T')
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Looks at the four direct neighbours only, so a white pixel may meet a transparent one diagonally
// and the outline may be one pixel thin on slopes.
bool TouchesTransparent(const QImage& map, int x, int y) {
    return At(map, x - 1, y) == 'T' || At(map, x + 1, y) == 'T' || At(map, x, y - 1) == 'T' ||
           At(map, x, y + 1) == 'T';
}

struct CursorCase {
    res::ECursor cursor;
    QPoint hotSpot;
    QRect bounds; // empty: not checked
};

TEST(Cursors, SizesHotSpotsAndExtents) {
    const CursorCase cases[] = {
        {res::ECursor::Pencil, {15, 17}, {}},
        {res::ECursor::ThickPlus, {7, 7}, QRect(0, 0, 15, 15)},
        {res::ECursor::CrossHair, {16, 16}, QRect(6, 6, 21, 21)},
        {res::ECursor::DownArrow, {6, 12}, {}},
        {res::ECursor::RightArrow, {12, 6}, {}},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cursor));
        const QCursor cursor = res::GetCursor(c.cursor);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.bitmap().size(), QSize(32, 32));
        EXPECT_EQ(cursor.mask().size(), QSize(32, 32));
        EXPECT_EQ(cursor.hotSpot(), c.hotSpot);
        const QImage map = CursorMap(cursor);
        // A hot spot on a transparent pixel would make clicks land beside the visible shape.
        EXPECT_NE(At(map, c.hotSpot.x(), c.hotSpot.y()), 'T') << "hot spot off the shape";
        // A default QRect is empty and skips this check; the tips of those shapes are tested
        // separately.
        if (!c.bounds.isEmpty()) {
            EXPECT_EQ(OpaqueBounds(map), c.bounds);
        }
    }
}

// Tips: the pencil's is its lowest-left pixel, the arrows' their lowest and rightmost.
TEST(Cursors, HotSpotsSitAtTheTips) {
    const QRect pencil = OpaqueBounds(CursorMap(res::GetCursor(res::ECursor::Pencil)));
    // Together with the bottom row this gives (15, 17), the pencil's hot spot.
    EXPECT_EQ(pencil.left(), 15);
    EXPECT_EQ(pencil.bottom(), 17);
    const QRect down = OpaqueBounds(CursorMap(res::GetCursor(res::ECursor::DownArrow)));
    EXPECT_EQ(down.bottom(), 12);
    // The arrow must be centred on its tip: the hot spot is (6, 12), so column 6 has to be the
    // middle of the bounds.
    EXPECT_EQ(down.center().x(), 6);
    const QRect right = OpaqueBounds(CursorMap(res::GetCursor(res::ECursor::RightArrow)));
    EXPECT_EQ(right.right(), 12);
    EXPECT_EQ(right.center().y(), 6);
}

TEST(Cursors, ShapesAreWhiteWithABlackOutline) {
    // The cross hair is left out because its colours are the other way round: its white border
    // does touch transparent pixels.
    for (res::ECursor cursor : {res::ECursor::Pencil, res::ECursor::ThickPlus,
                                res::ECursor::DownArrow, res::ECursor::RightArrow}) {
        SCOPED_TRACE(static_cast<int>(cursor));
        const QImage map = CursorMap(res::GetCursor(cursor));
        int white = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (At(map, x, y) == 'W') {
                    ++white;
                    EXPECT_FALSE(TouchesTransparent(map, x, y)) << x << "," << y;
                }
            }
        }
        // An entirely black shape has no white pixel to fail on, so a minimum is required.
        EXPECT_GT(white, 10);
    }
}

TEST(Cursors, CrossHairIsAOnePixelBlackLineInAWhiteBorder) {
    const QImage map = CursorMap(res::GetCursor(res::ECursor::CrossHair));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Both arms run from 7 to 25, while the shape's bounds run from 6 to 26. That leaves
            // one white pixel beyond each end of the line.
            const bool onLine = (x == 16 && y >= 7 && y <= 25) || (y == 16 && x >= 7 && x <= 25);
            if (onLine) {
                EXPECT_EQ(At(map, x, y), 'K') << x << "," << y;
            } else if (At(map, x, y) != 'T') {
                EXPECT_EQ(At(map, x, y), 'W') << x << "," << y;
            }
        }
    }
    // The loop accepts a transparent pixel anywhere off the line, so these two make sure that the
    // border is really there on both sides of the upright arm.
    EXPECT_EQ(At(map, 15, 10), 'W');
    EXPECT_EQ(At(map, 17, 10), 'W');
}

TEST(AppIcon, Carries32And16PixelImages) {
    const QIcon icon = res::LoadAppIcon();
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    for (int size : {32, 16}) {
        const QImage image = icon.pixmap(size, size).toImage();
        // QIcon does not enlarge a pixmap beyond what it has, so a missing size would come back
        // smaller.
        EXPECT_EQ(image.size(), QSize(size, size));
        // A key that was not turned into transparency would show as opaque magenta.
        EXPECT_EQ(CountPixels(image.convertToFormat(QImage::Format_ARGB32), kMagenta), 0);
    }
}

} // namespace
