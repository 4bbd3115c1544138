/*
 * Runs the check, render and sheet commands in this process on small programs saved to a temporary
 * folder, and compares exit status, standard output and standard error with exact expectations.
 * The programs start as a clean twill; a test then breaks one thing, saves the document and passes
 * its path to the command. Status 1 stands for findings or a file that cannot be used, and status
 * 2 for a wrong command line. The fixture gives each test its own folder, so saved programs and
 * pictures do not meet.
 */
#include "cli/commands.h"
#include "doc/weavedoc.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

// Both captures must be started before the command runs and both are ended here, since GoogleTest
// allows one open capture for a stream at a time.
Result Invoke(int (*command)(CliArgs), std::vector<std::string> args) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = command(args);
    std::string out = ::testing::internal::GetCapturedStdout();
    return {status, out, ::testing::internal::GetCapturedStderr()};
}

// Turns shaft digits and channel numbers, both counted from 1, into flags counted from 0:
// Lift("12") sets m_data[0], m_data[1] and, through the default channel 33, m_data[32]. Each shaft
// is one character, so only shafts 1 to 9 can be named. An empty string lifts nothing, and an
// empty channel list selects no weft.
CPickRow Lift(const std::string& shafts, std::initializer_list<int> channels = {33}) {
    CPickRow pick;
    for (char c : shafts)
        pick.m_data[static_cast<std::size_t>(c - '1')] = 1;
    for (int channel : channels)
        pick.m_data[static_cast<std::size_t>(channel - 1)] = 1;
    return pick;
}

// Each shaft is up on two neighbouring picks, and the last pick joins on to the first, so the loop
// can repeat without a long float. A count of 0 gives a body that has picks but weaves none of
// them.
CLoopBody Twill(int loopCount) {
    CLoopBody body;
    body.m_picks = {Lift("12"), Lift("23"), Lift("34"), Lift("14")};
    body.m_nLoopCount = loopCount;
    return body;
}

// A 2/2 twill on 4 shafts woven 3 times, then twice, every pick selecting channel 33: clean for
// the loom of kLoom.
CWeaveDoc CleanProgram() {
    CWeaveDoc doc;
    doc.AppendLoopBody(Twill(3));
    doc.AppendLoopBody(Twill(2));
    return doc;
}

// Two selectors put channels 33 and 34 in use. The limits leave room for the twill's floats of 2
// but not for the 7-pick and 3-end floats made below.
const std::vector<std::string> kLoom = {"--shafts",         "4", "--selectors",      "2",
                                        "--max-warp-float", "6", "--max-weft-float", "2"};

class LoomCommands : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("tessara_loom_cli_test_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left its folder behind; old files there could make an
        // existence check pass or fail wrongly.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Save(const CWeaveDoc& doc, const std::string& name) {
        const std::string path = (m_dir / name).string();
        // The check is a non-fatal one because ASSERT_TRUE cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(doc.SaveFile(path));
        return path;
    }

    fs::path m_dir;
};

// The pick that the table's programs change: loop body 2, pick 3, woven pick 15.
CPickRow& third(CWeaveDoc& doc) {
    // Indexes count from 0 while the reports count from 1. Loop body 1 weaves 3 x 4 = 12 picks, so
    // pick 3 of loop body 2 is woven pick 12 + 3 = 15. The reference points into the document and
    // is good only while its picks stay in place.
    return doc.GetLoopBody(1).GetPick(2);
}

