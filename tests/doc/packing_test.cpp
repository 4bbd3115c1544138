/*
 * Checks that PackLoopBodies rewrites a program into loop bodies that weave the same picks. The
 * tests build picks from plain numbers, put them into bodies, pack those and compare the resulting
 * shape, the pick and loop count of each body, with one worked out by hand. ExpectSameCloth then
 * reads input and result through CWrittenOutPicks and compares them by woven position, so it does
 * not matter where the bodies are cut. The last test covers a program that has to come back
 * unchanged.
 */
#include "doc/packing.h"
#include "doc/writtenoutpicks.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace {

// A pick told apart by its knives (its number's bits) and, when given, its raising value.
CPickRow Pick(int number, int raising = 0) {
    CPickRow pick;
    // Bit k of the number becomes cell k, so 6 sets cells 1 and 2. Numbers give different picks as
    // long as they differ in their lowest 24 bits; the largest used here stay below 1 << 20.
    for (int k = 0; k < 24; ++k)
        pick.m_data[static_cast<std::size_t>(k)] = number >> k & 1;
    pick.m_data[CPickRow::kRaising] = raising;
    return pick;
}

// Picks numbered by `numbers`, one after another.
std::vector<CPickRow> Picks(const std::vector<int>& numbers) {
    std::vector<CPickRow> picks;
    for (int n : numbers)
        picks.push_back(Pick(n));
    return picks;
}

std::vector<int> Repeat(const std::vector<int>& unit, int times) {
    std::vector<int> all;
    for (int t = 0; t < times; ++t)
        all.insert(all.end(), unit.begin(), unit.end());
    return all;
}

