/*
 * Drives the pick grid of the main view through its buttons and shortcuts, then checks the global
 * document g_pDoc and the panel's selection. A test builds loop bodies, writes cells straight into
 * the document with Set, marks a rectangle with SetSelection and runs a command; Get and CellsSet
 * read the result back. Set bypasses the view and leaves no modified mark, so a later IsModified
 * check sees the command alone. The copy buffer outlasts a switch of loop body or document, so the
 * order of copy, select and paste decides what is pasted.
 */
#include "eventroute.h"
#include "viewfixture.h"

namespace {

using B = CMainView;

// Sets cell (column, row) of loop body `body` to `value`.
void Set(int body, int column, int row, int value) {
    g_pDoc->GetLoopBody(body).GetPick(row).m_data[static_cast<std::size_t>(column)] = value;
}
int Get(int body, int column, int row) {
    return g_pDoc->GetLoopBody(body).GetPick(row).m_data[static_cast<std::size_t>(column)];
}
// Counts nonzero cells over channels and values alike, so a stray write anywhere in the loop body
// changes the total.
int CellsSet(int body) {
    int n = 0;
    for (const CPickRow& pick : g_pDoc->GetLoopBody(body).m_picks)
        for (const int v : pick.m_data)
            n += v != 0;
    return n;
}

TEST_F(MainViewTest, PasteIsClippedAtTheLastChannelAndTheLastPick) {
    MakeLoopBodies({6});
    // Fills 3 rows by 4 columns: the 12 cells in the count 12 + 2 below.
    for (int row = 0; row <= 2; ++row)
        for (int col = 0; col <= 3; ++col)
            Set(0, col, row, 1);
    SetSelection(0, 0, 3, 2);
    Click(B::kCopySelection);
    EXPECT_FALSE(g_pDoc->IsModified()) << "copying is no edit";
    EXPECT_TRUE(Enabled(B::kPaste));

    // Row 5 is the last of 6 picks and column 39 the last channel. The 4 by 3 block would reach
    // column 41 and row 7, so only two cells of its first row fit.
    SetSelection(38, 5, 38, 5);
    Click(B::kPaste);
    EXPECT_EQ(Get(0, 38, 5), 1);
    EXPECT_EQ(Get(0, 39, 5), 1);
    EXPECT_EQ(Get(0, 40, 5), 0) << "a channel never spills into the values";
    EXPECT_EQ(CellsSet(0), 12 + 2);
    EXPECT_EQ(g_pDoc->GetLoopBody(0).GetPickCount(), 6) << "the paste adds no picks";
    EXPECT_EQ(Panel().GetSelection().m_nAnchorCol, 38);
    EXPECT_EQ(Panel().GetSelection().m_nAnchorRow, 5);
    // The selection's end is not clipped at the channels, 38 + 3 = 41, while its row stops at the
    // last pick instead of reaching 5 + 2 = 7.
    EXPECT_EQ(Panel().GetSelection().m_nEndCol, 41);
    EXPECT_EQ(Panel().GetSelection().m_nEndRow, 5);
    EXPECT_TRUE(g_pDoc->IsModified());
}

TEST_F(MainViewTest, PastingValuesOntoChannelsIsRefusedButMarksModified) {
    MakeLoopBodies({4});
    // Columns 0 to 39 are channels, so 40 to 42 hold values, which a paste at column 5 would put
    // on channels.
    Set(0, 40, 1, 7);
    Set(0, 41, 1, 8);
    Set(0, 42, 1, 9);
    SetSelection(40, 1, 42, 1);
    Click(B::kCopySelection);
    // A full copy of the loop body, so that the comparison after the paste also catches a partial
    // write.
    const CLoopBody before = g_pDoc->GetLoopBody(0);

    SetSelection(5, 2, 5, 2);
    Click(B::kPaste);
    ASSERT_EQ(m_prompt->m_errors.size(), 1u);
    EXPECT_EQ(m_prompt->m_errors[0].text, QStringLiteral("拷贝和粘贴数据不匹配！"));
    EXPECT_EQ(m_prompt->m_errors[0].caption, QStringLiteral("粘贴错误"));
    EXPECT_EQ(g_pDoc->GetLoopBody(0), before);
    EXPECT_TRUE(Title().endsWith(QStringLiteral("*]")));
    // The end still moves by the copied extent.
    EXPECT_EQ(Panel().GetSelection().m_nEndCol, 7);
    EXPECT_EQ(Panel().GetSelection().m_nEndRow, 2);
}

TEST_F(MainViewTest, RectangleCopiedFromLowerRightPastesFromItsUpperLeft) {
    MakeLoopBodies({8});
    Set(0, 2, 1, 1); // upper left of the copied rectangle
    Set(0, 4, 3, 1); // lower right
    // Anchor at the lower right, end at the upper left: the copy has to order the corners before
    // it reads cells.
    SetSelection(4, 3, 2, 1);
    Click(B::kCopySelection);
    SetSelection(10, 4, 10, 4);
    Click(B::kPaste);
    // Cell (2, 1) lands on the target (10, 4); cell (4, 3), two columns and two rows further,
    // lands on (12, 6).
    EXPECT_EQ(Get(0, 10, 4), 1);
    EXPECT_EQ(Get(0, 12, 6), 1);
    EXPECT_EQ(CellsSet(0), 4);
    // The end moves by the signed extent of the copied selection, not by the ordered rectangle:
    // column 10 + (2 - 4) = 8, row 4 + (1 - 3) = 2.
    EXPECT_EQ(Panel().GetSelection().m_nEndCol, 8);
    EXPECT_EQ(Panel().GetSelection().m_nEndRow, 2);
}

TEST_F(MainViewTest, CopyBufferSurvivesSwitchOfLoopBodyAndOfDocument) {
    MakeLoopBodies({3, 3});
    Set(0, 1, 0, 1);
    Set(0, 2, 1, 1);
    SetSelection(1, 0, 2, 1);
    Click(B::kCopySelection);
    Set(0, 1, 0, 0); // the source changes after the copy

    Select(1);
    SetSelection(0, 0, 0, 0);
    Click(B::kPaste);
    EXPECT_EQ(Get(1, 0, 0), 1) << "pasted from the copy, not from the loop body now";
    EXPECT_EQ(Get(1, 1, 1), 1);

    // The paste left the document modified, so New asks about saving; the answer must be queued
    // before the click.
    m_prompt->m_answers.push_back(IUserPrompt::EAnswer::No);
    Click(B::kNew);
    SetSelection(3, 3, 3, 3);
    EXPECT_TRUE(Enabled(B::kPaste));
    Click(B::kPaste);
    EXPECT_EQ(Get(0, 3, 3), 1);
    EXPECT_EQ(Get(0, 4, 4), 1);
}

TEST_F(MainViewTest, InsertPickMovesTheSelectionWithThePickItWasOn) {
    // Row 3 gets the new pick at 3 and the selection follows its old pick to 4. At row 0 the
    // selection stays at 0, on the new pick. Row 12 is beyond ten picks, so the pick goes in at 10
    // and the selection still moves on to 13.
    struct SCase {
        int row;
        int insertedAt;
        int rowAfter;
    };
    // Row 12 lies beyond the last pick (after a shorter pick count): the pick is appended.
    for (const SCase c : {SCase{3, 3, 4}, SCase{0, 0, 0}, SCase{12, 10, 13}}) {
        MakeLoopBodies({10});
        // Column 0 holds 1 to 10, so a zero there can only be the inserted pick.
        for (int row = 0; row < 10; ++row)
            Set(0, 0, row, row + 1);
        SetSelection(7, c.row, 9, c.row);
        Click(B::kInsertPick);
        ASSERT_EQ(g_pDoc->GetLoopBody(0).GetPickCount(), 11);
        EXPECT_EQ(Get(0, 0, c.insertedAt), 0) << c.row;
        EXPECT_EQ(CellsSet(0), 10) << c.row;
        EXPECT_EQ(Panel().GetSelection().m_nAnchorRow, c.rowAfter) << c.row;
        EXPECT_EQ(Panel().GetSelection().m_nEndRow, c.rowAfter) << c.row;
        EXPECT_EQ(Panel().GetSelection().m_nAnchorCol, 7) << c.row;
        EXPECT_TRUE(g_pDoc->IsModified());
        EXPECT_EQ(m_window->focusWidget(), &Panel());
    }
}

TEST_F(MainViewTest, DeleteSelectedPicksMovesTheSelectionAboveThem) {
    // Rows 2 to 4 leave 7 picks and put both ends on row 1, whichever corner is the anchor. Rows 0
    // to 4 have no row above them, and 3 to 10 reaches past the last pick and deletes nothing; in
    // both the selection stays as it was.
    struct SCase {
        int first;
        int last;
        int rowsAfter;
        int anchorAfter;
        int endAfter;
    };
    for (const SCase c : {SCase{2, 4, 7, 1, 1}, SCase{4, 2, 7, 1, 1}, SCase{0, 4, 5, 0, 4},
                          SCase{3, 10, 10, 3, 10}}) {
        MakeLoopBodies({10});
        SetSelection(0, c.first, 39, c.last);
        Click(B::kDeleteSelectedPicks);
        EXPECT_EQ(g_pDoc->GetLoopBody(0).GetPickCount(), c.rowsAfter) << c.first << "-" << c.last;
        EXPECT_EQ(Panel().GetSelection().m_nAnchorRow, c.anchorAfter) << c.first << "-" << c.last;
        EXPECT_EQ(Panel().GetSelection().m_nEndRow, c.endAfter) << c.first << "-" << c.last;
    }
}

TEST_F(MainViewTest, EraseClearsTheSelectedRectangleOnly) {
    MakeLoopBodies({5});
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < CPickRow::kCellCount; ++col)
            Set(0, col, row, col < 40 ? 1 : 200);
    // Reversed corners again: columns 41 to 42, rows 1 to 3. Column 40 and rows 0 and 4 are
    // checked as the untouched border.
    SetSelection(42, 3, 41, 1);
    Click(B::kEraseSelection);
    for (int row = 0; row < 5; ++row)
        for (int col = 40; col < 43; ++col)
            EXPECT_EQ(Get(0, col, row), (row >= 1 && row <= 3 && col >= 41) ? 0 : 200);
    EXPECT_EQ(Get(0, 39, 2), 1);

