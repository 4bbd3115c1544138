#include "doc/programdiff.h"

#include <gtest/gtest.h>

namespace {

// A loop body whose pick p carries `tag + p` in its raising value.
CLoopBody MakeBody(int picks, int loopCount, int tag) {
    CLoopBody body;
    body.SetPickCount(picks);
    body.m_nLoopCount = loopCount;
    for (int p = 0; p < picks; ++p)
        body.GetPick(p).m_data[CPickRow::kRaising] = tag + p;
    return body;
}

TEST(ProgramDiff, EqualProgramsHaveNoDifference) {
    const std::vector<CLoopBody> a{MakeBody(3, 2, 10), MakeBody(1, 4, 20)};
    const SProgramDiff diff = ComparePrograms(a, a, 10);
    EXPECT_TRUE(diff.Equal());
    EXPECT_EQ(diff.wovenPicksA, 10u);
    EXPECT_EQ(diff.loopBodiesChanged + diff.loopBodiesAdded + diff.loopBodiesRemoved, 0u);
}

// One pick changed: every woven repeat of it differs, and nothing else.
TEST(ProgramDiff, OneChangedPickIsFoundInEveryRepeat) {
    const std::vector<CLoopBody> a{MakeBody(2, 1, 0), MakeBody(3, 3, 10)};
    std::vector<CLoopBody> b = a;
    b[1].GetPick(2).m_data[7] = 1;
    const SProgramDiff diff = ComparePrograms(a, b, 10);
    ASSERT_EQ(diff.differences.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(diff.differences[i].wovenPick, 2 + 2 + 3 * i);
        EXPECT_EQ(diff.differences[i].a, (SPickPlace{1, 2}));
        EXPECT_EQ(diff.differences[i].b, (SPickPlace{1, 2}));
    }
    EXPECT_FALSE(diff.moreDifferences);
    EXPECT_EQ(diff.loopBodiesChanged, 1u);
    EXPECT_EQ(diff.picksChanged, 1u);
    EXPECT_EQ(ComparePrograms(a, b, 2).differences.size(), 2u);
    EXPECT_TRUE(ComparePrograms(a, b, 2).moreDifferences);
}

// The same woven picks from other loop bodies are equal: a body of 2 picks woven 6 times is a
// body of 4 woven 3 times; loop bodies that weave nothing do not count.
TEST(ProgramDiff, TheWovenPicksDecideNotTheLoopBodies) {
    CLoopBody four = MakeBody(2, 2, 0);
    four.m_picks.insert(four.m_picks.end(), four.m_picks.begin(), four.m_picks.end());
    four.m_nLoopCount = 3;
    const std::vector<CLoopBody> a{MakeBody(2, 6, 0)};
    const std::vector<CLoopBody> b{MakeBody(5, 0, 50), four, MakeBody(0, 3, 0)};
    const SProgramDiff diff = ComparePrograms(a, b, 10);
    EXPECT_TRUE(diff.Equal());
    EXPECT_EQ(diff.loopBodiesChanged, 1u);
    EXPECT_EQ(diff.loopBodiesAdded, 2u);
}

TEST(ProgramDiff, PicksPastTheShorterProgramsEndDiffer) {
    const std::vector<CLoopBody> a{MakeBody(2, 1, 0)};
    const std::vector<CLoopBody> b{MakeBody(2, 1, 0), MakeBody(1, 5, 9)};
    const SProgramDiff diff = ComparePrograms(a, b, 3);
    ASSERT_EQ(diff.differences.size(), 3u);
    EXPECT_EQ(diff.differences[0].wovenPick, 2u);
    EXPECT_FALSE(diff.differences[0].a);
    EXPECT_EQ(diff.differences[2].b, (SPickPlace{1, 0}));
    EXPECT_TRUE(diff.moreDifferences);
    EXPECT_EQ(diff.loopBodiesAdded, 1u);
    const SProgramDiff back = ComparePrograms(b, a, 10);
    EXPECT_EQ(back.differences.size(), 5u);
    EXPECT_FALSE(back.differences[4].b);
    EXPECT_EQ(back.loopBodiesRemoved, 1u);
}

// Loop bodies are matched where equal: an inserted one is added, not every later one changed.
TEST(ProgramDiff, CountsLoopBodiesAddedRemovedAndChanged) {
    const std::vector<CLoopBody> a{MakeBody(1, 1, 0), MakeBody(2, 1, 10), MakeBody(3, 1, 20),
                                   MakeBody(1, 1, 30)};
    std::vector<CLoopBody> b{MakeBody(1, 1, 0), MakeBody(4, 1, 40), MakeBody(2, 1, 10),
                             MakeBody(3, 1, 20), MakeBody(2, 1, 31)};
    const SProgramDiff diff = ComparePrograms(a, b, 10);
    EXPECT_EQ(diff.loopBodiesAdded, 1u);
    EXPECT_EQ(diff.loopBodiesRemoved, 0u);
    EXPECT_EQ(diff.loopBodiesChanged, 1u);
    EXPECT_EQ(diff.picksChanged, 2u); // the last body: one pick differs, one is new
    EXPECT_EQ(diff.differences.front().wovenPick, 1u);
}

CLoopBody BodyOf(std::initializer_list<int> raising, int loopCount) {
    CLoopBody body;
    for (int value : raising)
        body.m_picks.emplace_back().m_data[CPickRow::kRaising] = value;
    body.m_nLoopCount = loopCount;
    return body;
}

// Periods 5 and 3 can agree on 5 + 3 - 2 = 6 picks (abaaba) and still differ at the seventh: the
// stretch is skipped only after p + q - gcd(p, q) equal picks.
TEST(ProgramDiff, PeriodsThatAgreeOnAlmostTheirWindowStillDiffer) {
    const std::vector<CLoopBody> a{BodyOf({0, 1, 0, 0, 1}, 3)};
    const std::vector<CLoopBody> b{BodyOf({0, 1, 0}, 5)};
    const SProgramDiff diff = ComparePrograms(a, b, 1);
    ASSERT_EQ(diff.differences.size(), 1u);
    EXPECT_EQ(diff.differences[0].wovenPick, 6u);
    EXPECT_EQ(diff.differences[0].a, (SPickPlace{0, 1}));
    EXPECT_EQ(diff.differences[0].b, (SPickPlace{0, 0}));
}

// 7.2 billion woven picks each, equal but for the very last: found without writing them out,
// also where the two sides' loop bodies have other lengths (60000 against 30000 picks).
TEST(ProgramDiff, AstronomicallyLongProgramsAreComparedExactly) {
    std::vector<CLoopBody> a{MakeBody(60000, 60000, 0), MakeBody(60000, 60000, 0)};
    CLoopBody half = MakeBody(30000, 240000, 0);
    for (int p = 0; p < 30000; ++p)
        half.GetPick(p).m_data[CPickRow::kRaising] = 0;
    for (CLoopBody& body : a)
        for (CPickRow& pick : body.m_picks)
            pick.m_data[CPickRow::kRaising] = 0;
    std::vector<CLoopBody> b{half};
    EXPECT_TRUE(ComparePrograms(a, b, 10).Equal());
    b.back().m_nLoopCount -= 1;
    CLoopBody last = MakeBody(30000, 1, 0);
    for (int p = 0; p < 30000; ++p)
        last.GetPick(p).m_data[CPickRow::kRaising] = 0;
    last.GetPick(29999).m_data[0] = 1;
    b.push_back(last);
    const SProgramDiff diff = ComparePrograms(a, b, 10);
    ASSERT_EQ(diff.differences.size(), 1u);
    EXPECT_EQ(diff.differences[0].wovenPick, 7200000000u - 1);
    EXPECT_EQ(diff.differences[0].a, (SPickPlace{1, 59999}));
    EXPECT_EQ(diff.differences[0].b, (SPickPlace{1, 29999}));
}

} // namespace

