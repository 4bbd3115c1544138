// The simulator back-end: its options, its file and its events; the bridge contract.
#include "bridgecontract.h"
#include "corelanguage.h"
#include "download/backends/simbridge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// Tests CSimBridge from its option text to the bytes in its chip file. MakeSim parses the text and
// creates a bridge; the tests then open device 0, transfer blocks, raise events or claim the
// device. Transfers succeed only between OpenDevice and CloseDevice, and a remove event also ends
// them. The file tests get a folder of their own from SimBridgeFile and compare the stored chip
// through FileBytes. At the end the shared BridgeContract suite is run on the simulator as well.
const int k24C02 = *FindChipType("24C02");
const int k24C512 = *FindChipType("24C512");

// The text has the form ParseSimOptions takes: empty, or a ":" with a file name, then options that
// each start with a comma. The parsed faults stay in this function, so fault options have no
// effect on the bridge returned.
std::unique_ptr<CSimBridge> MakeSim(std::string_view text) {
    SSimOptions options;
    SBridgeFaults faults;
    std::string error;
    std::unique_ptr<CSimBridge> sim;
    EXPECT_TRUE(ParseSimOptions(text, options, faults, error)) << error;
    EXPECT_TRUE(CSimBridge::Create(std::move(options), sim, error)) << error;
    return sim;
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
    // Binary mode and stream buffer iterators keep every byte, including line ends and white
    // space. A file that cannot be opened gives an empty vector.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SimBridgeFile : public testing::Test {
protected:
    void SetUp() override {
        // The test name and a hash of the thread id keep the folders of different tests apart.
        m_dir = std::filesystem::temp_directory_path() /
                ("tessara-sim-" +
                 std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id())) +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left, since several tests depend on the
        // chip file being absent at first.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_file = m_dir / "chip.bin";
    }
    // Runs after the locals of the test body are gone, so its bridges have let go of the file by
    // then.
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
    // Only the path is set up; a test that needs an existing file writes it first.
    std::filesystem::path m_file;
};

TEST(SimBridgeOptions, ParsesFileAndOptions) {
    SSimOptions options;
    SBridgeFaults faults;
    std::string error;
    // Numbers may be decimal or hexadecimal, and a repeated corrupt adds an address instead of
    // replacing the last one: 100 and 0x10 become {100, 16}.
    ASSERT_TRUE(ParseSimOptions(
        ":/tmp/a.bin,fail-write=2,fail-read=0x3,corrupt=100,corrupt=0x10,absent,realtime", options,
        faults, error));
    EXPECT_EQ(options.file, "/tmp/a.bin");
    EXPECT_EQ(faults.failWriteBlock, 2u);
    EXPECT_EQ(faults.failReadBlock, 3u);
    EXPECT_EQ(faults.corruptAddresses, (std::vector<std::uint32_t>{100, 16}));
    EXPECT_TRUE(options.absent);
    EXPECT_TRUE(options.realtime);

    // Fresh structs, so nothing from the first parse can hide a wrong default. Empty text is valid
    // and means no file and no faults.
    SSimOptions plain;
    SBridgeFaults none;
    ASSERT_TRUE(ParseSimOptions("", plain, none, error));
    EXPECT_FALSE(none.Any());
    EXPECT_TRUE(plain.file.empty());
    EXPECT_FALSE(plain.absent);
    EXPECT_FALSE(plain.realtime);
}

