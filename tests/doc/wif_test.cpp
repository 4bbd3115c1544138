/*
 * Checks reading and writing of WIF drafts, and the choice of a program format by file name. Text
 * goes through ReadWif into a document, and the tests compare the channels of its written-out
 * picks with expected sets; in the other direction WriteWif gives text that is searched for lines
 * or read again. A written WIF carries the program twice, as a standard draft and as an image in a
 * private section, so round trips are tested with that section, without it, and with the two
 * disagreeing. Random programs come from fixed seeds and are the same on every run.
 */
#include "doc/programformat.h"
#include "doc/writtenoutpicks.h"
#include "programbytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Lifts = std::vector<std::set<int>>; // per pick, the channels that are on (1-based)

Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// The document is kept on failure too, so that tests can check that a refused draft leaves no loop
// bodies in it. The reason is turned into text at once, in the language CoreLanguage gives.
struct ReadResult {
    bool ok;
    CWeaveDoc doc;
    std::string error;
};

ReadResult ReadWif(std::string_view text) {
    ReadResult r{false, {}, {}};
    CReason why;
    r.ok = GetProgramFormat(EProgramFormat::Wif).Read(ToBytes(text), r.doc, why);
    r.error = why.Text(CoreLanguage());
    return r;
}

std::string WriteWif(const CWeaveDoc& doc) {
    Bytes bytes;
    CReason error;
    // A failed write is recorded but does not stop the caller, which goes on with whatever bytes
    // there are.
    EXPECT_TRUE(GetProgramFormat(EProgramFormat::Wif).Write(doc, bytes, error))
        << error.Text(CoreLanguage());
    return std::string(bytes.begin(), bytes.end());
}

// The channels of every written-out pick; `last` limits them to the knives.
Lifts ChannelsOf(const CWeaveDoc& doc, int last = CPickRow::kChannelCount) {
    // Loops are unrolled here: a body of 2 picks woven twice gives 4 entries, a body woven zero
    // times gives none.
    Lifts lifts;
    const CWrittenOutPicks picks(doc.m_loopBodies);
    for (std::uint64_t p = 0; p < picks.size(); ++p) {
        // The set is added before any channel is tested, so a pick that lifts nothing still has
        // its place as an empty set and later picks keep their numbers.
        std::set<int>& on = lifts.emplace_back();
        for (int c = 0; c < last; ++c)
            if (picks[p].m_data[static_cast<std::size_t>(c)] != 0)
                on.insert(c + 1);
    }
    return lifts;
}

// A WIF becomes one loop body, woven once, with all values 0.
void ExpectSingleBody(const CWeaveDoc& doc) {
    // An ASSERT leaves only this helper. It keeps GetLoopBody(0) from being called on an empty
    // document, but the calling test runs on after it.
    ASSERT_EQ(doc.GetLoopBodyCount(), 1);
    EXPECT_EQ(doc.GetLoopBody(0).m_nLoopCount, 1);
    for (const CPickRow& pick : doc.GetLoopBody(0).m_picks)
        for (int v = CPickRow::kRaising; v <= CPickRow::kLetOff; ++v)
            EXPECT_EQ(pick.m_data[static_cast<std::size_t>(v)], 0);
}

// Threads=5 against four liftplan lines: the fifth pick exists without an entry and lifts nothing,
// which is the empty set at the end of the expected lifts.
constexpr std::string_view kTwill = R"([WIF]
Version=1.1
Source Program=Some Designer
[CONTENTS]
LIFTPLAN=true
[WEAVING]
Shafts=4
Rising Shed=true
[WEFT]
Threads=5
[LIFTPLAN]
1=1,2
2=2,3
3=3,4
4=4,1
)";
const Lifts kTwillLifts = {{1, 2}, {2, 3}, {3, 4}, {1, 4}, {}};

// The search goes on behind the inserted text. Replacing LF by CR LF would otherwise find the LF
// it has just inserted and never end. Text that does not contain the searched string comes back
// unchanged.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// All spellings must give the lifts of the plain draft. [CONTENTS] does not decide what is read:
// one case has none, and another denies the liftplan and announces a treadling instead. A line
// without an equals sign passes in a foreign private section, though the same in [LIFTPLAN] is
// refused.
TEST(WifRead, LiftplanDraftInEveryAcceptedSpelling) {
    const std::string twill(kTwill);
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"as written", twill},
        {"CRLF and a byte-order mark", "\xEF\xBB\xBF" + Replace(twill, "\n", "\r\n")},
        {"CR alone, as the old Mac OS ends lines", Replace(twill, "\n", "\r")},
        {"CR, LF and CR LF mixed",
         Replace(Replace(twill, "1=1,2\n", "1=1,2\r"), "3=3,4\n", "3=3,4\r\n")},
        {"a ';' in a value is text, one after a number or a section's name a comment",
         Replace(Replace(twill, "Rising Shed=true",
                         "Rising Shed=true ; not sinking\nTitle;Part=Twill; 2/2"),
                 "[WEFT]", "[WEFT] ; the picks")},
        {"lower-case sections and keys",
         Replace(Replace(Replace(twill, "[LIFTPLAN]", "[liftplan]"), "Rising Shed", "rising shed"),
                 "[WEFT]", "[Weft]")},
        {"blanks, comments and blank lines",
         Replace(Replace(twill, "2=2,3", "  2 = 2 , 3  ; the second pick\n\n; a note"),
                 "\n3=", "\n   \t\n3=")},
        {"sections in another order, no [CONTENTS]",
         "[LIFTPLAN]\n1=1,2\n2=2,3\n3=3,4\n4=4,1\n[WEFT]\nThreads=5\n[WEAVING]\nShafts=4\n"},
        {"booleans yes, on, 1", Replace(twill, "Rising Shed=true", "Rising Shed=on")},
        {"a wrong [CONTENTS]", Replace(twill, "LIFTPLAN=true", "LIFTPLAN=false\nTREADLING=true")},
        {"other programs' sections and private data",
         twill + "[PRIVATE SOMEONE ELSE]\nbinary junk without an equals sign\n[NOTES]\n1=Note; "
                 "with text\n[THREADING]\n1=1\n[WARP]\nThreads=4\nUnits=centimeters\n"},
    };
    for (const auto& c : cases) {
        const ReadResult r = ReadWif(c.text);
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
        ExpectSingleBody(r.doc);
        EXPECT_EQ(ChannelsOf(r.doc), kTwillLifts) << c.name;
    }
}

