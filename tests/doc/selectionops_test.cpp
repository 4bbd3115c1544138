/*
 * Checks the transforms of a selected cell rectangle, both in the cells they produce and as edit
 * steps that can be undone. Each case places a small block of cells in a patterned body, and Check
 * asks TransformArea for the area worked on, builds the step, applies it and compares the body
 * with one put together by hand. It then reverts and reapplies the step, comparing the written
 * images. Refused selections have a test of their own, since they yield neither an area nor a
 * step.
 */
#include "doc/selectionops.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using T = ESelectionTransform;
using Cells = std::vector<std::vector<int>>;

// Valid rows are 0 to 7; the refusal cases use kPicks itself as the first row beyond them.
constexpr int kPicks = 8;

// Every cell of the body carries a background that tells it from the area's: channels in a
// pattern, values numbered by their place.
CWeaveDoc Background() {
    // Value cells hold 100 + 10 * p + c, so pick 2, column 41 holds 161. A transform that touches
    // a cell outside its area would thus most likely show up in the comparison.
    CWeaveDoc doc;
    CLoopBody body;
    for (int p = 0; p < kPicks; ++p) {
        CPickRow& pick = body.m_picks.emplace_back();
        for (int c = 0; c < CPickRow::kCellCount; ++c)
            pick.m_data[static_cast<std::size_t>(c)] =
                c < CPickRow::kChannelCount ? (p + c) % 3 == 0 : 100 + 10 * p + c;
    }
    doc.AppendLoopBody(body);
    return doc;
}

// Row 0, column 0 of `cells` lands on the area's upper left corner. `cells` must have at least the
// area's height and width, as it is indexed without a check.
void Put(CWeaveDoc& doc, const SCellArea& area, const Cells& cells) {
    for (int r = 0; r < area.Height(); ++r)
        for (int c = 0; c < area.Width(); ++c)
            doc.GetLoopBody(0)
                .GetPick(area.m_nR0 + r)
                .m_data[static_cast<std::size_t>(area.m_nC0 + c)] =
                cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

std::vector<std::uint8_t> Image(const CWeaveDoc& doc) {
    std::vector<std::uint8_t> bytes;
    doc.WriteImage(bytes);
    return bytes;
}

// Selections and areas are given as column, row, column, row with both ends included: {3, 1, 5, 2}
// is columns 3 to 5 of picks 1 and 2. A selection starts with its anchor and may run backwards,
// while the area has its upper left corner first.
struct SCase {
    const char* name;
    ESelectionTransform transform;
    CSelection selection;
    SCellArea area; // the cells it works on
    Cells before;
    Cells after; // empty: nothing changes, no step
};

// The area holds `before` in the background; the transform must leave `after` there and every
// other cell as it was, and undo must give back the program byte for byte.
void Check(const SCase& c) {
    SCOPED_TRACE(c.name);
    CWeaveDoc doc = Background();
    Put(doc, c.area, c.before);
    EXPECT_EQ(TransformArea(doc.GetLoopBody(0), c.selection, c.transform), c.area);
    // Taken after the block is in place and before the step exists, so this is the state that undo
    // must restore.
    const std::vector<std::uint8_t> image = Image(doc);
    EditOperationPtr op = MakeTransformSelection(doc, 0, c.selection, c.transform);
    // An empty `after` stands for a transform without effect, for which no step may be made;
    // otherwise undo would gain an entry that does nothing.
    if (c.after.empty()) {
        EXPECT_EQ(op, nullptr);
        return;
    }
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetPlace(true),
              (SEditPlace{0, true, {c.area.m_nC0, c.area.m_nR0, c.area.m_nC1, c.area.m_nR1}}));
    op->Apply(doc);
    // The copy takes over the rest of the document from the result, and the loop bodies are then
    // rebuilt from a new background, so the comparison does not lean on the transform's own
    // output.
    CWeaveDoc expected = doc;
    expected.m_loopBodies = Background().m_loopBodies;
    Put(expected, c.area, c.after);
    EXPECT_EQ(doc.GetLoopBody(0), expected.GetLoopBody(0));
    const std::vector<std::uint8_t> transformed = Image(doc);
    // The step is already applied here, so each round starts with Revert. The second round shows
    // that a step still works after it has been undone and redone once.
    for (int round = 0; round < 2; ++round) {
        op->Revert(doc);
        ASSERT_EQ(Image(doc), image) << "undo, round " << round;
        op->Apply(doc);
        ASSERT_EQ(Image(doc), transformed) << "redo, round " << round;
    }
}

