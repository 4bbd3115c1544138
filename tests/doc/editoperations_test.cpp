/*
 * Checks the edit operations on a weave document: cells, counts, loop bodies, picks, pasting and
 * the memory a step takes. A maker function looks at a document without changing it and returns an
 * operation, or null when there is nothing to do; applying it changes the document and reverting
 * restores it. Most tests build a document with distinguishable picks, keep a copy, apply the
 * operation, compare with the expected result and then undo and redo twice. Makers for picks and
 * pasting also return the selection to show afterwards, and operations name the place to show on
 * undo and on redo.
 */
#include "doc/editoperations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Loop body b has `counts[b]` picks and loop count b + 1; pick p of body b carries 100 b + p in
// its raising value and channel (p mod 40) on, so every cell and position can be told apart.
CWeaveDoc MakeDoc(std::initializer_list<int> counts) {
    CWeaveDoc doc;
    int b = 0;
    for (const int count : counts) {
        CLoopBody body;
        body.m_nLoopCount = b + 1;
        for (int p = 0; p < count; ++p) {
            CPickRow& pick = body.m_picks.emplace_back();
            // Wraps around after 40 channels, so pick 45 has the same channel on as pick 5; the
            // raising value still tells them apart. Example: pick 3 of body 1 has channel index 3
            // on and raising 103.
            pick.m_data[static_cast<std::size_t>(p % 40)] = 1;
            pick.m_data[CPickRow::kRaising] = 100 * b + p;
        }
        doc.AppendLoopBody(body);
        ++b;
    }
    return doc;
}

// Raising values of a loop body's picks, i.e. which picks it holds in which order.
std::vector<int> Tags(const CLoopBody& body) {
    std::vector<int> tags;
    for (const CPickRow& pick : body.m_picks)
        tags.push_back(pick.m_data[CPickRow::kRaising]);
    return tags;
}

// Loop counts of the loop bodies, i.e. which bodies in which order.
std::vector<int> Bodies(const CWeaveDoc& doc) {
    std::vector<int> counts;
    for (const CLoopBody& body : doc.m_loopBodies)
        counts.push_back(body.m_nLoopCount);
    return counts;
}

// The edit is applied to `doc`; undo must give `before` exactly and redo the edited program
// exactly, twice over.
void ExpectUndoRedo(CWeaveDoc& doc, CEditOperation& op, const CWeaveDoc& before) {
    // Must be called with the operation already applied, because the document as it stands is
    // taken as the redo target. The second round finds operations that use up or alter their
    // stored data the first time they are reverted or applied.
    const std::vector<CLoopBody> edited = doc.m_loopBodies;
    for (int round = 0; round < 2; ++round) {
        op.Revert(doc);
        ASSERT_EQ(doc.m_loopBodies, before.m_loopBodies) << "undo, round " << round;
        op.Apply(doc);
        ASSERT_EQ(doc.m_loopBodies, edited) << "redo, round " << round;
    }
}

// ---- Cells ----

TEST(SetCells, ADragIsOneStepAndUndoesCellsSetTwice) {
    CWeaveDoc doc = MakeDoc({3, 4});
    const CWeaveDoc before = doc;
    // Bound to loop body 1. Unlike the operations from the makers, Set writes to the document at
    // once and records the old value, so no Apply is needed before undoing.
    CSetCells drag(1);
    EXPECT_TRUE(drag.Set(doc, 5, 0, 1));
    EXPECT_FALSE(drag.Set(doc, 0, 0, 1)) << "channel 1 of pick 0 is already on";
    EXPECT_TRUE(drag.Set(doc, 7, 3, 1));
    EXPECT_TRUE(drag.Set(doc, 5, 0, 0)) << "the same cell again within the drag";
    // The cell has been set three times now, on, off and on, yet the undo must return it to off,
    // its value before the drag.
    EXPECT_TRUE(drag.Set(doc, 5, 0, 1));
    EXPECT_EQ(doc.GetLoopBody(1).GetPick(3).m_data[7], 1);
    EXPECT_EQ(doc.GetLoopBody(0).m_picks, before.GetLoopBody(0).m_picks) << "other bodies stay";
    // The place is the rectangle around the changed cells. The last cell set was (5, 0) again, so
    // it does not simply run from the first cell to the last.
    EXPECT_EQ(drag.GetPlace(true), (SEditPlace{1, true, {5, 0, 7, 3}}));
    ExpectUndoRedo(doc, drag, before);
}