// A pick lifts the union of the shafts tied to its treadles, and treadle 0 adds nothing: with 1=1
// and 3=3,8 in the tie-up, the entry 1,0,3 lifts 1, 3 and 8. For a sinking shed the result is the
// complement within Shafts: of 4 shafts with 1 listed, 2 to 4 rise. The 26-shaft draft is accepted
// because the two shafts beyond the 24 knives are never lifted.
TEST(WifRead, TreadlingThroughTheTieupAndSinkingSheds) {
    const struct {
        const char* name;
        const char* text;
        Lifts lifts;
    } cases[] = {
        {"single treadles",
         "[WEAVING]\nShafts=4\n[TIEUP]\n1=1,3\n2=2,4\n[TREADLING]\n1=1\n2=2\n3=1\n",
         {{1, 3}, {2, 4}, {1, 3}}},
        {"several treadles per pick: the union of their tie-ups",
         "[TIEUP]\n1=1\n2=2,3\n3=3,8\n[TREADLING]\n1=1,2\n2=2,3\n3=0\n4=\n5=1,0,3\n",
         {{1, 2, 3}, {2, 3, 8}, {}, {}, {1, 3, 8}}},
        {"a liftplan wins over the treadling",
         "[TIEUP]\n1=1\n[TREADLING]\n1=1\n[LIFTPLAN]\n1=2\n",
         {{2}}},
        {"sinking shed: the other shafts rise, and a pick without entry lifts all",
         "[WEAVING]\nShafts=4\nRising Shed=false\n[WEFT]\nThreads=3\n[LIFTPLAN]\n1=1\n2=1,2,3,4\n",
         {{2, 3, 4}, {}, {1, 2, 3, 4}}},
        {"sinking shed through a tie-up, 26 shafts of which 25 and 26 always sink",
         "[WEAVING]\nShafts=26\nRising Shed=no\n[TIEUP]\n1=1,25,26\n[TREADLING]\n1=1\n",
         {{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}}},
        {"the highest pick number sets the count without Threads",
         "[LIFTPLAN]\n3=24\n1=1\n",
         {{1}, {}, {24}}},
        {"entries beyond Threads are left out", "[WEFT]\nThreads=1\n[LIFTPLAN]\n1=5\n2=6\n", {{5}}},
        {"treadles without a tie-up line lift nothing, as Fiberworks writes them",
         "[WEAVING]\nShafts=4\nTreadles=6\n[TIEUP]\n1=1,2\n2=2,3\n6=0\n[TREADLING]\n1=1\n2=5\n3=6\n"
         "4=2,5\n5=4\n",
         {{1, 2}, {}, {}, {2, 3}, {}}},
        {"a treadling without a tie-up", "[TREADLING]\n1=1\n2=0\n", {{}, {}}},
        {"a later entry for a pick wins", "[LIFTPLAN]\n1=1\n1=2\n", {{2}}},
    };
    // The first draft that is refused ends the test, since its document has no lifts to compare.
    for (const auto& c : cases) {
        const ReadResult r = ReadWif(c.text);
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
        ExpectSingleBody(r.doc);
        EXPECT_EQ(ChannelsOf(r.doc), c.lifts) << c.name;
    }
}

