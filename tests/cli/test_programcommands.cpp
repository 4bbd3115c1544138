/*
 * Runs the info, validate, export and import commands in process and checks their exit status,
 * output text and written files. The ProgramCommands fixture saves the program built by SampleDoc
 * as sample.heb in a temporary folder, and Invoke calls a command with standard output and error
 * captured into a Result. Exit status 0 stands for success, 1 for a file that cannot be read,
 * written or accepted, and 2 for a wrong command line.
 */
#include "cli/commands.h"
#include "doc/weavedoc.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Result {
    int status;
    std::string out;
    std::string err;
};

// Standard error is fetched last, inside the braces, so both captures are closed before the Result
// reaches the caller. Google Test allows one capture per stream at a time, so calls to Invoke can
// follow one another but not nest. Holding args by value keeps the strings alive for the whole
// command.
Result Invoke(int (*command)(CliArgs), std::vector<std::string> args) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = command(args);
    std::string out = ::testing::internal::GetCapturedStdout();
    return {status, out, ::testing::internal::GetCapturedStderr()};
}

// Two loop bodies, one without picks, and a loop count beyond the signed 32-bit range.
CWeaveDoc SampleDoc() {
    CWeaveDoc doc;
    CLoopBody body;
    // The three picks below times 12 loops give the 36 total picks that the info and export tests
    // expect; the second body adds 0, whatever its count, because it has no picks.
    body.m_nLoopCount = 12;
    body.SetPickCount(3);
    // Channels count from 1 and cells from 0, so these set cells 0, 8, 26 and 39, which the export
    // test reads back as the ones in a string of 40 characters.
    for (int channel : {1, 9, 27, 40})
        body.GetPick(0).m_data[channel - 1] = 1;
    body.GetPick(0).m_data[CPickRow::kRaising] = 10;
    body.GetPick(0).m_data[CPickRow::kTakeUp] = 20;
    body.GetPick(2).m_data[CPickRow::kLetOff] = 255;
    doc.AppendLoopBody(body);
    CLoopBody empty;
    // The cast stores 4294967295 as -1; info and export must show it as the unsigned number again.
    empty.m_nLoopCount = static_cast<std::int32_t>(4294967295u);
    doc.AppendLoopBody(empty);
    return doc;
}