TEST(SetCells, NothingChangedIsAnEmptyStep) {
    CWeaveDoc doc = MakeDoc({2});
    CSetCells press(0);
    // Pick 0 already has channel 0 on, so the press changes nothing and the step can be thrown
    // away by its owner.
    EXPECT_FALSE(press.Set(doc, 0, 0, 1));
    EXPECT_TRUE(press.IsEmpty());
}

TEST(StoreValue, StoresOneCellAndNothingWhenItIsThere) {
    CWeaveDoc doc = MakeDoc({3});
    const CWeaveDoc before = doc;
    EXPECT_EQ(MakeStoreValue(doc, 0, CPickRow::kRaising, 2, 2), nullptr) << "already 2";
    EditOperationPtr op = MakeStoreValue(doc, 0, CPickRow::kLetOff, 2, 255);
    ASSERT_NE(op, nullptr);
    op->Apply(doc);
    EXPECT_EQ(doc.GetLoopBody(0).GetPick(2).m_data[CPickRow::kLetOff], 255);
    // Columns 0 to 39 are channels and 40 to 42 are values, with let-off the last of them. The
    // argument of GetPlace is true for the place after redo and false for the one after undo.
    EXPECT_EQ(op->GetPlace(false), (SEditPlace{0, true, CSelection::Cell(42, 2)}));
    ExpectUndoRedo(doc, *op, before);
}

// ---- Counts ----

TEST(SetPickCount, GrowsWithZeroPicksAndShrinksFromTheEnd) {
    struct SCase {
        int from;
        int to;
        std::vector<int> tags;
    };
    // The tags of the picks that stay are their old positions and the new ones read 0: from 3 to 5
    // gives 0, 1, 2 and two zeros.
    const SCase cases[] = {
        {3, 5, {0, 1, 2, 0, 0}}, {5, 2, {0, 1}}, {4, 0, {}}, {0, 2, {0, 0}}, {3, 3, {0, 1, 2}}};
    for (const SCase& c : cases) {
        CWeaveDoc doc = MakeDoc({c.from});
        const CWeaveDoc before = doc;
        EditOperationPtr op = MakeSetPickCount(doc, 0, c.to);
        if (c.from == c.to) {
            EXPECT_EQ(op, nullptr);
            continue;
        }
        ASSERT_NE(op, nullptr);
        op->Apply(doc);
        EXPECT_EQ(Tags(doc.GetLoopBody(0)), c.tags) << c.from << " -> " << c.to;
        ExpectUndoRedo(doc, *op, before);
    }
}

TEST(SetLoopCount, SetsItAndNothingWhenItIsThere) {
    CWeaveDoc doc = MakeDoc({2, 2});
    const CWeaveDoc before = doc;
    // Body 1 of this document already has loop count 2, so there is no operation.
    EXPECT_EQ(MakeSetLoopCount(doc, 1, 2), nullptr);
    EditOperationPtr op = MakeSetLoopCount(doc, 1, 60000);
    op->Apply(doc);
    EXPECT_EQ(Bodies(doc), (std::vector<int>{1, 60000}));
    EXPECT_EQ(op->GetPlace(true), (SEditPlace{1, false, {}}));
    ExpectUndoRedo(doc, *op, before);
}

// ---- Loop bodies ----