// Colour n within 1 to 8 drives channel 32 + n, so colour 7 gives 39 and colour 3 gives 35. One
// number above 8 switches the whole draft to order of first use: the picks 12, 3, 12, 1, 3 become
// 33, 34, 33, 35, 34. With a single colour in the draft no selector is set, whether or not some
// picks lack a colour.
TEST(WifRead, WeftColoursOneToEightDriveTheirChannelsOtherNumbersGoByFirstUse) {
    const struct {
        const char* name;
        const char* colours;
        std::vector<int> selector; // per pick, the selector channel, 0 for none
    } cases[] = {
        {"one colour sets no channel", "[WEFT]\nThreads=4\nColor=3\n", {0, 0, 0, 0}},
        {"the default and the listed ones",
         "[WEFT]\nThreads=5\nColor=7\n[WEFT COLORS]\n2=3\n4=1\n5=3\n",
         {39, 35, 39, 33, 35}},
        {"without a default, unlisted picks have no colour",
         "[WEFT]\nThreads=4\n[WEFT COLORS]\n2=4\n4=5\n",
         {0, 36, 0, 37}},
        {"a colour above 8: all go by first use",
         "[WEFT]\nThreads=5\nColor=12\n[WEFT COLORS]\n2=3\n4=1\n5=3\n",
         {33, 34, 33, 35, 34}},
        {"colours with their RGB values, and a comment",
         "[WEFT]\nThreads=2\nColor=2,0,0,255 ; blue\n[WEFT COLORS]\n1=8,9,9,9\n",
         {40, 34}},
        {"one colour given, the other picks none",
         "[WEFT]\nThreads=3\n[WEFT COLORS]\n2=4\n",
         {0, 0, 0}},
        {"eight colours",
         "[WEFT]\nThreads=8\n[WEFT COLORS]\n1=8\n2=7\n3=6\n4=5\n5=4\n6=3\n7=2\n8=1\n",
         {40, 39, 38, 37, 36, 35, 34, 33}},
        {"eight colours, not all within 1-8",
         "[WEFT]\nThreads=8\n[WEFT COLORS]\n1=8\n2=7\n3=6\n4=5\n5=4\n6=3\n7=2\n8=10\n",
         {33, 34, 35, 36, 37, 38, 39, 40}},
    };
    for (const auto& c : cases) {
        // The added liftplan lifts shaft 1 on the first pick only, which is why the expected set
        // of that pick starts with 1 and the others start empty.
        const ReadResult r = ReadWif(std::string("[LIFTPLAN]\n1=1\n") + c.colours);
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
        const Lifts channels = ChannelsOf(r.doc);
        ASSERT_EQ(channels.size(), c.selector.size()) << c.name;
        for (std::size_t p = 0; p < channels.size(); ++p) {
            std::set<int> expected;
            if (p == 0)
                expected.insert(1);
            if (c.selector[p] != 0)
                expected.insert(c.selector[p]);
            EXPECT_EQ(channels[p], expected) << c.name << ", pick " << p + 1;
        }
    }
}

TEST(WifRead, SeventeenShaftDraftOf641Picks) {
    // The standard fixes the sequence of mt19937 for a given seed, so a failure can be repeated on
    // any platform.
    std::mt19937 random(17);
    std::ostringstream wif;
    wif << "[WEAVING]\r\nShafts=17\r\nRising Shed=true\r\n[WEFT]\r\nThreads=641\r\n[LIFTPLAN]\r\n";
    Lifts expected(641);
    for (int p = 1; p <= 641; ++p) {
        std::string shafts;
        for (int s = 1; s <= 17; ++s) {
            if (random() % 2) {
                expected[static_cast<std::size_t>(p - 1)].insert(s);
                shafts += (shafts.empty() ? "" : ",") + std::to_string(s);
            }
        }
        // Picks 97, 194, 291, 388, 485 and 582 get no line. Their shafts have already been drawn
        // and entered in the expected lifts, so these are cleared again; a pick that drew no shaft
        // still gets a line with an empty value.
        if (p % 97 != 0) // some picks without entry
            wif << p << "=" << shafts << "\r\n";
        else
            expected[static_cast<std::size_t>(p - 1)].clear();
    }
    const ReadResult r = ReadWif(wif.str());
    ASSERT_TRUE(r.ok) << r.error;
    ExpectSingleBody(r.doc);
    EXPECT_EQ(ChannelsOf(r.doc), expected);
}

