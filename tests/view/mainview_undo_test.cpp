// Undo and redo of the editor's edits: every kind of step, where it shows, the saved state.
#include <QFile>
#include <QScrollBar>

#include "viewfixture.h"

namespace {

using B = CMainView;

// Serializes the whole document into bytes, so two states can be compared at once instead of cell
// by cell.
std::vector<std::uint8_t> Image() {
    std::vector<std::uint8_t> bytes;
    g_pDoc->WriteImage(bytes);
    return bytes;
}

// Adds gestures made on the grid itself. Cell positions come from the panel's current geometry,
// which follows scrolling, so a cell must be in view before its point is clicked.
class MainViewUndoTest : public MainViewTest {
protected:
    QPoint CellPoint(int column, int row) {
        return Panel().GetGeometry().GetCellRect(column, row).center();
    }
    // A left-button drag over the cells, as the user draws or erases.
    void DragOver(std::initializer_list<std::pair<int, int>> cells) {
        // The viewport receives a scroll area's mouse events, and the cell points are in its
        // coordinates.
        QWidget* client = Panel().viewport();
        // The list must hold at least one cell, as the first is read unchecked. With just one, the
        // loop is skipped and press and release meet on that cell.
        auto it = cells.begin();
        QTest::mousePress(client, Qt::LeftButton, {}, CellPoint(it->first, it->second));
        QPoint last = CellPoint(it->first, it->second);
        for (++it; it != cells.end(); ++it)
            QTest::mouseMove(client, last = CellPoint(it->first, it->second));
        // Releases where the last move ended, so the release adds no further cell to the drag.
        QTest::mouseRelease(client, Qt::LeftButton, {}, last);
    }
    void Mode(int item) { m_view->OnCommand(&m_view->GetModeGroup(), item, 0); }
    // Types into an open input and moves the focus away, which commits it.
    void Type(CZemboFloatInput& input, const QString& text) {
        input.setText(text);
        Panel().setFocus();
    }
};

// The edits the user makes: every kind of step once, in two loop bodies.
TEST_F(MainViewUndoTest, UndoingEveryStepGivesTheOpenedProgramAndRedoingThemTheEdited) {
    MakeLoopBodies({6, 4, 3});
    QApplication::setActiveWindow(m_window.get());
    const std::vector<std::uint8_t> opened = Image();

    DragOver({{1, 0}, {2, 0}, {3, 1}}); // draw
    Mode(B::kModeItemErase);
    // Erases a cell the first drag drew, so that the erasing changes something and counts as a
    // step.
    DragOver({{2, 0}}); // erase
    Mode(B::kModeItemDraw);
    SetSelection(1, 0, 3, 1);
    Click(B::kCopySelection);
    // The copied block is 2 rows high, so at row 4 of 6 picks it fits whole.
    SetSelection(0, 4, 0, 4);
    Click(B::kPaste); // paste
    SetSelection(0, 1, 0, 2);
    Click(B::kDeleteSelectedPicks); // delete picks
    Select(2);
    Click(B::kDeleteLoopBody); // delete a loop body
    Select(1);
    // The loop body that had index 1 and 4 picks moves to index 0 and stays selected, so the edits
    // below go to it.
    Click(B::kMoveLoopBodyUp); // move one
    QTest::mouseClick(Panel().viewport(), Qt::LeftButton, {},
                      Panel().GetGeometry().GetPickCountBoxRect().center());
    // Raising the count from 4 to 9 creates row 7, which the value typed next needs. The order of
    // these two steps cannot be swapped.
    Type(Panel().m_inputPickCount, QStringLiteral("9")); // pick count
    TypeIntoValueCell(CPickRow::kTakeUp, 7, QStringLiteral("77"));
    Panel().setFocus(); // a value
    // Draw, erase, paste, delete picks, delete loop body, move, pick count and value. Selecting,
    // copying and switching the mode add no step.
    const int steps = 8;
    ASSERT_EQ(m_view->GetHistory().GetStepCount(), steps);
    const std::vector<std::uint8_t> edited = Image();
    EXPECT_EQ(g_pDoc->GetLoopBody(0).GetPick(7).m_data[CPickRow::kTakeUp], 77);

    for (int i = 0; i < steps; ++i) {
        // Before each undo the document still differs from the opened one, so the title must carry
        // the mark until the last step is taken back.
        EXPECT_TRUE(Title().endsWith(u"*]")) << i;
        ASSERT_TRUE(m_view->OnUndo()) << i;
    }
    EXPECT_FALSE(m_view->OnUndo());
    EXPECT_EQ(Image(), opened);
    EXPECT_FALSE(g_pDoc->IsModified());
    EXPECT_FALSE(Title().endsWith(u"*]")) << "back at the state the document was opened in";

    for (int i = 0; i < steps; ++i)
        ASSERT_TRUE(m_view->OnRedo()) << i;
    EXPECT_FALSE(m_view->OnRedo());
    EXPECT_EQ(Image(), edited);
    EXPECT_TRUE(g_pDoc->IsModified());
}

// Ctrl+Z while an edit is still under way first ends it as a step of its own, then undoes that.
TEST_F(MainViewUndoTest, UndoDuringADragOrATypedNumberTakesBackThatEditWhole) {
    MakeLoopBodies({4});
    QApplication::setActiveWindow(m_window.get());
    const std::vector<std::uint8_t> opened = Image();
    QWidget* client = Panel().viewport();
    // No release follows yet, so the undo below meets a drag still in progress.
    QTest::mousePress(client, Qt::LeftButton, {}, CellPoint(1, 0));
    QTest::mouseMove(client, CellPoint(2, 1));
    ASSERT_TRUE(m_view->OnUndo());
    // The late release belongs to a drag already ended by the undo and must not draw again; the
    // image comparison would show it.
    QTest::mouseRelease(client, Qt::LeftButton, {}, CellPoint(2, 1));
    EXPECT_EQ(Image(), opened) << "both cells of the drag are taken back";
    ASSERT_TRUE(m_view->OnRedo());
    EXPECT_NE(g_pDoc->GetLoopBody(0).GetPick(0).m_data[1], 0);
    EXPECT_NE(g_pDoc->GetLoopBody(0).GetPick(1).m_data[2], 0);
    EXPECT_FALSE(m_view->OnRedo()) << "the drag was one step";

    const std::vector<std::uint8_t> drawn = Image();
    // The input is left open, without the change of focus that would commit it.
    TypeIntoValueCell(CPickRow::kTakeUp, 2, QStringLiteral("77"));
    ASSERT_TRUE(m_view->OnUndo());
    EXPECT_FALSE(Panel().m_inputValue.IsEditing());
    EXPECT_EQ(Image(), drawn) << "the typed number was committed, then undone";
    ASSERT_TRUE(m_view->OnRedo());
    EXPECT_EQ(g_pDoc->GetLoopBody(0).GetPick(2).m_data[CPickRow::kTakeUp], 77);
}

TEST_F(MainViewUndoTest, UndoShowsTheLoopBodyAndCellsTheStepChanged) {
    MakeLoopBodies({3, 50});
    Select(1);
    SetSelection(40, 45, 42, 47);
    // Written straight into the document, so it is no step of its own; it gives the erase below a
    // value to take away and the undo one to bring back.
    g_pDoc->GetLoopBody(1).GetPick(46).m_data[CPickRow::kLetOff] = 5;
    Click(B::kEraseSelection);
    // Moves to another loop body and scrolls to the top, so that the undo has to bring back both
    // the row and the cells.
    Select(0);
    Panel().verticalScrollBar()->setValue(0);

    ASSERT_TRUE(m_view->OnUndo());
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(g_pDoc->GetLoopBody(1).GetPick(46).m_data[CPickRow::kLetOff], 5);
    EXPECT_EQ(Panel().GetSelection(), (CSelection{40, 45, 42, 47}));
    const QRect cell = Panel().GetGeometry().GetCellRect(40, 45);
    EXPECT_TRUE(Panel().viewport()->rect().contains(cell)) << "scrolled into view";
    EXPECT_TRUE(Enabled(B::kMoveLoopBodyUp)) << "the command states follow the new row";
    // Picks times loop count, summed: 3 * 1 + 50 * 2 = 103.
    EXPECT_EQ(m_view->GetTotalText(), QStringLiteral("103"));
}

// Undo of "删除所选" shows the picks back as whole rows; redo shows the pick now in their place or
// the one before it, or no cells when the loop body has none left.
TEST_F(MainViewUndoTest, UndoAndRedoOfDeletedPicksShowWhereThePicksWere) {
    // `redone` is the selection expected after redo. Deleting rows 2 to 4 gives row 1 over columns
    // 0 to 39, and rows 37 to 39 of 40 give row 36; with all five picks gone it is {0, 0, 0, 0}.
    struct SCase {
        const char* name;
        int picks;
        int first;
        int last;
        CSelection redone;
    };
    const SCase cases[] = {
        {"rows 2 to 4 of 10", 10, 2, 4, {0, 1, 39, 1}},
        {"the last three of 40", 40, 37, 39, {0, 36, 39, 36}},
        {"all of them", 5, 0, 4, {0, 0, 0, 0}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeLoopBodies({3, c.picks});
        Select(1);
        SetSelection(7, c.first, 12, c.last);
        Click(B::kDeleteSelectedPicks);
        ASSERT_EQ(g_pDoc->GetLoopBody(1).GetPickCount(), c.picks - (c.last - c.first + 1));
        // The second round shows that undo and redo leave the step as it was and give the same
        // selections again.
        for (int round = 0; round < 2; ++round) {
            // Starts from another loop body and cell, so a selection merely left over cannot pass
            // the checks.
            Select(0);
            SetSelection(3, 1, 3, 1);
            ASSERT_TRUE(m_view->OnUndo());
            EXPECT_EQ(Selected(), 1);
            // The selection covered columns 7 to 12, but picks are deleted whole, so undo marks
            // columns 0 to 39.
            EXPECT_EQ(Panel().GetSelection(), (CSelection{0, c.first, 39, c.last}));
            const QRect cell = Panel().GetGeometry().GetCellRect(0, c.first);
            EXPECT_TRUE(Panel().viewport()->rect().contains(cell)) << "scrolled into view";
            Select(0);
            SetSelection(3, 1, 3, 1);
            ASSERT_TRUE(m_view->OnRedo());
            EXPECT_EQ(Selected(), 1);
            EXPECT_EQ(Panel().GetSelection(), c.redone);
        }
    }
}

TEST_F(MainViewUndoTest, SavingMarksTheStateThatUndoAndRedoFindAgain) {
    const QString path = WriteProgram(QStringLiteral("a.heb"), 4);
    ASSERT_TRUE(m_view->OpenDocument(path));
    Click(B::kAppendPick);
    m_prompt->m_paths.clear();
    Click(B::kSave);
    // One append lies before the save and one after it. The first undo therefore reaches the saved
    // state, and the second goes back past it to the 4 picks of the opened file, which differ from
    // what was saved.
    Click(B::kAppendPick);
    ASSERT_TRUE(m_view->OnUndo());
    EXPECT_FALSE(g_pDoc->IsModified()) << "back at the saved state";
    ASSERT_TRUE(m_view->OnUndo());
    EXPECT_TRUE(g_pDoc->IsModified()) << "before the saved state";
    EXPECT_TRUE(Title().endsWith(u"*]"));
}

TEST_F(MainViewUndoTest, NewOpenAndCloseStartAnEmptyHistory) {
    const QString path = WriteProgram(QStringLiteral("b.heb"), 4);
    Click(B::kAppendLoopBody);
    // One answer each for New, Open and Close: the append before each of them modifies the
    // document, so each asks about saving. The append also puts a step in the history, without
    // which the failing undo would prove nothing.
    m_prompt->m_answers = {IUserPrompt::EAnswer::No, IUserPrompt::EAnswer::No,
                           IUserPrompt::EAnswer::No};
    ASSERT_TRUE(m_view->OnNewDocument());
    EXPECT_FALSE(m_view->OnUndo());
    Click(B::kAppendLoopBody);
    ASSERT_TRUE(m_view->OpenDocument(path));
    EXPECT_FALSE(m_view->OnUndo());
    Click(B::kAppendLoopBody);
    ASSERT_TRUE(m_view->OnCloseDocument());
    EXPECT_FALSE(m_view->OnUndo());
    EXPECT_FALSE(m_view->OnRedo());
}

TEST_F(MainViewUndoTest, AFailedOpenKeepsTheHistory) {
    QFile bad(m_dir.filePath(QStringLiteral("bad.heb")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("no program");
    bad.close();
    Click(B::kAppendLoopBody);
    // The answer gets past the save question, so the opening fails on the file's content and not
    // by being cancelled.
    m_prompt->m_answers = {IUserPrompt::EAnswer::No};
    EXPECT_FALSE(m_view->OpenDocument(bad.fileName()));
    ASSERT_TRUE(m_view->OnUndo());
    // The append had made two loop bodies; undoing it gives one, so both the document and its
    // history outlived the failed opening.
    EXPECT_EQ(g_pDoc->GetLoopBodyCount(), 1);
}

} // namespace