class ProgramCommands : public ::testing::Test {
protected:
    // Naming the folder after the running test keeps tests that run at the same time in separate
    // processes apart, and clearing it first drops what an aborted run left behind. If the sample
    // cannot be saved, the ASSERT ends SetUp and Google Test skips the test body.
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("tessara_cli_test_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_heb = File("sample.heb");
        ASSERT_TRUE(SampleDoc().SaveFile(fs::path(m_heb).wstring()));
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string File(const std::string& name) const { return (m_dir / name).string(); }
    static std::string Read(const std::string& path) {
        // A file that cannot be opened reads as an empty string, so a comparison needs one side
        // known to have content.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path m_dir;
    std::string m_heb;
};

TEST_F(ProgramCommands, InfoShowsCountsTotalsAndImageLength) {
    const Result r = Invoke(RunInfo, {m_heb});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("loop bodies:   2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("picks:         3\n"), std::string::npos);
    EXPECT_NE(r.out.find("total picks:   36\n"), std::string::npos);
    EXPECT_NE(r.out.find("image length:  96 bytes\n"), std::string::npos);
    EXPECT_NE(r.out.find("        2          0  4294967295\n"), std::string::npos);
}

TEST_F(ProgramCommands, UsageErrorsAndFailures) {
    struct Case {
        int (*command)(CliArgs);
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // The cases use status 2 for a command line that is refused and 1 for a path that cannot be
    // read. A folder given as input, the last case, gets the same message as a missing file.
    const Case cases[] = {
        {RunInfo, {}, 2, "info takes one program file"},
        {RunInfo, {m_heb, m_heb}, 2, "info takes one program file"},
        {RunInfo, {"--verbose", m_heb}, 2, "unknown option '--verbose'"},
        {RunInfo, {File("missing.heb")}, 1, "missing.heb: cannot open the file"},
        {RunValidate, {}, 2, "validate takes one or more program files"},
        {RunExport, {m_heb, "-o"}, 2, "option -o needs a file name"},
        {RunExport, {m_heb, "-o", "a", "-o", "b"}, 2, "option -o given twice"},
        {RunImport, {File("in.json")}, 2, "import needs -o OUT.heb"},
        {RunImport,
         {File("missing.json"), "-o", File("out.heb")},
         1,
         "missing.json: cannot open the file"},
        {RunImport,
         {m_dir.string(), "-o", File("out.heb")},
         1,
         m_dir.string() + ": cannot open the file"},
    };
    for (const Case& c : cases) {
        const Result r = Invoke(c.command, c.args);
        EXPECT_EQ(r.status, c.status) << c.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(ProgramCommands, ValidateReportsEveryFileAndFailsIfAnyIsBad) {
    Bytes image;
    SampleDoc().WriteImage(image);
    // Flipping the lowest bit of one byte keeps the length as it was, and the expected message
    // shows that the checksum catches it.
    image[40] ^= 1;
    Write(File("damaged.heb"), std::string(image.begin(), image.end()));
    Write(File("empty.heb"), "");

    Result r = Invoke(RunValidate, {m_heb, File("damaged.heb"), File("empty.heb")});
    EXPECT_EQ(r.status, 1);
    // The verdicts go to standard output in the order of the arguments. The empty file is still
    // reported after the damaged one, so a bad file does not end the run, yet it makes the status
    // 1.
    EXPECT_EQ(r.out, m_heb + ": ok\n" + File("damaged.heb") + ": checksum mismatch\n" +
                         File("empty.heb") + ": empty file\n");
    r = Invoke(RunValidate, {m_heb, m_heb});
    EXPECT_EQ(r.status, 0);
}

TEST_F(ProgramCommands, ExportGivesTheImageAsJson) {
    const Result r = Invoke(RunExport, {m_heb});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["totalPicks"], 36);
    ASSERT_EQ(json["loopBodies"].size(), 2u);
    const auto& first = json["loopBodies"][0];
    EXPECT_EQ(first["loopCount"], 12);
    EXPECT_EQ(first["picks"][0]["channels"], "1000000010000000000000000010000000000001");
    EXPECT_EQ(first["picks"][0]["values"], nlohmann::json({10, 20, 0}));
    EXPECT_EQ(first["picks"][2]["values"], nlohmann::json({0, 0, 255}));
    EXPECT_EQ(json["loopBodies"][1]["loopCount"], 4294967295u);
    EXPECT_TRUE(json["loopBodies"][1]["picks"].empty());

    ASSERT_EQ(Invoke(RunExport, {"-o", File("out.json"), m_heb}).status, 0);
    EXPECT_EQ(Read(File("out.json")), r.out);
}

#ifndef _WIN32
// The JSON of a long program leaves the standard output's buffer while it is still being written.
TEST_F(ProgramCommands, ExportToAFailingStandardOutputFails) {
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    CWeaveDoc doc;
    CLoopBody body;
    // Each pick carries a channel string of 40 characters, so 2000 picks make at least 80000
    // characters of JSON.
    body.SetPickCount(2000);
    doc.AppendLoopBody(body);
    const std::vector<std::string> args{File("long.heb")};
    ASSERT_TRUE(doc.SaveFile(fs::path(args[0]).wstring()));
    // The block runs in a child process, so redirecting standard output does not touch the test
    // runner's own. The flush comes first so that text already buffered goes to the old target and
    // not to /dev/full, where each write fails. _Exit skips the exit handlers and the flush of
    // stdio, so the status is the one RunExport returned.
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
            std::_Exit(RunExport(args));
        },
        ::testing::ExitedWithCode(1), "cannot write to standard output");
}
#endif

TEST_F(ProgramCommands, ImportOfAnExportGivesTheSameImage) {
    ASSERT_EQ(Invoke(RunExport, {m_heb, "-o", File("program.json")}).status, 0);
    const Result r = Invoke(RunImport, {File("program.json"), "-o", File("back.heb")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(File("back.heb")), Read(m_heb));
}

TEST_F(ProgramCommands, ImportIgnoresUnknownKeys) {
    Write(File("in.json"),
          R"({"comment": "x", "loopBodies": [{"loopCount": 2, "name": "a", "picks": [
        {"channels": "0000000000000000000000000000000000000001", "values": [0, 0, 9], "note": 1}]}]})");
    ASSERT_EQ(Invoke(RunImport, {File("in.json"), "-o", File("out.heb")}).status, 0);
    CWeaveDoc doc;
    ASSERT_TRUE(doc.LoadFile(fs::path(File("out.heb")).wstring()));
    EXPECT_EQ(doc.GetLoopBody(0).m_nLoopCount, 2);
    EXPECT_EQ(doc.GetLoopBody(0).GetPick(0).m_data[39], 1);
    EXPECT_EQ(doc.GetLoopBody(0).GetPick(0).m_data[CPickRow::kLetOff], 9);
}

