// The download worker over the simulated chip: blocks, progress, results and aborts.
#include "doc/coretexts.h"
#include "download/backends/simbridge.h"
#include "download/downloadengine.h"

#include <gtest/gtest.h>

#include <future>
#include <random>

namespace {

// Dereferenced without a check, so the name has to be one that FindChipType knows.
const int k24C512 = *FindChipType("24C512");

// One transfer as the bridge was asked for it. The data is left out: comparing calls covers
// direction, chip type, address and length, while the bytes are checked on the simulator's
// contents.
struct SCall {
    bool write;
    int chipType;
    std::uint32_t address;
    std::uint32_t length;
    bool operator==(const SCall&) const = default;
};

// Forwards to the simulator and remembers every transfer.
class CRecordingBridge final : public IEepromBridge {
public:
    // Keeps a reference, so the wrapped bridge has to outlive this one; SRun sees to that by
    // declaring chip before bridge.
    explicit CRecordingBridge(IEepromBridge& sim) : m_sim(sim) {}
    std::intptr_t OpenDevice(std::uint32_t index) override { return m_sim.OpenDevice(index); }
    void CloseDevice(std::uint32_t index) override { m_sim.CloseDevice(index); }
    void SetDeviceNotify(std::uint32_t index, BridgeNotify notify) override {
        m_sim.SetDeviceNotify(index, std::move(notify));
    }
    bool WriteEeprom(std::uint32_t index, int chipType, std::uint32_t address, std::uint32_t length,
                     const std::uint8_t* data) override {
        // Logged before it is forwarded, so a transfer that then fails is counted as well: a write
        // failing in the first block shows up as 1 write.
        calls.push_back({true, chipType, address, length});
        return m_sim.WriteEeprom(index, chipType, address, length, data);
    }
    bool ReadEeprom(std::uint32_t index, int chipType, std::uint32_t address, std::uint32_t length,
                    std::uint8_t* buffer) override {
        calls.push_back({false, chipType, address, length});
        return m_sim.ReadEeprom(index, chipType, address, length, buffer);
    }
    // Claims pass through without being logged, so an empty calls list says nothing about whether
    // the engine tried to claim the device.
    bool ClaimDevice(std::uint32_t index) override { return m_sim.ClaimDevice(index); }
    void ReleaseDevice(std::uint32_t index) override { m_sim.ReleaseDevice(index); }

    std::vector<SCall> calls;

private:
    IEepromBridge& m_sim;
};

// Records the reports; can ask for an abort from the report of a chosen block.
class CRecordingSink final : public IDownloadSink {
public:
    int GetChipSelection() override {
        // The block tests expect one read of the selection per block and phase, which makes 6 for
        // the three blocks of 2500 bytes.
        ++selectionReads;
        return selection;
    }
    void SetProgressPos(int pos) override {
        positions.push_back(pos);
        // The count is raised before the comparison, so the first report is 1 and an abortAtReport
        // of 0 asks for no abort. For a full download of 2500 bytes reports 1 to 3 come from
        // writing and 4 to 6 from verifying, so 6 aborts in the last verify block. RequestAbort
        // runs on the worker's own thread here and therefore must not wait for the worker.
        if (engine && ++reports == abortAtReport)
            engine->RequestAbort();
    }
    void ShowStatus(const std::string& text) override { statuses.push_back(text); }
    void DownloadFinished(EDownloadResult result) override {
        results.push_back(result);
        // Sampled inside the callback: IsRunning has to be false already when the end is reported,
        // not just after Wait.
        runningAtFinish = engine && engine->IsRunning();
        // A new run may start as soon as the end is heard: the claim is let go by then.
        claimableAtFinish = bridge && bridge->ClaimDevice(0);
        // Gives back the claim this probe has just taken; if it were kept, the next run would end
        // as Busy.
        if (claimableAtFinish)
            bridge->ReleaseDevice(0);
    }

