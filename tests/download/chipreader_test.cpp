// Reading a program image back from a chip: how much is read, and what is refused.
#include "corelanguage.h"
#include "download/backends/simbridge.h"
#include "download/chipreader.h"

#include <gtest/gtest.h>

namespace {

const int k24C32 = *FindChipType("24C32");

void PutLe32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Header and table of an image with these pick counts; the rest is left as filler.
std::vector<std::uint8_t> ImageShape(std::initializer_list<std::uint32_t> picks) {
    const std::size_t n = picks.size();
    std::uint32_t total = 0;
    for (std::uint32_t p : picks)
        total += p;
    std::vector<std::uint8_t> image(40 + 16 * n + 8 * total, 0x11);
    PutLe32(image, 0, 0x5A5A);
    PutLe32(image, 8, static_cast<std::uint32_t>(n));
    PutLe32(image, 24, 8);
    std::size_t entry = 28;
    for (std::uint32_t p : picks) {
        PutLe32(image, entry, p);
        entry += 16;
    }
    return image;
}

class ChipReader : public testing::Test {
protected:
    void SetUp() override {
        CReason error;
        ASSERT_TRUE(CSimBridge::Create({}, m_sim, error));
        m_sim->OpenDevice(0);
    }
    void Store(std::vector<std::uint8_t> bytes) {
        for (std::uint32_t at = 0; at < bytes.size(); at += kMaxTransferLength) {
            const auto length = std::min<std::uint32_t>(
                kMaxTransferLength, static_cast<std::uint32_t>(bytes.size()) - at);
            ASSERT_TRUE(m_sim->WriteEeprom(0, k24C32, at, length, bytes.data() + at));
        }
    }
    std::unique_ptr<CSimBridge> m_sim;
};

// Header, then table, then exactly the rest of the image, never a byte more; the progress counts
// up to the image's length once the table has given it.
TEST_F(ChipReader, ReadsHeaderTableThenExactlyTheImage) {
    class CCountingBridge final : public IEepromBridge {
    public:
        explicit CCountingBridge(IEepromBridge& inner) : m_inner(inner) {}
        std::intptr_t OpenDevice(std::uint32_t i) override { return m_inner.OpenDevice(i); }
        void CloseDevice(std::uint32_t i) override { m_inner.CloseDevice(i); }
        void SetDeviceNotify(std::uint32_t, BridgeNotify) override {}
        bool WriteEeprom(std::uint32_t, int, std::uint32_t, std::uint32_t,
                         const std::uint8_t*) override {
            return false;
        }
        bool ReadEeprom(std::uint32_t i, int type, std::uint32_t address, std::uint32_t length,
                        std::uint8_t* buffer) override {
            reads.emplace_back(address, length);
            return m_inner.ReadEeprom(i, type, address, length, buffer);
        }
        std::vector<std::pair<std::uint32_t, std::uint32_t>> reads;

    private:
        IEepromBridge& m_inner;
    };
    std::vector<std::uint8_t> image = ImageShape({100, 30, 200}); // 2728 bytes
    std::vector<std::uint8_t> chip = image;
    chip.resize(4096, 0x77);
    Store(chip);
    CCountingBridge counting(*m_sim);
    std::vector<std::uint8_t> back;
    CReason error;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
    ASSERT_TRUE(ReadImageFromChip(
        counting, k24C32, back, error, {},
        [&](std::uint64_t read, std::uint64_t length) { progress.emplace_back(read, length); }))
        << error.Text(CoreLanguage());
    EXPECT_EQ(back, image);
    using R = std::pair<std::uint32_t, std::uint32_t>;
    EXPECT_EQ(counting.reads,
              (std::vector<R>{{0, 28}, {28, 52}, {80, 1024}, {1104, 1024}, {2128, 600}}));
    using P = std::pair<std::uint64_t, std::uint64_t>;
    EXPECT_EQ(progress, (std::vector<P>{{1104, 2728}, {2128, 2728}, {2728, 2728}}));
}

TEST_F(ChipReader, RefusesAChipWithoutAFittingImage) {
    const CCoreLanguageScope english(ELanguage::kEnglish);
    std::vector<std::uint8_t> manyBodies = ImageShape({1});
    PutLe32(manyBodies, 8, 300); // a table longer than the chip
    struct SCase {
        const char* name;
        std::vector<std::uint8_t> contents;
        std::string_view reason;
    };
    const SCase cases[] = {
        {"erased", {}, "no program"},
        {"picks past the end", ImageShape({600}),
         "describes 4856 bytes, more than a 24C32 holds (4096)"},
        {"table past the end", manyBodies, "more than a 24C32"},
        {"wrapping pick total", ImageShape({0xFFFFFFFFu, 2}), "more than a 24C32"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> chip = c.contents;
        chip.resize(4096, 0xFF);
        Store(chip);
        std::vector<std::uint8_t> back;
        CReason error;
        EXPECT_FALSE(ReadImageFromChip(*m_sim, k24C32, back, error));
        EXPECT_NE(error.Text(CoreLanguage()).find(c.reason), std::string::npos)
            << error.Text(CoreLanguage());
    }
}

TEST_F(ChipReader, FailedReadSaysWhere) {
    const CCoreLanguageScope english(ELanguage::kEnglish);
    m_sim->CloseDevice(0);
    std::vector<std::uint8_t> back;
    CReason error;
    EXPECT_FALSE(ReadImageFromChip(*m_sim, k24C32, back, error));
    EXPECT_NE(error.Text(CoreLanguage()).find("failed at address 0"), std::string::npos)
        << error.Text(CoreLanguage());
}

// A stop request (Ctrl+C in tessara-cli) ends the read after the transfer in progress.
TEST_F(ChipReader, StopsAfterTheTransferInProgress) {
    const CCoreLanguageScope english(ELanguage::kEnglish);
    std::vector<std::uint8_t> image = ImageShape({100, 30, 200});
    image.resize(4096, 0x77);
    Store(image);
    for (int allowed : {1, 3}) {
        SCOPED_TRACE(allowed);
        int transfers = 0;
        std::vector<std::uint8_t> back;
        CReason error;
        EXPECT_FALSE(
            ReadImageFromChip(*m_sim, k24C32, back, error, [&] { return ++transfers == allowed; }));
        EXPECT_EQ(transfers, allowed);
        const std::string where =
            allowed == 1 ? "aborted at address 28" : "aborted at address 1104";
        EXPECT_NE(error.Text(CoreLanguage()).find(where), std::string::npos)
            << error.Text(CoreLanguage());
    }
}

} // namespace
