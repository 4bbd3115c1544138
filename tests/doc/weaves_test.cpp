/*
 * Checks how weaves are made from a specification, from typed numbers or from copied cells, and
 * how they are filled into the knives of a selection. CWeave::Make or CWeave::FromCopy yields a
 * repeat, and MakeFillWeave turns it and a selection into an edit step. ExpectFill applies that
 * step to a patterned body, compares the area with the repeat tiled by hand, looks at the cells
 * around it and goes through undo and redo. Other tests cover the refusals: bad parameters,
 * selections without knives, and fills that change nothing.
 */
#include "doc/weaves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// One loop body of `picks` picks whose cells all differ from their neighbours' in some way: the
// channels in a pattern that no weave of the tests repeats, the values numbered.
CWeaveDoc PatternedDoc(int picks) {
    CWeaveDoc doc;
    CLoopBody body;
    body.m_nLoopCount = 3;
    for (int p = 0; p < picks; ++p) {
        CPickRow& pick = body.m_picks.emplace_back();
        // The formula sets channel c where c and p leave the same remainder when divided by 5:
        // pick 1 sets channels 1, 6, 11 and so on. Each pick thus differs from the next.
        for (int c = 0; c < CPickRow::kChannelCount; ++c)
            pick.m_data[static_cast<std::size_t>(c)] = (p * 7 + c * 3) % 5 == 0 ? 1 : 0;
        pick.m_data[CPickRow::kRaising] = p;
        pick.m_data[CPickRow::kTakeUp] = 2 * p;
    }
    doc.AppendLoopBody(body);
    return doc;
}

std::vector<std::uint8_t> Image(const CWeaveDoc& doc) {
    std::vector<std::uint8_t> bytes;
    doc.WriteImage(bytes);
    return bytes;
}

// The area's channels as '0'/'1' rows.
Rows CellsOf(const CLoopBody& body, const SCellArea& area) {
    // The area's bounds are included on both ends. Any value other than 0 reads as '1'.
    Rows rows;
    for (int r = area.m_nR0; r <= area.m_nR1; ++r) {
        std::string row;
        for (int c = area.m_nC0; c <= area.m_nC1; ++c)
            row += body.GetPick(r).m_data[static_cast<std::size_t>(c)] != 0 ? '1' : '0';
        rows.push_back(row);
    }
    return rows;
}

// `repeat` tiled over an area of `picks` x `knives`.
Rows Tiled(const Rows& repeat, int picks, int knives) {
    // The repeat starts at the area's upper left cell and is cut off where the area ends: with a
    // repeat of 4 picks, row 5 of the area is row 1 of the repeat. Neither `repeat` nor its rows
    // may be empty, as their sizes are divisors here.
    Rows rows;
    for (int i = 0; i < picks; ++i) {
        std::string row;
        for (int j = 0; j < knives; ++j) {
            const std::string& from = repeat[static_cast<std::size_t>(i) % repeat.size()];
            row += from[static_cast<std::size_t>(j) % from.size()];
        }
        rows.push_back(row);
    }
    return rows;
}

