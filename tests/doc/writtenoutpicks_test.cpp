#include "doc/writtenoutpicks.h"

#include <gtest/gtest.h>

namespace {

// A loop body whose pick p carries `tag + p` in its raising value, so rows can be told apart.
CLoopBody MakeBody(int picks, int loopCount, int tag) {
    CLoopBody body;
    body.SetPickCount(picks);
    body.m_nLoopCount = loopCount;
    for (int p = 0; p < picks; ++p)
        body.GetPick(p).m_data[CPickRow::kRaising] = tag + p;
    return body;
}

int Tag(const CWrittenOutPicks& rows, std::uint64_t row) {
    return rows[row].m_data[CPickRow::kRaising];
}

TEST(WrittenOutPicks, RepeatsEachBodyInOrder) {
    const std::vector<CLoopBody> bodies{MakeBody(3, 2, 10), MakeBody(1, 1, 20)};
    const CWrittenOutPicks rows(bodies);
    ASSERT_EQ(rows.size(), 7u);
    const int expected[] = {10, 11, 12, 10, 11, 12, 20};
    for (std::uint64_t r = 0; r < 7; ++r)
        EXPECT_EQ(Tag(rows, r), expected[r]) << "row " << r;
}

TEST(WrittenOutPicks, BodiesWithoutRowsContributeNothing) {
    const std::vector<CLoopBody> bodies{MakeBody(2, 0, 10), MakeBody(0, 5, 20), MakeBody(0, -3, 30),
                                        MakeBody(1, 2, 40), MakeBody(0, 0, 50)};
    const CWrittenOutPicks rows(bodies);
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.GetRunCount(), 1u);
    EXPECT_EQ(Tag(rows, 0), 40);
    EXPECT_EQ(Tag(rows, 1), 40);
}

// The image stores loop counts unsigned, and the loom weaves a count of 2^31 or more that often.
TEST(WrittenOutPicks, LoopCountsAreReadUnsignedAsTheLoomReadsThem) {
    const std::vector<CLoopBody> bodies{MakeBody(2, -3, 30), MakeBody(1, 1, 40)};
    const CWrittenOutPicks rows(bodies);
    EXPECT_EQ(rows.size(), std::uint64_t{2} * 4294967293u + 1);
    EXPECT_EQ(Tag(rows, 8589934585u), 31);
    EXPECT_EQ(Tag(rows, 8589934586u), 40);
}

TEST(WrittenOutPicks, EmptyProgram) {
    EXPECT_TRUE(CWrittenOutPicks().empty());
    const std::vector<CLoopBody> none;
    EXPECT_EQ(CWrittenOutPicks(none).size(), 0u);
}

// 2 x 60000 picks woven 60000 times: 7.2 billion rows held in two entries.
TEST(WrittenOutPicks, LongProgramStaysSmall) {
    const std::vector<CLoopBody> bodies{MakeBody(60000, 60000, 0), MakeBody(60000, 60000, 100000)};
    const CWrittenOutPicks rows(bodies);
    EXPECT_EQ(rows.size(), 7200000000u);
    EXPECT_EQ(rows.GetRunCount(), 2u);
    EXPECT_EQ(Tag(rows, 0), 0);
    EXPECT_EQ(Tag(rows, 3599999999u), 59999);
    EXPECT_EQ(Tag(rows, 3600000000u), 100000);
    EXPECT_EQ(Tag(rows, 3600060001u), 100001);
    EXPECT_EQ(Tag(rows, 7199999999u), 159999);
}

// A woven pick back to its loop body, its pick there and its pass: what the loom's pick counter
// shows found in the editor. Loop bodies that weave nothing take no woven picks.
TEST(WrittenOutPicks, LocateFindsTheLoopBodyPickAndPassOfAWovenPick) {
    const std::vector<CLoopBody> bodies{MakeBody(3, 2, 0), MakeBody(2, 0, 0), MakeBody(0, 5, 0),
                                        MakeBody(4, 3, 0)};
    const std::vector<CLoopBody> long2{MakeBody(60000, 60000, 0), MakeBody(60000, 60000, 0)};
    struct SCase {
        const std::vector<CLoopBody>& program;
        std::uint64_t row;
        std::optional<SWovenPlace> place;
    };
    const std::vector<CLoopBody> none;
    const SCase cases[] = {
        {bodies, 0, SWovenPlace{{0, 0}, 0}},  // the first pick
        {bodies, 2, SWovenPlace{{0, 2}, 0}},  // the last pick of the first pass
        {bodies, 3, SWovenPlace{{0, 0}, 1}},  // the second pass begins
        {bodies, 5, SWovenPlace{{0, 2}, 1}},  // the last of the loop body
        {bodies, 6, SWovenPlace{{3, 0}, 0}},  // the next that weaves: count 0 and no picks skipped
        {bodies, 17, SWovenPlace{{3, 3}, 2}}, // the program's last
        {bodies, 18, std::nullopt},           // beyond the end
        {none, 0, std::nullopt},
        {long2, 3599999999u, SWovenPlace{{0, 59999}, 59999}},
        {long2, 3600060001u, SWovenPlace{{1, 1}, 1}},
        {long2, 7199999999u, SWovenPlace{{1, 59999}, 59999}},
        {long2, 7200000000u, std::nullopt},
    };
    for (const SCase& c : cases) {
        const CWrittenOutPicks rows(c.program);
        EXPECT_EQ(rows.Locate(c.row), c.place) << "row " << c.row;
    }
}

} // namespace