std::vector<int> Numbers(int count) {
    std::vector<int> numbers(static_cast<std::size_t>(count));
    // Starting at 1000 keeps these picks apart from the small numbers they are joined with, so a
    // run of 1 and 2 ends where this sequence begins. The numbers are distinct, which leaves the
    // sequence no shorter period of its own.
    std::iota(numbers.begin(), numbers.end(), 1000);
    return numbers;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

CLoopBody Body(std::vector<CPickRow> picks, std::int32_t loopCount = 1) {
    CLoopBody body;
    body.m_picks = std::move(picks);
    body.m_nLoopCount = loopCount;
    return body;
}

// Every packed program weaves the same picks, within the grid's limits, and is never longer
// than an input within them.
void ExpectSameCloth(const std::vector<CLoopBody>& input, const std::vector<CLoopBody>& packed,
                     const char* name, bool inputWithinLimits = true) {
    const CWrittenOutPicks before(input), after(packed);
    // The sizes come first because the loop below indexes both sides up to the input's size. A
    // failed ASSERT leaves just this helper; the caller goes on with its next case.
    ASSERT_EQ(after.size(), before.size()) << name;
    for (std::uint64_t r = 0; r < before.size(); ++r)
        ASSERT_EQ(after[r], before[r]) << name << ", pick " << r + 1;
    // An input body above 60000 loops has to be split into several, so the result may be longer
    // than the input and the comparison is left out.
    if (inputWithinLimits) {
        EXPECT_LE(ImageLength(packed), ImageLength(input)) << name;
    }
    for (const CLoopBody& body : packed) {
        EXPECT_LE(body.GetPickCount(), CLoopBody::kMaxPickCount) << name;
        EXPECT_GE(body.m_nLoopCount, 1) << name;
        EXPECT_LE(body.m_nLoopCount, 60000) << name;
    }
}

struct Shape {
    int picks;
    std::int32_t loopCount;
    bool operator==(const Shape&) const = default;
};

std::vector<Shape> ShapeOf(const std::vector<CLoopBody>& bodies) {
    std::vector<Shape> shape;
    for (const CLoopBody& b : bodies)
        shape.push_back({b.GetPickCount(), b.m_nLoopCount});
    return shape;
}

TEST(Packing, AStraightTwillOf10000PicksIsEightPicksWoven1250Times) {
    // The second four picks are the first four moved up by four knives (0x11 << 4 is 0x110), so
    // the period is 8 and not 4, and 8 times 1250 gives the 10000 picks.
    const std::vector<CLoopBody> input{Body(
        Picks(Repeat({0x11, 0x22, 0x44, 0x88, 0x11 << 4, 0x22 << 4, 0x44 << 4, 0x88 << 4}, 1250)))};
    const std::vector<CLoopBody> packed = PackLoopBodies(input);
    EXPECT_EQ(ShapeOf(packed), (std::vector<Shape>{{8, 1250}}));
    ExpectSameCloth(input, packed, "twill");
    EXPECT_EQ(ImageLength(packed), 40u + 16 + 8 * 8);
}

// Runs one after another each come back with their smallest period, as a program writes them.
TEST(Packing, PiecewisePeriodicDraftsComeBackAsTheirRuns) {
    const std::vector<int> ground{1, 2, 4, 8, 16, 32, 64, 128};
    const std::vector<int> stripe{3, 6, 12, 24, 48, 96, 192, 129};
    const std::vector<int> pin{5, 10, 5, 9};
    // A shape lists pick count and loop count per body. The opening 7, 7, 9, 11 stays one body of
    // 4 instead of a doubled 7 and a rest. In the last case the whole is also 2050 picks woven 3
    // times, but the six bodies store just 2 + 50 + 2 + 50 + 2 + 50 = 156 picks.
    const struct {
        const char* name;
        std::vector<int> picks;
        std::vector<Shape> shape;
    } cases[] = {
        {"start, ground, stripe, pin stripe, ground, last pick",
         Join({{7, 7, 9, 11},
               Repeat(ground, 40),
               Repeat(stripe, 3),
               Repeat(pin, 5),
               Repeat(ground, 40),
               {255}}),
         {{4, 1}, {8, 40}, {8, 3}, {4, 5}, {8, 40}, {1, 1}}},
        {"a period that begins with a repeated pick", Repeat({1, 1, 2}, 50), {{3, 50}}},
        // Two picks woven 50000 times are one body fewer than 60000 and 40000 times one pick.
        {"one pick woven 100000 times", Repeat({9}, 100000), {{2, 50000}}},
        {"a period of 30000", Repeat(Numbers(30000), 3), {{30000, 3}}},
        {"a run of repeats inside a longer period",
         Repeat(Join({Repeat({1, 2}, 1000), Numbers(50)}), 3),
         {{2, 1000}, {50, 1}, {2, 1000}, {50, 1}, {2, 1000}, {50, 1}}},
    };
    for (const auto& c : cases) {
        const std::vector<CLoopBody> input{Body(Picks(c.picks))};
        const std::vector<CLoopBody> packed = PackLoopBodies(input);
        EXPECT_EQ(ShapeOf(packed), c.shape) << c.name;
        ExpectSameCloth(input, packed, c.name);
    }
}

TEST(Packing, EveryProgramWeavesTheSamePicksAndNeverGrows) {
    // The fixed seed yields the same number sequence on each run, so a failing case can be
    // repeated.
    std::mt19937 random(4);
    // The raising value varies over 0 to 2 besides the number, so `distinct` = 2 still gives up to
    // six different picks.
    const auto randomPicks = [&](int count, int distinct) {
        std::vector<CPickRow> picks;
        for (int p = 0; p < count; ++p)
            picks.push_back(Pick(static_cast<int>(random() % static_cast<unsigned>(distinct)),
                                 static_cast<int>(random() % 3)));
        return picks;
    };
    std::vector<CPickRow> valued = Picks(Repeat({1, 2, 3, 4}, 20));
    for (std::size_t p = 0; p < valued.size(); ++p)
        valued[p].m_data[CPickRow::kTakeUp] = p % 8 == 0 ? 30 : 32; // a period of 8, not 4
    // Some periods run across body borders: {1, 2, 1}, {2, 1, 2} and {1} weave 1 2 1 2 1 2 1. The
    // count 3000000000 does not fit a signed 32-bit value and is stored as a negative one, which
    // has to be read back as unsigned.
    const struct {
        const char* name;
        std::vector<CLoopBody> bodies;
    } cases[] = {
        {"empty", {}},
        {"random picks", {Body(randomPicks(3000, 1 << 20))}},
        {"random over two picks", {Body(randomPicks(20000, 2))}},
        {"values set the period", {Body(valued)}},
        {"already packed", {Body(Picks({1, 2}), 40), Body(Picks({3}), 5)}},
        {"bodies woven 0 times and empty ones are left out",
         {Body(Picks({1, 2}), 0), Body({}, 5), Body(Picks(Repeat({1, 2}, 9)), 1),
          Body(Picks({1, 2}), 3)}},
        {"a body that is its own repeat", {Body(Picks(Repeat({5, 6, 7}, 4)), 7)}},
        {"several bodies woven once",
         {Body(Picks({1, 2, 1})), Body(Picks({2, 1, 2})), Body(Picks({1}))}},
        {"a loop count above 60000", {Body(Picks({1, 2, 3}), 200000)}},
        {"a loop count of 2^31 and more",
         {Body(Picks({1}), static_cast<std::int32_t>(3000000000u))}},
        {"mixed: periodic, random, periodic", {Body([&] {
             // 300 picks of period 3, 50 random ones and 140 of period 2 lie in one body, so the
             // packing has to find where a period stops and where the next one starts.
             std::vector<CPickRow> picks = Picks(Repeat({1, 2, 3}, 100));
             const std::vector<CPickRow> noise = randomPicks(50, 1 << 20);
             picks.insert(picks.end(), noise.begin(), noise.end());
             const std::vector<CPickRow> tail = Picks(Repeat({4, 5}, 70));
             picks.insert(picks.end(), tail.begin(), tail.end());
             return picks;
         }())}},
    };
    for (const auto& c : cases) {
        const std::vector<CLoopBody> packed = PackLoopBodies(c.bodies);
        // The beginning of the name selects the checks, so renaming a "loop count" case changes
        // what is tested.
        const std::string_view name = c.name;
        if (name.starts_with("a loop count of 2^31")) {
            EXPECT_EQ(CWrittenOutPicks(packed).size(), 3000000000u);
            continue; // too many to compare one by one
        }
        ExpectSameCloth(c.bodies, packed, c.name, !name.starts_with("a loop count above"));
    }
    // 80 picks with a period of 8 make 10 loops.
    EXPECT_EQ(ShapeOf(PackLoopBodies({Body(valued)})), (std::vector<Shape>{{8, 10}}));
    // The body woven 0 times adds nothing; 9 written-out repeats and 3 loops of the same two picks
    // join to 12 loops.
    EXPECT_EQ(ShapeOf(PackLoopBodies({Body(Picks({1, 2}), 0), Body(Picks(Repeat({1, 2}, 9)), 1),
                                      Body(Picks({1, 2}), 3)})),
              (std::vector<Shape>{{2, 12}}));
    // 200000 loops are split at the limit: 3 times 60000 and a rest of 20000.
    EXPECT_EQ(ShapeOf(PackLoopBodies({Body(Picks({1, 2, 3}), 200000)})),
              (std::vector<Shape>{{3, 60000}, {3, 60000}, {3, 60000}, {3, 20000}}));
}

// A body far above the loop count limit can take more loop bodies within it than a program
// file may hold: the program is then kept as it is instead of being written out without end.
TEST(Packing, AFormLargerThanAProgramFileKeepsTheProgram) {
    // Kept at 20 picks, 4000000000 loops would take 66667 bodies of at most 60000 loops.
    const std::vector<CLoopBody> input{
        Body(Picks(Repeat({9}, 20)), static_cast<std::int32_t>(4000000000u))};
    const std::vector<CLoopBody> packed = PackLoopBodies(input);
    EXPECT_EQ(packed, input);
}

} // namespace