TEST(WifRead, BadDraftsAreRefusedNamingSectionKeyAndLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[LIFTPLAN]\n1=1\nx=2\n", "line 3, [LIFTPLAN] x: 'x' is not a positive integer"},
        {"[LIFTPLAN]\n0=1\n", "line 2, [LIFTPLAN] 0: '0' is not a positive integer"},
        {"[LIFTPLAN]\n-1=1\n", "line 2, [LIFTPLAN] -1: '-1' is not a positive integer"},
        {"[LIFTPLAN]\n1=1,b\n", "line 2, [LIFTPLAN] 1: 'b' is not a shaft number"},
        {"[WEAVING]\nShafts=4\n[LIFTPLAN]\n1=1\n2=5\n",
         "line 5, [LIFTPLAN] 2: shaft 5 is above Shafts=4"},
        {"[WEAVING]\nShafts=4\n[TIEUP]\n1=9\n[TREADLING]\n1=1\n",
         "line 4, [TIEUP] 1: shaft 9 is above Shafts=4"},
        {"[WEAVING]\nTreadles=2\n[TIEUP]\n1=1\n[TREADLING]\n1=1\n2=1,3\n",
         "line 7, [TREADLING] 2: treadle 3 is above Treadles=2"},
        {"[WEAVING]\nTreadles=some\n[TREADLING]\n1=1\n",
         "line 2, [WEAVING] Treadles: 'some' is not a number of treadles"},
        {"[LIFTPLAN]\r1=1\rx=2\r", "line 3, [LIFTPLAN] x: 'x' is not a positive integer"},
        {"[LIFTPLAN]\r\n\r\n1=1\r\r\nx=2", "line 5, [LIFTPLAN] x: 'x' is not a positive integer"},
        // Text from the file is quoted with its control characters escaped.
        {"[LIFTPLAN]\n1=1,\x01\x1B[2J\x7F\n",
         "line 2, [LIFTPLAN] 1: '\\x01\\x1B[2J\\x7F' is not a shaft"},
        {"[WIF]\nVersion=1.1\n[WEFT]\nThreads=3\n",
         "the draft has neither [LIFTPLAN] nor [TREADLING]"},
        {"[WEFT]\nThreads=60001\n[LIFTPLAN]\n1=1\n",
         "line 2, [WEFT] Threads: 60001 picks, more than the 60000"},
        {"[LIFTPLAN]\n1=1\n60001=2\n", "line 3, [LIFTPLAN] 60001: 60001 picks"},
        // A private program may hold more picks than a loop body, but no more than a WIF holds.
        {"[PRIVATE TESSARA PROGRAM]\n1=5A5A\n[WEFT]\nThreads=1000001\n[LIFTPLAN]\n1=1\n",
         "line 4, [WEFT] Threads: 1000001 picks, more than the 1000000 that a WIF holds"},
        {"[LIFTPLAN]\n99999999999999999999999=2\n", "[LIFTPLAN] 99999999999999999999999: "},
        {"[WEFT]\nThreads=many\n[LIFTPLAN]\n",
         "line 2, [WEFT] Threads: 'many' is not a number of threads"},
        {"[WEAVING]\nRising Shed=maybe\n[LIFTPLAN]\n",
         "line 2, [WEAVING] Rising Shed: 'maybe' is not true/false"},
        {"[WEAVING]\nShafts=0\n[LIFTPLAN]\n", "line 2, [WEAVING] Shafts: '0' is not a positive"},
        {"[LIFTPLAN]\n1=1\njust words\n", "line 3, [LIFTPLAN]: expected KEY=VALUE"},
        {"[LIFTPLAN]\n1=1,25\n", "the draft uses 25 shafts; the dobby has 24 knives"},
        {"[LIFTPLAN]\n1=1,40\n2=3000\n", "the draft uses 3000 shafts"},
        {"[WEAVING]\nShafts=32\nRising Shed=false\n[LIFTPLAN]\n1=25,26,27,28,29,30,31\n",
         "the draft uses 32 shafts"},
        {"[LIFTPLAN]\n1=1\n[WEFT]\nThreads=9\n[WEFT COLORS]\n1=1\n2=2\n3=3\n4=4\n5=5\n6=6\n7=7\n"
         "8=8\n9=9\n",
         "the picks use 9 weft colours; the weft selector has 8 channels"},
        {"[LIFTPLAN]\n1=1\n[WEFT COLORS]\n1=red\n", "line 4, [WEFT COLORS] 1: 'red' is not a"},
    };
    for (const auto& c : cases) {
        const ReadResult r = ReadWif(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << "\n" << r.error;
        // A draft can fail after valid lines have been read; no part of the program may remain in
        // the document.
        EXPECT_EQ(r.doc.GetLoopBodyCount(), 0) << c.text;
    }
}

TEST(WifRead, ANulByteInTheTextIsEscapedInTheReason) {
    // The length is given because a string built from a plain pointer would end at the NUL. Twenty
    // characters reach just past the x, so the last line has no line end and must be read all the
    // same.
    const std::string text("[LIFTPLAN]\n1=1\n2=3\0x\n", 20);
    const ReadResult r = ReadWif(text);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "line 3, [LIFTPLAN] 2: '3\\x00x' is not a shaft number");
}

// Random programs within the loom's ranges: a few loop bodies, some empty or woven zero times.
CWeaveDoc RandomProgram(std::mt19937& random) {
    // At most 4 bodies of 11 picks woven 3 times, 132 written-out picks, so neither pick limit
    // comes into play.
    CWeaveDoc doc;
    const int bodies = static_cast<int>(random() % 5);
    for (int b = 0; b < bodies; ++b) {
        CLoopBody body;
        body.m_nLoopCount = static_cast<std::int32_t>(random() % 4);
        body.SetPickCount(static_cast<int>(random() % 12));
        // Channels 33 to 40, the weft selectors, are set in about half the bodies only. There a
        // pick may select several at once, which the draft part of a WIF cannot express.
        const bool colours = random() % 2 == 0;
        for (CPickRow& pick : body.m_picks) {
            for (int c = 0; c < CPickRow::kChannelCount; ++c)
                if (c < 32 || colours)
                    pick.m_data[static_cast<std::size_t>(c)] = random() % 3 == 0;
            for (int v = CPickRow::kRaising; v <= CPickRow::kLetOff; ++v)
                pick.m_data[static_cast<std::size_t>(v)] =
                    static_cast<std::int32_t>(random() % 256);
        }
        doc.AppendLoopBody(body);
    }
    return doc;
}