    int selection = k24C512;
    CDownloadEngine* engine = nullptr;
    IEepromBridge* bridge = nullptr;
    int abortAtReport = 0; // 1-based count of progress reports
    int reports = 0;
    int selectionReads = 0;
    bool runningAtFinish = false;
    bool claimableAtFinish = false;
    std::vector<int> positions;
    std::vector<std::string> statuses;
    std::vector<EDownloadResult> results;
};

// The seed fixes the bytes: equal arguments give equal images, so a failure repeats, and tests
// that need an old and a new image pass different seeds.
std::vector<std::uint8_t> RandomImage(std::size_t length, unsigned seed = 5) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> image(length);
    for (auto& b : image)
        b = static_cast<std::uint8_t>(random());
    return image;
}

// Everything one run needs. Members are destroyed from last to first, so the engine goes before
// the sink and the bridges its worker uses; declared earlier, it could leave a running worker with
// references to dead objects.
struct SRun {
    std::unique_ptr<IEepromBridge> chip; // the simulator, under the faults its options name
    // Not owned: points at the simulator that chip keeps alive, for reading its contents and
    // taking its claim directly.
    CSimBridge* sim = nullptr;
    std::unique_ptr<CRecordingBridge> bridge;
    CRecordingSink sink;
    std::unique_ptr<CDownloadEngine> engine;
};

// A connected simulator with the given options, and an engine on it.
std::unique_ptr<SRun> MakeRun(std::string_view simOptions = "") {
    // On the heap so that the address stays the same: the engine refers to the sink and the sink
    // points back to the engine, and moving the struct would break both.
    auto run = std::make_unique<SRun>();
    std::string error;
    EXPECT_TRUE(CreateSimBridge(simOptions, run->chip, error, &run->sim)) << error;
    // The result is left unchecked because of the ",absent" case, which expects its failure from
    // the first write.
    run->sim->OpenDevice(0);
    run->bridge = std::make_unique<CRecordingBridge>(*run->chip);
    run->engine = std::make_unique<CDownloadEngine>(*run->bridge, run->sink);
    run->sink.engine = run->engine.get();
    // The simulator itself, not the recording bridge, so the probe in DownloadFinished asks the
    // same claim that a test can take through sim.
    run->sink.bridge = run->sim;
    return run;
}

// Runs a full download to its end and checks what holds for each finished run. It expects exactly
// one result in the sink, so a second run on the same SRun needs Forget first. A failed ASSERT
// leaves just this function, and the calling test goes on.
void Download(SRun& run, const std::vector<std::uint8_t>& image) {
    ASSERT_TRUE(run.engine->StartDownload(image));
    // The worker fills the sink and the call list from its own thread; they are read after it has
    // ended.
    run.engine->Wait();
    ASSERT_EQ(run.sink.results.size(), 1u);
    EXPECT_FALSE(run.engine->IsRunning());
    EXPECT_FALSE(run.sink.runningAtFinish);
    EXPECT_TRUE(run.sink.claimableAtFinish);
}

// Forgets what the bridge and the sink recorded, for a second run on the same chip.
void Forget(SRun& run) {
    // The chip's contents, the selection and abortAtReport stay as they are. With reports back at
    // 0, an abort is counted from the start of the next run.
    run.bridge->calls.clear();
    run.sink.reports = 0;
    run.sink.selectionReads = 0;
    run.sink.positions.clear();
    run.sink.statuses.clear();
    run.sink.results.clear();
}

std::string W(std::string_view text) {
    return std::string(text);
}

// What one image length should produce. Both figures are cut, not rounded: after two of three
// blocks the bar stands at 66 and the text says 66.66%. The last block of a phase shows the
// phase's closing text in place of a 100% line.
struct SBlockCase {
    std::size_t length;
    std::vector<std::uint32_t> lengths; // per block, addresses 1024 apart
    std::vector<int> positions;         // per phase
    std::vector<std::string> statuses;  // both phases
    friend void PrintTo(const SBlockCase& c, std::ostream* os) { *os << c.length << " bytes"; }
};

class EngineBlocks : public testing::TestWithParam<SBlockCase> {};

