/*
 * Tests the undo history on its own: stepping back and forth, recognising the saved state,
 * dropping old steps when their number or bytes exceed a limit, and merging the cells of one drag
 * into one step. The first tests push a small operation that changes a loop count, so the count
 * itself shows which step the document is at. The drag tests push real cell operations and compare
 * whole documents. Pushing applies the operation, so the tests do not apply it themselves.
 */
#include "doc/edithistory.h"

#include <gtest/gtest.h>

#include "doc/weavedoc.h"

namespace {

// Sets the first loop body's loop count and claims a size of its own.
class CCountEdit final : public CEditOperation {
public:
    // Both values are absolute, not a difference, so applying or reverting sets the exact count
    // whatever the document held. The claimed size is free to choose, which lets a test fill the
    // byte limit with few steps.
    CCountEdit(int from, int to, std::size_t size) : m_nFrom(from), m_nTo(to), m_nSize(size) {}
    void Apply(CWeaveDoc& doc) override { doc.GetLoopBody(0).m_nLoopCount = m_nTo; }
    void Revert(CWeaveDoc& doc) override { doc.GetLoopBody(0).m_nLoopCount = m_nFrom; }
    SEditPlace GetPlace(bool) const override { return {0, false, {}}; }
    std::size_t GetSize() const override { return m_nSize; }

private:
    int m_nFrom, m_nTo;
    std::size_t m_nSize;
};

class EditHistoryTest : public testing::Test {
protected:
    void SetUp() override { m_doc.AppendLoopBody(CLoopBody{}); }

    // Loop count n -> n + 1, pushed as the editor does.
    void Edit(CEditHistory& history, std::size_t size = 16) {
        // Counts start at 1 and rise by one with each edit, so after n edits the count is n + 1.
        const int n = Count();
        history.Push(m_doc, std::make_unique<CCountEdit>(n, n + 1, size));
    }
    int Count() const { return m_doc.GetLoopBody(0).m_nLoopCount; }
    void UndoAll(CEditHistory& history) {
        while (history.Undo(m_doc)) {
        }
    }

