/*
 * Tests the threading code with setups and WIF texts small enough to work out by hand. A threading
 * is compared as one bit mask per end, in which bit s - 1 stands for shaft s, so the expected
 * vectors come either from a list of shaft numbers or as plain masks where an end lies on several
 * shafts. The WIF cases go through one helper that passes text on as bytes, and failures are
 * judged by their exact message.
 */
#include "doc/wifthreading.h"
#include "loom/loomsetup.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Builds one mask per end, with 0 for an end on no shaft: {1, 0, 2} becomes the masks 1, 0, 2 and
// shaft 4 would become 8. It can't express an end on two shafts.
std::vector<std::uint32_t> Shafts(std::initializer_list<int> shafts) {
    std::vector<std::uint32_t> ends;
    for (int s : shafts)
        ends.push_back(s == 0 ? 0 : 1u << (s - 1));
    return ends;
}

TEST(LoomSetup, StraightAndPointDraws) {
    SLoomSetup setup;
    EXPECT_EQ(ThreadingRepeat(setup).size(), 24u);
    setup.shafts = 4;
    EXPECT_EQ(ThreadingRepeat(setup), Shafts({1, 2, 3, 4}));
    setup.threading = EThreading::Point;
    // The way back leaves out both turning shafts, since the next repeat starts on shaft 1 again:
    // 4 shafts give 6 ends. With 2 shafts nothing is left between the turns, so point equals
    // straight.
    EXPECT_EQ(ThreadingRepeat(setup), Shafts({1, 2, 3, 4, 3, 2}));
    setup.shafts = 2;
    EXPECT_EQ(ThreadingRepeat(setup), Shafts({1, 2}));
}

TEST(LoomSetup, Colours) {
    EXPECT_EQ(ParseColour("#00ff7F"), (SRgb{0, 255, 127}));
    for (std::string_view bad : {"", "#", "00FF7F", "#00FF7", "#00FF7FF", "#00FG7F", "#-1FF7F"})
        EXPECT_FALSE(ParseColour(bad)) << bad;
}

bool ReadThreading(std::string_view wif, std::vector<std::uint32_t>& ends, CReason& error) {
    return ReadWifThreading({reinterpret_cast<const std::uint8_t*>(wif.data()), wif.size()}, ends,
                            error);
}

TEST(WifThreading, EndsOnTheirShafts) {
    std::vector<std::uint32_t> ends;
    CReason error;
    // Five ends, end 4 on no shaft, end 5 on two.
    ASSERT_TRUE(ReadThreading("[WEAVING]\nShafts=4\n[WARP]\nThreads=5\n[THREADING]\n1=1\n2=3\n"
                              "3=2\n5=4,1\n",
                              ends, error))
        << error.Text(CoreLanguage());
    // The last end carries shafts 4 and 1, so 8 + 1 = 9.
    EXPECT_EQ(ends, (std::vector<std::uint32_t>{1, 4, 2, 0, 9}));
    // Without [WARP] Threads, up to the highest end named.
    ASSERT_TRUE(ReadThreading("[THREADING]\n3=2\n1=1\n", ends, error))
        << error.Text(CoreLanguage());
    // The vector still held five ends from the first draft, so this also shows that a read
    // replaces the old contents.
    EXPECT_EQ(ends, Shafts({1, 0, 2}));
}

TEST(WifThreading, RefusesWhatIsNoThreadingForTheDobby) {
    const struct {
        std::string_view wif, error;
    } cases[] = {
        {"[WEAVING]\nShafts=4\n[LIFTPLAN]\n1=1\n", "the draft has no [THREADING]"},
        {"[THREADING]\n1=25\n", "the draft uses 25 shafts; the dobby has 24 knives"},
        {"[WEAVING]\nShafts=4\n[THREADING]\n1=5\n",
         "line 4, [THREADING] 1: shaft 5 is above Shafts=4"},
        {"[WARP]\nThreads=2000000\n[THREADING]\n1=1\n",
         "line 2, [WARP] Threads: 2000000 ends, more than the 1000000 that a threading holds"},
        {"[THREADING]\nx=1\n", "line 2, [THREADING] x: 'x' is not a positive integer"},
    };
    for (const auto& c : cases) {
        std::vector<std::uint32_t> ends;
        CReason error;
        EXPECT_FALSE(ReadThreading(c.wif, ends, error)) << c.wif;
        EXPECT_EQ(error.Text(CoreLanguage()), c.error) << c.wif;
    }
}

} // namespace