// Each program breaks one rule in one place (loop body and pick from 1, null for the whole
// program or a whole loop body).
TEST_F(LoomCommands, CheckFindsEachRuleWhereItIsBroken) {
    struct Case {
        const char* rule;
        // A plain function pointer is enough, as the lambdas capture nothing and get the document
        // as their argument.
        void (*breakIt)(CWeaveDoc&);
        int loopBody, pick, wovenPick;
        std::vector<std::string> more;
    };
    // Each change must break its own rule and no other, because exactly one finding is accepted.
    // Lift("3") leaves shafts 4, 1 and 2 down side by side where a straight draw repeats, a weft
    // float of 3 against the limit of 2. The chip case needs no change: 40 bytes, 16 for each of 2
    // loop bodies and 8 for each of 8 picks make 136, more than the 128 of a 24C01.
    const Case cases[] = {
        {"knife-above-shafts", [](CWeaveDoc& d) { third(d).m_data[6] = 1; }, 2, 3, 15, {}},
        {"no-interlacing", [](CWeaveDoc& d) { third(d) = Lift(""); }, 2, 3, 15, {}},
        {"no-interlacing", [](CWeaveDoc& d) { third(d) = Lift("1234"); }, 2, 3, 15, {}},
        {"no-weft-selected", [](CWeaveDoc& d) { third(d) = Lift("34", {}); }, 2, 3, 15, {}},
        {"several-wefts-selected",
         [](CWeaveDoc& d) {
             third(d) = Lift("34", {33, 34});
         },
         2,
         3,
         15,
         {}},
        {"selector-not-in-use",
         [](CWeaveDoc& d) {
             third(d) = Lift("34", {33, 35});
         },
         2,
         3,
         15,
         {}},
        {"weft-float", [](CWeaveDoc& d) { third(d) = Lift("3"); }, 2, 3, 15, {}},
        // Shaft 1 raised on 7 picks of one pass (the first pick leaves it down).
        {"warp-float",
         [](CWeaveDoc& d) {
             // The float starts on pick 2, so it is reported at woven pick 12 + 2 = 14. The first
             // pick also cuts it off from the end of loop body 1, where shaft 1 is up.
             d.GetLoopBody(1).m_picks = {Lift("23"), Lift("12"), Lift("13"), Lift("14"),
                                         Lift("12"), Lift("13"), Lift("14"), Lift("12")};
             // Woven once, the body has no seam, which keeps the finding's seam flag false.
             d.GetLoopBody(1).m_nLoopCount = 1;
         },
         2,
         2,
         14,
         {}},
        {"weaves-nothing", [](CWeaveDoc& d) { d.InsertLoopBody(1, Twill(0)); }, 2, 0, 0, {}},
        {"weaves-nothing", [](CWeaveDoc& d) { d.AppendLoopBody(CLoopBody{}); }, 3, 0, 0, {}},
        {"too-large-for-chip", [](CWeaveDoc&) {}, 0, 0, 0, {"--chip", "24C01"}},
    };
    std::vector<std::string> clean = kLoom;
    clean.insert(clean.end(),
                 {Save(CleanProgram(), "clean.heb"), "--format", "json", "--chip", "24C512"});
    // The unbroken program has to pass first; otherwise a finding below could come from the base
    // program and not from the change.
    const Result ok = Invoke(RunCheck, clean);
    EXPECT_EQ(ok.status, 0) << ok.out << ok.err;
    EXPECT_EQ(nlohmann::json::parse(ok.out), nlohmann::json::array());

    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " " + std::to_string(n));
        CWeaveDoc doc = CleanProgram();
        c.breakIt(doc);
        std::vector<std::string> args = kLoom;
        args.insert(args.end(), c.more.begin(), c.more.end());
        // The format option and the file go last in this order, because the text run below removes
        // the two arguments before the file name by their place from the end.
        args.insert(args.end(), {"--format", "json", Save(doc, std::to_string(n++) + ".heb")});
        const Result r = Invoke(RunCheck, args);
        EXPECT_EQ(r.status, 1) << r.err;
        const nlohmann::json findings = nlohmann::json::parse(r.out);
        // A fatal check, since findings[0] is read next.
        ASSERT_EQ(findings.size(), 1u) << findings.dump(1);
        const nlohmann::json& f = findings[0];
        EXPECT_EQ(f["rule"], c.rule);
        // The table writes 0 for a place that does not apply, and the JSON has null there.
        const auto numberOrNull = [](int n) {
            return n == 0 ? nlohmann::json(nullptr) : nlohmann::json(n);
        };
        EXPECT_EQ(f["loopBody"], numberOrNull(c.loopBody));
        EXPECT_EQ(f["pick"], numberOrNull(c.pick));
        EXPECT_EQ(f["wovenPick"], numberOrNull(c.wovenPick));
        EXPECT_EQ(f["seam"], false);
        EXPECT_TRUE(f["text"].is_string() && !f["text"].get<std::string>().empty());
        // The same finding as a line of text.
        args.erase(args.end() - 3, args.end() - 1);
        const Result text = Invoke(RunCheck, args);
        EXPECT_EQ(text.status, 1);
        EXPECT_NE(text.out.find("[" + std::string(c.rule) + "]\n"), std::string::npos) << text.out;
    }
}

