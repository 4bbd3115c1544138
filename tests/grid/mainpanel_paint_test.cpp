/*
 * Draws the grid panel into an image and compares single pixels with fixed colours, which pins
 * down both the colours and the place of lines, cells, headers and marks. A typical test opens a
 * loop body, shows the panel, sets the selection straight on it and only then grabs the image;
 * later changes need another Render() to be seen. Unscrolled, the data area starts at x 48, y 80,
 * and a channel cell takes 16 by 16 pixels including its left and top grid lines. The coordinates
 * in the tests are worked out from these numbers.
 */
#include <QColor>

#include "grid/gridpainter.h"
#include "panelfixture.h"

namespace {

const QColor kGrey(128, 128, 128);
const QColor kDark(64, 64, 64);
const QColor kWhite(255, 255, 255);
const QColor kAnchor(128, 160, 128);
const QColor kSelected(192, 255, 192);
const QColor kHeaderSelected(128, 192, 128);
const QColor kHeaderPlain(192, 192, 192);
const QColor kHeaderBack(96, 96, 96);
const QColor kSeparator(255, 0, 128);
const QColor kFocus(0, 192, 0);
const QColor kTeal(0, 128, 128);

using PaintTest = PanelTest;

// The fill of a channel cell (one pixel inside its grid lines), unscrolled.
QPoint ChannelFill(int column, int row) {
    // 49 and 81 are the first pixels past the grid lines at 48 and 80. Column 3, row 2 gives x 49
    // + 48 + 3 = 100 and y 81 + 32 + 1 = 114.
    return {49 + 16 * column + 3, 81 + 16 * row + 1};
}
QPoint RowNumberStrip(int row) {
    return {13, 81 + 16 * row};
}
QPoint ColumnNumberCell(int column) {
    return {49 + 16 * column, 61};
}

bool AllGrey(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != kGrey)
                return false;
    return true;
}

// Each case breaks a different condition: the host names item 0 but no document is open; the host
// reports -1; the host reports item 1 but OpenBody() made only body 0.
TEST_F(PaintTest, WithoutCurrentLoopBodyOnlyGreyEvenWithFocus) {
    struct Case {
        const char* name;
        bool document;
        int items;
        int selected;
    };
    for (const Case& c : {Case{"no document", false, 1, 0}, Case{"no row selected", true, 1, -1},
                          Case{"row the document lacks", true, 2, 1}}) {
        SCOPED_TRACE(c.name);
        if (c.document)
            OpenBody(3);
        else
            CloseDocument();
        // Set after OpenBody(), which resets both to one item with item 0 selected.
        m_host.m_nItems = c.items;
        m_host.m_nSelected = c.selected;
        ShowPanel({300, 200});
        // With a loop body shown, focus draws a green frame, so grey up to the edges means the
        // frame is left out too.
        m_panel->setFocus();
        EXPECT_TRUE(AllGrey(Render()));
        // Drops this case's panel and document before the next case; gtest calls it once more
        // after the test.
        TearDown();
    }
}

// The right edge is 48 + 40 channels of 16 + three value columns of 48 = 832. With no rows only
// the line at y 80 remains, from x 48 to 832 inclusive, and the pixels just outside it are grey.
TEST_F(PaintTest, EmptyLoopBodyShrinksTheDataAreaToOneDarkLine) {
    OpenBody(0);
    ShowPanel();
    const QImage image = Render();
    EXPECT_EQ(At(image, 48, 80), kDark);
    EXPECT_EQ(At(image, 832, 80), kDark);
    EXPECT_EQ(At(image, 47, 80), kGrey);
    EXPECT_EQ(At(image, 833, 80), kGrey);
    EXPECT_EQ(At(image, 400, 81), kGrey);
    EXPECT_EQ(At(image, 20, 85), kGrey); // no row numbers
    // Headers are still there.
    EXPECT_EQ(At(image, 49, 37), QColor(224, 224, 224));
    EXPECT_EQ(At(image, 832 - 208, 8), QColor(0, 0, 0)); // pick-count box border
}

