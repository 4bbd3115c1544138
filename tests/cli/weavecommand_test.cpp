/*
 * Checks the weave command, which writes a program from a weave's name and numbers. Weave runs the
 * whole command line with its output captured, and Knives loads the written file back and turns
 * each pick into a row of 0 and 1, so the tests can compare rows with literal patterns. The tests
 * cover the patterns, the choice of file format and the refusal of wrong arguments. Each test
 * works in a temporary folder of its own, which the fixture clears before and after.
 */
#include "cli/commands.h"
#include "doc/programformat.h"
#include "doc/weavedoc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct SResult {
    int status;
    std::string out;
    std::string err;
};

// Goes through RunTessaraCli and not the command alone, so the choice of language applies: --lang
// en fixes the texts the tests look for. The vector the lambda returns is a temporary that lives
// until the call ends, so its strings stay valid while the command runs.
SResult Weave(const std::vector<std::string>& args) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = RunTessaraCli([&] {
        std::vector<std::string> all{"--lang", "en", "weave"};
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }());
    std::string out = ::testing::internal::GetCapturedStdout();
    return {status, out, ::testing::internal::GetCapturedStderr()};
}

class WeaveCommand : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("tessara_weave_test_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string File(const std::string& name) const { return (m_dir / name).string(); }

    // The knives of each pick of the program in `file`, as '0'/'1', after checking that it is
    // one loop body woven once with nothing but knives 1 to `shafts` set.
    static std::vector<std::string> Knives(const std::string& file, int shafts) {
        CWeaveDoc doc;
        std::string error;
        EXPECT_TRUE(LoadProgramFile(file, doc, error)) << error;
        std::vector<std::string> rows;
        // An ASSERT cannot be used in a function that returns a value, so a wrong count is
        // recorded by hand and an empty list returned. This also keeps GetLoopBody(0) from being
        // called on a program without loop bodies.
        if (doc.GetLoopBodyCount() != 1) {
            ADD_FAILURE() << doc.GetLoopBodyCount() << " loop bodies";
            return rows;
        }
        EXPECT_EQ(doc.GetLoopBody(0).m_nLoopCount, 1);
        for (const CPickRow& pick : doc.GetLoopBody(0).m_picks) {
            std::string row;
            // Goes over all cells of the pick, past the shafts too: with 5 shafts, cells 0 to 4
            // make the row and each cell from 5 on must be 0.
            for (int c = 0; c < CPickRow::kCellCount; ++c) {
                const std::int32_t cell = pick.m_data[static_cast<std::size_t>(c)];
                if (c < shafts)
                    row += cell != 0 ? '1' : '0';
                else
                    EXPECT_EQ(cell, 0) << "cell " << c << " beyond the shafts";
            }
            rows.push_back(row);
        }
        return rows;
    }

    fs::path m_dir;
};

