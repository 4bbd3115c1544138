/*
 * Runs the program-file commands in this process and compares their status, output and written
 * files with what the sample document must give. Most tests save or write an input into the
 * fixture's folder, call one command through Invoke and then read the result back, often byte for
 * byte against the starting file. Tests that replace standard input or output, or end by a signal,
 * do so in a child process, so the test process keeps its own streams. The last two tests use the
 * programs in the source tree's examples folder instead of the fixture.
 */
#include "cli/commands.h"
#include "doc/programformat.h"
#include "doc/safefile.h"
#include "doc/weavedoc.h"
#include "heldsave.h"
#include "savefaults.h"
#include "unprivileged.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#ifndef _WIN32
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// Runs a command with its streams captured. A command that ends the process or swaps a stream's
// descriptor cannot go through here; those tests use EXPECT_EXIT or a held save instead.
Result Invoke(int (*command)(CliArgs), std::vector<std::string> args) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = command(args);
    std::string out = ::testing::internal::GetCapturedStdout();
    return {status, out, ::testing::internal::GetCapturedStderr()};
}

// Two loop bodies, one without picks, and a loop count beyond the signed 32-bit range.
CWeaveDoc SampleDoc() {
    // The numbers here return in many expectations: 3 picks woven 12 times make 36 total picks,
    // and the loop body without picks adds none, however large its count.
    CWeaveDoc doc;
    CLoopBody body;
    body.m_nLoopCount = 12;
    body.SetPickCount(3);
    // Channels count from 1 and the array from 0, so this sets elements 0, 8, 26 and 39, which
    // takes in both ends of the 40 channels.
    for (int channel : {1, 9, 27, 40})
        body.GetPick(0).m_data[channel - 1] = 1;
    body.GetPick(0).m_data[CPickRow::kRaising] = 10;
    body.GetPick(0).m_data[CPickRow::kTakeUp] = 20;
    body.GetPick(2).m_data[CPickRow::kLetOff] = 255;
    doc.AppendLoopBody(body);
    CLoopBody empty;
    // The field is a signed 32-bit number, so this value is held as -1. Commands have to read it
    // back as unsigned to show 4294967295.
    empty.m_nLoopCount = static_cast<std::int32_t>(4294967295u);
    doc.AppendLoopBody(empty);
    return doc;
}

// Gives each test an empty folder named after it, with the sample program already saved as m_heb.
// m_bytes and m_error are only places for a format writer's results.
class ProgramCommands : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("tessara_cli_test_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_heb = File("sample.heb");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // sample that was not saved.
        ASSERT_TRUE(SampleDoc().SaveFile(m_heb));
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string File(const std::string& name) const { return (m_dir / name).string(); }
    // Reads in binary so that line ends and zero bytes compare exactly. A file that cannot be
    // opened gives an empty string, so a missing file shows up as a mismatch with any expected
    // text.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces the whole file; the temporary stream closes it before the function returns.
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path m_dir;
    std::string m_heb;
    std::vector<std::uint8_t> m_bytes;
    std::string m_error;
};