TEST(SelectionTransforms, ChannelCells) {
    // Shifts wrap around: 1 1 0 0 moved left becomes 1 0 0 1, and the top row moved up comes in at
    // the bottom. Repeat down takes the rows up to the last one with a set cell as its pattern and
    // copies them below. With rows 0 and 1 set in an area of five, the last copy is cut to one
    // row; an empty row between set ones belongs to the pattern. If the last row is set there is
    // no room left to fill, and if no row is set there is no pattern.
    const SCase cases[] = {
        {"mirror left-right",
         T::MirrorLeftRight,
         {3, 1, 5, 2},
         {3, 1, 5, 2},
         {{1, 0, 0}, {1, 1, 0}},
         {{0, 0, 1}, {0, 1, 1}}},
        {"mirror top-bottom, selected from the lower right",
         T::MirrorTopBottom,
         {5, 3, 3, 1},
         {3, 1, 5, 3},
         {{1, 0, 0}, {1, 1, 0}, {0, 0, 1}},
         {{0, 0, 1}, {1, 1, 0}, {1, 0, 0}}},
        {"invert", T::Invert, {0, 0, 1, 1}, {0, 0, 1, 1}, {{1, 0}, {0, 0}}, {{0, 1}, {1, 1}}},
        {"shift left",
         T::ShiftLeft,
         {10, 4, 13, 5},
         {10, 4, 13, 5},
         {{1, 1, 0, 0}, {0, 1, 0, 0}},
         {{1, 0, 0, 1}, {1, 0, 0, 0}}},
        {"shift right",
         T::ShiftRight,
         {10, 4, 13, 5},
         {10, 4, 13, 5},
         {{1, 1, 0, 0}, {0, 0, 0, 1}},
         {{0, 1, 1, 0}, {1, 0, 0, 0}}},
        {"shift up",
         T::ShiftUp,
         {38, 5, 39, 7},
         {38, 5, 39, 7},
         {{1, 0}, {0, 1}, {0, 0}},
         {{0, 1}, {0, 0}, {1, 0}}},
        {"shift down",
         T::ShiftDown,
         {38, 5, 39, 7},
         {38, 5, 39, 7},
         {{1, 0}, {0, 1}, {0, 0}},
         {{0, 0}, {1, 0}, {0, 1}}},
        {"rotate 90 degrees clockwise",
         T::Rotate90,
         {20, 2, 22, 4},
         {20, 2, 22, 4},
         {{1, 1, 1}, {0, 0, 1}, {0, 0, 0}},
         {{0, 0, 1}, {0, 0, 1}, {0, 1, 1}}},
        {"repeat down",
         T::RepeatDown,
         {0, 0, 1, 4},
         {0, 0, 1, 4},
         {{1, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0}},
         {{1, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 0}}},
        {"repeat down, an empty row within the pattern",
         T::RepeatDown,
         {0, 1, 1, 6},
         {0, 1, 1, 6},
         {{1, 0}, {0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0}},
         {{1, 0}, {0, 0}, {0, 1}, {1, 0}, {0, 0}, {0, 1}}},
        {"repeat down, the last row set",
         T::RepeatDown,
         {0, 0, 1, 2},
         {0, 0, 1, 2},
         {{1, 0}, {0, 0}, {0, 1}},
         {}},
        {"repeat down, nothing set",
         T::RepeatDown,
         {0, 0, 1, 2},
         {0, 0, 1, 2},
         Cells(3, {0, 0}),
         {}},
        {"a symmetric mirror changes nothing",
         T::MirrorLeftRight,
         {0, 0, 2, 0},
         {0, 0, 2, 0},
         {{1, 0, 1}},
         {}},
    };
    for (const SCase& c : cases)
        Check(c);
}