TEST_F(PaintTest, ThreePicksGiveThreeRowsWithNumbersAndScrollMaximumNine) {
    OpenBody(3);
    ShowPanel();
    m_panel->GetSelection().m_nAnchorCol = 10; // keep column 0 and rows plain
    m_panel->GetSelection().m_nAnchorRow = m_panel->GetSelection().m_nEndRow = 1;
    m_panel->GetSelection().m_nEndCol = 10;
    const QImage image = Render();
    // Row 1 is left out because it holds the anchor, which colours its row number.
    for (int row : {0, 2}) {
        const int top = 80 + 16 * row;
        EXPECT_EQ(At(image, 52, top), kDark) << row;      // grid line on top of the row
        EXPECT_EQ(At(image, 52, top + 1), kWhite) << row; // cell fill
        EXPECT_EQ(At(image, 48, top + 5), kDark) << row;  // left grid line
        EXPECT_EQ(At(image, 13, top + 1), kHeaderPlain) << row;
        EXPECT_EQ(At(image, 13, top), kHeaderBack) << row;
    }
    EXPECT_EQ(At(image, 52, 128), kDark); // bottom line
    EXPECT_EQ(At(image, 52, 129), kGrey);
    EXPECT_EQ(At(image, 11, 100), kGrey); // left of the row-number strip
    EXPECT_EQ(At(image, 13, 129), kGrey);

    // Vertical maximum 3 + 6: with a page of 5 rows (64 px) the bar stops at 5.
    m_panel->resize(m_panel->width(), 64 + m_panel->height() - Client()->height());
    QCoreApplication::processEvents();
    ASSERT_EQ(Client()->height(), 64);
    EXPECT_EQ(m_panel->verticalScrollBar()->pageStep(), 5);
    // 9 - 5 + 1 = 5: a page of 5 from position 5 covers 5 to 9, so the last page ends on 9.
    EXPECT_EQ(m_panel->verticalScrollBar()->maximum(), 9 - 5 + 1);
}

TEST_F(PaintTest, ChannelGroupsSeparatorsAndValueCells) {
    OpenBody(2);
    ShowPanel();
    m_panel->GetSelection().m_nAnchorRow = m_panel->GetSelection().m_nEndRow = 1;
    const QImage image = Render();
    const struct {
        int column;
        QColor colour;
    } groups[] = {{1, kWhite},           {23, kWhite},          {24, {255, 224, 255}},
                  {27, {255, 224, 255}}, {28, {192, 255, 255}}, {31, {192, 255, 255}},
                  {32, {255, 255, 192}}, {39, {255, 255, 192}}};
    for (const auto& g : groups)
        EXPECT_EQ(At(image, ChannelFill(g.column, 0).x(), ChannelFill(g.column, 0).y()), g.colour)
            << g.column;
    // A separator stands at the right edge of its channel: channel 8 ends at 48 + 16 * 8 = 176. It
    // covers the line between the rows at y 96 but leaves the top line at y 80 dark.
    for (int channel : {8, 16, 24, 32, 40}) {
        const int x = 48 + 16 * channel;
        EXPECT_EQ(At(image, x, 81), kSeparator) << channel;
        EXPECT_EQ(At(image, x, 96), kSeparator) << channel; // covers the next row's top line
        EXPECT_EQ(At(image, x, 97), kSeparator) << channel;
        EXPECT_EQ(At(image, x, 80), kDark) << channel;
        EXPECT_EQ(At(image, x, 112), kSeparator) << channel; // lower end of the last row
    }
    EXPECT_EQ(At(image, 48 + 16 * 4, 81), kDark);
    // Value cells: 47 x 15 of white between the grid lines.
    EXPECT_EQ(At(image, 689, 81), kWhite);
    EXPECT_EQ(At(image, 736, 90), kDark);
    EXPECT_EQ(At(image, 831, 81), kWhite);
    EXPECT_EQ(At(image, 832, 81), kDark);
}

