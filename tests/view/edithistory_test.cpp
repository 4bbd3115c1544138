/*
 * Exercises CEditHistory on a small document, without a view. A fresh document with one loop body
 * is put in g_pDoc for each test, and its loop count serves as the visible state. Edit applies a
 * step to the document first and then hands it to the history. Counts reached by Undo and Redo
 * then show which steps the history still holds, and IsAtSavedState shows whether the mark set by
 * MarkSaved was found again.
 */
#include "view/edithistory.h"

#include <gtest/gtest.h>

#include "doc/weavedoc.h"

namespace {

// Sets the first loop body's loop count and claims a size of its own.
class CCountEdit final : public CEditOperation {
public:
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
    void SetUp() override {
        g_pDoc = std::make_unique<CWeaveDoc>();
        g_pDoc->AppendLoopBody(CLoopBody{});
    }
    void TearDown() override { g_pDoc.reset(); }

    // Loop count n -> n + 1, made and recorded as the editor does.
    static void Edit(CEditHistory& history, std::size_t size = 16) {
        // Reading the count first chains the steps: from 1, successive edits go 1 to 2, 2 to 3, 3
        // to 4.
        const int n = Count();
        auto edit = std::make_unique<CCountEdit>(n, n + 1, size);
        edit->Apply(*g_pDoc);
        history.Record(std::move(edit));
    }
    static int Count() { return g_pDoc->GetLoopBody(0).m_nLoopCount; }
    static void UndoAll(CEditHistory& history) {
        while (history.Undo()) {
        }
    }
};

TEST_F(EditHistoryTest, UndoAndRedoWalkTheStepsAndFindTheSavedState) {
    CEditHistory history;
    EXPECT_FALSE(history.Undo()) << "nothing to undo";
    Edit(history);
    Edit(history);
    history.MarkSaved();
    Edit(history);
    EXPECT_FALSE(history.IsAtSavedState());
    ASSERT_TRUE(history.Undo());
    // Three edits took the count from 1 to 4 and MarkSaved came at 3, so one undo lands on the
    // saved state.
    EXPECT_EQ(Count(), 3);
    EXPECT_TRUE(history.IsAtSavedState());
    UndoAll(history);
    EXPECT_EQ(Count(), 1);
    EXPECT_FALSE(history.IsAtSavedState());
    while (history.Redo()) {
    }
    EXPECT_EQ(Count(), 4);
    history.Undo();
    Edit(history);
    EXPECT_FALSE(history.Redo()) << "a new step drops the undone ones";
    EXPECT_EQ(history.GetStepCount(), 3);
}

TEST_F(EditHistoryTest, KeepsTheNewestThousandSteps) {
    CEditHistory history;
    for (int i = 0; i < CEditHistory::kMaxSteps + 5; ++i)
        Edit(history);
    EXPECT_EQ(history.GetStepCount(), CEditHistory::kMaxSteps);
    UndoAll(history);
    // The first five edits, 1 to 2 up to 5 to 6, have no step left, so undoing stops at 6.
    EXPECT_EQ(Count(), 6) << "the five oldest steps are gone";
}

TEST_F(EditHistoryTest, DropsTheOldestStepsOverItsBytesAndKeepsTheSavedState) {
    CEditHistory history(350);
    Edit(history, 100);
    Edit(history, 100);
    Edit(history, 100);
    history.MarkSaved();
    Edit(history, 100);
    // Four steps of 100 bytes exceed 350, three fit.
    EXPECT_EQ(history.GetStepCount(), 3);
    EXPECT_LE(history.GetByteCount(), 350u);
    EXPECT_EQ(Count(), 5) << "dropping steps leaves the document alone";
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(Count(), 4);
    EXPECT_TRUE(history.IsAtSavedState());
    ASSERT_TRUE(history.Redo());
    EXPECT_FALSE(history.IsAtSavedState());

    // A step bigger than the whole budget stays as the only one; the saved state is gone.
    Edit(history, 1000);
    EXPECT_EQ(history.GetStepCount(), 1);
    UndoAll(history);
    // The count was 5 after the redo and the big edit made it 6; its step is the one left to undo.
    EXPECT_EQ(Count(), 5);
    EXPECT_FALSE(history.IsAtSavedState());
}

} // namespace