TEST_F(ProgramCommands, ImportRefusesMalformedProgramsNamingTheLoopBodyAndPick) {
    const std::string pick =
        R"({"channels": "0000000000000000000000000000000000000000", "values": [0, 0, 0]})";
    // Puts a valid loop body first, so a fault in the second must be reported as loop body 2;
    // withPick does the same with picks. Both numbers in the messages count from 1.
    const auto program = [&](const std::string& secondBody) {
        return R"({"loopBodies": [{"loopCount": 1, "picks": [)" + pick + "]}, " + secondBody + "]}";
    };
    const auto withPick = [&](const std::string& badPick) {
        return program(R"({"loopCount": 1, "picks": [)" + pick + ", " + badPick + "]}");
    };
    const struct {
        std::string json;
        std::string message;
    } cases[] = {
        {R"({"loopBodies": [)", "not valid JSON"},
        {"[]", "expected an object with a \"loopBodies\" array"},
        {R"({"loopBodies": {}})", "expected an object with a \"loopBodies\" array"},
        {program("7"), "loop body 2: must be an object"},
        {program(R"({"picks": []})"),
         "loop body 2: \"loopCount\" must be an integer from 0 to 4294967295"},
        {program(R"({"loopCount": 4294967296, "picks": []})"), "loop body 2: \"loopCount\""},
        {program(R"({"loopCount": -1, "picks": []})"), "loop body 2: \"loopCount\""},
        {program(R"({"loopCount": 1.5, "picks": []})"), "loop body 2: \"loopCount\""},
        {program(R"({"loopCount": "3", "picks": []})"), "loop body 2: \"loopCount\""},
        {program(R"({"loopCount": 1})"), "loop body 2: \"picks\" must be an array"},
        {withPick("[]"), "loop body 2, pick 2: must be an object"},
        {withPick(R"({"values": [0, 0, 0]})"), "loop body 2, pick 2: \"channels\""},
        {withPick(R"({"channels": "000", "values": [0, 0, 0]})"),
         "loop body 2, pick 2: \"channels\""},
        {withPick(
             R"({"channels": "000000000000000000000000000000000000000x", "values": [0, 0, 0]})"),
         "loop body 2, pick 2: \"channels\" must be a string of 40 characters, each 0 or 1"},
        {withPick(R"({"channels": "0000000000000000000000000000000000000000"})"),
         "loop body 2, pick 2: \"values\""},
        {withPick(R"({"channels": "0000000000000000000000000000000000000000", "values": [0, 0]})"),
         "loop body 2, pick 2: \"values\" must be 3 integers from 0 to 255"},
        {withPick(
             R"({"channels": "0000000000000000000000000000000000000000", "values": [0, 256, 0]})"),
         "loop body 2, pick 2: \"values\""},
        {withPick(
             R"({"channels": "0000000000000000000000000000000000000000", "values": [0, -1, 0]})"),
         "loop body 2, pick 2: \"values\""},
    };
    // A refused import must leave an existing output file as it was, so each case checks that this
    // text is still there.
    Write(File("out.heb"), "previous");
    for (const auto& c : cases) {
        Write(File("in.json"), c.json);
        const Result r = Invoke(RunImport, {File("in.json"), "-o", File("out.heb")});
        EXPECT_EQ(r.status, 1) << c.json;
        EXPECT_NE(r.err.find("in.json: " + c.message), std::string::npos) << c.json << "\n"
                                                                          << r.err;
        EXPECT_EQ(Read(File("out.heb")), "previous");
    }
}