TEST(LoopBodyOperations, TableOfCases) {
    using Maker = EditOperationPtr (*)(const CWeaveDoc&, int);
    // A selected row of -1 means that no row is selected. Appending works without one and goes to
    // the end; the other makers then return null. A copy goes right below its source and becomes
    // the selected row, and deleting the last row selects the one before it, or -1 when none is
    // left.
    struct SCase {
        const char* name;
        Maker make;
        int bodies;
        int selected;
        std::vector<int> after; // loop counts in order; empty with `none`
        int row;                // selected afterwards
        bool none = false;      // the document stays as it is
    };
    // New loop bodies get loop count 7 (the document's default) and 2 picks.
    const SCase cases[] = {
        {"append", MakeAppendLoopBody, 3, 1, {1, 2, 3, 7}, 3},
        {"append to none", MakeAppendLoopBody, 0, -1, {7}, 0},
        {"append, no row selected", MakeAppendLoopBody, 2, -1, {1, 2, 7}, 2},
        {"insert", MakeInsertLoopBody, 3, 1, {1, 7, 2, 3}, 1},
        {"insert, no row selected", MakeInsertLoopBody, 3, -1, {}, -1, true},
        {"up", MakeMoveLoopBodyUp, 3, 1, {2, 1, 3}, 0},
        {"up from row 0", MakeMoveLoopBodyUp, 3, 0, {}, 0, true},
        {"down", MakeMoveLoopBodyDown, 3, 1, {1, 3, 2}, 2},
        {"down from the last row", MakeMoveLoopBodyDown, 3, 2, {}, 2, true},
        {"copy", MakeCopyLoopBody, 3, 0, {1, 1, 2, 3}, 1},
        {"copy, no row selected", MakeCopyLoopBody, 3, -1, {}, -1, true},
        {"delete row 2 of 5", MakeDeleteLoopBody, 5, 2, {1, 2, 4, 5}, 2},
        {"delete row 4 of 5", MakeDeleteLoopBody, 5, 4, {1, 2, 3, 4}, 3},
        {"delete the only one", MakeDeleteLoopBody, 1, 0, {}, -1},
        {"delete, no row selected", MakeDeleteLoopBody, 2, -1, {}, -1, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CWeaveDoc doc;
        for (int b = 0; b < c.bodies; ++b) {
            CLoopBody body;
            body.m_nLoopCount = b + 1;
            body.SetPickCount(b + 1);
            // Gives each body content of its own besides the loop count, so that an undo which
            // restores the order but not the picks is noticed.
            body.GetPick(0).m_data[0] = b + 1;
            doc.AppendLoopBody(body);
        }
        // Differs from the loop counts 1 to 5 used above, so a body made from the defaults stands
        // out in the result.
        doc.m_nInitLoopCount = 7;
        doc.m_nInitWeiCount = 2;
        const CWeaveDoc before = doc;
        EditOperationPtr op = c.make(doc, c.selected);
        if (c.none) {
            EXPECT_EQ(op, nullptr);
            continue;
        }
        ASSERT_NE(op, nullptr);
        op->Apply(doc);
        EXPECT_EQ(Bodies(doc), c.after);
        EXPECT_EQ(op->GetPlace(true).m_nLoopBody, c.row);
        // Undo shows the row that was selected before the edit, also when that was -1.
        EXPECT_EQ(op->GetPlace(false).m_nLoopBody, c.selected);
        ExpectUndoRedo(doc, *op, before);
    }
}

TEST(LoopBodyOperations, NewLoopBodiesComeFromTheDocumentsDefaults) {
    CWeaveDoc doc = MakeDoc({1});
    doc.m_nInitLoopCount = 4;
    doc.m_nInitWeiCount = 20;
    EditOperationPtr op = MakeInsertLoopBody(doc, 0);
    op->Apply(doc);
    // Compares the whole body, picks included, with what the document itself would make.
    EXPECT_EQ(doc.GetLoopBody(0), doc.MakeNewLoopBody());
}

// ---- Picks ----

TEST(PickOperations, TableOfCases) {
    using Maker = SPickEdit (*)(const CWeaveDoc&, int, const CSelection&);
    // Selections are written as anchor column, anchor row, end column, end row. The anchor may lie
    // below or right of the end, so {1, 4, 6, 2} covers rows 2 to 4.
    struct SCase {
        const char* name;
        Maker make;
        int picks;
        CSelection selection;
        std::vector<int> tags; // raising values afterwards; empty with `none`
        CSelection after;
        bool none = false;
    };
    // After an insert the selection moves to one row, below the new picks, but an insert at row 0
    // leaves it as it was. After deleting rows 2 to 4 it moves to row 1, the one before them;
    // after deleting from row 0 it stays. A delete or erase that reaches beyond the last pick is
    // refused as a whole, not clipped.
    const SCase cases[] = {
        {"append", MakeAppendPick, 3, {5, 1, 5, 1}, {0, 1, 2, 0}, {5, 1, 5, 1}},
        {"insert on row 3", MakeInsertPick, 5, {2, 3, 2, 3}, {0, 1, 2, 0, 3, 4}, {2, 4, 2, 4}},
        {"insert on rows 4 to 2",
         MakeInsertPick,
         5,
         {1, 4, 6, 2},
         {0, 1, 0, 2, 3, 4},
         {1, 3, 6, 3}},
        {"insert on row 0", MakeInsertPick, 2, {0, 0, 3, 1}, {0, 0, 1}, {0, 0, 3, 1}},
        {"insert without picks", MakeInsertPick, 0, {0, -1, 0, -1}, {0}, {0, -1, 0, -1}},
        {"insert beyond the last pick", MakeInsertPick, 2, {0, 6, 0, 6}, {0, 1, 0}, {0, 7, 0, 7}},
        {"insert three on rows 4 to 2",
         [](const CWeaveDoc& doc, int body, const CSelection& selection) {
             // The upper selected row is 2, so the new picks take rows 2 to 4 and the selection
             // goes to row 2 + 3 = 5, where the old pick 2 now is.
             return MakeInsertPicks(doc, body, selection, 3);
         },
         5,
         {1, 4, 6, 2},
         {0, 1, 0, 0, 0, 2, 3, 4},
         {1, 5, 6, 5}},
        {"insert two beyond the last pick",
         [](const CWeaveDoc& doc, int body, const CSelection& selection) {
             // Row 6 lies beyond the two picks, so the new ones go to the end as rows 2 and 3,
             // without filling the gap. The selection still moves by the number inserted, from row
             // 6 to 8.
             return MakeInsertPicks(doc, body, selection, 2);
         },
         2,
         {0, 6, 0, 6},
         {0, 1, 0, 0},
         {0, 8, 0, 8}},
        {"delete rows 2 to 4 of 10",
         MakeDeletePicks,
         10,
         {9, 4, 0, 2},
         {0, 1, 5, 6, 7, 8, 9},
         {9, 1, 0, 1}},
        {"delete rows 0 to 4", MakeDeletePicks, 10, {0, 0, 3, 4}, {5, 6, 7, 8, 9}, {0, 0, 3, 4}},
        {"delete beyond the picks", MakeDeletePicks, 3, {0, 1, 0, 3}, {}, {0, 1, 0, 3}, true},
        {"erase beyond the picks", MakeEraseSelection, 3, {0, 3, 0, 0}, {}, {0, 3, 0, 0}, true},
        {"erase cells already off",
         MakeEraseSelection,
         3,
         {20, 0, 30, 2},
         {},
         {20, 0, 30, 2},
         true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The edits go to body 1; body 0 is there to show that it stays untouched.
        CWeaveDoc doc = MakeDoc({2, c.picks});
        const CWeaveDoc before = doc;
        SPickEdit edit = c.make(doc, 1, c.selection);
        // Checked before the null case on purpose: the caller gets a selection to use even when
        // there is no operation.
        EXPECT_EQ(edit.m_selection, c.after);
        if (c.none) {
            EXPECT_EQ(edit.m_op, nullptr);
            continue;
        }
        ASSERT_NE(edit.m_op, nullptr);
        edit.m_op->Apply(doc);
        std::vector<int> tags = Tags(doc.GetLoopBody(1));
        // Picks of body 1 carry 100 + p. A new pick has 0 and is left at 0, which is also what the
        // body's own pick 0 becomes, 100 - 100.
        for (int& tag : tags)
            tag = tag == 0 ? 0 : tag - 100; // the body's own positions
        EXPECT_EQ(tags, c.tags);
        EXPECT_EQ(doc.GetLoopBody(0), before.GetLoopBody(0));
        ExpectUndoRedo(doc, *edit.m_op, before);
    }
}

// One step however many picks; the limit of a loop body holds for several.
TEST(InsertPicks, NoneAndNotBeyondTheLimitOfALoopBody) {
    const CWeaveDoc doc = MakeDoc({3});
    EXPECT_EQ(MakeInsertPicks(doc, 0, {0, 1, 0, 1}, 0).m_op, nullptr);
    // With 3 picks present this would end one above the limit. The insert is refused as a whole
    // rather than cut to what fits; the next line asks for one less and fills the body exactly.
    EXPECT_EQ(MakeInsertPicks(doc, 0, {0, 1, 0, 1}, CLoopBody::kMaxPickCount - 2).m_op, nullptr);
    EditOperationPtr op = MakeInsertPicks(doc, 0, {0, 1, 0, 1}, CLoopBody::kMaxPickCount - 3).m_op;
    ASSERT_NE(op, nullptr);
    // The operation is applied to a copy, so the constant original can serve as the state that
    // undo must restore.
    CWeaveDoc full = doc;
    op->Apply(full);
    EXPECT_EQ(full.GetLoopBody(0).GetPickCount(), CLoopBody::kMaxPickCount);
    ExpectUndoRedo(full, *op, doc);
}

TEST(PickOperations, EraseClearsChannelsAndValuesOfTheRectangle) {
    CWeaveDoc doc = MakeDoc({6});
    const CWeaveDoc before = doc;
    // Columns 2 to 41 of rows 1 to 3, selected from the lower right.
    SPickEdit edit = MakeEraseSelection(doc, 0, {41, 3, 2, 1});
    edit.m_op->Apply(doc);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < CPickRow::kCellCount; ++c) {
            // The corners were given from the lower right, so the rectangle has to be put in order
            // first. Pick 1 keeps its channel at column 1, just outside, while picks 2 and 3 lose
            // theirs at columns 2 and 3, and the three raising values become 0.
            const bool erased = r >= 1 && r <= 3 && c >= 2 && c <= 41;
            EXPECT_EQ(doc.GetLoopBody(0).GetPick(r).m_data[static_cast<std::size_t>(c)],
                      erased ? 0
                             : before.GetLoopBody(0).GetPick(r).m_data[static_cast<std::size_t>(c)])
                << c << "," << r;
        }
    // The place is reported with its corners in order, although the selection was made the other
    // way round.
    EXPECT_EQ(edit.m_op->GetPlace(true), (SEditPlace{0, true, {2, 1, 41, 3}}));
    ExpectUndoRedo(doc, *edit.m_op, before);
}

// ---- Paste ----

CCopyBuffer CopyOf(const CLoopBody& body, CSelection copied) {
    CCopyBuffer copy;
    // The buffer keeps the direction of the selection, not just its cells; pasting uses it to
    // place the end of the new selection.
    copy.Copy(body, copied);
    return copy;
}

TEST(Paste, ClipsToThePicksAndTheTargetsRegion) {
    // Channels 1 to 4 of picks 0 to 2 pasted on channel 39 of pick 5 of 6.
    CWeaveDoc doc = MakeDoc({6});
    CLoopBody source;
    source.SetPickCount(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            source.GetPick(r).m_data[static_cast<std::size_t>(c)] = 1;
    const CWeaveDoc before = doc;
    EPasteResult result{};
    SPickEdit edit =
        MakePaste(doc, 0, CSelection::Cell(38, 5), CopyOf(source, {0, 0, 3, 2}), &result);
    EXPECT_EQ(result, EPasteResult::Pasted);
    // The selection follows the copied extent, not the cells written: the end column is 38 + 3 =
    // 41, while row 5 + 2 = 7 is held at the last pick, 5.
    EXPECT_EQ(edit.m_selection, (CSelection{38, 5, 41, 5}));
    ASSERT_NE(edit.m_op, nullptr);
    edit.m_op->Apply(doc);
    CWeaveDoc expected = before;
    // Of four copied channels only two fit before the values start at column 40, and of three rows
    // only one. The channel that pick 5 already had on at column 5 is kept.
    expected.GetLoopBody(0).GetPick(5).m_data[38] = 1;
    expected.GetLoopBody(0).GetPick(5).m_data[39] = 1;
    EXPECT_EQ(doc.m_loopBodies, expected.m_loopBodies);
    ExpectUndoRedo(doc, *edit.m_op, before);
}

TEST(Paste, ACopyMadeFromTheLowerRightLandsWithItsUpperLeftOnTheAnchor) {
    CWeaveDoc doc = MakeDoc({8});
    const CLoopBody source = MakeDoc({8}).GetLoopBody(0);
    const CWeaveDoc before = doc;
    EPasteResult result{};
    // Raising and take-up of picks 1 and 2, copied from (41, 2) to (40, 1), pasted at (40, 5).
    SPickEdit edit =
        MakePaste(doc, 0, CSelection::Cell(40, 5), CopyOf(source, {41, 2, 40, 1}), &result);
    EXPECT_EQ(result, EPasteResult::Pasted);
    // The end is moved from the anchor by the copied direction: column 40 + (40 - 41) = 39 and row
    // 5 + (1 - 2) = 4. The cells, in contrast, are written down and right from the anchor.
    EXPECT_EQ(edit.m_selection, (CSelection{40, 5, 39, 4})) << "the end lies up and left";
    edit.m_op->Apply(doc);
    EXPECT_EQ(doc.GetLoopBody(0).GetPick(5).m_data[40], 1) << "raising of pick 1";
    EXPECT_EQ(doc.GetLoopBody(0).GetPick(6).m_data[40], 2) << "raising of pick 2";
    EXPECT_EQ(doc.GetLoopBody(0).GetPick(5).m_data[41], 0);
    EXPECT_EQ(doc.GetLoopBody(0).GetPick(7).m_data[40], 7) << "outside the copied rows";
    ExpectUndoRedo(doc, *edit.m_op, before);
}

TEST(Paste, RefusesValuesOntoChannelsAndChannelsOntoValues) {
    const CLoopBody source = MakeDoc({4}).GetLoopBody(0);
    // The kind of cell at the anchor decides what may be pasted. The first case puts values from
    // columns 40 to 42 on a channel, the second puts channels on the value column 41, and neither
    // has a copied cell of the right kind.
    struct SCase {
        CSelection copied;
        int anchorCol;
    };
    for (const SCase& c : {SCase{{40, 0, 42, 0}, 3}, SCase{{0, 0, 5, 1}, 41}}) {
        CWeaveDoc doc = MakeDoc({4});
        EPasteResult result{};
        SPickEdit edit =
            MakePaste(doc, 0, CSelection::Cell(c.anchorCol, 1), CopyOf(source, c.copied), &result);
        EXPECT_EQ(result, EPasteResult::Mismatch);
        EXPECT_EQ(edit.m_op, nullptr);
        // The end still moves by the copied extent.
        EXPECT_EQ(edit.m_selection.m_nEndCol,
                  std::clamp(c.anchorCol + c.copied.m_nEndCol - c.copied.m_nAnchorCol, 0, 42));
    }
}

TEST(Paste, NothingCopiedLeavesTheSelection) {
    CWeaveDoc doc = MakeDoc({4});
    EPasteResult result{};
    const CSelection selection{1, 2, 3, 3};
    SPickEdit edit = MakePaste(doc, 0, selection, CCopyBuffer{}, &result);
    EXPECT_EQ(result, EPasteResult::NothingCopied);
    EXPECT_EQ(edit.m_op, nullptr);
    // With an empty buffer there is no copied extent to follow, so the selection comes back
    // unchanged.
    EXPECT_EQ(edit.m_selection, selection);
}

// A copy that spans channel 40 and raising (a selection can, after a paste) pasted on channel 1:
// the raising value must not land in channel 2.
TEST(Paste, TakesOnlyTheCopiedCellsOfTheTargetsRegion) {
    CLoopBody source;
    source.SetPickCount(1);
    source.GetPick(0).m_data[39] = 1;
    source.GetPick(0).m_data[CPickRow::kRaising] = 99;
    struct SCase {
        CSelection copied;
        int anchorCol;
        std::vector<std::pair<int, int>> written; // column, value
    };
    // The copy holds one channel cell and one raising value, and the anchor is a channel in each
    // case. The channel lands on the anchor whichever way the copy was selected. With the anchor
    // at 38 the raising value would fall on column 39, which is still a channel, so it is left out
    // there too.
    const SCase cases[] = {
        {{39, 0, 40, 0}, 0, {{0, 1}}},
        {{40, 0, 39, 0}, 0, {{0, 1}}},
        {{39, 0, 40, 0}, 38, {{38, 1}}},
    };
    for (const SCase& c : cases) {
        CWeaveDoc doc = MakeDoc({2});
        const CWeaveDoc before = doc;
        EPasteResult result{};
        SPickEdit edit =
            MakePaste(doc, 0, CSelection::Cell(c.anchorCol, 1), CopyOf(source, c.copied), &result);
        EXPECT_EQ(result, EPasteResult::Pasted);
        ASSERT_NE(edit.m_op, nullptr) << c.anchorCol;
        edit.m_op->Apply(doc);
        // The expected document differs from the old one only in the listed cells, so a 99 written
        // next to the anchor fails the comparison.
        CWeaveDoc expected = before;
        for (const auto& [column, value] : c.written)
            expected.GetLoopBody(0).GetPick(1).m_data[static_cast<std::size_t>(column)] = value;
        EXPECT_EQ(doc.m_loopBodies, expected.m_loopBodies) << c.anchorCol;
    }
}

// ---- Channel cells hold 0 or 1 ----

// Every way an operation sets a cell: a drag's cell, a typed value, a paste from the copy buffer.
// A channel refuses anything but 0 or 1 (and asserts in a debug build); a value cell takes it.
TEST(ChannelCells, EverySetPathRefusesAnythingButZeroOrOne) {
    struct SCase {
        int column;
        std::int32_t value;
        bool stored;
    };
    // Covers the first and last channel, 0 and 39, with values just outside the range, such as 2
    // and -1, and far outside it. The same large numbers are accepted in the value columns.
    const SCase cases[] = {
        {0, 1, true},
        {39, 1, true},
        {7, 2, false},
        {0, 99, false},
        {39, -1, false},
        {39, 255, false},
        {CPickRow::kRaising, 99, true},
        {CPickRow::kLetOff, 255, true},
    };
    enum EPath { kDragCell, kStoreValue, kPaste };
    for (const SCase& c : cases) {
        for (const EPath path : {kDragCell, kStoreValue, kPaste}) {
            SCOPED_TRACE(testing::Message()
                         << "path " << path << ", column " << c.column << ", value " << c.value);
            CWeaveDoc doc = MakeDoc({3, 3});
            const CWeaveDoc before = doc;
            const auto cell = [&doc, &c] {
                return doc.GetLoopBody(1).GetPick(2).m_data[static_cast<std::size_t>(c.column)];
            };
            // Tries to store the value by the chosen path and returns whether anything was stored.
            // Each path aims at pick 2 of body 1, so the same checks serve for the three of them.
            const auto set = [&]() -> bool {
                switch (path) {
                case kDragCell: {
                    // Set changes the document directly, so this path has no Apply.
                    CSetCells drag(1);
                    return drag.Set(doc, c.column, 2, c.value);
                }
                case kStoreValue: {
                    EditOperationPtr op = MakeStoreValue(doc, 1, c.column, 2, c.value);
                    if (op)
                        op->Apply(doc);
                    return op != nullptr;
                }
                case kPaste: {
                    CLoopBody source;
                    source.SetPickCount(1);
                    // Written straight into the pick, past the operations, so that a value which
                    // is not allowed gets into the copy buffer and the paste has to stop it.
                    source.GetPick(0).m_data[static_cast<std::size_t>(c.column)] = c.value;
                    EPasteResult result{};
                    SPickEdit edit =
                        MakePaste(doc, 1, CSelection::Cell(c.column, 2),
                                  CopyOf(source, CSelection::Cell(c.column, 0)), &result);
                    if (edit.m_op)
                        edit.m_op->Apply(doc);
                    return edit.m_op != nullptr;
                }
                }
                return false;
            };
            if (c.stored) {
                EXPECT_TRUE(set());
                EXPECT_EQ(cell(), c.value);
            } else {
                // In a debug build the statement runs in a child process and must end it by the
                // assertion. In a release build it runs here and must return false, and only then
                // does the comparison below exercise the refusal itself.
                EXPECT_DEBUG_DEATH(EXPECT_FALSE(set()), "");
                EXPECT_EQ(doc.m_loopBodies, before.m_loopBodies);
            }
        }
    }
}

// ---- Where a pick-run deletion shows ----

// Undo shows the deleted picks back, selected as whole rows of channels; redo shows the pick now
// in their place or the one before it, and no cells when the body has none left.
TEST(DeletePicks, UndoAndRedoShowWhereThePicksWere) {
    struct SCase {
        const char* name;
        int picks;
        int first;
        int last;
        SEditPlace redone;
    };
    const SCase cases[] = {
        {"rows 2 to 4 of 10", 10, 2, 4, {1, true, {0, 1, 39, 1}}},
        {"rows 0 to 4 of 10", 10, 0, 4, {1, true, {0, 0, 39, 0}}},
        {"the last three of 10", 10, 7, 9, {1, true, {0, 6, 39, 6}}},
        {"the last one", 10, 9, 9, {1, true, {0, 8, 39, 8}}},
        {"all of them", 4, 0, 3, {1, false, {}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CWeaveDoc doc = MakeDoc({2, c.picks});
        // Selected upwards and only over columns 5 to 20. The deletion takes whole picks all the
        // same, which is why the places below span columns 0 to 39 with the rows in order.
        SPickEdit edit = MakeDeletePicks(doc, 1, {5, c.last, 20, c.first});
        ASSERT_NE(edit.m_op, nullptr);
        edit.m_op->Apply(doc);
        // The restored picks are shown from the first to the last deleted row, whatever the redo
        // shows.
        const SEditPlace undone{1, true, {0, c.first, 39, c.last}};
        for (int round = 0; round < 2; ++round) {
            // After deleting rows 2 to 4 this is row 1, the one before them. After deleting rows 0
            // to 4 there is none before, so row 0 is shown, which now holds the old pick 5.
            EXPECT_EQ(edit.m_op->GetPlace(true), c.redone) << "redo, round " << round;
            edit.m_op->Revert(doc);
            EXPECT_EQ(edit.m_op->GetPlace(false), undone) << "undo, round " << round;
            edit.m_op->Apply(doc);
        }
    }
}

// A smaller pick count takes picks from the end: the same run, shown the same way.
TEST(SetPickCount, ShrinkingShowsThePickBeforeTheRemovedOnes) {
    CWeaveDoc doc = MakeDoc({10});
    EditOperationPtr op = MakeSetPickCount(doc, 0, 6);
    op->Apply(doc);
    // Going from 10 to 6 removes rows 6 to 9, so row 5 is the last one left and is shown after
    // redo.
    EXPECT_EQ(op->GetPlace(true), (SEditPlace{0, true, {0, 5, 39, 5}}));
    // Puts the ten picks back, which the undo place refers to and which the next operation is
    // built from.
    op->Revert(doc);
    EXPECT_EQ(op->GetPlace(false), (SEditPlace{0, true, {0, 6, 39, 9}}));
    EditOperationPtr none = MakeSetPickCount(doc, 0, 0);
    none->Apply(doc);
    EXPECT_EQ(none->GetPlace(true), (SEditPlace{0, false, {}}));
}

// ---- Sizes ----

TEST(StepSize, FollowsTheEditNotTheProgram) {
    CWeaveDoc doc = MakeDoc({60000, 60000});
    // The size of the picks in both bodies, against which the cost of a step is measured. A step
    // that stored whole documents would exceed the limits below.
    const std::size_t program = 2 * 60000 * sizeof(CPickRow);

    CLoopBody allOn;
    allOn.SetPickCount(60000);
    for (CPickRow& pick : allOn.m_picks)
        std::fill_n(pick.m_data.begin(), CPickRow::kChannelCount, 1);
    CCopyBuffer copy;
    copy.Copy(allOn, {0, 0, 39, 59999});
    EPasteResult result{};
    SPickEdit paste = MakePaste(doc, 0, CSelection::Cell(0, 0), copy, &result);
    ASSERT_NE(paste.m_op, nullptr);
    paste.m_op->Apply(doc);
    const std::size_t cells = 40 * 60000 * sizeof(std::int32_t);
    // A cell costs at most its old and its new value; the 1024 bytes leave room for the operation
    // object itself.
    EXPECT_LE(paste.m_op->GetSize(), 2 * cells + 1024) << "the cells before and after";

    // One selected column is enough, because deleting works on whole rows. This empties body 1.
    SPickEdit remove = MakeDeletePicks(doc, 1, {0, 0, 0, 59999});
    remove.m_op->Apply(doc);
    // Half of the program is one body of 60000 picks, which the step has to keep so that undo can
    // bring them back.
    EXPECT_LE(remove.m_op->GetSize(), program / 2 + 1024) << "the deleted picks only";

    // Body 1 is empty after the deletion, so this adds 60000 picks. They are all zero and can be
    // made again from their number, so the step stays small.
    EditOperationPtr grow = MakeSetPickCount(doc, 1, 60000);
    grow->Apply(doc);
    EXPECT_LT(grow->GetSize(), 1024u) << "zero picks are not kept";
}

} // namespace