    CWeaveDoc m_doc;
};

TEST_F(EditHistoryTest, UndoAndRedoWalkTheStepsAndFindTheSavedState) {
    CEditHistory history;
    EXPECT_FALSE(history.Undo(m_doc)) << "nothing to undo";
    Edit(history);
    Edit(history);
    history.MarkSaved();
    Edit(history);
    EXPECT_FALSE(history.IsAtSavedState());
    ASSERT_TRUE(history.Undo(m_doc));
    // Three edits took the count from 1 to 4, and the save was made at 3, after the second.
    EXPECT_EQ(Count(), 3);
    EXPECT_TRUE(history.IsAtSavedState());
    UndoAll(history);
    EXPECT_EQ(Count(), 1);
    EXPECT_FALSE(history.IsAtSavedState());
    while (history.Redo(m_doc)) {
    }
    EXPECT_EQ(Count(), 4);
    history.Undo(m_doc);
    // Pushed with one step undone: two steps remain below it and the undone third is replaced, so
    // the total is 3 again.
    Edit(history);
    EXPECT_FALSE(history.Redo(m_doc)) << "a new step drops the undone ones";
    EXPECT_EQ(history.GetStepCount(), 3);
}

TEST_F(EditHistoryTest, KeepsTheNewestThousandSteps) {
    CEditHistory history;
    for (int i = 0; i < CEditHistory::kMaxSteps + 5; ++i)
        Edit(history);
    EXPECT_EQ(history.GetStepCount(), CEditHistory::kMaxSteps);
    UndoAll(history);
    // The history holds five steps fewer than were pushed, so undoing stops at 1 + 5 = 6 instead
    // of 1.
    EXPECT_EQ(Count(), 6) << "the five oldest steps are gone";
}

TEST_F(EditHistoryTest, DropsTheOldestStepsOverItsBytesAndKeepsTheSavedState) {
    // Four steps of 100 bytes make 400, over 350, so the oldest goes and 300 remain. The saved
    // state lies after the third step, and it must still be found after the steps before it have
    // moved down.
    CEditHistory history(350);
    Edit(history, 100);
    Edit(history, 100);
    Edit(history, 100);
    history.MarkSaved();
    Edit(history, 100);
    EXPECT_EQ(history.GetStepCount(), 3);
    EXPECT_LE(history.GetByteCount(), 350u);
    EXPECT_EQ(Count(), 5) << "dropping steps leaves the document alone";
    ASSERT_TRUE(history.Undo(m_doc));
    EXPECT_EQ(Count(), 4);
    EXPECT_TRUE(history.IsAtSavedState());
    ASSERT_TRUE(history.Redo(m_doc));
    EXPECT_FALSE(history.IsAtSavedState());

    // A step bigger than the whole budget stays as the only one; the saved state is gone.
    Edit(history, 1000);
    // This push raises the count from 5 to 6. The older steps are dropped to make room, but the
    // newest one is kept even though 1000 exceeds 350, so an edit can still be undone once.
    EXPECT_EQ(history.GetStepCount(), 1);
    UndoAll(history);
    // One undo leads from 6 to 5 and no further. The save was made at 4, which can no longer be
    // reached.
    EXPECT_EQ(Count(), 5);
    EXPECT_FALSE(history.IsAtSavedState());
}

// ---- The cells of a drag ----

// Channel 1 of every pick on; `picks` picks in each of two loop bodies.
CWeaveDoc TwoBodies(int picks) {
    CWeaveDoc doc;
    for (int b = 0; b < 2; ++b) {
        CLoopBody body;
        body.SetPickCount(picks);
        for (CPickRow& pick : body.m_picks)
            pick.m_data[0] = 1;
        doc.AppendLoopBody(body);
    }
    return doc;
}

TEST(DragHistory, ADragIsOneMergedStepAndUndoesCellsSetTwice) {
    CWeaveDoc doc = TwoBodies(4);
    const CWeaveDoc before = doc;
    CEditHistory history;
    const auto set = [&](int column, int row, int value) {
        // The last argument, 7, marks the cells as one drag; without a common mark each would be a
        // step. Null means that the cell already has the value, and then nothing is pushed.
        EditOperationPtr cell = MakeSetCell(doc, 1, column, row, value, 7);
        if (!cell)
            return false;
        history.Push(doc, std::move(cell));
        return true;
    };
    EXPECT_TRUE(set(5, 0, 1));
    EXPECT_FALSE(set(0, 0, 1)) << "channel 1 of pick 0 is already on: no edit";
    EXPECT_TRUE(set(7, 3, 1));
    // This cell goes on, off and on again. Undo must restore the value from before the first of
    // these, not the one from before the last.
    EXPECT_TRUE(set(5, 0, 0)) << "the same cell again within the drag";
    EXPECT_TRUE(set(5, 0, 1));
    EXPECT_EQ(doc.GetLoopBody(1).GetPick(3).m_data[7], 1) << "pushing applies";
    EXPECT_EQ(doc.GetLoopBody(0).m_picks, before.GetLoopBody(0).m_picks) << "other bodies stay";
    EXPECT_EQ(history.GetStepCount(), 1);
    const CWeaveDoc edited = doc;
    for (int round = 0; round < 2; ++round) {
        // The place spans the changed cells, column 5 row 0 to column 7 row 3 of loop body 1, and
        // stays the same in both rounds.
        EXPECT_EQ(history.Undo(doc), (SEditPlace{1, true, {5, 0, 7, 3}}));
        ASSERT_EQ(doc.m_loopBodies, before.m_loopBodies) << "undo, round " << round;
        ASSERT_TRUE(history.Redo(doc));
        ASSERT_EQ(doc.m_loopBodies, edited.m_loopBodies) << "redo, round " << round;
    }
}

// The second cell starts a step of its own when it is not the same drag's next cell on the newest
// step, or when that step is the state saved.
TEST(DragHistory, OnlyTheNextCellOfTheSameDragJoinsTheNewestStep) {
    // A drag number of 0 stands for a cell on its own: two such cells do not merge although their
    // numbers are equal.
    struct SCase {
        const char* name;
        unsigned firstDrag, secondDrag;
        int secondBody;
        bool saveBetween;
        int steps;
    } const cases[] = {
        {"same drag", 3, 3, 0, false, 1},          {"another drag", 3, 4, 0, false, 2},
        {"cells of their own", 0, 0, 0, false, 2}, {"another loop body", 3, 3, 1, false, 2},
        {"saved in between", 3, 3, 0, true, 2},
    };
    for (const SCase& c : cases) {
        CWeaveDoc doc = TwoBodies(2);
        CEditHistory history;
        history.Push(doc, MakeSetCell(doc, 0, 1, 0, 1, c.firstDrag));
        if (c.saveBetween)
            history.MarkSaved();
        const std::size_t bytes = history.GetByteCount();
        history.Push(doc, MakeSetCell(doc, c.secondBody, 2, 1, 1, c.secondDrag));
        EXPECT_EQ(history.GetStepCount(), c.steps) << c.name;
        // Merging grows the existing step, so the byte count has to rise even when the number of
        // steps does not.
        EXPECT_GT(history.GetByteCount(), bytes) << c.name << ": the bytes follow the steps";
        history.Undo(doc);
        // One undo takes back both cells if they were merged, leaving 0 here. Otherwise it takes
        // back only the second cell and the first stays 1.
        EXPECT_EQ(doc.GetLoopBody(0).GetPick(0).m_data[1], c.steps == 1 ? 0 : 1) << c.name;
        if (c.saveBetween) {
            // Had the second cell joined the saved step, no undo could stop at the saved state.
            EXPECT_TRUE(history.IsAtSavedState()) << c.name;
        }
    }
}

} // namespace