// Fills `selection` of the patterned body and checks that the area holds `expected`, that no
// other cell changed, and that undo gives back the program byte for byte and redo the fill.
void ExpectFill(const CWeave& weave, const CSelection& selection, const SCellArea& area,
                const Rows& expected) {
    // 30 picks is also the bound of the loop over the cells below, so the two must change
    // together.
    CWeaveDoc doc = PatternedDoc(30);
    const CWeaveDoc before = doc;
    const std::vector<std::uint8_t> image = Image(doc);
    EditOperationPtr op = MakeFillWeave(doc, 0, selection, weave);
    // A fill without effect gives no step, so a case passed to this helper has to change at least
    // one cell of the patterned body.
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetPlace(true),
              (SEditPlace{0, true, {area.m_nC0, area.m_nR0, area.m_nC1, area.m_nR1}}));
    op->Apply(doc);
    EXPECT_EQ(CellsOf(doc.GetLoopBody(0), area), expected);
    // Covers channels beyond the knives and the values too, so a fill that runs over the area's
    // edge in either direction is found.
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < CPickRow::kCellCount; ++c)
            if (c < area.m_nC0 || c > area.m_nC1 || r < area.m_nR0 || r > area.m_nR1) {
                ASSERT_EQ(doc.GetLoopBody(0).GetPick(r).m_data[static_cast<std::size_t>(c)],
                          before.GetLoopBody(0).GetPick(r).m_data[static_cast<std::size_t>(c)])
                    << "column " << c << ", row " << r;
            }
    const std::vector<std::uint8_t> filled = Image(doc);
    // The fill is in place at this point, so each round undoes first. The second round makes sure
    // that the step can be used repeatedly.
    for (int round = 0; round < 2; ++round) {
        op->Revert(doc);
        ASSERT_EQ(Image(doc), image) << "undo, round " << round;
        op->Apply(doc);
        ASSERT_EQ(Image(doc), filled) << "redo, round " << round;
    }
}

CWeave MakeWeave(const SWeaveSpec& request) {
    // Starting with an error shows that Make sets None on success instead of leaving the variable
    // alone. Use this helper just for requests that make a weave, because the result is
    // dereferenced at the end.
    EWeaveError error = EWeaveError::TwillRuns;
    const std::optional<CWeave> weave = CWeave::Make(request, &error);
    EXPECT_EQ(error, EWeaveError::None);
    return *weave;
}