TEST_F(WeaveCommand, WritesEachKindByItsDefinition) {
    struct SCase {
        std::vector<std::string> weave;
        int shafts;
        int picks;
        std::vector<std::string> rows;
    };
    // A twill moves its runs one knife to the right on each pick, or to the left with --left: 2/2
    // on 6 shafts starts 110011 and goes on with 011001. A satin 5/2 lifts knife 0, then 2, 4, 6 -
    // 5 = 1 and 3, counted from 0, and on 6 shafts knife 5 repeats knife 0. With --warp-faced the
    // lifted and lowered knives change places. A basket alternates in blocks of N by N, a warp-rib
    // repeats each pick N times, and a weft-rib widens each run of knives to N.
    const SCase cases[] = {
        {{"plain"}, 5, 3, {"10101", "01010", "10101"}},
        {{"twill", "2/2"}, 6, 5, {"110011", "011001", "001100", "100110", "110011"}},
        {{"twill", "3/1", "--left"}, 4, 4, {"1110", "1101", "1011", "0111"}},
        {{"twill", "2/1/1/2"}, 7, 2, {"1101001", "0110100"}},
        {{"satin", "5/2"}, 6, 6, {"100001", "001000", "000010", "010000", "000100", "100001"}},
        {{"satin", "5/3", "--warp-faced"}, 5, 2, {"01111", "11101"}},
        {{"basket", "2"}, 5, 5, {"11001", "11001", "00110", "00110", "11001"}},
        {{"warp-rib", "2"}, 3, 5, {"101", "101", "010", "010", "101"}},
        {{"weft-rib", "2"}, 6, 3, {"110011", "001100", "110011"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.weave[0]);
        std::vector<std::string> args = c.weave;
        const std::string out = File("out.heb");
        // The cases share one output file, so a run that succeeds must replace the previous weave
        // for the rows to match.
        args.insert(args.end(), {"--shafts", std::to_string(c.shafts), "--picks",
                                 std::to_string(c.picks), "-o", out});
        const SResult r = Weave(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(Knives(out, c.shafts), c.rows);
    }
}

// As import and export: the format by the output's extension, the program image for "-".
TEST_F(WeaveCommand, WritesTheFormatOfTheOutputsExtension) {
    const std::vector<std::string> weave = {"twill", "1/3", "--picks", "9", "--shafts", "24"};
    std::vector<std::string> programs;
    for (const char* name : {"t.heb", "t.json", "t.WIF", "t.loom"}) {
        SCOPED_TRACE(name);
        std::vector<std::string> args = weave;
        args.insert(args.end(), {"-o", File(name)});
        ASSERT_EQ(Weave(args).status, 0);
        const std::vector<std::string> rows = Knives(File(name), 24);
        ASSERT_EQ(rows.size(), 9u);
        // A 1/3 twill repeats after 4 picks, so the ninth, at index 8, is the first pick again:
        // 1000 six times over 24 shafts.
        EXPECT_EQ(rows[8], "100010001000100010001000");
    }
    std::ifstream heb(File("t.heb"), std::ios::binary);
    const std::string image{std::istreambuf_iterator<char>(heb), {}};
    std::ifstream other(File("t.loom"), std::ios::binary);
    // An extension that names no known format gives the same bytes as .heb.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}), image);
    std::vector<std::string> args = weave;
    args.insert(args.end(), {"-o", "-"});
    const SResult r = Weave(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, image);
}

TEST_F(WeaveCommand, UsageErrorsAndFailures) {
    struct SCase {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::string out = File("out.heb");
    // Limits are tested one step outside: 0 and 25 shafts, 60001 picks. In 8/2 the step 2 would
    // only reach knives 0, 2, 4 and 6 of 8, hence the refusal. Status 2 marks a refused command
    // line; the last case has a valid one and fails with 1 because its folder does not exist.
    const SCase cases[] = {
        {{"--shafts", "8", "--picks", "8", "-o", out}, 2, "weave needs a kind: plain, twill"},
        {{"herringbone", "--shafts", "8", "--picks", "8", "-o", out},
         2,
         "unknown weave 'herringbone' (plain, twill"},
        {{"plain", "1/1", "--shafts", "8", "--picks", "8", "-o", out},
         2,
         "weave takes one kind and its parameters"},
        {{"twill", "2/2", "3/3", "--shafts", "8", "--picks", "8", "-o", out},
         2,
         "weave takes one kind and its parameters"},
        {{"twill", "--shafts", "8", "--picks", "8", "-o", out},
         2,
         "twill: a twill needs up and down runs in pairs"},
        {{"twill", "2/2/1", "--shafts", "8", "--picks", "8", "-o", out},
         2,
         "twill 2/2/1: a twill needs up and down runs in pairs"},
        {{"twill", "2/0", "--shafts", "8", "--picks", "8", "-o", out}, 2, "twill 2/0: a twill"},
        {{"satin", "8/2", "--shafts", "8", "--picks", "8", "-o", out},
         2,
         "satin 8/2: the step 2 shares the factor 2 with 8, so some knives would never be lifted; "
         "take a step coprime to 8"},
        {{"satin", "8", "--shafts", "8", "--picks", "8", "-o", out},
         2,
         "satin 8: a satin N/S needs N from 2 to 60000 and a step S from 1 to N - 1"},
        {{"satin", "8/9", "--shafts", "8", "--picks", "8", "-o", out}, 2, "satin 8/9: a satin N/S"},
        {{"basket", "x", "--shafts", "8", "--picks", "8", "-o", out},
         2,
         "basket x: N must be from 1 to 60000"},
        {{"warp-rib", "2/2", "--shafts", "8", "--picks", "8", "-o", out},
         2,
         "warp-rib 2/2: N must be from 1 to 60000"},
        {{"weft-rib", "--shafts", "8", "--picks", "8", "-o", out}, 2, "weft-rib: N must be"},
        {{"satin", "5/2", "--left", "--shafts", "8", "--picks", "8", "-o", out},
         2,
         "--left is for twill and plain only"},
        {{"twill", "2/2", "--warp-faced", "--shafts", "8", "--picks", "8", "-o", out},
         2,
         "--warp-faced is for satin only"},
        {{"plain", "--picks", "8", "-o", out}, 2, "--shafts needs a number from 1 to 24"},
        {{"plain", "--shafts", "25", "--picks", "8", "-o", out}, 2, "--shafts needs a number"},
        {{"plain", "--shafts", "0", "--picks", "8", "-o", out}, 2, "--shafts needs a number"},
        {{"plain", "--picks", "8", "-o", out, "--shafts"}, 2, "--shafts needs a number"},
        {{"plain", "--shafts", "8", "-o", out}, 2, "--picks needs a number from 1 to 60000"},
        {{"plain", "--shafts", "8", "--picks", "60001", "-o", out}, 2, "--picks needs a number"},
        {{"plain", "--shafts", "8", "--picks", "8x", "-o", out}, 2, "--picks needs a number"},
        {{"plain", "--shafts", "8", "--picks", "8"}, 2, "weave needs -o OUT"},
        {{"plain", "--shafts", "8", "--picks", "8", "-o"}, 2, "option -o needs a file name"},
        {{"plain", "--shafts", "8", "--picks", "8", "-o", out, "-o", out},
         2,
         "option -o given twice"},
        {{"plain", "--shafts", "8", "--picks", "8", "--loops", "2", "-o", out},
         2,
         "unknown option '--loops'"},
        {{"plain", "--shafts", "8", "--picks", "8", "-o", File("no such folder/out.heb")},
         1,
         "out.heb: no such file"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.err);
        const SResult r = Weave(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find("tessara-cli: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        // The cases share this path, so a refused command that still wrote it would be noticed
        // here, and later cases would fail too.
        EXPECT_FALSE(fs::exists(out)) << "nothing is written";
    }
}

} // namespace
