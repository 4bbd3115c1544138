// tessara-cli's chip commands end to end over a simulated chip kept in a file.
#include "cli/commands.h"
#include "doc/weavedoc.h"
#include "download/chiptypes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Sets the variable through which a test picks the bridge its next command should use. The
// environment belongs to the whole process, so a value stays in force until something replaces it.
void SetBridge(const std::string& value) {
#if defined(_WIN32)
    _putenv_s("TESSARA_BRIDGE", value.c_str());
#else
    // The final 1 makes setenv replace an existing value. With 0, the first bridge set would stick
    // for every later case.
    setenv("TESSARA_BRIDGE", value.c_str(), 1);
#endif
}

// Reads raw bytes through istreambuf_iterator, which skips no whitespace. A file that can't be
// opened gives an empty vector, not an error.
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

// Calls the command function in this process and collects its exit status and both output streams.
// Each capture has to be ended before the next one starts, because googletest allows only one
// capturer per stream.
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

class ChipCommands : public testing::Test {
protected:
    void SetUp() override {
        // Naming the directory after the running test keeps different tests out of each other's
        // files.
        m_dir = fs::temp_directory_path() /
                (std::string("tessara-cli-") +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left; a path that doesn't exist is no
        // error here.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_chip = m_dir / "chip.bin";
        m_program = (m_dir / "").string() + "纹版.heb"; // the argument is UTF-8
        SetBridge("sim:" + m_chip.string());
    }
    void TearDown() override {
        // Keeps the simulated chip's path from outliving the fixture in the environment.
        SetBridge("none");
        fs::remove_all(m_dir);
    }

    // A program of `picks` picks in two loop bodies, saved to m_program; returns its image.
    std::vector<std::uint8_t> SaveProgram(int picks) {
        CWeaveDoc doc;
        for (int b = 0; b < 2; ++b) {
            CLoopBody body;
            body.m_nLoopCount = 3 + b;
            // The second body takes the odd pick: 5 picks split into 2 and 3.
            body.SetPickCount(b == 0 ? picks / 2 : picks - picks / 2);
            for (int p = 0; p < body.GetPickCount(); ++p) {
                CPickRow& row = body.GetPick(p);
                row.m_data[static_cast<std::size_t>((p * 7 + b) % CPickRow::kChannelCount)] = 1;
                // The mask keeps the value within one byte, so pick 20 gives 260 & 0xFF = 4.
                row.m_data[CPickRow::kRaising] = (p * 13) & 0xFF;
                row.m_data[CPickRow::kLetOff] = b;
            }
            doc.AppendLoopBody(body);
        }
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value.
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
        // Each search starts at the previous match, so a name listed too early isn't found. The
        // added space stops a name from matching as the mere beginning of a longer one.
        at = o.out.find(std::string(chip.name) + " ", at);
        ASSERT_NE(at, std::string::npos) << chip.name;
    }
    EXPECT_EQ(RunCommand(RunChips, {"x"}).status, 2);
}

// What was downloaded can be read back into an identical file, on a small and a large chip.
TEST_F(ChipCommands, DownloadThenReadRecoversTheProgram) {
    for (const char* chip : {"24C04", "24c512"}) {
        SCOPED_TRACE(chip);
        // Starts the second, larger chip without the file left by the first.
        fs::remove(m_chip);
        // The fourth character tells the two names apart: '0' in 24C04 selects 40 picks, '5' in
        // 24c512 selects 3000.
        const std::vector<std::uint8_t> image = SaveProgram(chip[3] == '0' ? 40 : 3000);
        const SOutcome down = RunCommand(RunDownload, {m_program, "--chip", chip});
        ASSERT_EQ(down.status, 0) << down.err;
        EXPECT_TRUE(Contains(down.err, "下载完成，校验成功！")) << down.err;
        const std::vector<std::uint8_t> stored = FileBytes(m_chip);
        // This has to be fatal: the three-iterator std::equal below doesn't check where stored
        // ends.
        ASSERT_EQ(stored.size(), GetChipInfo(*FindChipType(chip))->capacity);
        EXPECT_TRUE(std::equal(image.begin(), image.end(), stored.begin()));

        const fs::path out = m_dir / "back.heb";
        // Uses the joined --chip= form, while the download above passes the name as a separate
        // argument, so both spellings are covered.
        const SOutcome up = RunCommand(RunRead, {out.string(), std::string("--chip=") + chip});
        ASSERT_EQ(up.status, 0) << up.err;
        EXPECT_EQ(FileBytes(out), image);
    }
}

TEST_F(ChipCommands, DownloadFailuresExitWithTheirReason) {
    SaveProgram(400); // 3 blocks
    // Status 1 is expected when the work itself fails, such as a missing file or a failed verify,
    // and 2 when the arguments or the bridge name are unusable.
    struct SCase {
        std::string bridge;
        std::vector<std::string> args;
        int status;
        std::string_view message;
    };
    const std::string program = m_program;
    const SCase cases[] = {
        {"sim,fail-write=1", {program}, 1, "写入数据失败！"},
        {"sim,fail-read=0", {program}, 1, "校验读数据失败！"},
        {"sim,corrupt=3000", {program}, 1, "校验结果不符合！"},
        {"sim", {program, "--chip", "24C02"}, 1, "写入数据失败！"}, // larger than the chip
        {"sim,absent", {program}, 1, "no bridge"},
        {"none", {program}, 1, "no bridge"},
        {"usb", {program}, 2, "unknown bridge"},
        {"sim", {(m_dir / "missing.heb").string()}, 1, "missing.heb"},
        {"sim", {program, "--chip", "24C99"}, 2, "unknown chip"},
        {"sim", {program, "--chip"}, 2, "needs a chip name"},
        {"sim", {program, "--fast"}, 2, "unknown option"},
        {"sim", {}, 2, "needs a file"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.bridge + " " + std::string(c.message));
        // Replaces the bridge chosen in SetUp, so these cases name no chip file.
        SetBridge(c.bridge);
        const SOutcome o = RunCommand(RunDownload, c.args);
        EXPECT_EQ(o.status, c.status);
        EXPECT_TRUE(Contains(o.err, c.message)) << o.err;
    }
}

// A read keeps nothing unless the chip holds a whole, valid program that fits it.
TEST_F(ChipCommands, ReadRefusesWhatIsNoValidProgram) {
    const std::vector<std::uint8_t> image = SaveProgram(100);
    std::vector<std::uint8_t> damaged = image;
    // Flipping a single bit must be enough for the checksum to reject the image.
    damaged[100] ^= 0x01;
    std::vector<std::uint8_t> tooLong = image;
    // Byte 29 is the high byte of the pick count, so 0x10 adds 0x10 * 256 = 4096. Nothing else in
    // the image is adjusted, so the expected message depends on the size being refused before a
    // checksum mismatch is reported.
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
        // Pads to the 4096 bytes of a 24C32 with 0xFF; the empty contents of the first case thus
        // become a fully erased chip.
        chip.resize(4096, 0xFF);
        WriteBytes(m_chip, chip);
        const SOutcome o = RunCommand(RunRead, {out.string(), "--chip", "24C32"});
        EXPECT_EQ(o.status, 1);
        EXPECT_TRUE(Contains(o.err, c.message)) << o.err;
        // The cases share one output path, so a file wrongly written by one would also fail those
        // after it.
        EXPECT_FALSE(fs::exists(out));
    }
    // The chip file from the last case still exists, so the failure has to come from the absent
    // bridge.
    SetBridge("sim,absent");
    EXPECT_EQ(RunCommand(RunRead, {out.string()}).status, 1);
}

} // namespace