// Each weave's first repeat, worked out by hand from its definition (pick i lifts knife j).
TEST(Weaves, FillTheirDefinitionFromTheSelectionsUpperLeftCell) {
    using K = EWeaveKind;
    struct SCase {
        const char* name;
        SWeaveSpec request;
        Rows repeat;
    };
    // A request lists the kind, the twill's runs, a size, the satin's step, then whether it goes
    // to the left and whether it is warp-faced. A twill moves its runs one knife per pick: 2/2
    // goes from 1100 to 0110, or to 1001 when going to the left. Satin 8/3 lifts knife 3 * i mod 8
    // on pick i, so 0, 3, 6, 1, 4, 7, 2, 5; warp-faced swaps lifted and not lifted. A warp rib of
    // 2 needs 4 picks and 2 knives, a weft rib of 3 needs 2 picks and 6 knives.
    const SCase cases[] = {
        {"plain", {K::Plain, {}, 0, 0, false, false}, {"10", "01"}},
        {"plain to the left", {K::Plain, {}, 0, 0, true, false}, {"10", "01"}},
        {"twill 2/2", {K::Twill, {2, 2}, 0, 0, false, false}, {"1100", "0110", "0011", "1001"}},
        {"twill 2/2 to the left",
         {K::Twill, {2, 2}, 0, 0, true, false},
         {"1100", "1001", "0011", "0110"}},
        {"twill 3/1", {K::Twill, {3, 1}, 0, 0, false, false}, {"1110", "0111", "1011", "1101"}},
        {"twill 1/3", {K::Twill, {1, 3}, 0, 0, false, false}, {"1000", "0100", "0010", "0001"}},
        {"twill 2/1/1/2",
         {K::Twill, {2, 1, 1, 2}, 0, 0, false, false},
         {"110100", "011010", "001101", "100110", "010011", "101001"}},
        {"twill 2/1/1/2 to the left",
         {K::Twill, {2, 1, 1, 2}, 0, 0, true, false},
         {"110100", "101001", "010011", "100110", "001101", "011010"}},
        {"satin 8/3",
         {K::Satin, {}, 8, 3, false, false},
         {"10000000", "00010000", "00000010", "01000000", "00001000", "00000001", "00100000",
          "00000100"}},
        {"satin 8/3 warp-faced",
         {K::Satin, {}, 8, 3, false, true},
         {"01111111", "11101111", "11111101", "10111111", "11110111", "11111110", "11011111",
          "11111011"}},
        {"satin 5/2",
         {K::Satin, {}, 5, 2, false, false},
         {"10000", "00100", "00001", "01000", "00010"}},
        {"basket 2", {K::Basket, {}, 2, 0, false, false}, {"1100", "1100", "0011", "0011"}},
        {"basket 1 is plain", {K::Basket, {}, 1, 0, false, false}, {"10", "01"}},
        {"warp rib 2", {K::WarpRib, {}, 2, 0, false, false}, {"10", "10", "01", "01"}},
        {"weft rib 3", {K::WeftRib, {}, 3, 0, false, false}, {"111000", "000111"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CWeave weave = MakeWeave(c.request);
        // The fill below starts at knife 3, pick 4 so that the origin matters: a plain weave
        // counted from the body's first cell would begin with 0 there, but the selection's corner
        // must get the repeat's first 1.
        EXPECT_EQ(weave.GetRepeatPicks(), static_cast<int>(c.repeat.size()));
        EXPECT_EQ(weave.GetRepeatKnives(), static_cast<int>(c.repeat[0].size()));
        // 17 knives and 21 picks: neither a multiple of any repeat, so the repeat goes on across
        // the knives (knife j behaves as knife j mod r) and stops anywhere.
        ExpectFill(weave, {3, 4, 19, 24}, {3, 4, 19, 24}, Tiled(c.repeat, 21, 17));
    }
}

TEST(Weaves, SatinLiftsEachKnifeOncePerRepeatWithItsStep) {
    // The step has to share no factor with n, or the satin is refused; the pairs keep to that.
    for (const auto& [n, step] : {std::pair{8, 3}, {5, 2}, {5, 3}, {7, 3}, {11, 4}, {16, 5}}) {
        SCOPED_TRACE(std::to_string(n) + "/" + std::to_string(step));
        const CWeave satin = MakeWeave({EWeaveKind::Satin, {}, n, step, false, false});
        std::vector<int> lifted(static_cast<std::size_t>(n), 0);
        // -1 marks that there is no earlier pick, so the step is first checked on pick 1.
        int previous = -1;
        for (int i = 0; i < n; ++i) {
            int knife = -1;
            for (int j = 0; j < n; ++j) {
                if (satin.Lifts(i, j)) {
                    EXPECT_EQ(knife, -1) << "pick " << i << " lifts two knives";
                    knife = j;
                }
            }
            ASSERT_NE(knife, -1) << "pick " << i << " lifts no knife";
            ++lifted[static_cast<std::size_t>(knife)];
            if (previous >= 0) {
                // Adding n keeps the difference from going negative when the knife wraps around:
                // in 8/3 the step from knife 6 to knife 1 gives (1 - 6 + 8) % 8 = 3.
                EXPECT_EQ((knife - previous + n) % n, step) << "pick " << i;
            }
            previous = knife;
        }
        // One lift per pick does not yet mean that each knife gets its turn; the counts prove
        // that.
        EXPECT_EQ(lifted, std::vector<int>(static_cast<std::size_t>(n), 1));
    }
}

TEST(Weaves, RefuseParametersThatMakeNoWeave) {
    using K = EWeaveKind;
    using E = EWeaveError;
    struct SCase {
        const char* name;
        SWeaveSpec request;
        EWeaveError error;
    };
    // The twill's runs add up to 60001, one more than allowed. In satin 8/2 pick 4 would come back
    // to knife 0 and the odd knives would not be lifted at all. Steps 0 and 8 also share a factor
    // with 8 but must report the range, so the range is decided before the common factor. Satin
    // 1/1 has no step between 0 and its size.
    const SCase cases[] = {
        {"twill without runs", {K::Twill, {}, 0, 0, false, false}, E::TwillRuns},
        {"twill with an odd number of runs",
         {K::Twill, {2, 2, 1}, 0, 0, false, false},
         E::TwillRuns},
        {"twill with an empty run", {K::Twill, {2, 0}, 0, 0, false, false}, E::TwillRuns},
        {"twill longer than a loop body",
         {K::Twill, {30000, 30001}, 0, 0, false, false},
         E::TwillRuns},
        {"satin 8/2", {K::Satin, {}, 8, 2, false, false}, E::SatinNotCoprime},
        {"satin 6/3", {K::Satin, {}, 6, 3, false, true}, E::SatinNotCoprime},
        {"satin 8/0", {K::Satin, {}, 8, 0, false, false}, E::SatinRange},
        {"satin 8/8", {K::Satin, {}, 8, 8, false, false}, E::SatinRange},
        {"satin 1/1", {K::Satin, {}, 1, 1, false, false}, E::SatinRange},
        {"basket 0", {K::Basket, {}, 0, 0, false, false}, E::SizeRange},
        {"warp rib 60001", {K::WarpRib, {}, 60001, 0, false, false}, E::SizeRange},
        {"weft rib -1", {K::WeftRib, {}, -1, 0, false, false}, E::SizeRange},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as None, so each refusal has to write its reason.
        EWeaveError error = E::None;
        EXPECT_FALSE(CWeave::Make(c.request, &error).has_value());
        EXPECT_EQ(error, c.error);
    }
    // The limit itself is allowed: 30000 + 30000 = 60000 knives make a weave. The variable starts
    // with an error to show that success clears it.
    EWeaveError error = E::TwillRuns;
    EXPECT_TRUE(CWeave::Make({K::Twill, {30000, 30000}, 0, 0, false, false}, &error));
    EXPECT_EQ(error, E::None);
}

TEST(Weaves, ParseNumbersBetweenSlashes) {
    using V = std::vector<int>;
    EXPECT_EQ(ParseWeaveNumbers("2/1/1/2"), V({2, 1, 1, 2}));
    EXPECT_EQ(ParseWeaveNumbers("8/3"), V({8, 3}));
    EXPECT_EQ(ParseWeaveNumbers("60000"), V({60000}));
    // Each number must consist of digits alone and lie between 1 and 60000; signs, blanks and
    // empty parts refuse the whole text. 99999999999 is too large for an int and must be refused,
    // not wrapped into range.
    for (const char* bad : {"", "/", "2/", "/2", "2//2", "a/b", "2/x", "-1", "0", "60001",
                            "99999999999", " 2", "2 ", "+2", "2.5"})
        EXPECT_FALSE(ParseWeaveNumbers(bad).has_value()) << "'" << bad << "'";
}

// Where a fill goes: within the knives (channels 1 to 24) and the picks.
TEST(Fill, WorksOnTheSelectionWithinTheKnives) {
    const CWeave twill = MakeWeave({EWeaveKind::Twill, {2, 2}, 0, 0, false, false});
    const Rows repeat = {"1100", "0110", "0011", "1001"};
    struct SCase {
        const char* name;
        CSelection selection;
        SCellArea area;
    };
    // The columns are cut to 0 to 23 whichever corner the selection began at, and the repeat
    // starts at the corner of what is left: {30, 5, 20, 1} fills from knife 20, pick 1. The single
    // cell is the last knife of the last pick; it is 0 in the patterned body and 1 in the twill,
    // so there is a step to check.
    const SCase cases[] = {
        {"whole picks, as a drag over the row numbers selects them", {0, 2, 39, 9}, {0, 2, 23, 9}},
        {"Ctrl+A, from the lower right", {39, 29, 0, 0}, {0, 0, 23, 29}},
        {"a selection reaching beyond the knives", {30, 5, 20, 1}, {20, 1, 23, 5}},
        {"the knives and the values", {10, 0, 42, 3}, {10, 0, 23, 3}},
        {"one cell", {23, 29, 23, 29}, {23, 29, 23, 29}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KnifeArea(PatternedDoc(30).GetLoopBody(0), c.selection), c.area);
        ExpectFill(twill, c.selection, c.area, Tiled(repeat, c.area.Height(), c.area.Width()));
    }
}

TEST(Fill, RefusesSelectionsWithoutKnivesOrOutsideThePicks) {
    // A default request has to make a weave, too.
    const CWeave plain = MakeWeave({});
    struct SCase {
        const char* name;
        CSelection selection;
    };
    // Columns are cut to the knives but rows are not cut to the picks: with 30 picks, a selection
    // down to row 30 is refused as a whole. Column 24 is the first one past the knives.
    const SCase cases[] = {
        {"spare channels and weft selectors", {24, 0, 39, 5}},
        {"values", {40, 0, 42, 5}},
        {"a row beyond the picks", {0, 0, 23, 30}},
        {"a row above the picks", {0, -1, 23, 3}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CWeaveDoc doc = PatternedDoc(30);
        EXPECT_FALSE(KnifeArea(doc.GetLoopBody(0), c.selection).has_value());
        EXPECT_EQ(MakeFillWeave(doc, 0, c.selection, plain), nullptr);
    }
    CWeaveDoc empty;
    // With no picks, even row 0 lies beyond the body.
    empty.AppendLoopBody({});
    EXPECT_EQ(MakeFillWeave(empty, 0, {0, 0, 39, 0}, plain), nullptr) << "a body without picks";
}

TEST(Fill, AFillThatChangesNothingIsNoStep) {
    CWeaveDoc doc = PatternedDoc(30);
    const CWeave satin = MakeWeave({EWeaveKind::Satin, {}, 5, 2, false, false});
    EditOperationPtr first = MakeFillWeave(doc, 0, {0, 0, 14, 14}, satin);
    ASSERT_NE(first, nullptr);
    first->Apply(doc);
    EXPECT_EQ(MakeFillWeave(doc, 0, {0, 0, 14, 14}, satin), nullptr);
    // Two fills joined: the second starts its repeat on its own upper left cell.
    EXPECT_EQ(MakeFillWeave(doc, 0, {5, 5, 14, 14}, satin), nullptr) << "5 is the repeat";
    // Knife 6 is one off the repeat of 5, so the selection's corner, now 0, would become 1.
    EXPECT_NE(MakeFillWeave(doc, 0, {6, 5, 14, 14}, satin), nullptr);
}

// The copied rectangle's channel cells are the repeat, whichever corner the copy began at.
TEST(Fill, RepeatsTheCopyBuffersChannelCells) {
    CWeaveDoc source = PatternedDoc(30);
    CLoopBody& body = source.GetLoopBody(0);
    // Channels 37 to 39 are the last three before the values and lie outside the knives, so the
    // repeat may come from cells that a fill itself does not reach.
    const Rows copied = {"101", "011"};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            body.GetPick(10 + r).m_data[static_cast<std::size_t>(37 + c)] =
                copied[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] - '0';
    CCopyBuffer copy;
    // Copied from the lower right corner; the repeat must still begin at channel 37, pick 10.
    copy.Copy(body, {39, 11, 37, 10});
    const std::optional<CWeave> tile = CWeave::FromCopy(copy);
    ASSERT_TRUE(tile.has_value());
    EXPECT_EQ(tile->GetRepeatPicks(), 2);
    EXPECT_EQ(tile->GetRepeatKnives(), 3);
    // 7 knives and 5 picks are no multiples of the 3 by 2 repeat, so both directions end inside
    // one.
    ExpectFill(*tile, {2, 3, 8, 7}, {2, 3, 8, 7}, Tiled(copied, 5, 7));

    // A copy reaching into the values repeats only its channels.
    copy.Copy(body, {38, 10, 41, 11});
    // Of columns 38 to 41 just 38 and 39 are channels, which leaves the last two columns of
    // `copied`: 01 and 11.
    const std::optional<CWeave> channels = CWeave::FromCopy(copy);
    ASSERT_TRUE(channels.has_value());
    EXPECT_EQ(channels->GetRepeatKnives(), 2);
    ExpectFill(*channels, {0, 0, 4, 1}, {0, 0, 4, 1}, Tiled({"01", "11"}, 2, 5));

    copy.Copy(body, {40, 0, 42, 3});
    EXPECT_FALSE(CWeave::FromCopy(copy).has_value()) << "values only";
    EXPECT_FALSE(CWeave::FromCopy(CCopyBuffer{}).has_value()) << "nothing copied";
}

} // namespace