TEST_F(PaintTest, MarkOfAnOnCellSitsTwoPixelsInside) {
    OpenBody(2);
    ShowPanel();
    m_panel->GetSelection().m_nAnchorRow = m_panel->GetSelection().m_nEndRow = 1;
    m_panel->GetSelection().m_nAnchorCol = m_panel->GetSelection().m_nEndCol = 20;
    Cell(5, 0) = 1;
    Cell(6, 0) = 7; // any value but 0 shows the mark
    const QImage image = Render();
    for (int column : {5, 6}) {
        const int left = 48 + 16 * column;
        const int top = 80;
        // For column 5 left is 128, so the middle is (136, 88): the mark's square starts 2 pixels
        // in and its centre is 6 further on.
        EXPECT_EQ(At(image, left + 2 + 6, top + 2 + 6), kTeal) << column; // middle of the disc
        EXPECT_EQ(At(image, left + 2 + 5, top + 2 + 1), kTeal) << column; // top row, 5-7
        EXPECT_EQ(At(image, left + 2 + 4, top + 2 + 1), kWhite) << column;
        EXPECT_EQ(At(image, left + 2 + 6, top + 2), kWhite) << column; // row 0 is empty
    }
    EXPECT_EQ(At(image, 48 + 16 * 7 + 8, 88), kWhite);
}

TEST_F(PaintTest, SelectionColoursAndHeaderHighlights) {
    OpenBody(10);
    ShowPanel();
    // The end column lies left of the anchor, so painting has to order the corners: columns 3 to 1
    // count as 1 to 3.
    m_panel->GetSelection().m_nAnchorCol = 3;
    m_panel->GetSelection().m_nAnchorRow = 2;
    m_panel->GetSelection().m_nEndCol = 1;
    m_panel->GetSelection().m_nEndRow = 5;
    const QImage image = Render();
    for (int column = 0; column <= 4; ++column)
        for (int row = 1; row <= 6; ++row) {
            const QPoint p = ChannelFill(column, row);
            const bool inside = column >= 1 && column <= 3 && row >= 2 && row <= 5;
            const QColor expected = column == 3 && row == 2 ? kAnchor : inside ? kSelected : kWhite;
            EXPECT_EQ(At(image, p.x(), p.y()), expected) << column << "," << row;
        }
    for (int row = 1; row <= 6; ++row) {
        const QColor expected = row == 2               ? kAnchor
                                : row >= 2 && row <= 5 ? kHeaderSelected
                                                       : kHeaderPlain;
        EXPECT_EQ(At(image, RowNumberStrip(row).x(), RowNumberStrip(row).y()), expected) << row;
    }
    for (int column = 0; column <= 4; ++column) {
        const QColor expected = column == 3                  ? kAnchor
                                : column >= 1 && column <= 3 ? kHeaderSelected
                                                             : kHeaderPlain;
        EXPECT_EQ(At(image, ColumnNumberCell(column).x(), ColumnNumberCell(column).y()), expected)
            << column;
    }
    EXPECT_EQ(At(image, 48, 61), kHeaderBack); // the header's own background left of cell 0
}

TEST_F(PaintTest, WholeRangeSelectionsHighlightCellsButNoNumbers) {
    // Rows 0 to n (the body was shortened) and columns 0 to 40 light up no header.
    OpenBody(4);
    ShowPanel();
    m_panel->GetSelection().m_nAnchorCol = 0;
    m_panel->GetSelection().m_nAnchorRow = 0;
    m_panel->GetSelection().m_nEndCol = 40;
    // One past the last row, 3: only four rows exist to be painted.
    m_panel->GetSelection().m_nEndRow = 4;
    const QImage image = Render();
    EXPECT_EQ(At(image, ChannelFill(5, 3).x(), ChannelFill(5, 3).y()), kSelected);
    EXPECT_EQ(At(image, 700, 81 + 16 * 3), kSelected); // value column 40 lies inside
    EXPECT_EQ(At(image, 745, 81), kWhite);             // column 41 does not
    // Even row 0 and column 0, which hold the anchor, keep plain numbers here.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(At(image, RowNumberStrip(row).x(), RowNumberStrip(row).y()), kHeaderPlain) << row;
    for (int column : {0, 20, 39})
        EXPECT_EQ(At(image, ColumnNumberCell(column).x(), ColumnNumberCell(column).y()),
                  kHeaderPlain)
            << column;
}