TEST(WifRoundTrip, ProgramToWifAndBackIsByteIdentical) {
    // One generator runs through all rounds by reference, so each round gets a different program.
    std::mt19937 random(1);
    for (int i = 0; i < 300; ++i) {
        const CWeaveDoc program = RandomProgram(random);
        const ReadResult back = ReadWif(WriteWif(program));
        ASSERT_TRUE(back.ok) << back.error;
        // Comparing images covers loop structure, counts and value columns, none of which the
        // draft part can give back; only the private section can.
        ASSERT_EQ(ImageOf(back.doc), ImageOf(program)) << "program " << i;
    }
}

// The liftplan as the writer lists it: pick=shafts lines, in order.
std::string LiftplanOf(const std::string& wif) {
    // The section ends at the first blank line, which is not included. The text must have a
    // [LIFTPLAN]: without one, substr throws for a start past the end.
    const std::size_t start = wif.find("[LIFTPLAN]");
    return wif.substr(start, wif.find("\r\n\r\n", start) - start);
}

// The WIF without Tessara's private section, as a program that knows only the standard reads it.
std::string WithoutPrivateSection(std::string wif) {
    const std::size_t start = wif.find("[PRIVATE TESSARA PROGRAM]");
    if (start != std::string::npos) {
        const std::size_t end = wif.find("\r\n\r\n", start);
        // The 4 takes the blank line along, so the sections before and after stay separated as
        // they were. Without a blank line everything to the end goes, and a WIF without the
        // section is returned as it came.
        wif.erase(start, end == std::string::npos ? std::string::npos : end + 4 - start);
    }
    return wif;
}

TEST(WifRoundTrip, DraftToProgramAndBackKeepsTheLiftplan) {
    std::mt19937 random(2);
    for (int i = 0; i < 200; ++i) {
        const int picks = 1 + static_cast<int>(random() % 40);
        std::ostringstream draft;
        Lifts lifts(static_cast<std::size_t>(picks));
        draft << "[WEAVING]\nShafts=24\n[WEFT]\nThreads=" << picks << "\n[LIFTPLAN]\n";
        for (int p = 1; p <= picks; ++p) {
            draft << p << "=";
            for (int s = 1; s <= 24; ++s)
                if (random() % 4 == 0) {
                    // Each shaft leaves a comma behind it, so lines end in one, as in 1=3,7, and
                    // the reader has to accept that.
                    draft << s << ",";
                    lifts[static_cast<std::size_t>(p - 1)].insert(s);
                }
            draft << "\n";
        }
        const ReadResult program = ReadWif(draft.str());
        ASSERT_TRUE(program.ok) << program.error;
        // Limited to the 24 knives, because this test is about the liftplan and not about the
        // selector channels.
        EXPECT_EQ(ChannelsOf(program.doc, 24), lifts) << draft.str();
        // The liftplan that is written, read without the private program that would restore the
        // document regardless.
        const std::string written = WithoutPrivateSection(WriteWif(program.doc));
        ASSERT_EQ(written.find("PRIVATE"), std::string::npos);
        const ReadResult again = ReadWif(written);
        ASSERT_TRUE(again.ok) << again.error;
        EXPECT_EQ(ChannelsOf(again.doc, 24), lifts) << written;
        // Written a second time, the lines themselves must agree, not only the lifts they stand
        // for.
        EXPECT_EQ(LiftplanOf(WriteWif(again.doc)), LiftplanOf(written));
    }
}

// Weaves 2 times 2 picks, 0 times 3 and once 1, so 5 picks in all. The take-up value, the loop of
// two and the skipped body have no place in a draft, which makes this program show whether the
// private section was used.
CWeaveDoc TwoBodyProgram() {
    CWeaveDoc doc;
    CLoopBody body;
    body.m_nLoopCount = 2;
    body.SetPickCount(2);
    body.GetPick(0).m_data[0] = 1;
    body.GetPick(0).m_data[CPickRow::kTakeUp] = 7;
    body.GetPick(1).m_data[23] = 1;
    body.GetPick(1).m_data[34] = 1; // selector channel 35
    body.GetPick(1).m_data[36] = 1; // and 37: the lowest one gives the colour
    doc.AppendLoopBody(body);
    CLoopBody skipped;
    skipped.m_nLoopCount = 0;
    skipped.SetPickCount(3);
    doc.AppendLoopBody(skipped);
    CLoopBody last;
    last.SetPickCount(1);
    last.GetPick(0).m_data[26] = 1; // the positioning stop is no knife
    doc.AppendLoopBody(last);
    return doc;
}

TEST(WifWrite, ListsThePicksInWeavingOrderOverAStraightDraw) {
    const std::string wif = WriteWif(TwoBodyProgram());
    for (const char* expected :
         {"[WIF]\r\nVersion=1.1\r\n", "Source Program=Tessara\r\n",
          "[WEAVING]\r\nShafts=24\r\nTreadles=24\r\nRising Shed=true\r\n",
          "[WARP]\r\nThreads=24\r\nColor=9\r\n", "[THREADING]\r\n1=1\r\n2=2\r\n",
          "23=23\r\n24=24\r\n\r\n", "[WEFT]\r\nThreads=5\r\nColor=3\r\n",
          "[LIFTPLAN]\r\n1=1\r\n2=24\r\n3=1\r\n4=24\r\n\r\n",
          "[COLOR PALETTE]\r\nEntries=9\r\nRange=0,255\r\n",
          "[PRIVATE TESSARA PROGRAM]\r\n1=5A5A0000"}) {
        EXPECT_NE(wif.find(expected), std::string::npos) << expected << "\n" << wif;
    }
    // A set holds equal values once, so a size of 9 means that all nine colours differ. The text
    // is cut at the equals sign, since with their line numbers the entries would differ anyway.
    std::set<std::string> colourTable;
    std::istringstream lines(wif.substr(wif.find("[COLOR TABLE]")));
    std::string line;
    // Skips the section's header. As getline splits at LF, the blank line that ends the section
    // arrives as a lone CR.
    std::getline(lines, line);
    while (std::getline(lines, line) && line != "\r")
        colourTable.insert(line.substr(line.find('=')));
    EXPECT_EQ(colourTable.size(), 9u);
    // The one selector colour in use is every pick's default: no pick needs a line of its own.
    EXPECT_EQ(wif.find("WEFT COLORS"), std::string::npos);
}