// The image is 40 bytes, 16 for each of the 2 loop bodies and 8 for each of the 3 picks: 40 + 32 +
// 24 = 96, which is 75% of the 128 bytes of a 24C01.
TEST_F(ProgramCommands, InfoShowsCountsTotalsAndImageLength) {
    const Result r = Invoke(RunInfo, {m_heb});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("loop bodies:   2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("picks:         3\n"), std::string::npos);
    EXPECT_NE(r.out.find("total picks:   36\n"), std::string::npos);
    EXPECT_NE(r.out.find("image length:  96 bytes\n"), std::string::npos);
    EXPECT_NE(r.out.find("chip fill:     fits 24C01 and larger (75% of a 24C01)\n"),
              std::string::npos)
        << r.out;
    // The row of the loop body without picks shows its count as unsigned; a signed print would
    // give -1.
    EXPECT_NE(r.out.find("        2          0  4294967295\n"), std::string::npos);
}

// Status 2 means that the command line itself is wrong, status 1 that the named file could not be
// read or written. For import, a missing -o is found before the input is opened: in.json does not
// exist either, yet the answer is the usage error.
TEST_F(ProgramCommands, UsageErrorsAndFailures) {
    struct Case {
        int (*command)(CliArgs);
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {RunInfo, {}, 2, "info takes one program file"},
        {RunInfo, {m_heb, m_heb}, 2, "info takes one program file"},
        {RunInfo, {"--verbose", m_heb}, 2, "unknown option '--verbose'"},
        {RunInfo, {File("missing.heb")}, 1, "missing.heb: no such file"},
        {RunValidate, {}, 2, "validate takes one or more program files"},
        {RunExport, {m_heb, "-o"}, 2, "option -o needs a file name"},
        {RunExport, {m_heb, "-o", "a", "-o", "b"}, 2, "option -o given twice"},
        {RunImport, {File("in.json")}, 2, "import needs -o OUT.heb"},
        {RunImport, {File("missing.json"), "-o", File("out.heb")}, 1, "missing.json: no such file"},
        {RunImport,
         {m_dir.string(), "-o", File("out.heb")},
         1,
         m_dir.string() + ": not a regular file"},
        {RunExport, {m_heb, "-o", File("no such folder/out.json")}, 1, "out.json: no such file"},
    };
    for (const Case& c : cases) {
        const Result r = Invoke(c.command, c.args);
        EXPECT_EQ(r.status, c.status) << c.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        // Errors go to standard error alone, so a pipe that takes a command's output never
        // receives a message as data.
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(ProgramCommands, ValidateReportsEveryFileAndFailsIfAnyIsBad) {
    Bytes image;
    SampleDoc().WriteImage(image);
    // One flipped bit keeps the length right, so only the checksum can tell that the image is
    // damaged.
    image[40] ^= 1;
    Write(File("damaged.heb"), std::string(image.begin(), image.end()));
    Write(File("empty.heb"), "");

    Result r = Invoke(RunValidate, {m_heb, File("damaged.heb"), File("empty.heb")});
    EXPECT_EQ(r.status, 1);
    // The verdicts are the command's result and go to standard output in the order of the
    // arguments. A bad file does not stop the run: the empty file after the damaged one still gets
    // its line.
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
    // Character n of the string is channel n, so the ones stand at places 1, 9, 27 and 40.
    EXPECT_EQ(first["picks"][0]["channels"], "1000000010000000000000000010000000000001");
    // The order is raising, take-up, let-off. The sample's first pick has 10 and 20 and leaves the
    // third at 0.
    EXPECT_EQ(first["picks"][0]["values"], nlohmann::json({10, 20, 0}));
    EXPECT_EQ(first["picks"][2]["values"], nlohmann::json({0, 0, 255}));
    EXPECT_EQ(json["loopBodies"][1]["loopCount"], 4294967295u);
    EXPECT_TRUE(json["loopBodies"][1]["picks"].empty());

    // The option may stand before the file name as well as after it.
    ASSERT_EQ(Invoke(RunExport, {"-o", File("out.json"), m_heb}).status, 0);
    EXPECT_EQ(Read(File("out.json")), r.out);
}

#ifndef _WIN32
// The command line with --lang en before it.
std::vector<std::string> InEnglish(const std::vector<std::string>& args) {
    // Error texts and usage lines are compared in English, so the language is set on the command
    // line and does not depend on the settings of the machine.
    std::vector<std::string> english = {"--lang", "en"};
    english.insert(english.end(), args.begin(), args.end());
    return english;
}

CWeaveDoc LongDoc() {
    CWeaveDoc doc;
    CLoopBody body;
    // The channel strings alone take 2000 x 40 = 80000 characters of JSON, so part of the output
    // is written before the command has finished.
    body.SetPickCount(2000);
    doc.AppendLoopBody(body);
    return doc;
}

// Every command that prints checks that its output arrived; the JSON of a long program leaves the
// standard output's buffer while it is still being written.
TEST_F(ProgramCommands, AFailingStandardOutputFailsEveryCommand) {
    // Writes to this device fail as if the disk were full, but not every system has it.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    ASSERT_TRUE(LongDoc().SaveFile(File("long.heb")));
    const std::vector<std::string> commands[] = {
        {"export", File("long.heb")},
        {"export", m_heb, "-o", "-"},
        {"info", m_heb},
        {"validate", m_heb},
        {"chips"},
        {"info", "--help"},
    };
    for (const std::vector<std::string>& args : commands) {
        // The remainder guards the one-word command: for "chips" it is 1 % 1 = 0, so the first
        // word is shown twice and nothing past the end is read.
        SCOPED_TRACE(args[0] + " " + args[1 % args.size()]);
        // The statement runs in a child process, so only the child loses its standard output. It
        // flushes first so that text already in the buffer does not go to the full device. _Exit
        // does not flush, so a short output would be lost unnoticed unless the command itself
        // flushes and checks; status 1 shows that it did.
        EXPECT_EXIT(
            {
                std::fflush(stdout);
                dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
                std::_Exit(RunTessaraCli(InEnglish(args)));
            },
            ::testing::ExitedWithCode(1), "cannot write to standard output");
    }
}

// "-" is standard input for import and standard output for export.
TEST_F(ProgramCommands, DashIsStandardInputForImportAndStandardOutputForExport) {
    const Result exported = Invoke(RunExport, {m_heb, "-o", "-"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, Invoke(RunExport, {m_heb}).out);
    Write(File("program.json"), exported.out);
    // Standard input is replaced in the child only. The file it writes is on the shared file
    // system, so the parent can compare it afterwards.
    EXPECT_EXIT(
        {
            dup2(open(File("program.json").c_str(), O_RDONLY), STDIN_FILENO);
            std::_Exit(RunImport(std::vector<std::string>{"-", "-o", File("back.heb")}));
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Read(File("back.heb")), Read(m_heb));

    // import -o - writes the program file's bytes to standard output, no file named "-".
    const Result imported = Invoke(RunImport, {File("program.json"), "-o", "-"});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, Read(m_heb));
    // A command that took the dash as a file name would have left this file in the current folder.
    EXPECT_FALSE(std::filesystem::exists("-"));
}

// A name that is not UTF-8 is written, read and reported under its own bytes.
TEST_F(ProgramCommands, ANameThatIsNotUtf8SurvivesImportInfoAndExport) {
    ASSERT_EQ(Invoke(RunExport, {m_heb, "-o", File("program.json")}).status, 0);
    // The byte 0xFF never occurs in UTF-8, so a conversion to text on the way would change the
    // name or fail. The escape ends at the dot, which is not a hexadecimal digit.
    const std::string name = File("out\xff.heb");
    ASSERT_EQ(Invoke(RunImport, {File("program.json"), "-o", name}).status, 0);
    EXPECT_EQ(Read(name), Read(m_heb));
    const Result info = Invoke(RunInfo, {name});
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.out.find("file:          " + name + "\n"), std::string::npos) << info.out;
    EXPECT_EQ(Invoke(RunExport, {name}).out, Read(File("program.json")));
}
#endif

// Everything that is not a regular file is refused at once, with the reason.
TEST_F(ProgramCommands, HostileFilesAreRefusedWithTheirReason) {
    std::vector<std::pair<std::string, std::string>> cases = {
        {m_dir.string(), "not a regular file"},
        {File("missing.heb"), "no such file"},
    };
#ifndef _WIN32
    // Opening a pipe that has no writer can block for ever, and /dev/zero has no end, so a command
    // that read first and checked later would hang here.
    ASSERT_EQ(mkfifo(File("fifo.heb").c_str(), 0600), 0);
    cases.push_back({File("fifo.heb"), "not a regular file"});
    cases.push_back({"/dev/zero", "not a regular file"});
#endif
    for (const auto& [file, reason] : cases) {
        const Result validate = Invoke(RunValidate, {file});
        EXPECT_EQ(validate.status, 1);
        // The same reason comes out in two ways: validate prints it as a verdict on standard
        // output, and info reports it as an error with the program's name in front.
        EXPECT_EQ(validate.out, file + ": " + reason + "\n");
        const Result info = Invoke(RunInfo, {file});
        EXPECT_EQ(info.status, 1);
        EXPECT_EQ(info.err, "tessara-cli: " + file + ": " + reason + "\n");
    }
}

TEST_F(ProgramCommands, CommandHelpPrintsThatCommandsUsage) {
    for (const char* command :
         {"info", "validate", "export", "import", "pack", "chips", "download", "verify", "read"}) {
        SCOPED_TRACE(command);
        ::testing::internal::CaptureStdout();
        // The help goes through RunTessaraCli, which takes the language option and the command
        // name before the command's own arguments.
        EXPECT_EQ(RunTessaraCli(std::vector<std::string>{"--lang", "en", command, "--help"}), 0);
        const std::string out = ::testing::internal::GetCapturedStdout();
        // rfind with position 0 looks only at the start, so the result is 0 exactly when the
        // output begins with this text.
        EXPECT_EQ(out.rfind("usage: tessara-cli " + std::string(command), 0), 0u) << out;
        EXPECT_EQ(out.find("  "), std::string::npos) << "the form alone, without the summary";
    }
}

// A synopsis that goes on over a second line keeps its options in the command's usage.
TEST_F(ProgramCommands, CommandHelpShowsTheWholeSynopsis) {
    // The expected lines are complete, so a synopsis cut at its first line would fail by its
    // missing options.
    const std::pair<const char*, const char*> cases[] = {
        {"export", "usage: tessara-cli export FILE [-o OUT] [--format json|wif]\n"},
        {"import", "usage: tessara-cli import FILE -o OUT.heb [--format json|wif] [--pack]\n"},
        {"download",
         "usage: tessara-cli download FILE.heb [--chip NAME] [--skip-unchanged] [--loom NAME]\n"},
        {"diff", "usage: tessara-cli diff A B (--chip NAME for A or B)\n"},
    };
    for (const auto& [command, usage] : cases) {
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(RunTessaraCli(std::vector<std::string>{"--lang", "en", command, "--help"}), 0);
        const std::string out = ::testing::internal::GetCapturedStdout();
        // Takes the first line with its line end. Without a line end, npos + 1 wraps to 0 and the
        // empty result fails the comparison.
        EXPECT_EQ(out.substr(0, out.find('\n') + 1), usage);
    }
}

TEST_F(ProgramCommands, VersionAndHelpFormsOfThePlatform) {
    const Result version = Invoke(RunTessaraCli, {"--lang", "en", "--version"});
    EXPECT_EQ(version.status, 0);
    // The version is a string literal from the build, joined to its neighbours by the compiler.
    EXPECT_EQ(version.out.rfind("tessara-cli (Tessara) " TESSARA_VERSION "\n", 0), 0u)
        << version.out;
    EXPECT_NE(version.out.find("GNU General Public License version 3 or (at your option) any "
                               "later version"),
              std::string::npos);

    const Result help = Invoke(RunTessaraCli, {"--lang", "en", "--help"});
    // The slash form stands in the command's place, before the language option. Elsewhere than on
    // Windows a leading slash starts a path, so there it must stay an unknown command.
    const Result windowsHelp = Invoke(RunTessaraCli, {"/?", "--lang", "en"});
#ifdef _WIN32
    EXPECT_EQ(windowsHelp.status, 0);
    EXPECT_EQ(windowsHelp.out, help.out);
    // The Linux-only back-end is not offered on Windows.
    EXPECT_EQ(help.out.find("i2c:"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("dll:PATH"), std::string::npos) << help.out;
#else
    EXPECT_EQ(windowsHelp.status, 2) << "a file or command name elsewhere";
    EXPECT_NE(help.out.find("i2c:/dev/i2c-N"), std::string::npos) << help.out;
#endif
}

// The sample takes the edge cases along: a loop body without picks, a count above the signed range
// and a value of 255 all have to survive the way through JSON.
TEST_F(ProgramCommands, ImportOfAnExportGivesTheSameImage) {
    ASSERT_EQ(Invoke(RunExport, {m_heb, "-o", File("program.json")}).status, 0);
    const Result r = Invoke(RunImport, {File("program.json"), "-o", File("back.heb")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(File("back.heb")), Read(m_heb));
}

TEST_F(ProgramCommands, ImportIgnoresUnknownKeys) {
    // There is an extra key at each of the three levels: the program, the loop body and the pick.
    Write(File("in.json"),
          R"({"comment": "x", "loopBodies": [{"loopCount": 2, "name": "a", "picks": [
        {"channels": "0000000000000000000000000000000000000001", "values": [0, 0, 9], "note": 1}]}]})");
    ASSERT_EQ(Invoke(RunImport, {File("in.json"), "-o", File("out.heb")}).status, 0);
    CWeaveDoc doc;
    ASSERT_TRUE(doc.LoadFile(File("out.heb")));
    EXPECT_EQ(doc.GetLoopBody(0).m_nLoopCount, 2);
    // The last of the 40 characters is channel 40, which is element 39.
    EXPECT_EQ(doc.GetLoopBody(0).GetPick(0).m_data[39], 1);
    EXPECT_EQ(doc.GetLoopBody(0).GetPick(0).m_data[CPickRow::kLetOff], 9);
}

TEST_F(ProgramCommands, ImportRefusesMalformedProgramsNamingTheLoopBodyAndPick) {
    const std::string pick =
        R"({"channels": "0000000000000000000000000000000000000000", "values": [0, 0, 0]})";
    // Puts a good loop body first, so a fault in the second one must be reported as loop body 2
    // and not just as the first entry.
    const auto program = [&](const std::string& secondBody) {
        return R"({"loopBodies": [{"loopCount": 1, "picks": [)" + pick + "]}, " + secondBody + "]}";
    };
    // Puts the bad pick second in the second body, which gives the place "loop body 2, pick 2".
    const auto withPick = [&](const std::string& badPick) {
        return program(R"({"loopCount": 1, "picks": [)" + pick + ", " + badPick + "]}");
    };
    // The byte positions count from 1. In the second case 1e309 is too large for a double, and
    // byte 29 is its last digit. In the third, the text up to the closing brace takes 18 bytes, so
    // the zero byte after it is byte 19; its length is passed because a string made from the
    // pointer alone would end there. The count 4294967296 is one above the largest allowed.
    const struct {
        std::string json;
        std::string message;
    } cases[] = {
        {R"({"loopBodies": [)", "not valid JSON"},
        {R"({"loopBodies": [], "x": 1e309})", "not valid JSON (at byte 29)"},
        {std::string("{\"loopBodies\": []}\0garbage", 27), "not valid JSON (at byte 19)"},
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
    // The output exists beforehand, so the test can see that a refused import leaves it as it was.
    Write(File("out.heb"), "previous");
    for (const auto& c : cases) {
        Write(File("in.json"), c.json);
        const Result r = Invoke(RunImport, {File("in.json"), "-o", File("out.heb")});
        EXPECT_EQ(r.status, 1) << c.json;
        // The message follows the file name directly. Several cases give only its start, up to the
        // name of the bad key.
        EXPECT_NE(r.err.find("in.json: " + c.message), std::string::npos) << c.json << "\n"
                                                                          << r.err;
        EXPECT_EQ(Read(File("out.heb")), "previous");
    }
}

TEST_F(ProgramCommands, WifExportAndImportGiveTheSameImage) {
    // No format is given, so the extension selects WIF, and upper case must work as well.
    Result r = Invoke(RunExport, {m_heb, "-o", File("program.WIF")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(File("program.WIF")).rfind("[WIF]\r\nVersion=1.1\r\n", 0), 0u);
    r = Invoke(RunExport, {m_heb, "--format", "wif"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string written = Read(File("program.WIF"));
#if defined(_WIN32)
    // GoogleTest reads its capture of standard output back in text mode, which folds CR LF; the
    // bytes themselves go through a real pipe in WindowsEndToEnd.
    for (std::size_t at; (at = written.find("\r\n")) != std::string::npos;)
        written.erase(at, 1);
#endif
    EXPECT_EQ(r.out, written);
    // The file name alone selects the format on import too. The result is compared with the
    // original program file, not with the WIF text.
    r = Invoke(RunImport, {File("program.WIF"), "-o", File("back.heb")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(File("back.heb")), Read(m_heb));

    // --format overrides the extension.
    ASSERT_EQ(Invoke(RunExport, {m_heb, "--format", "json", "-o", File("named.wif")}).status, 0);
    // The file is named as a WIF but holds the same JSON as an export to standard output.
    EXPECT_EQ(Read(File("named.wif")), Invoke(RunExport, {m_heb}).out);
}

TEST_F(ProgramCommands, InfoAndValidateReadEveryFormat) {
    // The weft has 4 threads while the lift plan lists only 2 picks; the total reported below is
    // 4, so it follows the thread count.
    Write(File("draft.wif"), "[WEFT]\nThreads=4\n[LIFTPLAN]\n1=1,2\n2=2,3\n");
    // The fault is on the third line, which is the line number that the message has to give.
    Write(File("bad.wif"), "[LIFTPLAN]\n1=1\n2=x\n");
    ASSERT_EQ(Invoke(RunExport, {m_heb, "-o", File("program.json")}).status, 0);

    Result r = Invoke(RunInfo, {File("draft.wif")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("loop bodies:   1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("total picks:   4\n"), std::string::npos) << r.out;
    r = Invoke(RunInfo, {File("program.json")});
    EXPECT_NE(r.out.find("total picks:   36\n"), std::string::npos) << r.out;

    r = Invoke(RunValidate, {File("draft.wif"), File("program.json"), File("bad.wif")});
    EXPECT_EQ(r.status, 1);
    // The fault in the last file makes the status 1, but the good files before it are still
    // reported as ok.
    EXPECT_EQ(r.out, File("draft.wif") + ": ok\n" + File("program.json") + ": ok\n" +
                         File("bad.wif") + ": line 3, [LIFTPLAN] 2: 'x' is not a shaft number\n");
    // Import gives the same line and reason as validate, but on standard error.
    r = Invoke(RunImport, {File("bad.wif"), "-o", File("out.heb")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("bad.wif: line 3, [LIFTPLAN] 2: 'x' is not a shaft number"),
              std::string::npos)
        << r.err;
}

// The identity is the image's: the same for a program, its JSON and its WIF.
TEST_F(ProgramCommands, InfoShowsTheSameIdentityForEveryFormat) {
    const std::string twill = TESSARA_SOURCE_DIR "/examples/twill8.heb";
    // The WIF is made here from the program file, while the JSON comes from the examples folder,
    // so the identity covers one fresh conversion and one stored file.
    ASSERT_EQ(Invoke(RunExport, {twill, "-o", File("twill8.wif")}).status, 0);
    for (const std::string& file :
         {twill, std::string(TESSARA_SOURCE_DIR "/examples/twill8.json"), File("twill8.wif")}) {
        const Result r = Invoke(RunInfo, {file});
        EXPECT_NE(r.out.find("\nidentity:      BCC2BB17\n"), std::string::npos) << r.out;
    }
}

// A program and the same with one pick changed: exactly that pick, in loop body 2 woven once.
TEST_F(ProgramCommands, DiffPrintsTheOnePickChanged) {
    // The sample weaves 12 x 3 = 36 picks and its empty loop body none. The added body has index
    // 2, so its pick 3 is woven pick 36 + 3 = 39 of 40.
    CWeaveDoc doc = SampleDoc();
    CLoopBody second;
    second.SetPickCount(4);
    doc.AppendLoopBody(second);
    // The old version must be saved before the two changes below, since both versions come from
    // the same document.
    ASSERT_TRUE(doc.SaveFile(m_heb));
    doc.GetLoopBody(2).GetPick(2).m_data[CPickRow::kTakeUp] = 7;
    doc.GetLoopBody(2).GetPick(2).m_data[39] = 1;
    // The changed version is written as JSON, so the comparison also crosses formats: only the
    // pick may differ, not the way it is stored.
    ASSERT_TRUE(GetProgramFormat(EProgramFormat::Json).Write(doc, m_bytes, m_error));
    Write(File("changed.json"), std::string(m_bytes.begin(), m_bytes.end()));

    Result r = Invoke(RunDiff, {m_heb, File("changed.json")});
    // Status 1 means that the programs differ; equal programs give status 0 and no output at all.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "--- " + m_heb + "\n+++ " + File("changed.json") +
                         "\nwoven pick 39:\n"
                         "- loop body 3, pick 3: 0000000000000000000000000000000000000000  "
                         "raising 0, take-up 0, let-off 0\n"
                         "+ loop body 3, pick 3: 0000000000000000000000000000000000000001  "
                         "raising 0, take-up 7, let-off 0\n"
                         "loop bodies: 0 added, 0 removed, 1 changed; picks changed in them: 1; "
                         "woven picks: 40 and 40\n");
    r = Invoke(RunDiff, {m_heb, m_heb});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(ProgramCommands, InfoSaysWhichChipsHoldTheProgram) {
    // With one loop body the image takes 56 bytes and 8 for each pick, and the percentage is
    // rounded up. 9 picks take 128 bytes and fill a 24C01 exactly; 10 take 136, or 53.1% of 256,
    // shown as 54%. 1017 picks fill the 8192 bytes of a 24C64, and one more needs the next size.
    const struct {
        int picks;
        const char* fill;
    } cases[] = {
        {1, "fits 24C01 and larger (50% of a 24C01)"}, // 56 + 8 bytes a pick
        {9, "fits 24C01 and larger (100% of a 24C01)"},
        {10, "fits 24C02 and larger (54% of a 24C02)"},
        {600, "fits 24C64 and larger (60% of a 24C64)"},
        {1017, "fits 24C64 and larger (100% of a 24C64)"},
        {1018, "fits 24C128 and larger (51% of a 24C128)"},
        {60000, "fits 24C4096 and larger (92% of a 24C4096)"},
    };
    for (const auto& c : cases) {
        CWeaveDoc doc;
        doc.AppendLoopBody(CLoopBody{});
        doc.GetLoopBody(0).SetPickCount(c.picks);
        ASSERT_TRUE(doc.SaveFile(File("p.heb")));
        const Result r = Invoke(RunInfo, {File("p.heb")});
        EXPECT_NE(r.out.find(std::string("chip fill:     ") + c.fill + "\n"), std::string::npos)
            << r.out;
    }
    CWeaveDoc huge;
    // Two such loop bodies take 40 + 2 x 16 + 120000 x 8 = 960072 bytes, more than the largest
    // chip holds.
    for (int b = 0; b < 2; ++b) {
        huge.AppendLoopBody(CLoopBody{});
        huge.GetLoopBody(b).SetPickCount(60000);
    }
    ASSERT_TRUE(huge.SaveFile(File("p.heb")));
    EXPECT_NE(Invoke(RunInfo, {File("p.heb")})
                  .out.find("chip fill:     fits no chip (the largest, a 24C4096, holds 524288 "
                            "bytes)\n"),
              std::string::npos);
}

// A 10000-pick twill from a design program, one loop body woven once.
void WriteTwillDraft(const std::string& path, int picks) {
    std::ofstream wif(path, std::ios::binary);
    // Pick p + 1 lifts two neighbouring shafts, and the remainder by 8 carries the last one round:
    // pick 8 lifts shafts 8 and 1, and pick 9 lifts 1 and 2 again. The pattern therefore repeats
    // every 8 picks.
    wif << "[WEAVING]\nShafts=8\n[WEFT]\nThreads=" << picks << "\n[LIFTPLAN]\n";
    for (int p = 0; p < picks; ++p)
        wif << p + 1 << "=" << p % 8 + 1 << "," << (p + 1) % 8 + 1 << "\n";
}

TEST_F(ProgramCommands, PackAndImportPackWriteTheTwillAsEightPicksWoven1250Times) {
    // The repeat is 8 picks long and 10000 is a multiple of it, so 10000 / 8 = 1250 passes leave
    // no rest and one loop body is enough.
    WriteTwillDraft(File("twill.wif"), 10000);
    Result r = Invoke(RunImport, {File("twill.wif"), "--pack", "-o", File("twill.heb")});
    ASSERT_EQ(r.status, 0) << r.err;
    CWeaveDoc doc;
    ASSERT_TRUE(doc.LoadFile(File("twill.heb")));
    ASSERT_EQ(doc.GetLoopBodyCount(), 1);
    EXPECT_EQ(doc.GetLoopBody(0).GetPickCount(), 8);
    EXPECT_EQ(doc.GetLoopBody(0).m_nLoopCount, 1250);

    // Any format in and out; packing the packed program changes nothing.
    for (const char* out : {"packed.json", "packed.wif", "packed.heb"}) {
        r = Invoke(RunPack, {File("twill.wif"), "-o", File(out)});
        ASSERT_EQ(r.status, 0) << out << ": " << r.err;
        // The pointer moves past the dot, so the format is the file's own extension: in
        // "packed.json" the dot is at 6, and 6 + 1 leads to "json".
        r = Invoke(RunImport, {File(out), "--format", out + std::string(out).find('.') + 1, "-o",
                               File("again.heb")});
        ASSERT_EQ(r.status, 0) << out << ": " << r.err;
        // Pack on its own and import with --pack must give the same bytes, whichever format the
        // packed program passed through.
        EXPECT_EQ(Read(File("again.heb")), Read(File("twill.heb"))) << out;
    }
    // The repeat has already been folded, so a second pass finds nothing more to shorten.
    ASSERT_EQ(Invoke(RunPack, {File("twill.heb"), "-o", File("twice.heb")}).status, 0);
    EXPECT_EQ(Read(File("twice.heb")), Read(File("twill.heb")));
    r = Invoke(RunPack, {File("twill.heb"), "-o", "-", "--format", "json"});
    EXPECT_NE(r.out.find("\"loopCount\": 1250"), std::string::npos) << r.out;

    const struct {
        std::vector<std::string> args;
        std::string err;
    } usage[] = {
        {{File("twill.wif")}, "pack needs -o OUT"},
        {{"-o", File("x.heb")}, "pack takes one program file"},
        {{File("twill.wif"), "--pack", "-o", File("x.heb")}, "unknown option '--pack'"},
    };
    // Pack has no --pack option of its own, so the flag is refused as unknown there.
    for (const auto& c : usage) {
        r = Invoke(RunPack, c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    // Export does not take --pack either and must refuse it, not ignore it.
    EXPECT_EQ(Invoke(RunExport, {File("twill.heb"), "--pack"}).status, 2);
}

TEST_F(ProgramCommands, AWifExportSaysWhichPicksLoseWeftSelectorChannels) {
    CWeaveDoc doc;
    CLoopBody body;
    body.SetPickCount(3);
    // A pick with two weft selectors cannot keep both as one colour: 33 is the lowest and stays,
    // 40 is named as lost. Pick 3 has only channel 34 and pick 1 none, so the warning counts one
    // pick.
    body.GetPick(1).m_data[32] = body.GetPick(1).m_data[39] = 1; // channels 33 and 40
    body.GetPick(2).m_data[33] = 1;
    doc.AppendLoopBody(body);
    ASSERT_TRUE(doc.SaveFile(File("selectors.heb")));
    Result r = Invoke(RunExport, {File("selectors.heb"), "-o", File("selectors.wif")});
    // The loss is a warning and not a failure: the file is written and the status stays 0.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "tessara-cli: warning: " + File("selectors.wif") +
                         ": 1 picks select several weft selector channels; a WIF gives each pick "
                         "one weft colour, so the draft keeps each pick's lowest channel (its "
                         "private section keeps them all):\npick 2 loses 40\n");
    // JSON holds all the channels of a pick, so the same program exports without a warning.
    r = Invoke(RunExport, {File("selectors.heb"), "-o", File("selectors.json")});
    EXPECT_EQ(r.err, "");
}

TEST_F(ProgramCommands, FormatOptionErrors) {
    // A missing value and an unknown one get different messages, but both are usage errors.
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

// A failed save says why; where it wrote in place it says that the old file may be damaged and
// where the copy of its old contents is. A save that fails before that leaves the old file.
TEST_F(ProgramCommands, FailedSavesSayWhyAndWhereTheOldContentsAre) {
    const std::string old = "old contents";
    const std::string full = "no space left on the device";
    struct Case {
        int (*command)(CliArgs);
        std::string input;
        std::string output;
        ESaveStep step;
        bool hardLinked;
    };
    // An output with one name fails while the new file is being created. The hard-linked outputs
    // reach the steps that write in place, since replacing such a file by a new one would part its
    // two names.
    const Case cases[] = {
        {RunExport, m_heb, "out.json", ESaveStep::Create, false},
        {RunImport, File("in.json"), "out.heb", ESaveStep::Create, false},
        {RunImport, File("in.json"), "out.heb", ESaveStep::KeepCopy, true},
        {RunImport, File("in.json"), "out.heb", ESaveStep::InPlace, true},
    };
    // The import's input is made before a failure is set up, because this export is a save too.
    ASSERT_EQ(Invoke(RunExport, {m_heb, "-o", File("in.json")}).status, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output + (c.hardLinked ? ", hard-linked" : ""));
        const std::string out = File(c.output);
        // The second name from the last round has to go first: creating a link over an existing
        // name fails, and a link left behind would make the next output hard-linked when the case
        // does not want it.
        fs::remove(File("other"));
        Write(out, old);
        if (c.hardLinked)
            fs::create_hard_link(out, File("other"));
        InjectSaveFailure(c.step, std::make_error_code(std::errc::no_space_on_device));
        const Result r = Invoke(c.command, {c.input, "-o", out});
        // The failure is switched off before the checks, so that it cannot reach a later save,
        // even when a fatal check leaves the test early.
        InjectSaveFailure(std::nullopt);
        EXPECT_EQ(r.status, 1);
        // Before the write in place has begun the old file is untouched, so the message gives the
        // reason alone and must not speak of damage.
        if (c.step != ESaveStep::InPlace) {
            EXPECT_EQ(r.err, "tessara-cli: " + out + ": " + full + "\n");
            EXPECT_EQ(Read(out), old);
            continue;
        }
        const std::string damaged = ": " + full +
                                    "; the old file may be damaged; a copy of its previous "
                                    "contents is kept in '";
        const std::size_t at = r.err.find(damaged);
        ASSERT_NE(at, std::string::npos) << r.err;
        // The copy's path is known only from the message. It runs from the end of the fixed text
        // to just before the closing quote and the line end, which are the 2 characters taken off.
        const std::string copy =
            r.err.substr(at + damaged.size(), r.err.size() - at - damaged.size() - 2);
        // Building the whole message again from the path shows that nothing else stands before or
        // after it.
        EXPECT_EQ(r.err, "tessara-cli: " + out + damaged + copy + "'\n");
        EXPECT_EQ(Read(copy), old);
        fs::remove(copy);
    }
}

#ifndef _WIN32
// Another user's file that this one may write: the import saves it and warns that the owner
// changed.
TEST_F(ProgramCommands, SavingOverAnotherUsersFileWarnsThatTheOwnerChanged) {
    ASSERT_EQ(Invoke(RunExport, {m_heb, "-o", File("in.json")}).status, 0);
    const std::string out = File("shared.heb");
    Write(out, "old");
    // Write permission for everybody lets the unprivileged user save, although the file belongs to
    // someone else.
    ASSERT_EQ(chmod(out.c_str(), 0666), 0);
    // Only root can give a file away, so in an ordinary run the file stays with this user and no
    // warning is expected.
    const bool othersFile = geteuid() == 0;
    if (othersFile) {
        ASSERT_EQ(chown(out.c_str(), 1234, 1234), 0);
    }
    RunAsUnprivilegedUser({m_dir}, [&] {
        const Result r = Invoke(RunImport, {File("in.json"), "-o", out});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, othersFile ? "tessara-cli: " + out +
                                          ": saved, but the file's owner or group could not be "
                                          "kept: it now belongs to this user\n"
                                    : "");
    });
    // The warning does not mean a failed save: the new contents are complete.
    EXPECT_EQ(Read(out), Read(m_heb));
}

// SIGINT, SIGTERM and SIGHUP while an export writes its file: the process ends without leaving
// the temporary file, and the old output stays.
TEST_F(ProgramCommands, SignalsDuringAnExportLeaveNoTemporaryFile) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const std::string out = File("out.json");
        // Written anew in each round, so that each signal is tested against an existing output.
        Write(out, "old");
        CHeldSave save([&] {
            const std::vector<std::string> args = {"--lang", "en", "export", m_heb, "-o", out};
            return RunTessaraCli(args);
        });
        // The signal has to arrive during the save. If the export never got that far, the folder
        // would be clean for the wrong reason.
        ASSERT_TRUE(save.Held()) << "the export reached its write";
        const int status = save.Release(signal);
        // The process must end by the signal itself and not by an ordinary exit, so that a calling
        // shell can see that it was interrupted.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(Read(out), "old");
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order, so the names are sorted before the comparison.
        std::sort(names.begin(), names.end());
        // The full listing is compared, so a temporary file is found whatever its name is.
        EXPECT_EQ(names, (std::vector<std::string>{"out.json", "sample.heb"}));
    }
}
#endif

} // namespace

namespace {

// The stored JSON must equal a fresh export byte for byte, so a change in the JSON layout fails
// here until the example is written again.
TEST(ExamplePrograms, JsonTwinsMatchTheirPrograms) {
    const std::string examples = TESSARA_SOURCE_DIR "/examples/";
    const Result r = Invoke(RunExport, {examples + "twill8.heb"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream twin(examples + "twill8.json", std::ios::binary);
    EXPECT_EQ(r.out, std::string(std::istreambuf_iterator<char>(twin), {}));
}

TEST(ExamplePrograms, TheDesignProgramsDraftImportsAndComesBackThroughWif) {
    const fs::path dir = fs::temp_directory_path() / "tessara_cli_test_shawl";
    // There is no fixture to do this. A failed ASSERT leaves the test before its last line, so the
    // folder of an earlier run may still be here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string heb = (dir / "shawl.heb").string();
    const std::string wif = (dir / "shawl.wif").string();
    const std::string again = (dir / "again.heb").string();
    Result r = Invoke(RunImport, {TESSARA_SOURCE_DIR "/examples/shawl.wif", "-o", heb});
    ASSERT_EQ(r.status, 0) << r.err;
    CWeaveDoc doc;
    ASSERT_TRUE(doc.LoadFile(heb));
    ASSERT_EQ(doc.GetLoopBodyCount(), 1);
    ASSERT_EQ(doc.GetLoopBody(0).GetPickCount(), 20);
    // Element 16 is pick 17. The two treadles together lift shafts 1, 2, 3, 5, 6 and 7, and the
    // one at place 35 is the third weft selector, counting from channel 33.
    std::string pick17; // treadles 9 and 1, the third colour
    for (int c = 0; c < CPickRow::kChannelCount; ++c)
        pick17 += doc.GetLoopBody(0).GetPick(16).m_data[static_cast<std::size_t>(c)] ? '1' : '0';
    EXPECT_EQ(pick17, "1110111000000000000000000000000000100000");

    ASSERT_EQ(Invoke(RunExport, {heb, "-o", wif}).status, 0);
    // The program is compared after a second pass through WIF, not the WIF with the example, since
    // the draft of another program need not be laid out like an export.
    ASSERT_EQ(Invoke(RunImport, {wif, "-o", again}).status, 0);
    {
        std::ifstream a(heb, std::ios::binary);
        std::ifstream b(again, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}),
                  std::string(std::istreambuf_iterator<char>(b), {}));
    } // Windows removes only files that nobody holds open
    fs::remove_all(dir);
}

} // namespace