TEST(SelectionTransforms, ValueCells) {
    // Values move as whole numbers. For repeat down a row counts as set when it holds a value
    // other than 0, so the two rows of zeros are filled from 5 6 7.
    const SCase cases[] = {
        {"mirror left-right",
         T::MirrorLeftRight,
         {40, 0, 42, 1},
         {40, 0, 42, 1},
         {{10, 20, 30}, {1, 2, 3}},
         {{30, 20, 10}, {3, 2, 1}}},
        {"mirror top-bottom",
         T::MirrorTopBottom,
         {41, 6, 41, 7},
         {41, 6, 41, 7},
         {{5}, {6}},
         {{6}, {5}}},
        {"shift down",
         T::ShiftDown,
         {40, 0, 42, 1},
         {40, 0, 42, 1},
         {{10, 20, 30}, {1, 2, 3}},
         {{1, 2, 3}, {10, 20, 30}}},
        {"shift left", T::ShiftLeft, {40, 3, 42, 3}, {40, 3, 42, 3}, {{7, 8, 9}}, {{8, 9, 7}}},
        {"repeat down",
         T::RepeatDown,
         {40, 2, 42, 4},
         {40, 2, 42, 4},
         {{5, 6, 7}, {0, 0, 0}, {0, 0, 0}},
         {{5, 6, 7}, {5, 6, 7}, {5, 6, 7}}},
    };
    for (const SCase& c : cases)
        Check(c);
}

// A selection spanning channels and values works on the cells of its anchor's region.
TEST(SelectionTransforms, ASelectionAcrossBothRegionsKeepsToItsAnchors) {
    // The anchor is the selection's first corner: columns 38 to 41 shrink to 38 and 39 when begun
    // at 38, but to 40 and 41 when begun at 41. The rotation is judged after this cut: 37 to 42 is
    // six columns wide, yet the three channels left form a square with the three picks.
    const SCase cases[] = {
        {"anchor in the channels",
         T::MirrorLeftRight,
         {38, 0, 41, 1},
         {38, 0, 39, 1},
         {{1, 0}, {0, 0}},
         {{0, 1}, {0, 0}}},
        {"anchor in the values",
         T::MirrorLeftRight,
         {41, 0, 38, 1},
         {40, 0, 41, 1},
         {{1, 2}, {3, 4}},
         {{2, 1}, {4, 3}}},
        {"a square of channels out of a wider selection rotates",
         T::Rotate90,
         {37, 0, 42, 2},
         {37, 0, 39, 2},
         {{1, 1, 1}, {0, 0, 0}, {0, 0, 0}},
         {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},
        {"whole picks invert",
         T::Invert,
         {0, 7, 39, 7},
         {0, 7, 39, 7},
         {std::vector<int>(40, 0)},
         {std::vector<int>(40, 1)}},
    };
    for (const SCase& c : cases)
        Check(c);
}

TEST(SelectionTransforms, OneCell) {
    // Invert is missing from this list because it is the one transform that changes a single
    // channel cell.
    for (const T t : {T::MirrorLeftRight, T::MirrorTopBottom, T::ShiftLeft, T::ShiftRight,
                      T::ShiftUp, T::ShiftDown, T::Rotate90, T::RepeatDown})
        Check({"changes nothing", t, {5, 5, 5, 5}, {5, 5, 5, 5}, {{1}}, {}});
    Check({"invert", T::Invert, {5, 5, 5, 5}, {5, 5, 5, 5}, {{1}}, {{0}}});
    Check({"a value cell", T::ShiftDown, {42, 5, 42, 5}, {42, 5, 42, 5}, {{9}}, {}});
}

TEST(SelectionTransforms, RefusedWithoutAStep) {
    struct SRefusal {
        const char* name;
        ESelectionTransform transform;
        CSelection selection;
    };
    // A selection is cut to its region but not to the picks, so one row too many refuses the
    // whole. The value rectangle for the rotation is 3 by 3, which shows that the region refuses
    // it and not its form.
    const SRefusal cases[] = {
        {"invert values", T::Invert, {40, 0, 42, 2}},
        {"rotate values", T::Rotate90, {40, 0, 42, 2}},
        {"rotate an oblong", T::Rotate90, {0, 0, 2, 1}},
        {"a row beyond the picks", T::MirrorLeftRight, {0, 0, 3, kPicks}},
        {"a row above the picks", T::ShiftDown, {0, -1, 3, 2}},
    };
    for (const SRefusal& c : cases) {
        SCOPED_TRACE(c.name);
        const CWeaveDoc doc = Background();
        EXPECT_FALSE(TransformArea(doc.GetLoopBody(0), c.selection, c.transform).has_value());
        // Both functions must agree: where there is no area, there is no step.
        EXPECT_EQ(MakeTransformSelection(doc, 0, c.selection, c.transform), nullptr);
    }
}

} // namespace