TEST_P(EngineBlocks, WritesThenVerifiesBlockByBlock) {
    const SBlockCase& c = GetParam();
    auto run = MakeRun();
    const auto image = RandomImage(c.length);
    Download(*run, image);

    std::vector<SCall> expected;
    // All writes come before the first read: for 2500 bytes they go to 0, 1024 and 2048, then the
    // reads follow at the same three addresses.
    for (bool write : {true, false})
        for (std::size_t k = 0; k < c.lengths.size(); ++k)
            expected.push_back(
                {write, k24C512, static_cast<std::uint32_t>(1024 * k), c.lengths[k]});
    EXPECT_EQ(run->bridge->calls, expected);
    std::vector<int> positions = c.positions;
    // Verifying runs the bar from the start again, giving 33, 66, 100, 33, 66, 100 for three
    // blocks.
    positions.insert(positions.end(), c.positions.begin(), c.positions.end());
    EXPECT_EQ(run->sink.positions, positions);
    EXPECT_EQ(run->sink.statuses, c.statuses);
    EXPECT_EQ(run->sink.results, std::vector<EDownloadResult>{EDownloadResult::Ok});
    EXPECT_EQ(run->sink.selectionReads, static_cast<int>(2 * c.lengths.size()));
}

// 2500 leaves a short last block (2500 - 2048 = 452) and 2048 ends exactly on a block boundary. A
// single byte makes one block, which reports 100 at once and shows closing texts alone. Length 0
// makes no transfer, report or text, and still ends with Ok.
INSTANTIATE_TEST_SUITE_P(
    Lengths, EngineBlocks,
    testing::Values(
        SBlockCase{2500,
                   {1024, 1024, 452},
                   {33, 66, 100},
                   {"当前下载进度：33.33%", "当前下载进度：66.66%", W(texts::kDownloadWritten),
                    "当前校验进度：33.33%", "当前校验进度：66.66%", W(texts::kDownloadVerified)}},
        SBlockCase{2048,
                   {1024, 1024},
                   {50, 100},
                   {"当前下载进度：50.00%", W(texts::kDownloadWritten), "当前校验进度：50.00%",
                    W(texts::kDownloadVerified)}},
        SBlockCase{1, {1}, {100}, {W(texts::kDownloadWritten), W(texts::kDownloadVerified)}},
        SBlockCase{0, {}, {}, {}}),
    [](const auto& info) { return "" + std::to_string(info.param.length); });

struct SResultCase {
    const char* name;
    std::string_view simOptions;
    std::size_t length;
    int abortAtReport;
    EDownloadResult result;
    std::size_t writes; // transfers attempted in each phase
    std::size_t reads;
    friend void PrintTo(const SResultCase& c, std::ostream* os) { *os << c.name; }
};

class EngineResults : public testing::TestWithParam<SResultCase> {};

// Every failure shows its text, returns the bar to 0 and stops at once.
TEST_P(EngineResults, EndWithTheirCodeAndText) {
    const SResultCase& c = GetParam();
    auto run = MakeRun(c.simOptions);
    run->sink.abortAtReport = c.abortAtReport;
    Download(*run, RandomImage(c.length));

    EXPECT_EQ(run->sink.results, std::vector<EDownloadResult>{c.result});
    // Has to be an ASSERT, since back() on an empty vector is undefined.
    ASSERT_FALSE(run->sink.statuses.empty());
    EXPECT_EQ(run->sink.statuses.back(), DownloadResultText(c.result));
    // The 0 is an extra report after the last block's own: an abort in the third write block
    // leaves 33, 66, 100, 0.
    EXPECT_EQ(run->sink.positions.back(), 0);
    std::size_t writes = 0;
    // Adds each bool as 0 or 1; what remains of the call count is the reads.
    for (const SCall& call : run->bridge->calls)
        writes += call.write;
    EXPECT_EQ(writes, c.writes);
    EXPECT_EQ(run->bridge->calls.size() - writes, c.reads);
}