TEST(SimBridgeOptions, RejectsWhatItDoesNotKnow) {
    // The expected reasons are English fragments, so the message language is fixed for this scope.
    const CCoreLanguageScope english(ELanguage::kEnglish);
    // The text must start with ":" or ",", hence the refusal of "x". A lone "," is an option with
    // an empty name, and "-1" is refused instead of wrapping to a large address.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {":", "file name"},
        {",fail-write", "needs a number"},
        {",fail-read=x", "needs a number"},
        {",corrupt=-1", "needs a number"},
        {",colour=red", "unknown sim option"},
        {",", "unknown sim option"},
        {"x", "followed by"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        SSimOptions options;
        SBridgeFaults faults;
        std::string error;
        EXPECT_FALSE(ParseSimOptions(text, options, faults, error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST(SimBridge, OnlyAnOpenDeviceZeroTransfersAtMostOneBlock) {
    auto sim = MakeSim("");
    // One byte above the limit, so even the call that must be refused has a buffer of the length
    // it names.
    std::vector<std::uint8_t> bytes(kMaxTransferLength + 1, 0x11);
    EXPECT_FALSE(sim->WriteEeprom(0, k24C512, 0, 1, bytes.data())); // not open yet
    EXPECT_EQ(sim->OpenDevice(1), kNoDevice);
    ASSERT_NE(sim->OpenDevice(0), kNoDevice);
    EXPECT_FALSE(sim->WriteEeprom(0, k24C512, 0, kMaxTransferLength + 1, bytes.data()));
    // kChipTypeCount is the first position past the table, so it names no chip.
    EXPECT_FALSE(sim->WriteEeprom(0, kChipTypeCount, 0, 1, bytes.data()));
    EXPECT_TRUE(sim->WriteEeprom(0, k24C512, 0, kMaxTransferLength, bytes.data()));
    sim->CloseDevice(0);
    // Closing ends access at once; the same kind of call worked while the device was open.
    EXPECT_FALSE(sim->ReadEeprom(0, k24C512, 0, 1, bytes.data()));
}

// Attach and remove come from a thread of the simulator and change what open finds.
TEST(SimBridge, EventsArriveFromItsOwnThreadAndPlugTheBridge) {
    auto sim = MakeSim(",absent");
    EXPECT_EQ(sim->OpenDevice(0), kNoDevice);
    std::vector<std::uint32_t> events;
    std::vector<std::thread::id> threads;
    // The lists are filled on the simulator's thread and read here without a lock or a wait, so
    // the test relies on RaiseEvent returning only after the callback has run.
    sim->SetDeviceNotify(0, [&](std::uint32_t event) {
        events.push_back(event);
        threads.push_back(std::this_thread::get_id());
    });
    sim->RaiseEvent(kBridgeAttached);
    ASSERT_NE(sim->OpenDevice(0), kNoDevice);
    const std::uint8_t byte = 7;
    EXPECT_TRUE(sim->WriteEeprom(0, k24C02, 0, 1, &byte));
    sim->RaiseEvent(kBridgeRemoved);
    // The device was open when the bridge was removed; its transfers must fail without a
    // CloseDevice first.
    EXPECT_FALSE(sim->WriteEeprom(0, k24C02, 0, 1, &byte));
    EXPECT_EQ(sim->OpenDevice(0), kNoDevice);
    EXPECT_EQ(events, (std::vector<std::uint32_t>{kBridgeAttached, kBridgeRemoved}));
    for (const auto& id : threads)
        EXPECT_NE(id, std::this_thread::get_id());
}

// Without a file the chip follows the type each call names, keeping what fits.
TEST(SimBridge, ChangingTheChipTypeSwapsTheChip) {
    auto sim = MakeSim("");
    ASSERT_NE(sim->OpenDevice(0), kNoDevice);
    const std::uint8_t byte = 0x42;
    // Address 200 exists on both chips, so the byte survives the change from 65536 to 256 bytes.
    ASSERT_TRUE(sim->WriteEeprom(0, k24C512, 200, 1, &byte));
    std::uint8_t back = 0;
    ASSERT_TRUE(sim->ReadEeprom(0, k24C02, 200, 1, &back));
    EXPECT_EQ(back, byte);
    EXPECT_EQ(sim->FittedChipType(), k24C02);
    EXPECT_EQ(sim->Contents().size(), 256u);
}

TEST_F(SimBridgeFile, MissingFileBecomesAnErasedChipThatOutlivesTheBridge) {
    const std::vector<std::uint8_t> data = {1, 2, 3, 4, 5};
    {
        // The inner scope destroys the bridge before the file is examined.
        auto sim = MakeSim(":" + m_file.string());
        // Creating the bridge leaves the disk alone; the file appears with a later step.
        EXPECT_FALSE(std::filesystem::exists(m_file));
        ASSERT_NE(sim->OpenDevice(0), kNoDevice);
        ASSERT_TRUE(sim->WriteEeprom(0, k24C512, 1000, 5, data.data()));
    }
    // The whole chip is stored, not just the block written: 65536 bytes, 0xFF wherever nothing was
    // written.
    std::vector<std::uint8_t> expected(65536, 0xFF);
    std::copy(data.begin(), data.end(), expected.begin() + 1000);
    EXPECT_EQ(FileBytes(m_file), expected);

    auto again = MakeSim(":" + m_file.string());
    // The type is known before any call names one: 65536 bytes can only be a 24C512.
    EXPECT_EQ(again->FittedChipType(), k24C512);
    ASSERT_NE(again->OpenDevice(0), kNoDevice);
    std::vector<std::uint8_t> back(5);
    ASSERT_TRUE(again->ReadEeprom(0, k24C512, 1000, 5, back.data()));
    EXPECT_EQ(back, data);
}

// The file is the chip: another type is refused and the file keeps its size and bytes.
TEST_F(SimBridgeFile, FileKeepsItsChipType) {
    { std::ofstream(m_file, std::ios::binary) << std::string(256, 'x'); }
    auto sim = MakeSim(":" + m_file.string());
    // The size alone decides the type: 256 bytes make a 24C02, whatever they contain.
    EXPECT_EQ(sim->FittedChipType(), k24C02);
    ASSERT_NE(sim->OpenDevice(0), kNoDevice);
    const std::uint8_t byte = 0;
    // Without a file this call would swap the chip; here it has to fail.
    EXPECT_FALSE(sim->WriteEeprom(0, k24C512, 0, 1, &byte));
    EXPECT_EQ(FileBytes(m_file), std::vector<std::uint8_t>(256, 'x'));
}

TEST_F(SimBridgeFile, FileOfNoChipsSizeIsRefused) {
    const CCoreLanguageScope english(ELanguage::kEnglish);
    { std::ofstream(m_file, std::ios::binary) << std::string(1000, 'x'); }
    SSimOptions options;
    // The path is set directly, so the leading ":" of the option text is not used.
    options.file = m_file.string();
    std::unique_ptr<CSimBridge> sim;
    std::string error;
    EXPECT_FALSE(CSimBridge::Create(options, sim, error));
    EXPECT_NE(error.find("1000 bytes"), std::string::npos) << error;
}

// What cannot be a chip is refused at once with the reason, before a byte of it is read: a
// FIFO is not waited on, a device or a file of gigabytes is not read.
TEST_F(SimBridgeFile, WhatCannotBeAChipIsRefusedAtOnceWithTheReason) {
    const CCoreLanguageScope english(ELanguage::kEnglish);
    { std::ofstream(m_file, std::ios::binary).put('x'); } // no folder to hold a file
    const std::filesystem::path huge = m_dir / "huge.bin";
    { std::ofstream(huge, std::ios::binary).put('x'); }
    // The value is widened before the shift, since 2 << 30 does not fit a 32-bit int. The result
    // is 2147483648 bytes, the number expected in the message below.
    std::filesystem::resize_file(huge, std::uintmax_t{2} << 30); // sparse: nothing to write
    struct SCase {
        std::string path;
        std::string_view reason;
    };
    // The last case uses a regular file as a folder. Its reason is only the file name, so the
    // check does not depend on how the system words that error.
    std::vector<SCase> cases = {
        {m_dir.string(), "not a regular file"},
        {huge.string(), "holds 2147483648 bytes"},
        {(m_dir / "missing" / "chip.bin").string(), "no folder"},
        {(m_file / "chip.bin").string(), "chip.bin"},
    };
#ifndef _WIN32
    // Opening a FIFO for reading normally blocks until a writer appears, so a bridge that opened
    // it first would hang this test. /dev/zero would never reach an end.
    const std::filesystem::path fifo = m_dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({fifo.string(), "not a regular file"});
    cases.push_back({"/dev/zero", "not a regular file"});
#endif
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.path);
        SSimOptions options;
        options.file = c.path;
        std::unique_ptr<CSimBridge> sim;
        std::string error;
        EXPECT_FALSE(CSimBridge::Create(options, sim, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The message must name the path as well as the reason.
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
}

// A claim locks the file against every other bridge on it, as another process's would be:
// refused at once while one holds it, also a second claim of the holder itself.
TEST_F(SimBridgeFile, AClaimKeepsEveryOtherBridgeOffTheFile) {
    // The order matters: the first round starts without a file, and its final write stores the
    // chip that the second round claims.
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored chip" : "empty socket");
        auto first = MakeSim(":" + m_file.string());
        auto second = MakeSim(":" + m_file.string());
        ASSERT_TRUE(first->ClaimDevice(0));
        EXPECT_FALSE(second->ClaimDevice(0));
        // A claim is not counted: the holder is refused as well, and one release is enough to free
        // the file.
        EXPECT_FALSE(first->ClaimDevice(0));
        first->ReleaseDevice(0);
        ASSERT_TRUE(second->ClaimDevice(0));
        EXPECT_FALSE(first->ClaimDevice(0));
        second->ReleaseDevice(0);
        // Opening comes after both claims are released and shows that claiming has not spoiled the
        // file for normal use.
        ASSERT_NE(first->OpenDevice(0), kNoDevice);
        const std::uint8_t byte = 0x5A;
        ASSERT_TRUE(first->WriteEeprom(0, k24C02, 3, 1, &byte)) << first->LastError();
    }
    EXPECT_EQ(FileBytes(m_file).size(), 256u);
}

// A file that another bridge filled since this one looked is that chip, not an empty socket
// to erase.
TEST_F(SimBridgeFile, AChipStoredMeanwhileByAnotherBridgeIsKept) {
    // Created while the file is still missing, so this bridge starts out with an empty socket.
    auto late = MakeSim(":" + m_file.string());
    auto early = MakeSim(":" + m_file.string());
    ASSERT_NE(early->OpenDevice(0), kNoDevice);
    const std::vector<std::uint8_t> data = {9, 8, 7};
    ASSERT_TRUE(early->WriteEeprom(0, k24C512, 500, 3, data.data()));
    // The other bridge is gone before late opens, so what late reads can only come from the file.
    early.reset();

    ASSERT_NE(late->OpenDevice(0), kNoDevice);
    std::vector<std::uint8_t> back(3);
    ASSERT_TRUE(late->ReadEeprom(0, k24C512, 500, 3, back.data())) << late->LastError();
    EXPECT_EQ(back, data);
    // The file has become a 24C512, so late must refuse another type instead of erasing it to fit.
    EXPECT_FALSE(late->ReadEeprom(0, k24C02, 0, 1, back.data()));
    EXPECT_EQ(FileBytes(m_file).size(), 65536u);
}

} // namespace

namespace {

// The type parameter for BridgeContract: it builds a simulator and hands it out as the
// IEepromBridge interface, so the suite needs no knowledge of CSimBridge.
struct SSimSetup {
    SSimSetup() {
        std::string error;
        // Default options mean a bridge that is present and has no file, so the contract tests
        // leave nothing on disk.
        EXPECT_TRUE(CSimBridge::Create({}, sim, error)) << error;
    }
    IEepromBridge& Bridge() { return *sim; }
    // Owns the bridge, so the reference from Bridge() is valid only as long as this object lives.
    std::unique_ptr<CSimBridge> sim;
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Simulator, BridgeContract, SSimSetup);
