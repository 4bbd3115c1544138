/*
 * Paints with the static functions of CZemboBitmap onto in-memory images and checks single pixels
 * and bounding boxes of colours. Face() runs one DrawImageAndText call on a canvas of button face
 * colour, Find() locates the red block of the test icon in it, and IconOrigin() steps back from
 * that block to the corner of the icon. The other tests paint inside a small scope, so that the
 * painter has ended before the image is read. Positions are worked out from the measured text
 * width, which lets the expectations hold for whatever font is installed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "controls/zembobitmap.h"
#include "kittestsupport.h"

using namespace kittest;

namespace {

// The icon block of IconStrip() sits at (5, 6) inside its 16x16 image.
QPoint IconOrigin(const QRect& ink) {
    // A null box has its corner at (0, 0) and would give (-5, -6), so an icon that was not drawn
    // never passes for a correctly placed one.
    return ink.topLeft() - QPoint(5, 6);
}

QImage Face(const QRect& rect, const QString& text, int imageIndex, bool enabled, bool pushed,
            const CImageList* list) {
    // Larger than the fixed rectangles used below, so that drawing past their edges would still
    // land on the canvas.
    QImage image = Canvas(240, 40, kFace);
    QPainter dc(&image);
    // The same font that TextWidth() measures with; a different one would shift the expected icon
    // positions.
    dc.setFont(QApplication::font());
    // The text colour holds no red, so a search for kInk finds the icon alone and never a glyph.
    CZemboBitmap::DrawImageAndText(dc, rect, text, kText, list, imageIndex, enabled, pushed,
                                   Palette());
    return image;
}

int TextWidth(const QString& text) {
    return QFontMetrics(QApplication::font()).horizontalAdvance(text);
}

} // namespace

TEST(DrawImageAndText, IconAndTextAreCentredAsAGroup) {
    const CImageList list = IconStrip();
    const QString text = QStringLiteral("打开文件");
    const QRect rect(10, 5, 200, 30);
    const QRect ink = Find(Face(rect, text, 0, true, false, &list), kInk);
    ASSERT_FALSE(ink.isNull());
    const QPoint icon = IconOrigin(ink);
    // Equal space left of the icon and right of the text (within the truncation of halves).
    const int leftSpace = icon.x() - rect.left();
    // The group is the 16-pixel icon, a gap of 4 and the text. Left plus width gives the edge just
    // past the rectangle, here 210, where QRect::right() would give 209.
    const int rightSpace = rect.left() + rect.width() - (icon.x() + 16 + 4 + TextWidth(text));
    EXPECT_LE(std::abs(leftSpace - rightSpace), 1);
    // The icon is centred vertically by itself: the middle of 5 and 35 is 20, less half the icon's
    // height gives 12.
    EXPECT_EQ(icon.y(), (5 + 35) / 2 - 8);
}

TEST(DrawImageAndText, EmptyTextCentresTheIcon) {
    const CImageList list = IconStrip();
    const QRect ink = Find(Face(QRect(10, 5, 41, 30), QString(), 0, true, false, &list), kInk);
    // The width of 41 is odd on purpose: 10 + 51 = 61 halves to 30, so the icon starts at x = 22.
    // Without text neither the gap nor a text width enters the sum.
    EXPECT_EQ(IconOrigin(ink), QPoint((10 + 51) / 2 - 8, (5 + 35) / 2 - 8));
}

TEST(DrawImageAndText, FaceTooNarrowForIconAndTextDrawsNoIcon) {
    const CImageList list = IconStrip();
    const QString text = QStringLiteral("下载");
    // The smallest width that holds icon, gap and text with nothing left over.
    const int needed = 16 + TextWidth(text) + 4;
    // The half gap truncates toward zero: one pixel short still gives a gap of 0, two do not.
    EXPECT_TRUE(
        Find(Face(QRect(0, 0, needed - 2, 30), text, 0, true, false, &list), kInk).isNull());
    // One pixel short, -1 / 2 is 0, so the icon starts at x = 0 and its block at 5. Two pixels
    // short, -2 / 2 is -1 and the icon is left out.
    EXPECT_EQ(Find(Face(QRect(0, 0, needed - 1, 30), text, 0, true, false, &list), kInk).left(), 5);
    EXPECT_FALSE(Find(Face(QRect(0, 0, needed, 30), text, 0, true, false, &list), kInk).isNull());
}

TEST(DrawImageAndText, NegativeIndexOrNoListDrawsNoIcon) {
    const CImageList list = IconStrip();
    // Each of the two conditions is tested alone: first a valid list with index -1, then index 0
    // with no list.
    EXPECT_TRUE(Find(Face(QRect(0, 0, 200, 30), QStringLiteral("a"), -1, true, false, &list), kInk)
                    .isNull());
    EXPECT_TRUE(Find(Face(QRect(0, 0, 200, 30), QStringLiteral("a"), 0, true, false, nullptr), kInk)
                    .isNull());
}

TEST(DrawImageAndText, PushedMovesTheIconOnePixelRightAndDown) {
    const CImageList list = IconStrip();
    // The empty and the filled text take different layouts, and the push offset has to hold in
    // both.
    for (const QString& text : {QString(), QStringLiteral("复制")}) {
        const QRect rect(10, 5, 120, 30);
        const QRect normal = Find(Face(rect, text, 0, true, false, &list), kInk);
        const QRect pushed = Find(Face(rect, text, 0, true, true, &list), kInk);
        // The whole box is compared, so the icon must keep its size as well as move by (1, 1).
        EXPECT_EQ(pushed, normal.translated(1, 1)) << text.toStdString();
    }
}

TEST(DrawImageAndText, EmptyRectangleDrawsNothing) {
    const CImageList list = IconStrip();
    // The width is zero while the height is not, so one empty dimension is enough to suppress icon
    // and text.
    const QImage image = Face(QRect(10, 10, 0, 20), QStringLiteral("x"), 0, true, false, &list);
    EXPECT_TRUE(FindOther(image, kFace, image.rect()).isNull());
}

TEST(DrawDisabledImage, ShadowSilhouetteWithHighlightEdge) {
    const CImageList list = IconStrip();
    const QColor back(0, 0, 255);
    QImage image = Canvas(40, 40, back);
    {
        QPainter dc(&image);
        CZemboBitmap::DrawDisabledImage(list, 0, dc, 10, 10, Palette());
    }
    // The block covers (15..20, 16..19): shadow there, highlight one pixel below and right of it.
    EXPECT_EQ(Find(image, kDark), QRect(15, 16, 6, 4));
    // The highlight is the same shape moved by (1, 1). It therefore shows only in column 21 and
    // row 20, which the shadow does not cover, and (21, 20) is the moved corner pixel.
    EXPECT_EQ(At(image, 21, 17), kLight);
    EXPECT_EQ(At(image, 18, 20), kLight);
    EXPECT_EQ(At(image, 21, 20), kLight);
    EXPECT_EQ(At(image, 14, 16), kFace); // nothing above or left of the shape
    EXPECT_EQ(At(image, 15, 15), kFace);
    EXPECT_TRUE(Find(image, kInk).isNull()); // the icon's own colours do not appear
    // The rest of the icon's square is button face; outside it the target is untouched.
    EXPECT_EQ(At(image, 10, 10), kFace);
    EXPECT_EQ(At(image, 25, 25), kFace);
    EXPECT_EQ(At(image, 9, 10), back);
    // The square covers columns 10 to 25, so 26 is the first one past it.
    EXPECT_EQ(At(image, 26, 10), back);
}

TEST(DrawDisabledImage, IconWithoutOpaquePixelsLeavesOnlyTheFaceSquare) {
    const CImageList list = IconStrip();
    QImage image = Canvas(40, 40, QColor(0, 0, 255));
    {
        QPainter dc(&image);
        CZemboBitmap::DrawDisabledImage(list, 1, dc, 10, 10, Palette());
    }
    // The first check finds the extent of the face colour, the second that nothing outside the
    // same square has changed.
    EXPECT_EQ(Find(image, kFace), QRect(10, 10, 16, 16));
    EXPECT_EQ(FindOther(image, QColor(0, 0, 255), image.rect()), QRect(10, 10, 16, 16));
}

namespace {

// Every pixel distinct, so that any misplaced or scaled pixel shows.
QImage Pattern(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    // For the 36-pixel bitmaps used here 35 * 7 = 245 stays below 256, so red names the column and
    // green the row. Blue alternates like a chessboard, so blending two neighbours shows too.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x * 7 % 256, y * 7 % 256, (x + y) % 2 ? 40 : 220));
    return image;
}

} // namespace

TEST(StretchNineGrid, DestinationOfTheBitmapsSizeCopiesItUnchanged) {
    const QImage bitmap = Pattern(36, 36);
    QImage image = Canvas(50, 50, Qt::black);
    {
        QPainter dc(&image);
        CZemboBitmap::StretchNineGrid(bitmap, dc, QRect(7, 9, 36, 36), QMargins(6, 6, 6, 6));
    }
    // With equal sizes each of the nine parts keeps its scale of 1, so the result must match bit
    // for bit.
    EXPECT_EQ(image.copy(7, 9, 36, 36), bitmap);
}

TEST(StretchNineGrid, CornersStayUnscaledWhileTheRestStretches) {
    const QImage bitmap = Pattern(36, 36);
    // The pattern's blue is 40 or 220, so a blue of 3 cannot come from the bitmap, neither copied
    // nor blended.
    const QColor back(1, 2, 3);
    QImage image = Canvas(220, 30, back);
    // The middle part is widened from 24 to 188 pixels and at the same time squeezed from 24 to 8
    // in height, so both directions of scaling are covered.
    const QRect dest(10, 5, 200, 20);
    {
        QPainter dc(&image);
        CZemboBitmap::StretchNineGrid(bitmap, dc, dest, QMargins(6, 6, 6, 6));
    }
    // The far corners begin 6 pixels before the ends: 210 - 6 = 204 and 25 - 6 = 19 in the
    // destination, 36 - 6 = 30 in the bitmap.
    EXPECT_EQ(image.copy(10, 5, 6, 6), bitmap.copy(0, 0, 6, 6));
    EXPECT_EQ(image.copy(204, 5, 6, 6), bitmap.copy(30, 0, 6, 6));
    EXPECT_EQ(image.copy(10, 19, 6, 6), bitmap.copy(0, 30, 6, 6));
    EXPECT_EQ(image.copy(204, 19, 6, 6), bitmap.copy(30, 30, 6, 6));
    // The destination is covered completely and nothing is drawn outside it.
    EXPECT_TRUE(Find(image.copy(dest), back).isNull());
    EXPECT_EQ(FindOther(image, back, image.rect()), dest);
}

TEST(StretchNineGrid, NullBitmapDrawsNothing) {
    QImage image = Canvas(20, 20, Qt::black);
    {
        QPainter dc(&image);
        CZemboBitmap::StretchNineGrid(QImage(), dc, QRect(0, 0, 20, 20), QMargins(6, 6, 6, 6));
    }
    EXPECT_TRUE(FindOther(image, Qt::black, image.rect()).isNull());
}