    // A selection beyond the last pick erases nothing.
    SetSelection(0, 2, 0, 5);
    Click(B::kEraseSelection);
    // Row 2 exists and keeps its 1: the rectangle is refused whole, not clipped to the rows there
    // are.
    EXPECT_EQ(Get(0, 0, 2), 1);
}

TEST_F(MainViewTest, GridShortcutsActAsClicksOfTheirButtons) {
    MakeLoopBodies({4});
    Set(0, 6, 1, 1);
    m_view->SendPanelCommand(IMainPanelHost::ECommand::Paste);
    EXPECT_FALSE(g_pDoc->IsModified()) << "nothing copied yet: the paste does not run";
    SetSelection(6, 1, 6, 1);
    m_view->SendPanelCommand(IMainPanelHost::ECommand::CopySelection);
    SetSelection(9, 3, 9, 3);
    m_view->SendPanelCommand(IMainPanelHost::ECommand::Paste);
    EXPECT_EQ(Get(0, 9, 3), 1);
    // Spans both the source cell and the pasted one, so the count must fall to zero.
    SetSelection(6, 1, 9, 3);
    m_view->SendPanelCommand(IMainPanelHost::ECommand::EraseSelection);
    EXPECT_EQ(CellsSet(0), 0);
}

// In copy mode from channel 40, Shift+Right, Ctrl+C, then Ctrl+V on channel 1: the raising value
// beside channel 40 never reaches a channel.
TEST_F(MainViewTest, AKeyboardCopyFromTheLastChannelPastesOnlyChannels) {
    MakeLoopBodies({3});
    Set(0, 39, 0, 1);
    Set(0, CPickRow::kRaising, 0, 99);
    const CEventRoute keys([this](QObject* target, QEvent* event) {
        return m_view->PreTranslateMessage(target, event);
    });
    // Qt gives keyboard focus only within an active window, so this comes before setFocus.
    QApplication::setActiveWindow(m_window.get());
    m_view->OnCommand(&m_view->GetModeGroup(), B::kModeItemCopy, 0);
    SetSelection(39, 0, 39, 0);
    Panel().setFocus();
    QTest::keyClick(&Panel(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Panel().GetSelection(), CSelection::Cell(39, 0));
    QTest::keyClick(&Panel(), Qt::Key_C, Qt::ControlModifier);
    // Ctrl+Home and Down lead to column 0, row 1, the paste target.
    QTest::keyClick(&Panel(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&Panel(), Qt::Key_Down);
    QTest::keyClick(&Panel(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Get(0, 0, 1), 1) << "channel 40 pasted on channel 1";
    // The two cells set above and one pasted channel; a copied raising value would make it four.
    EXPECT_EQ(CellsSet(0), 3);
    for (const CPickRow& pick : g_pDoc->GetLoopBody(0).m_picks)
        for (int c = 0; c < CPickRow::kChannelCount; ++c)
            EXPECT_LE(pick.m_data[static_cast<std::size_t>(c)], 1) << c;
}

TEST_F(MainViewTest, LoopBodyWithoutPicksOnlyAppendsAndInserts) {
    MakeLoopBodies({0});
    EXPECT_TRUE(Enabled(B::kAppendPick));
    EXPECT_TRUE(Enabled(B::kInsertPick));
    for (const B::EButton b :
         {B::kEraseSelection, B::kDeleteSelectedPicks, B::kCopySelection, B::kPaste})
        EXPECT_FALSE(Enabled(b)) << b;
    SetSelection(0, -1, 0, -1); // the grid's row clamp in a loop body without picks
    Click(B::kInsertPick);
    EXPECT_EQ(g_pDoc->GetLoopBody(0).GetPickCount(), 1);
    EXPECT_TRUE(Enabled(B::kEraseSelection));
    Click(B::kAppendPick);
    EXPECT_EQ(g_pDoc->GetLoopBody(0).GetPickCount(), 2);
    EXPECT_EQ(m_view->GetTotalText(), QStringLiteral("2"));
}

} // namespace
