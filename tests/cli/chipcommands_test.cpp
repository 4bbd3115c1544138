// tessara-cli's chip commands end to end over a simulated chip kept in a file.
#include "cli/commands.h"
#include "corelanguage.h"
#include "doc/programidentity.h"
#include "doc/weavedoc.h"
#include "download/backends/simbridge.h"
#include "download/chiptypes.h"
#include "download/downloadlog.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#if defined(__unix__)
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace fs = std::filesystem;

namespace {

void SetVariable(const char* name, const std::string& value) {
#if defined(_WIN32)
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

void SetBridge(const std::string& value) {
    SetVariable("TESSARA_BRIDGE", value);
}

// The download log goes into the test's folder, not the user's.
void SetDataFolder(const fs::path& folder) {
#if defined(_WIN32)
    SetVariable("LOCALAPPDATA", folder.string());
#else
    SetVariable("XDG_DATA_HOME", folder.string());
#endif
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

std::vector<std::uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

struct SOutcome {
    int status;
    std::string out;
    std::string err;
};

SOutcome RunCommand(int (*command)(CliArgs), std::vector<std::string> args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = command(args);
    std::string out = testing::internal::GetCapturedStdout();
    return {status, std::move(out), testing::internal::GetCapturedStderr()};
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// Another bridge on the simulated chip in `file`, as another process would open it.
std::unique_ptr<CSimBridge> OpenSim(const fs::path& file) {
    SSimOptions options;
    options.file = file.string();
    std::unique_ptr<CSimBridge> sim;
    CReason error;
    EXPECT_TRUE(CSimBridge::Create(options, sim, error)) << error.Text(CoreLanguage());
    return sim;
}

class ChipCommands : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                (std::string("tessara-cli-") +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_chip = m_dir / "chip.bin";
        m_program = (m_dir / "").string() + "纹版.heb"; // the argument is UTF-8
        SetBridge("sim:" + m_chip.string());
        SetDataFolder(m_dir / "data");
    }
    void TearDown() override {
        SetBridge("none");
        fs::remove_all(m_dir);
    }

    // A program of `picks` picks in two loop bodies, saved to m_program; returns its image.
    std::vector<std::uint8_t> SaveProgram(int picks) {
        CWeaveDoc doc;
        for (int b = 0; b < 2; ++b) {
            CLoopBody body;
            body.m_nLoopCount = 3 + b;
            body.SetPickCount(b == 0 ? picks / 2 : picks - picks / 2);
            for (int p = 0; p < body.GetPickCount(); ++p) {
                CPickRow& row = body.GetPick(p);
                row.m_data[static_cast<std::size_t>((p * 7 + b) % CPickRow::kChannelCount)] = 1;
                row.m_data[CPickRow::kRaising] = (p * 13) & 0xFF;
                row.m_data[CPickRow::kLetOff] = b;
            }
            doc.AppendLoopBody(body);
        }
        EXPECT_TRUE(doc.SaveFile(ArgumentPath(m_program)));
        std::vector<std::uint8_t> image;
        doc.WriteImage(image);
        return image;
    }

    fs::path m_dir;
    fs::path m_chip;
    std::string m_program;
};

TEST_F(ChipCommands, ChipsListsTheThirteenTypesInOrder) {
    const SOutcome o = RunCommand(RunChips, {});
    ASSERT_EQ(o.status, 0);
    std::size_t at = 0;
    for (const SChipInfo& chip : GetChipTable()) {
        at = o.out.find(std::string(chip.name) + " ", at);
        ASSERT_NE(at, std::string::npos) << chip.name;
    }
    EXPECT_EQ(RunCommand(RunChips, {"x"}).status, 2);
}

// What was downloaded can be read back into an identical file, on a small and a large chip.
// Every output in one language: the system's, Chinese where it names none (LANG=C), or the one
// --lang names before or after the command.
TEST_F(ChipCommands, OutputIsInTheChosenLanguage) {
    const CCoreLanguageScope restore(CoreLanguage()); // tessara-cli chooses it for the process
    const fs::path wide = m_dir / "wide.wif";
    std::ofstream(wide) << "[LIFTPLAN]\n1=1,29\n";
    SaveProgram(40);
    const struct {
        std::vector<std::string> args;
        int status;
        const char* chinese;
        const char* english;
    } cases[] = {
        {{"info"},
         2,
         "tessara-cli: info 只接受一个程序文件\n请运行“tessara-cli --help”查看用法。\n",
         "tessara-cli: info takes one program file\nTry 'tessara-cli --help'.\n"},
        {{"validate", wide.string()},
         1,
         "wide.wif: 设计使用了 29 片综框，多臂机只有 24 片\n",
         "wide.wif: the draft uses 29 shafts; the dobby has 24 knives\n"},
        {{"download", m_program, "--chip", "24C04"},
         0,
         "下载完成，校验成功！",
         "Download complete, verified!"},
    };
    const auto run = [](std::vector<std::string> args) {
        const SOutcome o = RunCommand(RunTessaraCli, std::move(args));
        return SOutcome{o.status, o.out + o.err, {}};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        std::vector<std::string> before = {"--lang", "en"}, after = c.args, chinese = before;
        before.insert(before.end(), c.args.begin(), c.args.end());
        after.insert(after.end(), {"--lang", "en"});
        chinese[1] = "zh";
        chinese.insert(chinese.end(), c.args.begin(), c.args.end());
        for (const auto& [args, text] : {std::pair{before, c.english}, std::pair{after, c.english},
                                         std::pair{chinese, c.chinese}}) {
            const SOutcome o = run(args);
            EXPECT_EQ(o.status, c.status) << o.out;
            EXPECT_TRUE(Contains(o.out, text)) << o.out;
        }
#ifndef _WIN32
        const std::string saved = std::getenv("LANG") ? std::getenv("LANG") : "";
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            unsetenv(name);
        setenv("LANG", "C", 1);
        const SOutcome o = run(c.args);
        setenv("LANG", saved.c_str(), 1);
        EXPECT_EQ(o.status, c.status) << o.out;
        EXPECT_TRUE(Contains(o.out, c.chinese)) << o.out;
        EXPECT_FALSE(Contains(o.out, c.english)) << o.out;
#endif
    }
}

TEST_F(ChipCommands, DownloadThenReadRecoversTheProgram) {
    for (const char* chip : {"24C04", "24c512"}) {
        SCOPED_TRACE(chip);
        fs::remove(m_chip);
        const std::vector<std::uint8_t> image = SaveProgram(chip[3] == '0' ? 40 : 3000);
        const SOutcome down = RunCommand(RunDownload, {m_program, "--chip", chip});
        ASSERT_EQ(down.status, 0) << down.err;
        EXPECT_TRUE(Contains(down.err, "Download complete, verified!")) << down.err;
        const std::vector<std::uint8_t> stored = FileBytes(m_chip);
        ASSERT_EQ(stored.size(), GetChipInfo(*FindChipType(chip))->capacity);
        EXPECT_TRUE(std::equal(image.begin(), image.end(), stored.begin()));

        const fs::path out = m_dir / "back.heb";
        const SOutcome up = RunCommand(RunRead, {out.string(), std::string("--chip=") + chip});
        ASSERT_EQ(up.status, 0) << up.err;
        EXPECT_EQ(FileBytes(out), image);
    }
}

// "-" is standard output for read, as for import and export: the program's bytes, nothing else.
// (GoogleTest reads its capture back in text mode on Windows; WindowsEndToEnd checks the bytes
// through a real pipe there.)
#if !defined(_WIN32)
TEST_F(ChipCommands, ReadToDashWritesTheProgramToStandardOutput) {
    const std::vector<std::uint8_t> image = SaveProgram(40);
    ASSERT_EQ(RunCommand(RunDownload, {m_program}).status, 0);
    const fs::path cwd = fs::current_path();
    fs::current_path(m_dir);
    const SOutcome o = RunCommand(RunRead, {"-"});
    fs::current_path(cwd);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, std::string(image.begin(), image.end()));
    EXPECT_FALSE(fs::exists(m_dir / "-"));
}
#endif

TEST_F(ChipCommands, DownloadFailuresExitWithTheirReason) {
    SaveProgram(400); // 3 blocks
    struct SCase {
        std::string bridge;
        std::vector<std::string> args;
        int status;
        std::string_view message;
    };
    const std::string program = m_program;
    const SCase cases[] = {
        {"sim,fail-write=1", {program}, 1, "Writing failed!"},
        {"sim,fail-read=0", {program}, 1, "Reading back for the verify failed!"},
        {"sim,corrupt=3000", {program}, 1, "Verify failed: the chip differs!"},
        {"sim", {program, "--chip", "24C02"}, 1, "The program is larger than the chip!"},
        {"sim,absent", {program}, 1, "no bridge"},
        {"none", {program}, 1, "no bridge"},
        {"usb", {program}, 2, "unknown bridge"},
        {"sim", {(m_dir / "missing.heb").string()}, 1, "missing.heb"},
        {"sim", {program, "--chip", "24C99"}, 2, "unknown chip"},
        {"sim", {program, "--chip"}, 2, "needs a chip name"},
        {"sim", {program, "--fast"}, 2, "unknown option"},
        {"sim", {}, 2, "needs a file"},
        {"sim:" + m_dir.string(), {program}, 2, "not a regular file"},
        {"sim:" + (m_dir / "missing" / "chip.bin").string(), {program}, 2, "no folder"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.bridge + " " + std::string(c.message));
        SetBridge(c.bridge);
        const SOutcome o = RunCommand(RunDownload, c.args);
        EXPECT_EQ(o.status, c.status);
        EXPECT_TRUE(Contains(o.err, c.message)) << o.err;
    }
}

// The chip keeps its program byte for byte when a longer one is refused.
TEST_F(ChipCommands, DownloadLongerThanTheChipLeavesTheChipAlone) {
    const std::pair<const char*, int> cases[] = {{"24C01", 40}, {"24C512", 8200}};
    for (const auto& [chip, picks] : cases) {
        SCOPED_TRACE(chip);
        fs::remove(m_chip);
        SaveProgram(4);
        ASSERT_EQ(RunCommand(RunDownload, {m_program, "--chip", chip}).status, 0);
        const std::vector<std::uint8_t> before = FileBytes(m_chip);
        const std::vector<std::uint8_t> image = SaveProgram(picks);
        ASSERT_GT(image.size(), before.size());
        const SOutcome o = RunCommand(RunDownload, {m_program, "--chip", chip});
        EXPECT_EQ(o.status, 1);
        EXPECT_TRUE(Contains(o.err, "The program is larger than the chip!")) << o.err;
        EXPECT_TRUE(Contains(o.err, "nothing was written")) << o.err;
        EXPECT_EQ(FileBytes(m_chip), before);
    }
}

TEST_F(ChipCommands, VerifyComparesWithoutWriting) {
    const std::vector<std::uint8_t> image = SaveProgram(300);
    ASSERT_EQ(RunCommand(RunDownload, {m_program}).status, 0);
    SOutcome o = RunCommand(RunVerify, {m_program});
    EXPECT_EQ(o.status, 0) << o.err;
    // Once, at the end of the status line.
    const std::string said = o.out + o.err;
    const std::string match = "Verified: the chip holds this program!";
    EXPECT_NE(said.find(match), std::string::npos) << said;
    EXPECT_EQ(said.find(match), said.rfind(match)) << said;

    std::vector<std::uint8_t> chip = FileBytes(m_chip);
    chip[1500] ^= 0x04;
    WriteBytes(m_chip, chip);
    o = RunCommand(RunVerify, {m_program, "--chip", "24C512"});
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(Contains(o.err, "Verify failed: the chip differs!")) << o.err;
    EXPECT_TRUE(Contains(o.err, "address 1500, 0x005DC")) << o.err;
    EXPECT_EQ(FileBytes(m_chip), chip);
    ASSERT_GT(image.size(), 1500u);

    EXPECT_EQ(RunCommand(RunVerify, {m_program, "--skip-unchanged"}).status, 2);
    EXPECT_EQ(RunCommand(RunVerify, {m_program, "--chip", "24C01"}).status, 1);
}

// Whatever the chip held, a download that skips unchanged pages leaves it as a full one.
TEST_F(ChipCommands, SkipUnchangedLeavesTheChipAsAFullDownload) {
    const std::vector<std::uint8_t> image = SaveProgram(600); // 24C512, 128-byte pages
    ASSERT_EQ(RunCommand(RunDownload, {m_program}).status, 0);
    const std::vector<std::uint8_t> written = FileBytes(m_chip);
    const std::size_t last = image.size() - 1;
    const std::vector<std::pair<std::string, std::vector<std::size_t>>> cases = {
        {"none", {}},
        {"one byte", {2000}},
        {"first page", {0, 1, 127}},
        {"last page", {last - last % 128, last}},
        {"every page", {}},
    };
    for (const auto& [name, flips] : cases) {
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> chip = written;
        for (std::size_t at : flips)
            chip[at] ^= 0x81;
        if (name == "every page")
            for (std::size_t at = 5; at < image.size(); at += 128)
                chip[at] ^= 0x81;
        WriteBytes(m_chip, chip);
        const SOutcome o = RunCommand(RunDownload, {m_program, "--skip-unchanged"});
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_TRUE(Contains(o.err, "Download complete, verified!")) << o.err;
        EXPECT_EQ(FileBytes(m_chip), written);
    }
}

#if defined(__linux__)
TEST_F(ChipCommands, ANodeThatIsNoI2cAdapterIsNoBridge) {
    SaveProgram(10);
    SetBridge("i2c:/dev/null");
    const SOutcome o = RunCommand(RunDownload, {m_program});
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(Contains(o.err, "/dev/null is not an I2C adapter")) << o.err;
}
#endif

#if defined(__unix__)
// Runs tessara-cli with args on `bridge`, with `signal` (unless 0) sent before the command can
// end: the child starts with it blocked, so it waits until the command lets it in, which happens
// before the first block, or once `signalAfter` bytes of its standard error have come (never when
// it writes fewer). The exit status and the standard error.
SOutcome RunCli(const std::string& bridge, std::vector<std::string> args, int signal = 0,
                std::size_t signalAfter = 0) {
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {-1, "", "no pipe"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    if (signal != 0)
        sigaddset(&signals, signal);
    posix_spawnattr_setsigmask(&attributes, &signals);
    posix_spawnattr_setsigdefault(&attributes, &signals); // even where this process ignores it
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    SetBridge(bridge);
    std::string cli = TESSARA_CLI;
    std::string lang = "--lang", english = "en";
    std::vector<char*> argv{cli.data(), lang.data(), english.data()};
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, cli.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(pipe[1]);
    if (spawned != 0) {
        close(pipe[0]);
        return {-1, "", "not started"};
    }
    bool sent = false;
    const auto send = [&] {
        if (signal != 0 && !sent)
            kill(pid, signal);
        sent = true;
    };
    if (signalAfter == 0)
        send();
    std::string err;
    char chunk[256];
    for (ssize_t n; (n = read(pipe[0], chunk, sent ? sizeof chunk : 1)) > 0;) {
        err.append(chunk, static_cast<std::size_t>(n));
        if (err.size() >= signalAfter)
            send();
    }
    close(pipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status))
        return {-1, "", err};
    return {WEXITSTATUS(status), "", err};
}

#ifdef TESSARA_JOB_SHEET
// The job sheet starts Qt on the offscreen platform; its notes on the environment (here: no
// runtime folder, as under cron) stay off the program's standard error.
TEST_F(ChipCommands, AJobSheetWritesNothingButItsOwnMessages) {
    SaveProgram(40);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string kept = runtime ? runtime : "";
    unsetenv("XDG_RUNTIME_DIR");
    const SOutcome o = RunCli("none", {"sheet", m_program, "-o", (m_dir / "sheet.pdf").string()});
    if (runtime)
        setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_GT(fs::file_size(m_dir / "sheet.pdf"), 0u);
}
#endif

// Ctrl+C, SIGTERM or SIGHUP during a download: the block in progress is finished, the abort
// text says the chip may be half written, and the chip holds whole blocks only.
TEST_F(ChipCommands, InterruptStopsADownloadAfterTheBlockInProgress) {
    const std::vector<std::uint8_t> image = SaveProgram(2500);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        fs::remove(m_chip);
        const SOutcome o =
            RunCli("sim:" + m_chip.string() + ",realtime", {"download", m_program}, signal);
        EXPECT_EQ(o.status, 1) << o.err;
        EXPECT_TRUE(Contains(o.err, "Writing was stopped!")) << o.err;
        EXPECT_TRUE(Contains(o.err, "the chip may be half written")) << o.err;

        const std::vector<std::uint8_t> chip = FileBytes(m_chip);
        ASSERT_GE(chip.size(), image.size());
        std::size_t written = 0;
        while (written < image.size() && chip[written] == image[written])
            ++written;
        const std::size_t blockEnd =
            std::min<std::size_t>((written + 1023) / 1024 * 1024, image.size());
        EXPECT_TRUE(std::all_of(chip.begin() + static_cast<std::ptrdiff_t>(blockEnd), chip.end(),
                                [](std::uint8_t b) { return b == 0xFF; }));
        EXPECT_GE(written, 1024u);
        EXPECT_LT(written, image.size());
    }
}

TEST_F(ChipCommands, InterruptStopsAVerify) {
    SaveProgram(2500);
    ASSERT_EQ(RunCommand(RunDownload, {m_program}).status, 0);
    const std::vector<std::uint8_t> before = FileBytes(m_chip);
    const SOutcome o =
        RunCli("sim:" + m_chip.string() + ",realtime", {"verify", m_program}, SIGINT);
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_TRUE(Contains(o.err, "Reading back for the verify was stopped!")) << o.err;
    EXPECT_FALSE(Contains(o.err, "half written")) << o.err;
    EXPECT_EQ(FileBytes(m_chip), before);
}

// Downloads killed at any moment, also while one appends its record, leave a log of whole records:
// each record is one write of a whole line.
TEST_F(ChipCommands, KilledDownloadsLeaveOnlyWholeRecordsInTheLog) {
    SaveProgram(40);
    const std::string sim = "sim:" + m_chip.string();
    for (std::size_t run = 0; run < 100; ++run) {
        // Killed at once, or after part of its output: while it verifies, at the chip's pace or
        // at full speed, or around the moment it appends its record; the rest run to their end.
        RunCli(run % 2 == 0 ? sim + ",realtime" : sim, {"download", m_program, "--loom", "12"},
               SIGKILL, run % 50);
    }
    const std::vector<std::uint8_t> bytes = FileBytes(DownloadLogPath());
    const std::string log(bytes.begin(), bytes.end());
    ASSERT_FALSE(log.empty()) << "the runs that were never killed wrote no record";
    EXPECT_EQ(log.back(), '\n');
    for (const std::string& line : Lines(log))
        EXPECT_TRUE(ParseRecord(line).has_value()) << line;
    // The log still reads, and its last record is a download's.
    const SOutcome o = RunCommand(RunLog, {"--last", "1"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(Contains(o.out, "  download ")) << o.out;
}

// Another process downloading into the chip while this one holds it: refused at once, and the
// chip keeps exactly the program it held.
TEST_F(ChipCommands, ASecondProcessIsRefusedWhileTheBridgeIsInUse) {
    SaveProgram(300);
    ASSERT_EQ(RunCommand(RunDownload, {m_program}).status, 0);
    const std::vector<std::uint8_t> before = FileBytes(m_chip);
    SaveProgram(900);
    auto holder = OpenSim(m_chip);
    ASSERT_TRUE(holder->ClaimDevice(0));
    const SOutcome o = RunCli("sim:" + m_chip.string() + ",realtime", {"download", m_program});
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_TRUE(Contains(o.err, "The bridge is in use by another program!")) << o.err;
    EXPECT_EQ(FileBytes(m_chip), before);
}
#endif

// While another run holds the bridge, download, verify and read are refused with the reason,
// and nothing is written to the chip or saved.
TEST_F(ChipCommands, EveryChipCommandIsRefusedWhileTheBridgeIsInUse) {
    SaveProgram(300);
    ASSERT_EQ(RunCommand(RunDownload, {m_program}).status, 0);
    const std::vector<std::uint8_t> before = FileBytes(m_chip);
    SaveProgram(900);
    const fs::path out = m_dir / "back.heb";
    struct SCase {
        int (*command)(CliArgs);
        std::vector<std::string> args;
        std::string_view reason;
    };
    const SCase cases[] = {
        {RunDownload, {m_program}, "nothing was written"},
        {RunDownload, {m_program, "--skip-unchanged"}, "nothing was written"},
        {RunVerify, {m_program}, "is using this bridge"},
        {RunRead, {out.string()}, "is using this bridge"},
    };
    {
        auto holder = OpenSim(m_chip);
        ASSERT_TRUE(holder->ClaimDevice(0));
        for (const SCase& c : cases) {
            SCOPED_TRACE(c.args.back());
            const SOutcome o = RunCommand(c.command, c.args);
            EXPECT_EQ(o.status, 1);
            EXPECT_TRUE(Contains(o.err, "The bridge is in use by another program!")) << o.err;
            EXPECT_TRUE(Contains(o.err, c.reason)) << o.err;
            EXPECT_EQ(FileBytes(m_chip), before);
            EXPECT_FALSE(fs::exists(out));
        }
    }
    EXPECT_EQ(RunCommand(RunDownload, {m_program}).status, 0);
}

// A program longer than the chip does not fit it; verify writes nothing either way.
TEST_F(ChipCommands, VerifyAgainstATooSmallChipSaysTheProgramDoesNotFit) {
    SaveProgram(300);
    const SOutcome o = RunCommand(RunVerify, {m_program, "--chip", "24C01"});
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(Contains(o.err, "The program is larger than the chip!")) << o.err;
    EXPECT_TRUE(Contains(o.err, "does not fit the chip")) << o.err;
    EXPECT_FALSE(Contains(o.err, "nothing was written")) << o.err;
}

// A read keeps nothing unless the chip holds a whole, valid program that fits it.
TEST_F(ChipCommands, ReadRefusesWhatIsNoValidProgram) {
    const std::vector<std::uint8_t> image = SaveProgram(100);
    std::vector<std::uint8_t> damaged = image;
    damaged[100] ^= 0x01;
    std::vector<std::uint8_t> tooLong = image;
    tooLong[29] = 0x10; // the first loop body claims 4096 more picks
    struct SCase {
        const char* name;
        std::vector<std::uint8_t> contents;
        std::string_view message;
    };
    const SCase cases[] = {
        {"erased", {}, "no program"},
        {"damaged", damaged, DescribeImageError(EImageError::ChecksumMismatch)},
        {"too long", tooLong, "more than a 24C32 holds"},
    };
    const fs::path out = m_dir / "back.heb";
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> chip = c.contents;
        chip.resize(4096, 0xFF);
        WriteBytes(m_chip, chip);
        const SOutcome o = RunCommand(RunRead, {out.string(), "--chip", "24C32"});
        EXPECT_EQ(o.status, 1);
        EXPECT_TRUE(Contains(o.err, c.message)) << o.err;
        EXPECT_FALSE(fs::exists(out));
    }
    SetBridge("sim,absent");
    EXPECT_EQ(RunCommand(RunRead, {out.string()}).status, 1);
}

// diff --chip compares the chip with the program as written out: nothing after a download; after
// one byte of a pick is changed on the chip, that pick in each of its woven repeats.
TEST_F(ChipCommands, DiffWithTheChipNamesTheChangedPick) {
    SaveProgram(40); // loop body 1: 20 picks woven 3 times, loop body 2: 20 picks woven 4 times
    ASSERT_EQ(RunCommand(RunDownload, {m_program, "--chip", "24C64"}).status, 0);
    SOutcome o = RunCommand(RunDiff, {m_program, "--chip", "24C64"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "");

    std::vector<std::uint8_t> chip = FileBytes(m_chip);
    chip[64 + 8 * 5] ^= 0x80; // loop body 1, pick 6: channel 8
    WriteBytes(m_chip, chip);
    o = RunCommand(RunDiff, {"--chip=24C64", m_program});
    EXPECT_EQ(o.status, 1) << o.err;
    const std::vector<std::string> lines = Lines(o.out);
    ASSERT_EQ(lines.size(), 2 + 3 * 3 + 1u) << o.out;
    EXPECT_EQ(lines[0], "--- chip 24C64");
    EXPECT_EQ(lines[1], "+++ " + m_program);
    for (int repeat = 0; repeat < 3; ++repeat) {
        const std::size_t at = 2 + 3 * static_cast<std::size_t>(repeat);
        EXPECT_EQ(lines[at], "woven pick " + std::to_string(6 + 20 * repeat) + ":");
        EXPECT_EQ(lines[at + 1].substr(0, 31), "- loop body 1, pick 6: 00000001");
        EXPECT_EQ(lines[at + 2].substr(0, 31), "+ loop body 1, pick 6: 00000000");
    }
    EXPECT_EQ(lines.back(), "loop bodies: 0 added, 0 removed, 1 changed; picks changed in them: "
                            "1; woven picks: 140 and 140");
    EXPECT_TRUE(Contains(o.err, "chip 24C64: the program fails its checksum; compared as read"))
        << o.err;

    EXPECT_EQ(RunCommand(RunDiff, {m_program}).status, 2);
    EXPECT_EQ(RunCommand(RunDiff, {"--chip", "24C64", "--chip", "24C64"}).status, 2);
    EXPECT_EQ(RunCommand(RunDiff, {m_program, m_program, m_program}).status, 2);
    EXPECT_EQ(RunCommand(RunDiff, {m_program, "--chip", "24C99"}).status, 2);
    EXPECT_EQ(RunCommand(RunDiff, {m_program, (m_dir / "none.heb").string()}).status, 1);
}

// Each download, verify and read adds one record with the program's identity and the loom's
// label, failures as well; log lists them, one loom's or the last ones.
TEST_F(ChipCommands, DownloadVerifyAndReadAreLogged) {
    const std::string identity = FormatIdentity(ProgramIdentity(SaveProgram(40)));
    ASSERT_EQ(RunCommand(RunDownload, {m_program, "--loom", "12"}).status, 0);
    ASSERT_EQ(RunCommand(RunVerify, {m_program, "--loom=12"}).status, 0);
    ASSERT_EQ(RunCommand(RunRead, {(m_dir / "back.heb").string(), "--loom", "7"}).status, 0);
    std::vector<std::uint8_t> chip = FileBytes(m_chip);
    chip[100] ^= 1;
    WriteBytes(m_chip, chip);
    ASSERT_EQ(RunCommand(RunVerify, {m_program, "--loom", "12"}).status, 1);

    SOutcome o = RunCommand(RunLog, {});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::vector<std::string> lines = Lines(o.out);
    ASSERT_EQ(lines.size(), 4u) << o.out;
    const struct {
        const char* operation;
        const char* loom;
        const char* result;
    } expected[] = {
        {"download", "12", "Download complete, verified!"},
        {"verify", "12", "Verified: the chip holds this program!"},
        {"read", "7", "392 bytes read from the 24C512"}, // the image of 40 picks
        {"verify", "12", "Verify failed: the chip differs!"},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_TRUE(Contains(lines[i], std::string("  ") + expected[i].operation + " "));
        EXPECT_TRUE(Contains(lines[i], "  24C512   " + identity + "  " + expected[i].loom + "  " +
                                           expected[i].result));
        EXPECT_TRUE(Contains(lines[i], "sim:" + m_chip.string()));
    }
    // This run is in English; its records hold the technician's Chinese texts all the same.
    const std::vector<std::uint8_t> written = FileBytes(DownloadLogPath());
    EXPECT_TRUE(Contains(std::string(written.begin(), written.end()), "从 24C512 读了 392 字节"));
    o = RunCommand(RunLog, {"--loom", "12", "--last", "2"});
    ASSERT_EQ(Lines(o.out).size(), 2u) << o.out;
    EXPECT_EQ(Lines(o.out)[0], lines[1]);
    EXPECT_EQ(Lines(o.out)[1], lines[3]);
    EXPECT_EQ(RunCommand(RunLog, {"--last", "x"}).status, 2);
    EXPECT_EQ(RunCommand(RunLog, {"--loom"}).status, 2);
    EXPECT_EQ(RunCommand(RunDownload, {m_program, "--loom"}).status, 2);
}

} // namespace