TEST_F(ProgramCommands, WifExportAndImportGiveTheSameImage) {
    Result r = Invoke(RunExport, {m_heb, "-o", File("program.WIF")});
    ASSERT_EQ(r.status, 0) << r.err;
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix of the file.
    EXPECT_EQ(Read(File("program.WIF")).rfind("[WIF]\r\nVersion=1.1\r\n", 0), 0u);
    r = Invoke(RunExport, {m_heb, "--format", "wif"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, Read(File("program.WIF")));
    r = Invoke(RunImport, {File("program.WIF"), "-o", File("back.heb")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(File("back.heb")), Read(m_heb));

    // --format overrides the extension.
    ASSERT_EQ(Invoke(RunExport, {m_heb, "--format", "json", "-o", File("named.wif")}).status, 0);
    EXPECT_EQ(Read(File("named.wif")), Invoke(RunExport, {m_heb}).out);
}

TEST_F(ProgramCommands, InfoAndValidateReadEveryFormat) {
    Write(File("draft.wif"), "[WEFT]\nThreads=4\n[LIFTPLAN]\n1=1,2\n2=2,3\n");
    Write(File("bad.wif"), "[LIFTPLAN]\n1=1\n2=x\n");
    ASSERT_EQ(Invoke(RunExport, {m_heb, "-o", File("program.json")}).status, 0);

    Result r = Invoke(RunInfo, {File("draft.wif")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("loop bodies:   1\n"), std::string::npos) << r.out;
    // The total is the 4 of Threads under [WEFT], not the 2 entries of the lift plan.
    EXPECT_NE(r.out.find("total picks:   4\n"), std::string::npos) << r.out;
    r = Invoke(RunInfo, {File("program.json")});
    EXPECT_NE(r.out.find("total picks:   36\n"), std::string::npos) << r.out;

    r = Invoke(RunValidate, {File("draft.wif"), File("program.json"), File("bad.wif")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, File("draft.wif") + ": ok\n" + File("program.json") + ": ok\n" +
                         File("bad.wif") + ": line 3, [LIFTPLAN] 2: 'x' is not a shaft number\n");
    r = Invoke(RunImport, {File("bad.wif"), "-o", File("out.heb")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("bad.wif: line 3, [LIFTPLAN] 2: 'x' is not a shaft number"),
              std::string::npos)
        << r.err;
}

TEST_F(ProgramCommands, FormatOptionErrors) {
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{m_heb, "--format"}, "option --format needs heb, json or wif"},
        {{m_heb, "--format", "xml"}, "unknown format 'xml' (heb, json or wif)"},
    };
    for (const auto& c : cases) {
        const Result r = Invoke(RunExport, c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

} // namespace

namespace {

// The comparison is byte for byte, so a change to the layout of the exported JSON fails here until
// twill8.json is written anew. The macro must expand to a string literal, as it is joined with the
// one after it at compile time.
TEST(ExamplePrograms, JsonTwinsMatchTheirPrograms) {
    const std::string examples = TESSARA_SOURCE_DIR "/examples/";
    const Result r = Invoke(RunExport, {examples + "twill8.heb"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream twin(examples + "twill8.json", std::ios::binary);
    EXPECT_EQ(r.out, std::string(std::istreambuf_iterator<char>(twin), {}));
}

} // namespace
