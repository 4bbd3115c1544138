#include "loom/programcheck.h"

#include "weaves.h"

#include <gtest/gtest.h>

namespace {

SLoomSetup Floats(std::uint64_t warp, std::uint64_t weft = 0, int shafts = 4) {
    SLoomSetup setup;
    setup.shafts = shafts;
    setup.maxWarpFloat = warp;
    setup.maxWeftFloat = weft;
    return setup;
}

// Shaft 1 is raised on picks 1-3 and 5-8, down on pick 4; every other shaft floats at most 3.
CLoopBody SeamBody(int loopCount) {
    return Lifts({"12", "13", "14", "23", "12", "13", "14", "12"}, loopCount);
}

TEST(CheckFloats, AFloatOnlyAcrossTheSeamOfARepeatedBody) {
    EXPECT_TRUE(CheckProgram({SeamBody(1)}, Floats(6)).empty()); // the longest in a pass is 4
    const std::vector<SCheckFinding> findings = CheckProgram({SeamBody(3)}, Floats(6));
    ASSERT_EQ(findings.size(), 1u);
    const SCheckFinding& f = findings[0];
    EXPECT_EQ(f.rule, ECheckRule::WarpFloat);
    EXPECT_EQ(f.loopBody, 0);
    EXPECT_EQ(f.pick, 4); // picks 5-8 of one pass and 1-3 of the next
    EXPECT_EQ(f.wovenPick, 4u);
    EXPECT_TRUE(f.seam);
    EXPECT_EQ(f.text, "warp float of 7 picks on end 1 across the seam where the loop body "
                      "repeats (at most 6 allowed)");
}

TEST(CheckFloats, AFloatAcrossTheSeamIntoTheNextBody) {
    const std::vector<CLoopBody> bodies{Lifts({"23", "12", "13", "14", "12"}),
                                        Lifts({"13", "14", "12", "23"})};
    EXPECT_TRUE(CheckProgram({bodies[0]}, Floats(6)).empty());
    const std::vector<SCheckFinding> findings = CheckProgram(bodies, Floats(6));
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].loopBody, 0);
    EXPECT_EQ(findings[0].pick, 1);
    EXPECT_TRUE(findings[0].seam);
    EXPECT_NE(findings[0].text.find("7 picks"), std::string::npos) << findings[0].text;
    EXPECT_NE(findings[0].text.find("into the next loop body"), std::string::npos);
}

// A pick that leaves ends 3 and 4 down, woven 60000 times: one float as long as the whole run,
// counted from the stored pick; two such bodies of 60000 picks make one of 7.2 billion.
TEST(CheckFloats, FloatsOverManyRepeatsAreCountedWhole) {
    std::vector<SCheckFinding> findings = CheckProgram({Lifts({"12"}, 60000)}, Floats(100));
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].pick, 0);
    EXPECT_TRUE(findings[0].seam);
    EXPECT_EQ(findings[0].text, "warp float of 60000 picks on end 1 across the seam where the "
                                "loop body repeats (at most 100 allowed)");

    // A loop count of 2^32 - 1, as an image holds it, is woven that often.
    findings = CheckProgram({Lifts({"12"}, static_cast<std::int32_t>(4294967295u))}, Floats(100));
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_NE(findings[0].text.find("4294967295 picks"), std::string::npos) << findings[0].text;

    std::vector<CLoopBody> bodies{Lifts({"12"}, 60000), Lifts({"12"}, 60000)};
    for (CLoopBody& body : bodies)
        body.m_picks.resize(60000, body.m_picks[0]);
    findings = CheckProgram(bodies, Floats(100));
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_NE(findings[0].text.find("7200000000 picks"), std::string::npos) << findings[0].text;
}

// Loop bodies that weave nothing are skipped by the loom: a float runs on through them.
TEST(CheckFloats, BodiesThatWeaveNothingDoNotBreakAFloat) {
    const std::vector<CLoopBody> bodies{Lifts({"12", "13"}, 2), Lifts({"23"}, 0),
                                        Lifts({"14", "12"}, 2)};
    const std::vector<SCheckFinding> findings = CheckProgram(bodies, Floats(7));
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].rule, ECheckRule::WarpFloat); // shaft 1 raised on all 8 woven picks
    EXPECT_EQ(findings[0].wovenPick, 0u);
    EXPECT_EQ(findings[1].rule, ECheckRule::WeavesNothing);
    EXPECT_EQ(findings[1].loopBody, 1);
    EXPECT_FALSE(findings[1].wovenPick);
}

TEST(CheckFloats, WeftFloatsAcrossTheThreadingsEdge) {
    // Straight over 6 shafts: ends 5, 6 and 1, 2 of the next repeat are down on the first pick.
    const std::vector<CLoopBody> bodies{Lifts({"34", "123"})};
    const std::vector<SCheckFinding> findings = CheckProgram(bodies, Floats(0, 3, 6));
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].rule, ECheckRule::WeftFloat);
    EXPECT_EQ(findings[0].pick, 0);
    EXPECT_EQ(findings[0].text, "weft float over 4 ends from end 5 (at most 3 allowed)");
    // The same threading read from a WIF's warp of 600 ends: the same finding at the same end.
    SLoomSetup wif = Floats(0, 3, 6);
    wif.threading = EThreading::Wif;
    for (int e = 0; e < 600; ++e)
        wif.wifEnds.push_back(1u << (e % 6));
    EXPECT_EQ(CheckProgram(bodies, wif), findings);
    // Ends on shafts 1 2 1, repeated: ends 3 and 1 of the next repeat are raised together.
    wif.wifEnds = {1, 2, 1};
    wif.maxWeftFloat = 1;
    const std::vector<SCheckFinding> odd = CheckProgram({Lifts({"1"})}, wif);
    ASSERT_EQ(odd.size(), 1u);
    EXPECT_EQ(odd[0].text, "weft float over 2 ends from end 3 (at most 1 allowed)");
    SLoomSetup point = Floats(0, 3, 6);
    point.threading = EThreading::Point; // 1 2 3 4 5 6 5 4 3 2: ends 5-8 raised together
    EXPECT_EQ(CheckProgram({Lifts({"456"})}, point).size(), 1u);
}

// A pick's findings in the order of the rules, the picks in weaving order, the chip first.
TEST(CheckOrder, ProgramFirstThenWeavingOrder) {
    SLoomSetup setup = Floats(0);
    setup.selectors = 1;
    const std::vector<CLoopBody> bodies{Lifts({"12", "13"}, 2, {33}), Body({Lift("5")}, 1)};
    const std::vector<SCheckFinding> findings =
        CheckProgram(bodies, setup, SChipLimit{"24C01", 40});
    std::vector<std::string_view> rules;
    for (const SCheckFinding& f : findings)
        rules.push_back(RuleId(f.rule));
    EXPECT_EQ(rules, (std::vector<std::string_view>{"too-large-for-chip", "knife-above-shafts",
                                                    "no-interlacing", "no-weft-selected"}));
    EXPECT_EQ(findings[1].wovenPick, 4u);
}

} // namespace