TEST_F(PaintTest, ScrolledDownTheBandHidesRowsAndHeadersStay) {
    OpenBody(40);
    ShowPanel({900, 300});
    m_panel->GetSelection().m_nAnchorCol = m_panel->GetSelection().m_nEndCol = 10;
    m_panel->GetSelection().m_nAnchorRow = m_panel->GetSelection().m_nEndRow = 10;
    Scroll(0, 2);
    const QImage image = Render();
    // Row 0's top is at y 48, under the band; row 2 is now the first row at y 80.
    EXPECT_EQ(At(image, 13, 50), kGrey);
    // y 58 would be inside row 0's cell (49 to 63) if the band did not cover it.
    EXPECT_EQ(At(image, 52, 58), kGrey);
    EXPECT_EQ(At(image, 52, 80), kDark);
    EXPECT_EQ(At(image, 52, 81), kWhite);
    EXPECT_EQ(At(image, 13, 81), kHeaderPlain);
    EXPECT_EQ(At(image, ColumnNumberCell(0).x(), ColumnNumberCell(0).y()), kHeaderPlain);
    EXPECT_EQ(At(image, 48, 79), kHeaderBack); // the column numbers stay at y 60 to 80
    // Row 10 (selected) sits 8 rows below y 80.
    EXPECT_EQ(At(image, 13, 81 + 16 * 8), kAnchor);
}

TEST_F(PaintTest, ScrolledRightEverythingButTheBandMovesLeft) {
    OpenBody(3);
    // 800 is narrower than the 833 pixels up to and including the right grid line, so there is
    // something to scroll.
    ShowPanel({800, 300});
    ASSERT_GE(m_panel->horizontalScrollBar()->maximum(), 3);
    // The rows stay as the new panel set them; the anchor check at y 82 counts on row 0.
    m_panel->GetSelection().m_nAnchorCol = m_panel->GetSelection().m_nEndCol = 5;
    Scroll(3, 0);
    const QImage image = Render();
    // Column c now starts at x 16c: column 0 at the left edge, the anchor column 5 at x 80.
    EXPECT_EQ(At(image, 0, 90), kDark);
    EXPECT_EQ(At(image, 1, 82), kWhite);
    EXPECT_EQ(At(image, 83, 82), kAnchor);
    EXPECT_EQ(At(image, 48, 90), kDark);
    // The title bar's right edge moved from 832 to 784: its boxes with it.
    EXPECT_EQ(At(image, 784 - 60, 15), QColor(0, 0, 0));
    EXPECT_EQ(At(image, 784 - 59, 15), kWhite);
    EXPECT_EQ(At(image, 784 - 208, 15), QColor(0, 0, 0));
    EXPECT_EQ(At(image, 5, 34), kGrey); // the band's fill does not move
}

TEST_F(PaintTest, FocusFrameComesAndGoes) {
    OpenBody(3);
    ShowPanel({900, 400});
    m_panel->setFocus();
    QImage image = Render();
    // Equal sizes mean one image pixel per widget pixel, so 899 and 399 are the last column and
    // row.
    ASSERT_EQ(image.size(), QSize(900, 400));
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 200), QPoint(300, 1), QPoint(899, 399),
                           QPoint(898, 200), QPoint(300, 398)})
        EXPECT_EQ(At(image, p.x(), p.y()), kFocus) << p.x() << "," << p.y();
    // The frame is two pixels wide: 0 and 1 on the left, 898 and 899 on the right.
    EXPECT_EQ(At(image, 2, 200), kGrey);
    EXPECT_EQ(At(image, 300, 2), kGrey);

    m_panel->clearFocus();
    image = Render();
    EXPECT_EQ(At(image, 0, 0), kGrey);
    EXPECT_EQ(At(image, 899, 399), kGrey);
}

} // namespace