// Readers in use refuse drafts without a palette, a colour table or default colours.
TEST(WifWrite, APaletteAColourTableAndDefaultColoursAlsoWithoutSelectors) {
    CWeaveDoc doc;
    doc.AppendLoopBody(CLoopBody{});
    doc.GetLoopBody(0).SetPickCount(2);
    const std::string wif = WriteWif(doc);
    // Neither pick sets a selector, and the default weft colour is then 1.
    for (const char* expected :
         {"COLOR PALETTE=true\r\n", "COLOR TABLE=true\r\n", "[COLOR PALETTE]\r\nEntries=9\r\n",
          "[COLOR TABLE]\r\n1=0,0,0\r\n", "9=255,255,255\r\n\r\n",
          "[WEFT]\r\nThreads=2\r\nColor=1\r\n", "[WARP]\r\nThreads=24\r\nColor=9\r\n",
          // No pick lifts a shaft, yet the liftplan has a line: some readers refuse an empty one.
          "[LIFTPLAN]\r\n1=\r\n\r\n"})
        EXPECT_NE(wif.find(expected), std::string::npos) << expected << "\n" << wif;
    EXPECT_EQ(wif.find("WEFT COLORS"), std::string::npos);
}

// A program's selectors as channel numbers per written-out pick, 0 for none.
CWeaveDoc ProgramWithSelectors(const std::vector<std::vector<int>>& selectors) {
    CWeaveDoc doc;
    CLoopBody body;
    body.SetPickCount(static_cast<int>(selectors.size()));
    for (std::size_t p = 0; p < selectors.size(); ++p) {
        // Gives every pick a knife, a different one for the first 24 picks, so that picks that
        // were lost or swapped show in the lifts.
        body.m_picks[p].m_data[p % 24] = 1;
        for (int channel : selectors[p])
            body.m_picks[p].m_data[static_cast<std::size_t>(channel - 1)] = 1;
    }
    doc.AppendLoopBody(body);
    return doc;
}

// Without the private section the selectors have to survive as weft colours alone. Channel 33
// becomes colour 1 and comes back as 33, even where the draft uses only some of the colours.
TEST(WifRoundTrip, SelectorsComeBackThroughADesignProgramThatDropsThePrivateSection) {
    const std::vector<std::vector<int>> cases[] = {
        {{33}, {34}, {40}, {35}, {40}, {33}},
        {{40}, {36}},
        {{35}, {}, {37}, {}}, // picks without a selector get the lowest colour in use
        {{38}, {38}, {38}},   // one colour: a single weft, no selector
        {{33}, {34}, {35}, {36}, {37}, {38}, {39}, {40}},
    };
    for (const auto& selectors : cases) {
        const CWeaveDoc program = ProgramWithSelectors(selectors);
        const ReadResult back = ReadWif(WithoutPrivateSection(WriteWif(program)));
        ASSERT_TRUE(back.ok) << back.error;
        const Lifts channels = ChannelsOf(back.doc);
        ASSERT_EQ(channels.size(), selectors.size());
        // The set is sorted, so its first element is the lowest selector in use. In the program
        // using 35 and 37 the two picks without a selector take 35.
        std::set<int> used;
        for (const auto& s : selectors)
            used.insert(s.begin(), s.end());
        for (std::size_t p = 0; p < selectors.size(); ++p) {
            std::set<int> expected{static_cast<int>(p % 24) + 1};
            // With one selector in the whole program the draft has a single colour, and reading it
            // sets no selector at all.
            if (used.size() > 1)
                expected.insert(selectors[p].empty() ? *used.begin() : selectors[p][0]);
            EXPECT_EQ(channels[p], expected) << "pick " << p + 1;
        }
    }
}