// Fault numbers count transfers from 0: fail-write=2 lets two blocks through and stops at the
// third write, and fail-read=1 lets the 3 writes and one read pass before the second read fails.
// The corrupt cases show that each block is compared as soon as it is read: a wrong byte 0 ends
// the run after 1 read, a wrong byte 2499 after 3.
INSTANTIATE_TEST_SUITE_P(
    Faults, EngineResults,
    testing::Values(
        SResultCase{"WriteFailsInFirstBlock", ",fail-write=0", 2500, 0,
                    EDownloadResult::WriteFailed, 1, 0},
        SResultCase{"WriteFailsInLastBlock", ",fail-write=2", 2500, 0, EDownloadResult::WriteFailed,
                    3, 0},
        SResultCase{"NoBridge", ",absent", 100, 0, EDownloadResult::WriteFailed, 1, 0},
        SResultCase{"AbortInFirstWriteBlock", "", 2500, 1, EDownloadResult::WriteAborted, 1, 0},
        SResultCase{"AbortInLastWriteBlock", "", 2500, 3, EDownloadResult::WriteAborted, 3, 0},
        SResultCase{"ReadFails", ",fail-read=1", 2500, 0, EDownloadResult::ReadFailed, 3, 2},
        SResultCase{"AbortInLastVerifyBlock", "", 2500, 6, EDownloadResult::VerifyAborted, 3, 3},
        SResultCase{"LastByteDiffers", ",corrupt=2499", 2500, 0, EDownloadResult::Mismatch, 3, 3},
        SResultCase{"FirstByteDiffers", ",corrupt=0", 2500, 0, EDownloadResult::Mismatch, 3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// An abort in the last block still counts: the bar reached 100 and the text says aborted.
TEST(EngineAbort, InTheLastWriteBlockIsSeenAfterItsReport) {
    auto run = MakeRun();
    run->sink.abortAtReport = 3;
    Download(*run, RandomImage(2500));
    EXPECT_EQ(run->sink.positions, (std::vector<int>{33, 66, 100, 0}));
    // Indexes 0 and 1 hold the 33.33% and 66.66% texts. The closing text of the write phase at 2
    // shows that the abort is looked at after the block has been reported, and the aborted text
    // then follows it.
    EXPECT_EQ(run->sink.statuses.at(2), W(texts::kDownloadWritten));
    EXPECT_EQ(run->sink.statuses.back(), W(texts::kDownloadWriteAborted));
}

TEST(EngineAbort, WhileIdleChangesNothing) {
    auto run = MakeRun();
    // A request made before the start must not stick, or the run below would end as WriteAborted.
    run->engine->RequestAbort();
    Download(*run, RandomImage(100));
    EXPECT_EQ(run->sink.results, std::vector<EDownloadResult>{EDownloadResult::Ok});
}

// For every chip, an image that nearly fills it lands at address 0 and nothing else changes.
TEST(EngineChips, EveryChipTypeTakesAFittingImage) {
    for (int type = 0; type < kChipTypeCount; ++type) {
        const SChipInfo& chip = *GetChipInfo(type);
        SCOPED_TRACE(chip.name);
        auto run = MakeRun();
        run->sink.selection = type;
        // Seven eighths of the capacity plus one byte, for a 128-byte chip 128 - 16 + 1 = 113. The
        // remaining bytes can then show whether anything was written past the image.
        const auto image = RandomImage(chip.capacity - chip.capacity / 8 + 1, type);
        Download(*run, image);
        EXPECT_EQ(run->sink.results, std::vector<EDownloadResult>{EDownloadResult::Ok});
        std::vector<std::uint8_t> expected = image;
        // A fresh simulated chip holds 0xFF, so the bytes after the image have to read 0xFF still.
        expected.resize(chip.capacity, 0xFF);
        EXPECT_TRUE(run->sim->Contents() == expected);
    }
}

// A chip wraps round at its end, so a program that does not fit would overwrite its own
// start: it is refused before anything is sent, and the chip keeps what it held. A program
// of exactly the capacity is written.
TEST(EngineChips, ImageLongerThanTheChipIsRefusedBeforeWriting) {
    // Each length is the chip's capacity plus one, the smallest image that has to be refused.
    const std::pair<std::string_view, std::size_t> cases[] = {
        {"24C01", 129}, {"24C08", 1025}, {"24C512", 65537}};
    for (const auto& [name, length] : cases) {
        SCOPED_TRACE(name);
        auto run = MakeRun();
        run->sink.selection = *FindChipType(name);
        // Seed 2 here against the default 5 below: the two images differ, so a write that wrapped
        // round to address 0 would show in the contents.
        const auto held = RandomImage(length - 1, 2); // the whole chip
        Download(*run, held);
        ASSERT_EQ(run->sink.results, std::vector<EDownloadResult>{EDownloadResult::Ok});
        const std::vector<std::uint8_t> before = run->sim->Contents();
        Forget(*run);

        Download(*run, RandomImage(length));
        EXPECT_EQ(run->sink.results, std::vector<EDownloadResult>{EDownloadResult::TooLong});
        EXPECT_TRUE(run->bridge->calls.empty());
        EXPECT_EQ(run->sink.statuses, std::vector<std::string>{"数据长度超过芯片容量！"});
        // The bar goes to 0 even though no block was ever reported.
        EXPECT_EQ(run->sink.positions, std::vector<int>{0});
        EXPECT_TRUE(run->sim->Contents() == before);
    }
}

// Changes to a 2500-byte image on a 24C512 (128-byte pages) that already holds it.
struct SSkipCase {
    const char* name;
    std::vector<std::pair<std::size_t, std::size_t>> changed; // [first, last) byte ranges
    std::vector<SCall> writes;                                // each read back the same way
    friend void PrintTo(const SSkipCase& c, std::ostream* os) { *os << c.name; }
};

class EngineSkipUnchanged : public testing::TestWithParam<SSkipCase> {};

// Each block is read first; only runs of differing pages are written and read back, and the
// chip ends up as a full download leaves it.
TEST_P(EngineSkipUnchanged, WritesOnlyThePagesThatDiffer) {
    const SSkipCase& c = GetParam();
    auto run = MakeRun();
    const auto held = RandomImage(2500, 1);
    Download(*run, held);
    auto image = held;
    // Inverting a byte makes sure that it differs; a new random byte could happen to equal the old
    // one.
    for (const auto& [first, last] : c.changed)
        for (std::size_t i = first; i < last; ++i)
            image[i] = static_cast<std::uint8_t>(~image[i]);
    // Without this the expected calls would have to include those of the download that filled the
    // chip.
    Forget(*run);
    ASSERT_TRUE(run->engine->StartDownload(image, EDownloadMode::SkipUnchanged));
    run->engine->Wait();

    std::vector<SCall> expected;
    // The expected order: a block is read whole, then its differing runs are written, before the
    // next block is read. A write belongs to the block its address falls in, so one at 1408
    // follows the read of block 1 (1408 / 1024 = 1).
    for (std::uint32_t k = 0; k < 3; ++k) {
        expected.push_back({false, k24C512, 1024 * k, k < 2 ? 1024u : 452u});
        for (const SCall& w : c.writes)
            if (w.address / 1024 == k)
                expected.push_back(w);
    }
    // The read-backs come after the last block, not after each write, and cover just the ranges
    // that were written.
    for (SCall w : c.writes) {
        w.write = false;
        expected.push_back(w);
    }
    EXPECT_EQ(run->bridge->calls, expected);
    EXPECT_EQ(run->sink.results, std::vector<EDownloadResult>{EDownloadResult::Ok});
    EXPECT_EQ(run->sink.statuses.back(), W(texts::kDownloadVerified));
    // A second chip gets both images by full downloads, as the reference for what skipping must
    // leave behind.
    auto full = MakeRun();
    Download(*full, held);
    Forget(*full);
    Download(*full, image);
    EXPECT_TRUE(run->sim->Contents() == full->sim->Contents());
}

// Byte 1500 lies in the page from 1408 to 1535, so that page is written whole. Byte 2499 lies in
// the page at 2432, where the image ends after 68 bytes. Bytes 130 and 390 lie in pages 1 and 3,
// and the equal page 2 between them keeps the writes apart. Neighbouring pages that differ are
// joined, but not across a block: a wholly new image gives 1024, 1024 and 452.
INSTANTIATE_TEST_SUITE_P(
    Changes, EngineSkipUnchanged,
    testing::Values(SSkipCase{"None", {}, {}},
                    SSkipCase{"OneByte", {{1500, 1501}}, {{true, k24C512, 1408, 128}}},
                    SSkipCase{"FirstPage", {{0, 128}}, {{true, k24C512, 0, 128}}},
                    SSkipCase{"LastPage", {{2499, 2500}}, {{true, k24C512, 2432, 68}}},
                    SSkipCase{"TwoPagesApart",
                              {{130, 131}, {390, 391}},
                              {{true, k24C512, 128, 128}, {true, k24C512, 384, 128}}},
                    SSkipCase{"EveryPage",
                              {{0, 2500}},
                              {{true, k24C512, 0, 1024},
                               {true, k24C512, 1024, 1024},
                               {true, k24C512, 2048, 452}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The results keep their meaning: a failed read is ReadFailed also before writing, a page
// that does not take its bytes is a mismatch at its address.
TEST(EngineSkipUnchanged, FailuresEndWithTheirCodes) {
    struct SCase {
        std::string_view simOptions;
        EDownloadResult result;
    };
    // With fail-read=1 the second read fails, which is the look at block 1 before anything of that
    // block is written. The other two faults strike in the third block.
    const SCase cases[] = {{",fail-read=1", EDownloadResult::ReadFailed},
                           {",fail-write=2", EDownloadResult::WriteFailed},
                           {",corrupt=2100", EDownloadResult::Mismatch}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.simOptions);
        auto run = MakeRun(c.simOptions);
        ASSERT_TRUE(run->engine->StartDownload(RandomImage(2500), EDownloadMode::SkipUnchanged));
        run->engine->Wait();
        EXPECT_EQ(run->sink.results, std::vector<EDownloadResult>{c.result});
        EXPECT_EQ(run->sink.statuses.back(), DownloadResultText(c.result));
        if (c.result == EDownloadResult::Mismatch) {
            // Counted from the start of the chip, not of the block: 2100 is byte 52 of the block
            // at 2048.
            EXPECT_EQ(run->engine->MismatchAddress(), 2100u);
        }
    }
}

// Verifying only reads: equal, one byte off, too long for the chip, aborted.
TEST(EngineVerifyOnly, ReadsAndComparesWithoutWriting) {
    const auto held = RandomImage(2500, 3);
    struct SCase {
        const char* name;
        std::size_t flip; // a byte of the image that differs from the chip, or npos
        std::size_t length;
        int abortAtReport;
        EDownloadResult result;
        std::size_t reads;
    };
    constexpr std::size_t kNone = std::string::npos;
    // The reads show where a run stops: a difference at 2000 is in the second block, so the third
    // is not read; an image one byte longer than the chip is refused without a read; an abort at
    // the first report ends after one.
    const SCase cases[] = {{"equal", kNone, 2500, 0, EDownloadResult::Ok, 3},
                           {"one byte differs", 2000, 2500, 0, EDownloadResult::Mismatch, 2},
                           {"too long", kNone, 65537, 0, EDownloadResult::TooLong, 0},
                           {"aborted", kNone, 2500, 1, EDownloadResult::VerifyAborted, 1}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = MakeRun();
        Download(*run, held);
        Forget(*run);
        run->sink.reports = 0;
        // Set after the chip has been filled; set earlier, it would abort that download instead.
        run->sink.abortAtReport = c.abortAtReport;
        auto image = held;
        // Makes the image 65537 bytes for the too-long case, padded with zeros, and changes
        // nothing for the others.
        image.resize(c.length);
        if (c.flip != kNone)
            image[c.flip] ^= 0x10;
        ASSERT_TRUE(run->engine->StartDownload(image, EDownloadMode::VerifyOnly));
        run->engine->Wait();
        EXPECT_EQ(run->sink.results, std::vector<EDownloadResult>{c.result});
        EXPECT_EQ(run->bridge->calls.size(), c.reads);
        for (const SCall& call : run->bridge->calls)
            EXPECT_FALSE(call.write);
        // DownloadResultText is empty for Ok, so a match is checked against its own text, and
        // against the bar staying at 100 instead of returning to 0.
        if (c.result == EDownloadResult::Ok) {
            EXPECT_EQ(run->sink.positions, (std::vector<int>{33, 66, 100}));
            EXPECT_EQ(run->sink.statuses.back(), "校验结果符合！");
        } else {
            EXPECT_EQ(run->sink.statuses.back(), DownloadResultText(c.result));
        }
        if (c.result == EDownloadResult::Mismatch) {
            EXPECT_EQ(run->engine->MismatchAddress(), c.flip);
        }
    }
}

TEST(EngineChips, NoSelectionIsTheFirstChipType) {
    auto run = MakeRun();
    // The sink reports -1 for no selection; the engine has to turn that into type 0 before it
    // calls the bridge.
    run->sink.selection = -1;
    Download(*run, RandomImage(100));
    EXPECT_EQ(run->sink.results, std::vector<EDownloadResult>{EDownloadResult::Ok});
    for (const SCall& call : run->bridge->calls)
        EXPECT_EQ(call.chipType, 0);
}

// While another run holds the bridge, a download, a skipping download and a verification are
// refused before the first access, and say so; the chip keeps what it held. An empty image
// touches nothing, not even the claim.
TEST(EngineClaim, ABridgeInUseIsRefusedBeforeAnyAccess) {
    const auto held = RandomImage(2500, 4);
    for (const EDownloadMode mode :
         {EDownloadMode::Full, EDownloadMode::SkipUnchanged, EDownloadMode::VerifyOnly}) {
        SCOPED_TRACE(static_cast<int>(mode));
        auto run = MakeRun();
        Download(*run, held);
        const std::vector<std::uint8_t> before = run->sim->Contents();
        Forget(*run);
        // Taken straight on the simulator to play the other run, and held over both starts below.
        // The Download helper does not fit here, as it expects the claim to be free at the end.
        ASSERT_TRUE(run->sim->ClaimDevice(0));
        // The start itself succeeds; the refusal arrives as the result Busy through the sink.
        ASSERT_TRUE(run->engine->StartDownload(RandomImage(2500, 9), mode));
        run->engine->Wait();
        EXPECT_EQ(run->sink.results, std::vector<EDownloadResult>{EDownloadResult::Busy});
        EXPECT_TRUE(run->bridge->calls.empty());
        EXPECT_EQ(run->sink.statuses, std::vector<std::string>{"设备正在被其他程序使用！"});
        EXPECT_EQ(run->sink.positions, std::vector<int>{0});
        EXPECT_TRUE(run->sim->Contents() == before);

        Forget(*run);
        // The claim is still held, so Ok shows that an empty image ends before the engine tries to
        // take it.
        ASSERT_TRUE(run->engine->StartDownload({}, mode));
        run->engine->Wait();
        EXPECT_EQ(run->sink.results, std::vector<EDownloadResult>{EDownloadResult::Ok});
        run->sim->ReleaseDevice(0);
    }
}

// The worker's reports can be held up; meanwhile a second start is refused.
TEST(EngineLifecycle, OneWorkerAtATimeAndAgainAfterItEnds) {
    class CBlockingSink final : public IDownloadSink {
    public:
        int GetChipSelection() override { return k24C512; }
        void SetProgressPos(int) override {
            // Just the first report blocks. The later ones must pass, because a promise can be set
            // and its future fetched a single time; a second attempt would throw.
            if (!m_held) {
                m_held = true;
                reached.set_value();
                release.get_future().wait();
            }
        }
        void ShowStatus(const std::string&) override {}
        void DownloadFinished(EDownloadResult result) override { results.push_back(result); }
        std::promise<void> reached;
        std::promise<void> release;
        std::vector<EDownloadResult> results;

    private:
        bool m_held = false;
    };
    std::unique_ptr<CSimBridge> sim;
    std::string error;
    ASSERT_TRUE(CSimBridge::Create({}, sim, error));
    sim->OpenDevice(0);
    // Declared before the engine, so it is still there when the engine's destructor waits for the
    // worker.
    CBlockingSink sink;
    CDownloadEngine engine(*sim, sink);
    const auto image = RandomImage(3000);
    ASSERT_TRUE(engine.StartDownload(image));
    // Returns once the worker is inside its first report and held there, so the two checks below
    // do not depend on timing.
    sink.reached.get_future().wait();
    EXPECT_TRUE(engine.IsRunning());
    EXPECT_FALSE(engine.StartDownload(image));
    // Has to come before Wait, which would otherwise wait for a worker that is itself waiting for
    // this.
    sink.release.set_value();
    engine.Wait();
    EXPECT_FALSE(engine.IsRunning());
    ASSERT_TRUE(engine.StartDownload(image));
    engine.Wait();
    // Two results for three starts: the refused one left none.
    EXPECT_EQ(sink.results,
              (std::vector<EDownloadResult>{EDownloadResult::Ok, EDownloadResult::Ok}));
}

// Destroying the engine mid-run aborts and waits: the sink has heard the end.
TEST(EngineLifecycle, DestructorAbortsAndWaits) {
    auto run = MakeRun();
    ASSERT_TRUE(run->engine->StartDownload(RandomImage(20000)));
    // The sink lives in run and outlasts the engine, so it can be read afterwards. How far the
    // worker got in its 20 blocks is open, which is why an abort in either phase and a finished
    // run all count.
    run->engine.reset();
    ASSERT_EQ(run->sink.results.size(), 1u);
    EXPECT_TRUE(run->sink.results[0] == EDownloadResult::WriteAborted ||
                run->sink.results[0] == EDownloadResult::VerifyAborted ||
                run->sink.results[0] == EDownloadResult::Ok);
}

TEST(EngineStatusText, FormatsProgressAndResults) {
    using P = EDownloadPhase;
    // The value is in hundredths of a per cent, so 3333 reads 33.33% and 1 reads 0.01%, with the
    // zero kept. The ends 0 and 10000 have texts of their own in both phases.
    const std::tuple<int, P, std::string> progress[] = {
        {0, P::Write, "请点击“下载”开始"},        {0, P::Verify, "开始校验"},
        {10000, P::Write, "下载已经完成"},        {10000, P::Verify, "下载完成，校验成功！"},
        {3333, P::Write, "当前下载进度：33.33%"}, {6666, P::Verify, "当前校验进度：66.66%"},
        {1, P::Write, "当前下载进度：0.01%"},     {9999, P::Verify, "当前校验进度：99.99%"},
    };
    for (const auto& [value, phase, text] : progress)
        EXPECT_EQ(DownloadProgressText(value, phase), text) << value;
    using R = EDownloadResult;
    // Ok has no text here: the closing text of a good run comes with its last block.
    const std::pair<R, std::string> results[] = {
        {R::Ok, ""},
        {R::WriteFailed, "写入数据失败！"},
        {R::WriteAborted, "写入数据时被中止！"},
        {R::ReadFailed, "校验读数据失败！"},
        {R::VerifyAborted, "校验读数据时被中止！"},
        {R::Mismatch, "校验结果不符合！"},
        {R::TooLong, "数据长度超过芯片容量！"},
        {R::Busy, "设备正在被其他程序使用！"},
    };
    for (const auto& [result, text] : results)
        EXPECT_EQ(DownloadResultText(result), text) << static_cast<int>(result);
}

} // namespace