// Shaft 1 is up on picks 5 to 8 of the first pass and on picks 1 to 3 of the second, 4 + 3 = 7
// picks in a row. Neither run alone exceeds the limit of 6, so the float is found only by
// following the cloth over the repeat. The place reported is where it starts.
TEST_F(LoomCommands, CheckNamesASeamFloat) {
    CWeaveDoc doc;
    CLoopBody body;
    body.m_picks = {Lift("12"), Lift("13"), Lift("14"), Lift("23"),
                    Lift("12"), Lift("13"), Lift("14"), Lift("12")};
    body.m_nLoopCount = 2;
    doc.AppendLoopBody(body);
    const Result r =
        Invoke(RunCheck, {Save(doc, "seam.heb"), "--shafts", "4", "--max-warp-float=6"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "loop body 1, pick 5, woven pick 5: warp float of 7 picks on end 1 across the "
                     "seam where the loop body repeats (at most 6 allowed) [warp-float]\n");
}

// A value out of range, a missing value and an unknown word are all usage errors with status 2.
// Status 1 is left for a well-formed command line that fails later, such as a threading file that
// does not exist.
TEST_F(LoomCommands, OptionErrors) {
    const std::string heb = Save(CleanProgram(), "p.heb");
    const std::string png = (m_dir / "p.png").string();
    const struct {
        int (*command)(CliArgs);
        std::vector<std::string> args;
        int status;
        std::string error;
    } cases[] = {
        {RunCheck, {heb, "--shafts", "1"}, 2, "option --shafts needs a number from 2 to 24"},
        {RunCheck, {heb, "--shafts=25"}, 2, "option --shafts needs a number from 2 to 24"},
        {RunCheck, {heb, "--shafts"}, 2, "option --shafts needs a number from 2 to 24"},
        {RunCheck, {heb, "--selectors", "9"}, 2, "option --selectors needs a number from 0 to 8"},
        {RunCheck, {heb, "--warp-colour", "red"}, 2, "option --warp-colour needs a colour #RRGGBB"},
        {RunCheck,
         {heb, "--selector-colour", "9=#000000"},
         2,
         "option --selector-colour needs K=#RRGGBB with K from 1 to 8"},
        {RunCheck,
         {heb, "--selectors", "2", "--selector-colour", "3=#000000"},
         2,
         "--selector-colour: selector 3 is not in use (--selectors 2)"},
        {RunCheck,
         {heb, "--max-warp-float", "-1"},
         2,
         "option --max-warp-float needs a whole number (0: not checked)"},
        {RunCheck,
         {heb, "--threading"},
         2,
         "option --threading needs straight, point or a WIF file"},
        {RunCheck, {heb, "--threading", "none.wif"}, 1, "none.wif: no such file"},
        {RunCheck, {heb, "--format", "xml"}, 2, "option --format needs text or json"},
        {RunCheck,
         {heb, "--chip", "24C3"},
         2,
         "check: unknown chip '24C3' (see 'tessara-cli chips')"},
        {RunCheck, {heb, heb}, 2, "check takes one program file"},
        {RunCheck, {heb, "--colour"}, 2, "unknown option '--colour'"},
        {RunRender, {heb}, 2, "render needs -o OUT.png"},
        {RunRender, {"-o", png}, 2, "render takes one program file"},
        {RunRender, {heb, "-o", png, "--view", "side"}, 2, "option --view needs cloth or program"},
        {RunRender,
         {heb, "-o", png, "--cell", "17"},
         2,
         "option --cell needs a number from 1 to 16"},
        {RunRender,
         {heb, "-o", png, "--cell", "0"},
         2,
         "option --cell needs a number from 1 to 16"},
        {RunRender,
         {heb, "-o", png, "--view", "program", "--ends", "8"},
         2,
         "option --ends is for the cloth view"},
        {RunSheet, {heb}, 2, "sheet needs -o OUT.pdf"},
        {RunSheet, {heb, heb, "-o", png}, 2, "sheet takes one program file"},
        {RunSheet,
         {heb, "-o", png, "--shafts", "1"},
         2,
         "option --shafts needs a number from 2 to 24"},
        // These tests link no drawing: a build without Qt says so and writes nothing.
        {RunSheet,
         {heb, "-o", png},
         1,
         "this build of tessara-cli cannot write job sheets (it was built without Qt)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const Result r = Invoke(c.command, c.args);
        EXPECT_EQ(r.status, c.status);
        // The prefix and the line end are part of the search, so a message with more text after it
        // does not match.
        EXPECT_NE(r.err.find("tessara-cli: " + c.error + "\n"), std::string::npos) << r.err;
    }
    // One check after the loop covers the render and sheet cases together: a refused command must
    // not leave an output file.
    EXPECT_FALSE(fs::exists(png));
}

TEST_F(LoomCommands, ThreadingFromAWif) {
    // Ends on shafts 1, 2, 1, 2: a plain weave picture's first row alternates.
    const std::string wif = (m_dir / "draw.wif").string();
    // The stream is a temporary, so the file is closed at the end of this statement, before a
    // command opens it.
    std::ofstream(wif)
        << "[WIF]\nVersion=1.1\n[WARP]\nThreads=4\n[THREADING]\n1=1\n2=2\n3=1\n4=2\n";
    const std::string heb = Save(CleanProgram(), "p.heb");
    const std::string png = (m_dir / "p.png").string();
    Result r =
        Invoke(RunRender, {heb, "-o", png, "--threading", wif, "--cell", "1", "--shafts", "4"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(png));
    r = Invoke(RunCheck, {heb, "--threading", wif, "--shafts", "4"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // Opening the file again empties it, and the one end left is on shaft 3.
    std::ofstream(wif) << "[WIF]\n[THREADING]\n1=3\n";
    // The threading is checked against --shafts, so 3 above 2 is an error on standard error and
    // not a finding on standard output.
    r = Invoke(RunCheck, {heb, "--shafts", "2", "--threading", wif});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(
        r.err.find(wif + ": the threading draws an end on shaft 3, above the 2 shafts in use"),
        std::string::npos)
        << r.err;
}

} // namespace