namespace {

using Marks = std::vector<std::vector<std::size_t>>;

// The picks of A that the editor marks: each once, however often it is woven; where B ends, the
// rest of A; where only B goes on, nothing of A.
TEST(DifferingPicks, EachDifferingPickOfAOnceInItsLoopBody) {
    const std::vector<CLoopBody> a{MakeBody(2, 1, 0), MakeBody(3, 60000, 10)};
    std::vector<CLoopBody> changed = a;
    changed[1].GetPick(2).m_data[7] = 1;
    changed[0].GetPick(0).m_data[7] = 1;
    const std::vector<CLoopBody> five{BodyOf({0, 1, 0, 0, 1}, 3)};
    const struct {
        const char* name;
        std::vector<CLoopBody> a;
        std::vector<CLoopBody> b;
        Marks marks;
    } cases[] = {
        {"equal", a, a, {{}, {}}},
        {"two picks changed", a, changed, {{0}, {2}}},
        {"B ends inside A's second loop body",
         a,
         {MakeBody(2, 1, 0), MakeBody(3, 1, 10)},
         {{}, {0, 1, 2}}},
        {"B goes on after A", a, {a[0], a[1], MakeBody(4, 2, 50)}, {{}, {}}},
        // 01001 01001 01001 against 010 010 010 010 010: woven picks 6, 7, 9, 10, 11, 13 and 14.
        {"periods 5 and 3", five, {BodyOf({0, 1, 0}, 5)}, {{0, 1, 2, 3, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DifferingPicksOfA(c.a, c.b), c.marks);
    }
}

} // namespace