TEST(WifWrite, PicksThatSelectSeveralWeftChannelsAreNamedWithWhatTheyLose) {
    const IProgramFormat& wif = GetProgramFormat(EProgramFormat::Wif);
    // An empty text means that nothing is lost. A pick without a selector is no loss either,
    // although it takes on a colour.
    EXPECT_EQ(wif.DescribeLosses(ProgramWithSelectors({{33}, {34}, {}})).Text(CoreLanguage()), "");
    EXPECT_EQ(GetProgramFormat(EProgramFormat::Json)
                  .DescribeLosses(ProgramWithSelectors({{33, 34}}))
                  .Text(CoreLanguage()),
              "");
    // Pick 2 keeps 35 and loses 40, pick 4 keeps 33 and loses 34 and 36.
    const CWeaveDoc program = ProgramWithSelectors({{33}, {35, 40}, {34}, {33, 34, 36}});
    EXPECT_EQ(wif.DescribeLosses(program).Text(CoreLanguage()),
              "2 picks select several weft selector channels; a WIF gives each pick one weft "
              "colour, so the draft keeps each pick's lowest channel (its private section keeps "
              "them all):\npick 2 loses 40\npick 4 loses 34, 36");
    // They still come back whole with the private section.
    const ReadResult back = ReadWif(WriteWif(program));
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(ImageOf(back.doc), ImageOf(program));

    // The list stops after ten picks and counts the others, here 25 - 10 = 15, which keeps the
    // message short for long programs.
    std::vector<std::vector<int>> many(25, {39, 40});
    const std::string text = wif.DescribeLosses(ProgramWithSelectors(many)).Text(CoreLanguage());
    EXPECT_TRUE(text.starts_with("25 picks select")) << text;
    EXPECT_TRUE(text.ends_with("\npick 10 loses 40\nand 15 more picks")) << text;
}

TEST(WifWrite, MoreThanAMillionWrittenOutPicksIsRefused) {
    CWeaveDoc doc;
    CLoopBody body;
    body.SetPickCount(2);
    // 2 picks woven 500000 times are exactly the 1000000 that may be written; the single pick
    // added further down takes the program one over the limit.
    body.m_nLoopCount = 500000;
    doc.AppendLoopBody(body);
    Bytes bytes;
    CReason error;
    EXPECT_TRUE(GetProgramFormat(EProgramFormat::Wif).Write(doc, bytes, error))
        << error.Text(CoreLanguage());
    doc.AppendLoopBody(CLoopBody{});
    doc.GetLoopBody(1).SetPickCount(1);
    EXPECT_FALSE(GetProgramFormat(EProgramFormat::Wif).Write(doc, bytes, error));
    EXPECT_EQ(error.Text(CoreLanguage()),
              "the program weaves 1000001 picks; a WIF lists every pick, and at most "
              "1000000 are written");
}

// A loop count of 2^31 or more, read from an image, is woven that often: the export counts it
// as the loom does and refuses, instead of leaving the loop body out.
TEST(WifWrite, ALoopCountAbove2To31CountsAsTheLoomReadsIt) {
    CWeaveDoc doc;
    CLoopBody body;
    body.SetPickCount(1);
    // Stored as a signed 32-bit number this is -1294967296. Taken as signed it would count as
    // nothing or less; taken as unsigned it gives 3000000000 picks, plus 2 from the second body.
    body.m_nLoopCount = static_cast<std::int32_t>(3000000000u);
    doc.AppendLoopBody(body);
    body.SetPickCount(2);
    body.m_nLoopCount = 1;
    doc.AppendLoopBody(body);
    EXPECT_EQ(doc.GetTotalPicks(), 3000000002u);
    EXPECT_EQ(CWrittenOutPicks(doc.m_loopBodies).size(), 3000000002u);
    Bytes bytes;
    CReason error;
    EXPECT_FALSE(GetProgramFormat(EProgramFormat::Wif).Write(doc, bytes, error));
    EXPECT_EQ(error.Text(CoreLanguage()),
              "the program weaves 3000000002 picks; a WIF lists every pick, and at most "
              "1000000 are written");
}

// The private program counts only as long as it weaves the liftplan beside it. Once the third pick
// also lifts shaft 2 the draft is used: one body of five picks, without the loops and the take-up
// value.
TEST(WifPrivateSection, AChangedDesignWinsOverThePrivateProgram) {
    const CWeaveDoc program = TwoBodyProgram();
    const std::string wif = WriteWif(program);
    const std::string changed = Replace(wif, "3=1\r\n4=24\r\n", "3=1,2\r\n4=24\r\n");
    const ReadResult r = ReadWif(changed);
    ASSERT_TRUE(r.ok) << r.error;
    ExpectSingleBody(r.doc);
    EXPECT_EQ(ChannelsOf(r.doc, 24), (Lifts{{1}, {24}, {1, 2}, {24}, {}}));

    // A private section whose image is damaged, or out of order, is ignored the same way.
    const std::size_t privateAt = wif.find("[PRIVATE TESSARA PROGRAM]");
    // The cases are a changed image byte, a first line numbered 2, and an odd number of hex
    // digits. None is an error: the unchanged liftplan is read as a plain draft, whose picks the
    // lifts below show.
    for (const std::string& damaged :
         {Replace(wif, "1=5A5A", "1=5B5A"), Replace(wif, "\r\n1=5A5A", "\r\n2=5A5A"),
          wif.substr(0, privateAt) + "[PRIVATE TESSARA PROGRAM]\r\n1=5A5\r\n"}) {
        const ReadResult d = ReadWif(damaged);
        ASSERT_TRUE(d.ok) << d.error;
        ExpectSingleBody(d.doc);
        EXPECT_EQ(ChannelsOf(d.doc, 24), (Lifts{{1}, {24}, {1}, {24}, {}}));
    }
}

