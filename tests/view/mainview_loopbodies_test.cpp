/*
 * Checks the buttons that append, insert, copy, move and delete loop bodies. The list, the grid
 * panel and the document have to agree after each operation: the list shows positions, the panel
 * shows the selected body, and the document holds the order. MakeLoopBodies sets up bodies with
 * given pick counts and numbers them 1, 2, 3 through their loop counts, so a test can follow a
 * body after it has moved. Clicks go through the view's commands, while Select changes the row as
 * a user would.
 */
#include "viewfixture.h"

namespace {

using B = CMainView;

// The loop count each loop body of MakeLoopBodies carries tells which one sits where.
std::vector<int> Tags() {
    std::vector<int> tags;
    for (const CLoopBody& body : Doc()->m_loopBodies)
        tags.push_back(body.m_nLoopCount);
    return tags;
}

TEST_F(MainViewTest, AppendToDocumentWithoutLoopBodies) {
    // A document that exists but has no loop bodies, which is not the same as no document:
    // appending has to work here.
    MakeLoopBodies({});
    EXPECT_EQ(List().count(), 0);
    Click(B::kAppendLoopBody);
    ASSERT_EQ(List().count(), 1);
    EXPECT_EQ(List().item(0)->text(), QStringLiteral("循环体(1)"));
    EXPECT_EQ(Selected(), 0);
    ASSERT_NE(Panel().GetCurLoopBody(), nullptr);
    EXPECT_EQ(Panel().GetCurPickCount(), 20);
    EXPECT_TRUE(Title().endsWith(QStringLiteral("*]")));
}

// One deletion: the number of loop bodies, the row deleted and the row expected to be selected
// afterwards, with -1 for none.
struct SDeleteCase {
    int count;
    int row;
    int selectedAfter;
};

class DeleteLoopBodyTest : public MainViewTest, public testing::WithParamInterface<SDeleteCase> {};

TEST_P(DeleteLoopBodyTest, SelectsTheRowThatTookItsPlace) {
    const SDeleteCase c = GetParam();
    Doc()->m_loopBodies.assign(static_cast<std::size_t>(c.count), CLoopBody{});
    // Tags the bodies 1 to count, so the body shown after the deletion can be recognized.
    for (int i = 0; i < c.count; ++i)
        Doc()->GetLoopBody(i).m_nLoopCount = i + 1;
    // The document was changed directly, so the list has to be rebuilt before a row can be
    // selected.
    m_view->RefreshLoopBodyList();
    Select(c.row);
    Click(B::kDeleteLoopBody);
    EXPECT_EQ(List().count(), c.count - 1);
    EXPECT_EQ(Selected(), c.selectedAfter);
    if (c.selectedAfter >= 0) {
        // Rows before the deleted one keep their tag, row + 1; later ones moved up, so theirs is
        // row + 2. Deleting row 2 of 5 leaves 1, 2, 4, 5 and row 2 shows 4. Deleting row 4 selects
        // row 3, which still shows 4.
        EXPECT_EQ(Panel().GetCurLoopBody()->m_nLoopCount,
                  c.selectedAfter < c.row ? c.selectedAfter + 1 : c.selectedAfter + 2);
    }
    EXPECT_TRUE(Doc()->IsModified());
}

// A row in the middle, the last row, the first row and the only row.
INSTANTIATE_TEST_SUITE_P(Rows, DeleteLoopBodyTest,
                         testing::Values(SDeleteCase{5, 2, 2}, SDeleteCase{5, 4, 3},
                                         SDeleteCase{5, 0, 0}, SDeleteCase{1, 0, -1}));

TEST_F(MainViewTest, NumberBeingTypedGoesToItsOwnLoopBodyBeforeItIsDeleted) {
    MakeLoopBodies({5, 5});
    // The number belongs to the first loop body, which is deleted while its cell is still being
    // edited. If the cell were committed after the deletion, the 99 would land in the body that
    // moved into its place.
    TypeIntoValueCell(40, 2, QStringLiteral("99"));
    Click(B::kDeleteLoopBody);
    ASSERT_EQ(Doc()->GetLoopBodyCount(), 1);
    EXPECT_EQ(Tags(), (std::vector<int>{2}));
    EXPECT_EQ(Doc()->GetLoopBody(0).GetPick(2).m_data[40], 0);
}

TEST_F(MainViewTest, DeletingTheOnlyLoopBodyDisablesEverythingButAppend) {
    Click(B::kDeleteLoopBody);
    EXPECT_EQ(List().count(), 0);
    EXPECT_EQ(Panel().GetCurLoopBody(), nullptr);
    for (const B::EButton b :
         {B::kInsertLoopBody, B::kMoveLoopBodyUp, B::kMoveLoopBodyDown, B::kCopyLoopBody,
          B::kDeleteLoopBody, B::kAppendPick, B::kInsertPick, B::kEraseSelection,
          B::kDeleteSelectedPicks, B::kCopySelection, B::kPaste})
        EXPECT_FALSE(Enabled(b)) << b;
    EXPECT_TRUE(Enabled(B::kAppendLoopBody));
}

TEST_F(MainViewTest, CopyInsertsTheCopyBeforeAndSelectsTheOriginal) {
    MakeLoopBodies({4});
    Doc()->GetLoopBody(0).GetPick(2).m_data[5] = 1;
    Click(B::kCopyLoopBody);
    ASSERT_EQ(Doc()->GetLoopBodyCount(), 2);
    EXPECT_EQ(Doc()->GetLoopBody(0), Doc()->GetLoopBody(1));
    // The copy takes row 0 and pushes the original down to row 1, where the selection follows it.
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(Enabled(B::kMoveLoopBodyUp));
    EXPECT_FALSE(Enabled(B::kMoveLoopBodyDown));
}

TEST_F(MainViewTest, MovesExchangeContentsNotNames) {
    MakeLoopBodies({1, 2, 3});
    Select(1);
    Click(B::kMoveLoopBodyUp);
    // The tags change places while the names stay, because a name is made from the row's position.
    // The selection goes with the moved body.
    EXPECT_EQ(Tags(), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(List().item(0)->text(), QStringLiteral("循环体(1)"));
    EXPECT_EQ(List().item(1)->text(), QStringLiteral("循环体(2)"));
    EXPECT_FALSE(Enabled(B::kMoveLoopBodyUp));
    EXPECT_TRUE(Enabled(B::kMoveLoopBodyDown));

    Select(2);
    EXPECT_FALSE(Enabled(B::kMoveLoopBodyDown));
    Select(1);
    Click(B::kMoveLoopBodyDown);
    EXPECT_EQ(Tags(), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(Selected(), 2);
}

TEST_F(MainViewTest, InsertPutsANewLoopBodyAtTheSelectedRow) {
    Start(7, 5);
    MakeLoopBodies({1, 1});
    Select(1);
    Click(B::kInsertLoopBody);
    // The new body carries the preset loop count 7, which tells it apart from the tags 1 and 2
    // around it.
    EXPECT_EQ(Tags(), (std::vector<int>{1, 7, 2}));
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Panel().GetCurPickCount(), 5);
}

TEST_F(MainViewTest, WithoutSelectedRowOnlyAppendWorks) {
    MakeLoopBodies({3, 3});
    // Clears the selection while both loop bodies stay in the list.
    Select(-1);
    EXPECT_EQ(Panel().GetCurLoopBody(), nullptr);
    EXPECT_TRUE(Enabled(B::kAppendLoopBody));
    for (const B::EButton b :
         {B::kInsertLoopBody, B::kMoveLoopBodyUp, B::kMoveLoopBodyDown, B::kCopyLoopBody,
          B::kDeleteLoopBody, B::kAppendPick, B::kInsertPick})
        EXPECT_FALSE(Enabled(b)) << b;
    // The dispatcher checks the condition itself, whatever the button's state.
    m_view->OnCommand(&m_view->GetButton(B::kDeleteLoopBody), 0, 0);
    EXPECT_EQ(Doc()->GetLoopBodyCount(), 2);
    Click(B::kAppendLoopBody);
    EXPECT_EQ(Selected(), 2);
}

TEST_F(MainViewTest, EveryLoopBodyOperationResetsGridSelectionAndMarksModified) {
    for (const B::EButton b : {B::kAppendLoopBody, B::kInsertLoopBody, B::kCopyLoopBody,
                               B::kMoveLoopBodyDown, B::kMoveLoopBodyUp, B::kDeleteLoopBody}) {
        // Builds the document anew for each button, so the title starts without a star and the
        // star seen later comes from this click.
        MakeLoopBodies({5, 5});
        // Moving up needs a row above, so it starts from row 1; moving down needs one below, so it
        // starts from row 0 like the rest.
        Select(b == B::kMoveLoopBodyUp ? 1 : 0);
        EXPECT_FALSE(Title().contains(u'*'));
        // A selection away from the origin, so that the reset to column 0 and row 0 can be seen.
        SetSelection(3, 2, 4, 4);
        Click(b);
        EXPECT_EQ(Panel().GetSelection().m_nAnchorCol, 0) << b;
        EXPECT_EQ(Panel().GetSelection().m_nAnchorRow, 0) << b;
        EXPECT_EQ(Panel().GetSelection().m_nEndCol, 0) << b;
        EXPECT_EQ(Panel().GetSelection().m_nEndRow, 0) << b;
        EXPECT_TRUE(Title().endsWith(QStringLiteral("*]"))) << b;
        EXPECT_EQ(m_window->focusWidget(), &List()) << b;
    }
}

TEST_F(MainViewTest, OnlyTheSelectedRowShowsTheCurrentIcon) {
    MakeLoopBodies({1, 1, 1});
    Select(2);
    // Icons are compared as rendered pixels, because QIcon has no equality operator.
    const QImage current = List().item(2)->icon().pixmap(20, 20).toImage();
    const QImage other = List().item(0)->icon().pixmap(20, 20).toImage();
    EXPECT_NE(current, other);
    EXPECT_EQ(List().item(1)->icon().pixmap(20, 20).toImage(), other);
    // Selecting another row has to change both icons: the new row gets the current one and the old
    // row gives it up.
    Select(0);
    EXPECT_EQ(List().item(0)->icon().pixmap(20, 20).toImage(), current);
    EXPECT_EQ(List().item(2)->icon().pixmap(20, 20).toImage(), other);
}

} // namespace
