/*
 * Sends mouse, wheel and key events to a grid panel and checks what they leave in the document,
 * the selection, the scroll bars and the small inputs opened over cells and boxes. A test normally
 * opens a loop body with a given number of picks, shows the panel and then acts at points in the
 * client area. Columns 0 to 39 are channels that are on or off, and columns 40 to 42 hold numbers.
 * The fake host counts the title and command updates and records the commands sent, while the last
 * two tests look at the undo history.
 */
#include <QKeyEvent>
#include <QWheelEvent>
#include <functional>

#include "panelfixture.h"

namespace {

using InputTest = PanelTest;
using Cmd = CFakeHost::ECommand;

// Points in the headers, unscrolled.
QPoint ColumnNumber(int column) {
    // Columns are 16 pixels wide from x 48, and the 8 aims at the middle: column 3 gives 48 + 48 +
    // 8 = 104. The y of 70 lies above the first row, which starts at 80.
    return {48 + 16 * column + 8, 70};
}
QPoint RowNumber(int row) {
    // Rows are 16 pixels high from y 80, so row 2 gives 80 + 32 + 8 = 120; the x of 30 lies left
    // of the first column.
    return {30, 80 + 16 * row + 8};
}

TEST_F(InputTest, DrawDragSetsEachReportedCellAndKeepsTheSelectionOnOneCell) {
    OpenBody(10);
    ShowPanel();
    // Set beforehand to show that drawing turns cells on and does not toggle them.
    Cell(3, 1) = 1;
    Drag({CellPoint(2, 1), CellPoint(3, 1), CellPoint(5, 1), CellPoint(5, 4)});
    EXPECT_EQ(Cell(2, 1), 1);
    EXPECT_EQ(Cell(3, 1), 1); // already on: stays on
    EXPECT_EQ(Cell(4, 1), 0); // skipped by the move
    EXPECT_EQ(Cell(5, 1), 1);
    EXPECT_EQ(Cell(5, 4), 1);
    // The numbers are start column, start row, end column and end row. Drawing does not span the
    // drag but leaves both ends on the last cell reached.
    EXPECT_EQ(Selection(), (std::vector<int>{5, 4, 5, 4}));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_GT(m_host.m_nTitleUpdates, 0);
    EXPECT_GT(m_host.m_nCommandUpdates, 0);
    EXPECT_TRUE(m_panel->hasFocus());
}

TEST_F(InputTest, PressOnACellThatIsOnStillMarksTheDocumentModified) {
    OpenBody(3);
    ShowPanel();
    Cell(8, 2) = 1;
    Press(CellPoint(8, 2));
    Release(CellPoint(8, 2));
    EXPECT_EQ(Cell(8, 2), 1);
    // The flag follows the press, not a change of the cell, which was on before.
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(InputTest, EraseDragClearsTheCells) {
    OpenBody(5);
    ShowPanel();
    m_panel->GetTools().Select(ETool::Erase);
    for (int c = 0; c < 6; ++c)
        Cell(c, 2) = 1;
    // A value other than 1 shows that erasing writes 0 whatever the cell held.
    Cell(0, 3) = 9;
    Drag({CellPoint(1, 2), CellPoint(2, 2), CellPoint(4, 2), CellPoint(0, 3)});
    // Column 0 lies before the start of the drag, and column 3 falls between two reported points;
    // neither is touched.
    EXPECT_EQ(Cell(0, 2), 1);
    EXPECT_EQ(Cell(1, 2), 0);
    EXPECT_EQ(Cell(2, 2), 0);
    EXPECT_EQ(Cell(3, 2), 1);
    EXPECT_EQ(Cell(4, 2), 0);
    EXPECT_EQ(Cell(0, 3), 0);
}

TEST_F(InputTest, CopyModeDragSpansARectangleAndChangesNothing) {
    OpenBody(10);
    ShowPanel();
    m_panel->GetTools().Select(ETool::Copy);
    Drag({CellPoint(5, 2), CellPoint(3, 5), CellPoint(1, 7)});
    // The ends keep the order of the drag and are not sorted, so the start column 5 may be greater
    // than the end column 1.
    EXPECT_EQ(Selection(), (std::vector<int>{5, 2, 1, 7}));
    EXPECT_FALSE(Doc()->IsModified());
    // Comparing with a fresh body of ten picks catches a change in any cell, not just in those
    // under the drag.
    EXPECT_EQ(Body(), [] {
        CLoopBody b;
        b.SetPickCount(10);
        return b;
    }());
}

TEST_F(InputTest, DragsLeavingTheWindowAreClamped) {
    struct Case {
        const char* name;
        ETool mode;
        QPoint start;
        QPoint leave;
        std::vector<int> selection;
    };
    // A drag stays in the area where it began: columns 0 to 39 for channels, 40 to 42 for values,
    // and rows 0 to 5 with six picks. The channels end at x 48 + 16 * 40 = 688, so a press at x
    // 700 starts in column 40, and leaving at x 2000 ends in column 42.
    const Case cases[] = {
        {"channels to the right",
         ETool::Copy,
         {48 + 16 * 30 + 8, 80 + 16 * 2 + 8},
         {2000, 88},
         {30, 2, 39, 0}},
        {"channels below and left", ETool::Copy, {48 + 16 * 3 + 8, 88}, {-300, 3000}, {3, 0, 0, 5}},
        {"values to the right", ETool::Copy, {700, 88}, {2000, -500}, {40, 0, 42, 0}},
        {"values to the left", ETool::Copy, {800, 120}, {-100, 3000}, {42, 2, 40, 5}},
        {"draw mode to the right", ETool::Draw, {48 + 8, 88}, {2000, 88}, {39, 0, 39, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenBody(6);
        ShowPanel();
        m_panel->GetTools().Select(c.mode);
        Drag({c.start, c.leave});
        EXPECT_EQ(Selection(), c.selection);
        // Clears the case away so that the next one opens its own body and panel. The framework
        // calls TearDown once more after the test, so it has to bear being repeated.
        TearDown();
    }
}

TEST_F(InputTest, ColumnNumberDragSelectsWholeColumns) {
    OpenBody(10);
    ShowPanel();
    Drag({ColumnNumber(3), ColumnNumber(5), ColumnNumber(6)});
    // The rows run from 0 to 9, the whole body of ten picks, although the pointer stays in the
    // header.
    EXPECT_EQ(Selection(), (std::vector<int>{3, 0, 6, 9}));
    // Leaving to the right stops at the last channel.
    Drag({ColumnNumber(38), {5000, 70}});
    EXPECT_EQ(Selection(), (std::vector<int>{38, 0, 39, 9}));
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(InputTest, RowNumberDragSelectsWholeRowsOfChannels) {
    OpenBody(10);
    ShowPanel();
    Drag({RowNumber(2), RowNumber(0)});
    // The columns cover the channels 0 to 39 and leave out the value columns. Dragging upward
    // keeps row 2 as the start and row 0 as the end.
    EXPECT_EQ(Selection(), (std::vector<int>{0, 2, 39, 0}));
    Drag({RowNumber(7), {30, 4000}});
    // Far below the panel, the end row stops at 9, the last of ten picks.
    EXPECT_EQ(Selection(), (std::vector<int>{0, 7, 39, 9}));
}

TEST_F(InputTest, WithoutADocumentAColumnDragChangesOnlyTheSelection) {
    ShowPanel();
    // A row planted here shows that the drag overwrites it: with no picks both rows end up as -1,
    // while the columns still follow the pointer.
    m_panel->GetSelection().m_nEndRow = 3;
    Hover(ColumnNumber(4));
    EXPECT_EQ(Client()->cursor().hotSpot(), QPoint(6, 12));
    Drag({ColumnNumber(4), ColumnNumber(2)});
    EXPECT_EQ(Selection(), (std::vector<int>{4, -1, 2, -1}));
    EXPECT_EQ(m_host.m_nCommandUpdates, 0);
}

TEST_F(InputTest, CursorFollowsAreaAndMode) {
    OpenBody(10);
    ShowPanel();
    const QPoint column = ColumnNumber(3), row = RowNumber(3), channel = CellPoint(3, 3),
                 value = CellPoint(41, 3);
    const struct {
        ETool mode;
        QPoint p;
        QPoint hotSpot; // the kit's cursors are told apart by their hot spots
    } cases[] = {{ETool::Draw, column, {6, 12}},
                 {ETool::Draw, row, {12, 6}},
                 {ETool::Draw, channel, {15, 17}},
                 {ETool::Erase, channel, {7, 7}},
                 {ETool::Copy, channel, {16, 16}}};
    for (const auto& c : cases) {
        m_panel->GetTools().Select(c.mode);
        Hover(c.p);
        EXPECT_EQ(Client()->cursor().hotSpot(), c.hotSpot) << c.p.x() << "," << c.p.y();
    }
    // The loop above leaves Copy selected, so the arrow is checked in that mode, over a value cell
    // and over the space above the column numbers.
    for (QPoint arrow : {value, QPoint(100, 20)}) {
        Hover(arrow);
        EXPECT_EQ(Client()->cursor().shape(), Qt::ArrowCursor);
    }
}

TEST_F(InputTest, RightClickErasesOneCellInEveryModeWithoutTakingTheFocus) {
    OpenBody(10);
    ShowPanel();
    m_panel->GetTools().Select(ETool::Copy);
    // A selection away from the clicked cell, so that its move to (7, 4) below can be seen.
    m_panel->GetSelection().m_nAnchorCol = 1;
    m_panel->GetSelection().m_nEndRow = 6;
    Cell(7, 4) = 1;
    RightClick(CellPoint(7, 4));
    EXPECT_EQ(Cell(7, 4), 0);
    EXPECT_EQ(Selection(), (std::vector<int>{7, 4, 7, 4}));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_FALSE(m_panel->hasFocus());
    // A cell already off still marks the document modified.
    Doc()->SetModified(false);
    RightClick(CellPoint(2, 2));
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(InputTest, EachEditRefreshesTheViewAndOnlyEditsMarkTheDocument) {
    struct Case {
        const char* name;
        ETool mode;
        std::function<void()> act;
        bool modified;
        int titleUpdates;
        int commandUpdates;
    };
    // Return stores the text and Escape drops it, so the same helper serves both the committed and
    // the cancelled case.
    const auto commit = [](CZemboFloatInput& input, const char* text, Qt::Key key) {
        input.setText(text);
        QTest::keyClick(&input, key);
    };
    // An edit brings one title update and one command update. A press that only selects brings a
    // command update alone, and a cancelled entry brings neither.
    const Case cases[] = {
        {"draw press", ETool::Draw, [this] { Press(CellPoint(4, 2)); }, true, 1, 1},
        {"copy press", ETool::Copy, [this] { Press(CellPoint(4, 2)); }, false, 0, 1},
        {"column-number press", ETool::Draw, [this] { Press(ColumnNumber(4)); }, false, 0, 1},
        {"right click", ETool::Copy, [this] { RightClick(CellPoint(4, 2)); }, true, 1, 1},
        {"pick count committed", ETool::Draw,
         [this, &commit] {
             Press(QRect(832 - 208, 8, 60, 20).center());
             commit(m_panel->m_inputPickCount, "6", Qt::Key_Return);
         },
         true, 1, 1},
        {"value cancelled", ETool::Draw,
         [this, &commit] {
             Press(CellPoint(40, 2));
             commit(m_panel->m_inputValue, "9", Qt::Key_Escape);
         },
         false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenBody(5);
        ShowPanel();
        m_panel->GetTools().Select(c.mode);
        // Set to zero after the panel is shown and the tool chosen, so that only what the action
        // causes is counted.
        m_host.m_nTitleUpdates = m_host.m_nCommandUpdates = 0;
        c.act();
        EXPECT_EQ(Doc()->IsModified(), c.modified);
        EXPECT_EQ(m_host.m_nTitleUpdates, c.titleUpdates);
        EXPECT_EQ(m_host.m_nCommandUpdates, c.commandUpdates);
        TearDown();
    }
}

TEST_F(InputTest, ValueCellOpensItsInputByModeAndStoresClampedNumbers) {
    OpenBody(10);
    ShowPanel();
    Cell(41, 3) = 77;
    Press(CellPoint(41, 3));
    Release(CellPoint(41, 3));
    ASSERT_TRUE(m_panel->m_inputValue.isVisible());
    EXPECT_EQ(m_panel->m_inputValue.text(), "77");
    // The cell starts at x 688 + 48 = 736 and y 80 + 16 * 3 = 128 and measures 48 by 16. The input
    // lies one pixel inside it on all sides, hence 46 by 14.
    EXPECT_EQ(m_panel->m_inputValue.geometry(), QRect(737, 129, 46, 14));
    m_panel->m_inputValue.setText("300");
    QTest::keyClick(&m_panel->m_inputValue, Qt::Key_Return);
    EXPECT_FALSE(m_panel->m_inputValue.isVisible());
    // A value cell holds 0 to 255, so 300 is stored as 255; further down, -4 becomes 0.
    EXPECT_EQ(Cell(41, 3), 255);
    EXPECT_TRUE(Doc()->IsModified());

    // Copy mode: a click starts a value selection, a double-click opens the input.
    m_panel->GetTools().Select(ETool::Copy);
    const QPoint p = CellPoint(42, 5);
    QTest::mouseClick(Client(), Qt::LeftButton, {}, p);
    EXPECT_FALSE(m_panel->m_inputValue.isVisible());
    EXPECT_EQ(Selection(), (std::vector<int>{42, 5, 42, 5}));
    QTest::mouseDClick(Client(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, p);
    ASSERT_TRUE(m_panel->m_inputValue.isVisible());
    m_panel->m_inputValue.setText("-4");
    QTest::keyClick(&m_panel->m_inputValue, Qt::Key_Enter);
    EXPECT_EQ(Cell(42, 5), 0);
}

TEST_F(InputTest, EscapeInAValueCellStoresNothing) {
    OpenBody(4);
    ShowPanel();
    // Even with the eraser, a left press on a value cell opens its input and leaves the 5 alone.
    m_panel->GetTools().Select(ETool::Erase);
    Cell(40, 1) = 5;
    Press(CellPoint(40, 1));
    ASSERT_TRUE(m_panel->m_inputValue.isVisible());
    m_panel->m_inputValue.setText("300");
    QTest::keyClick(&m_panel->m_inputValue, Qt::Key_Escape);
    EXPECT_FALSE(m_panel->m_inputValue.isVisible());
    EXPECT_EQ(Cell(40, 1), 5);
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(InputTest, ValueInputReachesRowsBeyond32767) {
    // More picks than a signed 16-bit number can count, so a row cut to that width on the way to
    // the input would store the 12 elsewhere or not at all.
    OpenBody(40000);
    ShowPanel({900, 300});
    Scroll(0, 39990);
    Press(CellPoint(40, 39995));
    ASSERT_TRUE(m_panel->m_inputValue.isVisible());
    m_panel->m_inputValue.setText("12");
    QTest::keyClick(&m_panel->m_inputValue, Qt::Key_Return);
    EXPECT_EQ(Cell(40, 39995), 12);
}

TEST_F(InputTest, CountBoxesClampTypedNumbers) {
    const auto pickBox = QRect(832 - 208, 8, 60, 20).center();
    const auto loopBox = QRect(832 - 60, 8, 60, 20).center();
    struct Case {
        bool pickCount;
        const char* typed;
        int expected;
    };
    // Picks run from 0 to 60000 and loops from 1 to 60000. Empty text counts as 0 picks, a number
    // too long for 32 bits still ends at the upper limit, and blanks around a number are ignored.
    for (const Case& c : {Case{true, "70000", 60000}, Case{true, "", 0}, Case{true, "0", 0},
                          Case{true, "25", 25}, Case{false, "0", 1}, Case{false, "60001", 60000},
                          Case{false, "99999999999999", 60000}, Case{false, "  42  ", 42}}) {
        SCOPED_TRACE(c.typed);
        OpenBody(10);
        ShowPanel();
        CZemboFloatInput& input =
            c.pickCount ? m_panel->m_inputPickCount : m_panel->m_inputLoopCount;
        Press(c.pickCount ? pickBox : loopBox);
        ASSERT_TRUE(input.isVisible());
        // The input opens with the current number: the ten picks of the body, or the loop count of
        // 1 that a new body has.
        EXPECT_EQ(input.text(), c.pickCount ? "10" : "1");
        EXPECT_EQ(input.size(), QSize(56, 16));
        input.setText(c.typed);
        QTest::keyClick(&input, Qt::Key_Return);
        EXPECT_EQ(c.pickCount ? Body().GetPickCount() : Body().m_nLoopCount, c.expected);
        EXPECT_TRUE(Doc()->IsModified());
        if (c.pickCount) { // the vertical range follows the new pick count
            // The range counts six rows beyond the picks. The max keeps the expected value from
            // going below 0 when a page is longer than the body, as with a count of 0.
            EXPECT_EQ(m_panel->verticalScrollBar()->maximum(),
                      std::max(0, c.expected + 6 - m_panel->verticalScrollBar()->pageStep() + 1));
        }
        TearDown();
    }
}

// An image may hold a loop count above what can be typed: committing it unchanged keeps it, and
// only a typed change is clamped.
TEST_F(InputTest, AnUntypedLoopCountAboveTheLimitStays) {
    const auto loopBox = QRect(832 - 60, 8, 60, 20).center();
    for (const std::uint32_t count : {70000u, 4000000000u}) {
        SCOPED_TRACE(count);
        OpenBody(10);
        // The field is signed: 4000000000 is stored as -294967296, and GetLoopCount gives the
        // unsigned number back.
        Doc()->GetLoopBody(0).m_nLoopCount = static_cast<std::int32_t>(count);
        ShowPanel();
        Press(loopBox);
        ASSERT_TRUE(m_panel->m_inputLoopCount.isVisible());
        EXPECT_EQ(m_panel->m_inputLoopCount.text(), QString::number(count));
        // The text was not touched, so Return must not clamp it to 60000.
        QTest::keyClick(&m_panel->m_inputLoopCount, Qt::Key_Return);
        EXPECT_EQ(Body().GetLoopCount(), count);
        Press(loopBox);
        // One more than the stored count makes the text differ, which counts as typed and is
        // therefore clamped.
        m_panel->m_inputLoopCount.setText(QString::number(count + 1));
        QTest::keyClick(&m_panel->m_inputLoopCount, Qt::Key_Return);
        EXPECT_EQ(Body().m_nLoopCount, 60000);
        TearDown();
    }
}

TEST_F(InputTest, ReopeningAnOpenInputShowsTheEntryJustCommitted) {
    // A click on the margin that the open input leaves of its box or cell reopens the input.
    OpenBody(10);
    ShowPanel();
    const QRect loopBox(832 - 60, 8, 60, 20);
    Press(loopBox.center());
    m_panel->m_inputLoopCount.setText("50");
    // The input is 56 by 16 in a box of 60 by 20, so this point hits the box and not the input.
    // The 50 has to be stored before the text is read again, or the reopened input would show the
    // old 1.
    Press(loopBox.topLeft() + QPoint(1, 1));
    EXPECT_EQ(Body().m_nLoopCount, 50);
    ASSERT_TRUE(m_panel->m_inputLoopCount.isVisible());
    EXPECT_EQ(m_panel->m_inputLoopCount.text(), "50");

    const QRect cell = m_panel->GetGeometry().GetCellRect(41, 3);
    Press(cell.center());
    m_panel->m_inputValue.setText("9");
    // The last pixel inside the cell, on the rim of one pixel that the input leaves free.
    Press(cell.bottomRight());
    EXPECT_EQ(Cell(41, 3), 9);
    ASSERT_TRUE(m_panel->m_inputValue.isVisible());
    EXPECT_EQ(m_panel->m_inputValue.text(), "9");
}

TEST_F(InputTest, PickCountZeroLeavesNoRows) {
    OpenBody(10);
    ShowPanel();
    Press(QRect(832 - 208, 8, 60, 20).center());
    m_panel->m_inputPickCount.setText("0");
    QTest::keyClick(&m_panel->m_inputPickCount, Qt::Key_Return);
    const QImage image = Render();
    // Both points would lie in the first row, one in its first cell and one in its number; with no
    // rows they show the grey background.
    EXPECT_EQ(At(image, 52, 81), QColor(128, 128, 128));
    EXPECT_EQ(At(image, 20, 85), QColor(128, 128, 128));
}

TEST_F(InputTest, ScrollingCancelsOnlyTheValueInput) {
    OpenBody(100);
    ShowPanel({900, 300});
    Cell(40, 2) = 3;
    Press(CellPoint(40, 2));
    ASSERT_TRUE(m_panel->m_inputValue.isVisible());
    m_panel->m_inputValue.setText("99");
    QWheelEvent wheel(QPointF(400, 200), QPointF(400, 200), {}, {0, -120}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    // The wheel scrolls the cell away from under the input, so the entry is dropped and not
    // committed: the cell keeps its 3.
    QApplication::sendEvent(Client(), &wheel);
    EXPECT_FALSE(m_panel->m_inputValue.isVisible());
    EXPECT_EQ(Cell(40, 2), 3);
    EXPECT_FALSE(Doc()->IsModified());

    // The bar's own "scroll here" sets the position without a scroll action.
    Press(CellPoint(40, 20));
    ASSERT_TRUE(m_panel->m_inputValue.isVisible());
    m_panel->verticalScrollBar()->setValue(m_panel->verticalScrollBar()->value() + 3);
    EXPECT_FALSE(m_panel->m_inputValue.isVisible());

    Scroll(0, 0);
    Press(QRect(832 - 60, 8, 60, 20).center());
    ASSERT_TRUE(m_panel->m_inputLoopCount.isVisible());
    // The count boxes stay where they are when the rows scroll, so their input can remain open.
    m_panel->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_TRUE(m_panel->m_inputLoopCount.isVisible());
}

// A position clamped by a new range is no scroll command: the typed entry stays, over its cell.
TEST_F(InputTest, AClampedScrollPositionKeepsTheValueInput) {
    OpenBody(40);
    ShowPanel({900, 300});
    QScrollBar* bar = m_panel->verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    const int last = bar->value();
    // 46 is the 40 picks and six more rows, and a page is 300 / 16 + 1 = 19 rows, so the last
    // position is 46 - 19 + 1 = 28.
    ASSERT_EQ(last, 46 - (300 / 16 + 1) + 1);

    // The pick-count entry commits a smaller count as the value input takes the focus.
    Press(QRect(832 - 208, 8, 60, 20).center());
    m_panel->m_inputPickCount.setText("35");
    // The row pressed is 28 + 2 = 30, which still exists after the count drops to 35. The new
    // maximum is 41 - 19 + 1 = 23, so the position falls from 28 to 23 while this input opens.
    Press(CellPoint(40, last + 2));
    ASSERT_EQ(Body().GetPickCount(), 35);
    ASSERT_LT(bar->value(), last);
    ASSERT_TRUE(m_panel->m_inputValue.isVisible());
    // The geometry is asked for after the clamp: the input has to lie where row 30 is now, not
    // where it was pressed.
    EXPECT_EQ(m_panel->m_inputValue.geometry(),
              m_panel->GetGeometry().GetCellRect(40, last + 2).adjusted(1, 1, -1, -1));

    // A taller window while scrolled to the end.
    QTest::keyClick(&m_panel->m_inputValue, Qt::Key_Escape);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    const int end = bar->value();
    Press(CellPoint(40, end + 2));
    m_panel->m_inputValue.setText("77");
    ASSERT_TRUE(m_panel->m_inputValue.isVisible());
    m_panel->resize(m_panel->width(), m_panel->height() + 64);
    QCoreApplication::processEvents();
    // 64 pixels are four rows more to a page, which lowers the maximum, and with it the position
    // at the end, by four.
    ASSERT_EQ(bar->value(), end - 4);
    ASSERT_TRUE(m_panel->m_inputValue.isVisible());
    EXPECT_EQ(m_panel->m_inputValue.geometry(),
              m_panel->GetGeometry().GetCellRect(40, end + 2).adjusted(1, 1, -1, -1));
    QTest::keyClick(&m_panel->m_inputValue, Qt::Key_Return);
    // The value typed before the resize goes into the row it was opened for, although that row has
    // moved.
    EXPECT_EQ(Cell(40, end + 2), 77);
}

TEST_F(InputTest, WheelMovesOnePagePerMessageAndLineDownStopsAtTheEnd) {
    OpenBody(100);
    ShowPanel({900, 300});
    QScrollBar* bar = m_panel->verticalScrollBar();
    // The partly visible row counts too: 300 / 16 is 18, and one more makes 19.
    const int page = 300 / 16 + 1;
    ASSERT_EQ(bar->pageStep(), page);
    const auto wheel = [this](int delta) {
        QWheelEvent event(QPointF(400, 200), QPointF(400, 200), {}, {0, delta}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Client(), &event);
    };
    wheel(-1);
    EXPECT_EQ(bar->value(), page);
    // Only the direction matters, not the amount: -1 and -360 both move one page.
    wheel(-360);
    EXPECT_EQ(bar->value(), 2 * page);
    wheel(120);
    EXPECT_EQ(bar->value(), page);
    // With 100 picks the range counts 106 rows, so the last position is 106 - 19 + 1 = 88, and
    // neither a line nor a page step goes past it.
    const int last = 106 - page + 1;
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(bar->value(), last);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->value(), last);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar->value(), last);
}

TEST_F(InputTest, WheelOverEitherScrollBarPagesVertically) {
    OpenBody(100);
    // Narrow enough that the horizontal bar is needed as well.
    ShowPanel({600, 300});
    QScrollBar* vertical = m_panel->verticalScrollBar();
    QScrollBar* horizontal = m_panel->horizontalScrollBar();
    ASSERT_TRUE(vertical->isVisible() && horizontal->isVisible());
    const int page = vertical->pageStep();
    for (QScrollBar* over : {vertical, horizontal}) {
        const int before = vertical->value();
        const QPointF p = QRectF(over->rect()).center();
        QWheelEvent event(p, over->mapToGlobal(p), {}, {0, -120}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        // Sent to the bar itself, which would otherwise scroll its own way; over the horizontal
        // bar the rows must move and the columns stay.
        QApplication::sendEvent(over, &event);
        EXPECT_EQ(vertical->value(), before + page)
            << (over == vertical ? "vertical" : "horizontal");
        EXPECT_EQ(horizontal->value(), 0);
    }
}

TEST_F(InputTest, RangesOfTheLastBodyStayWhenNoneIsCurrent) {
    OpenBody(100);
    ShowPanel({900, 300});
    QScrollBar* bar = m_panel->verticalScrollBar();
    ASSERT_EQ(bar->maximum(), 106 - 19 + 1);
    CloseDocument();
    // With no current body there is no pick count to work from, so the total of 106 rows from the
    // last one stays in force.
    m_panel->UpdateScrollRanges();
    EXPECT_EQ(bar->maximum(), 106 - 19 + 1);
    // Only the page follows the window size.
    m_panel->resize(m_panel->width(), m_panel->height() - 100);
    QCoreApplication::processEvents();
    // Taken from the client's real height after the resize. The maximum changes with it, but still
    // from the same 106 rows.
    const int page = Client()->height() / 16 + 1;
    EXPECT_EQ(bar->pageStep(), page);
    EXPECT_EQ(bar->maximum(), 106 - page + 1);
}

TEST_F(InputTest, ShortcutsSendTheButtonCommandsWhileFocused) {
    OpenBody(5);
    ShowPanel();
    m_panel->setFocus();
    QTest::keyClick(m_panel.get(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(m_panel.get(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(m_panel.get(), Qt::Key_Delete);
    QTest::keyClick(m_panel.get(), Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(m_panel.get(), Qt::Key_C); // without Control: nothing
    // Delete erases with or without Control, which gives four commands for the five keys.
    EXPECT_EQ(m_host.m_commands, (std::vector<Cmd>{Cmd::CopySelection, Cmd::Paste,
                                                   Cmd::EraseSelection, Cmd::EraseSelection}));

    // Unfocused, the panel takes no shortcut.
    m_panel->clearFocus();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // False means that the key was not used and may go on to others. The panel is called directly
    // so that its answer can be checked.
    EXPECT_FALSE(m_panel->PreTranslateKey(m_panel.get(), &del));
}

TEST_F(InputTest, CtrlASelectsAllChannelsOfTheBody) {
    for (int picks : {0, 12}) {
        OpenBody(picks);
        ShowPanel();
        m_panel->setFocus();
        // A start outside the channels, so that a handled key shows by moving it to column 0.
        m_panel->GetSelection().m_nAnchorCol = 41;
        QTest::keyClick(m_panel.get(), Qt::Key_A, Qt::ControlModifier);
        // Twelve picks end at row 11; with none the end row is 0 and not -1.
        EXPECT_EQ(Selection(), (std::vector<int>{0, 0, 39, picks == 0 ? 0 : picks - 1})) << picks;
        TearDown();
    }
    // Without a current loop body the key is only offered to the idle inputs.
    ShowPanel();
    m_panel->setFocus();
    m_panel->GetSelection().m_nAnchorCol = 41;
    QTest::keyClick(m_panel.get(), Qt::Key_A, Qt::ControlModifier);
    // The planted 41 is still there, so the key selected nothing.
    EXPECT_EQ(m_panel->GetSelection().m_nAnchorCol, 41);
    QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(m_panel->PreTranslateKey(m_panel.get(), &ctrlA));
}

TEST_F(PanelTest, ADragIsOneStepAndAPressOnAnOnCellNone) {
    OpenBody(5);
    ShowPanel();
    Drag({CellPoint(1, 0), CellPoint(2, 0), CellPoint(3, 1)});
    ASSERT_EQ(History().GetStepCount(), 1) << "one step for the whole drag";
    EXPECT_EQ(Cell(3, 1), 1);
    m_session.Undo();
    // A single undo takes back all the cells of the drag, so their sum is 0.
    EXPECT_EQ(Cell(1, 0) + Cell(2, 0) + Cell(3, 1), 0);
    // Turns the cells on again, which the next press on (2, 0) relies on.
    m_session.Redo();

    Doc()->SetModified(false);
    Drag({CellPoint(2, 0)});
    EXPECT_EQ(History().GetStepCount(), 1) << "the cell was on already";
    EXPECT_TRUE(Doc()->IsModified());

    // The first click turns the cell off and makes the second step; the next finds it off and adds
    // none.
    RightClick(CellPoint(2, 0));
    RightClick(CellPoint(2, 0));
    EXPECT_EQ(History().GetStepCount(), 2) << "one step for the cell turned off, none after";
}

TEST_F(PanelTest, ACommittedNumberIsAStepUnlessItIsAlreadyThere) {
    OpenBody(5);
    ShowPanel();
    const auto commit = [this](CZemboFloatInput& input, QPoint p, const char* text) {
        QTest::mouseClick(Client(), Qt::LeftButton, {}, p);
        input.setText(QString::fromLatin1(text));
        QTest::keyClick(&input, Qt::Key_Return);
    };
    const grid::CGridGeometry g = m_panel->GetGeometry();
    commit(m_panel->m_inputLoopCount, g.GetLoopCountBoxRect().center(), "1");
    EXPECT_TRUE(History().GetStepCount() == 0);
    EXPECT_TRUE(Doc()->IsModified()) << "an unchanged number still marks the document";
    commit(m_panel->m_inputLoopCount, g.GetLoopCountBoxRect().center(), "12");
    commit(m_panel->m_inputPickCount, g.GetPickCountBoxRect().center(), "2");
    // Row 1 is the last one left after the pick count was cut to 2.
    commit(m_panel->m_inputValue, CellPoint(CPickRow::kRaising, 1), "300");
    ASSERT_EQ(History().GetStepCount(), 3);
    EXPECT_EQ(Cell(CPickRow::kRaising, 1), 255);
    // Undo returns false once no step is left, which ends the loop with all three commits taken
    // back.
    while (m_session.Undo()) {
    }
    EXPECT_EQ(Body().GetPickCount(), 5);
    EXPECT_EQ(Body().m_nLoopCount, 1);
}

} // namespace