// A loop body holds 60000 picks, but a program weaves far more; its WIF still comes back whole.
TEST(WifPrivateSection, AProgramLongerThanALoopBodyComesBack) {
    // 2 picks woven 40000 times are 80000 written out, above the 60000 of a single loop body. The
    // WIF can be read only because the private program brings its loop back.
    CWeaveDoc program;
    CLoopBody body;
    body.SetPickCount(2);
    body.GetPick(0).m_data[4] = 1;
    body.GetPick(1).m_data[CPickRow::kRaising] = 3;
    body.m_nLoopCount = 40000;
    program.AppendLoopBody(body);
    const std::string wif = WriteWif(program);
    const ReadResult back = ReadWif(wif);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(ImageOf(back.doc), ImageOf(program));

    // Pick 79999 is odd and so the first pick of the loop, which lifts shaft 5. Lifting 6 instead
    // sets the private program aside, and the draft alone would need a single body of 80000 picks,
    // so the file is refused.
    const ReadResult changed = ReadWif(Replace(wif, "\r\n79999=5\r\n", "\r\n79999=6\r\n"));
    EXPECT_FALSE(changed.ok);
    EXPECT_NE(changed.error.find("[WEFT] Threads: 80000 picks, more than the 60000"),
              std::string::npos)
        << changed.error;
}

// Only the last extension of a path counts, in upper or lower case, and a bare wif is a file name
// without one. Names of formats must match exactly, case included.
TEST(ProgramFormats, ChosenByExtensionInAnyCaseOrByName) {
    EXPECT_EQ(ProgramFormatFromPath("a/b.HEB"), EProgramFormat::Heb);
    EXPECT_EQ(ProgramFormatFromPath("x.Json"), EProgramFormat::Json);
    EXPECT_EQ(ProgramFormatFromPath("draft.wif"), EProgramFormat::Wif);
    EXPECT_EQ(ProgramFormatFromPath("draft.wif.txt"), std::nullopt);
    EXPECT_EQ(ProgramFormatFromPath("wif"), std::nullopt);
    EXPECT_EQ(ProgramFormatFromName("wif"), EProgramFormat::Wif);
    EXPECT_EQ(ProgramFormatFromName("WIF"), std::nullopt);
}

// Each format names itself and its files; only the program image keeps the path it opens from.
TEST(ProgramFormats, DescribeThemselves) {
    // A format's name is also its file extension and the pattern in its dialog filter. A new entry
    // in kProgramFormats has to keep these in step to pass.
    for (const EProgramFormat format : kProgramFormats) {
        const IProgramFormat& f = GetProgramFormat(format);
        const std::string name(f.GetName());
        EXPECT_EQ(ProgramFormatFromName(name), format) << name;
        EXPECT_EQ(ProgramFormatFromPath("draft." + name), format) << name;
        EXPECT_TRUE(std::string(f.GetFilter()).ends_with("(*." + name + ")")) << name;
        EXPECT_EQ(f.KeepsPath(), format == EProgramFormat::Heb) << name;
    }
    EXPECT_EQ(kProgramFormats[0], EProgramFormat::Heb) << "the dialogs offer the image first";
}

} // namespace

namespace {

// One document is loaded into again and again, so each successful load must also replace the path
// and the modified state that the one before left.
TEST(ProgramFiles, AnImportedFileOpensUntitledAndModified) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "tessara_wif_test_files";
    // An earlier run that stopped at an ASSERT never reached the removal at the end, and copy_file
    // below fails if its target already exists.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto write = [&](const char* name, std::string_view text) {
        // The stream is a temporary, closed with this statement, so the file is complete before
        // its path is returned.
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    };
    const fs::path wif = write("draft.WIF", kTwill);
    CWeaveDoc doc;
    CReason error;
    ASSERT_TRUE(LoadProgramFile(wif, doc, error)) << error.Text(CoreLanguage());
    EXPECT_TRUE(doc.IsUntitled());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ChannelsOf(doc), kTwillLifts);

    const fs::path json = write("program.json", R"({"loopBodies": []})");
    ASSERT_TRUE(LoadProgramFile(json, doc, error)) << error.Text(CoreLanguage());
    EXPECT_TRUE(doc.IsUntitled() && doc.IsModified());

    ASSERT_TRUE(TwoBodyProgram().SaveFile(dir / "program.heb"));
    ASSERT_TRUE(LoadProgramFile(dir / "program.heb", doc, error)) << error.Text(CoreLanguage());
    EXPECT_EQ(doc.GetPathName(), dir / "program.heb");
    EXPECT_FALSE(doc.IsModified());

    // The extension decides: a program image named .wif is no draft.
    fs::copy_file(dir / "program.heb", dir / "image.wif");
    // The image is taken for text in which no section is found, so the reason speaks of a draft
    // without lifts and not of a wrong file type.
    EXPECT_FALSE(LoadProgramFile(dir / "image.wif", doc, error));
    EXPECT_EQ(error.Text(CoreLanguage()), "the draft has neither [LIFTPLAN] nor [TREADLING]");
    EXPECT_FALSE(LoadProgramFile(write("empty.wif", ""), doc, error));
    EXPECT_EQ(error.Text(CoreLanguage()), "empty file");
    fs::remove_all(dir);
}

} // namespace
