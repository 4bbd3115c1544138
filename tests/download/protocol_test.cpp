// The 24Cxx protocol against the simulated chip, and the chip model's own behaviour.
#include "download/backends/simchip.h"
#include "download/eeprom24cxx.h"

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Drives Write24cxx and Read24cxx against CSim24cxx, then tests that chip model and the chip type
// table directly. Protocol tests put a CLoggingBus between driver and model, so they can check
// both the messages sent and the bytes that end up in Memory(). Model tests skip the driver and
// send hand-built messages through RawWrite and RawRead. After a write that carries data, the
// model refuses the bus until its write cycle ends, so a raw test must call WaitReady before its
// next access.
const SChipInfo& Chip(std::string_view name) {
    return *GetChipInfo(*FindChipType(name));
}

struct SLoggedMessage {
    std::uint16_t address;
    bool read;
    std::vector<std::uint8_t> bytes; // what was sent (writes) or the length (reads)
};
// One Transfer call, whose messages stay together because a random read needs its address write
// and its read in the same transaction. A refused call is logged too, with acked false.
struct SLoggedTransfer {
    std::vector<SLoggedMessage> messages;
    bool acked;
};

// Records every transaction on its way to the simulated chip.
class CLoggingBus final : public II2cBus {
public:
    explicit CLoggingBus(II2cBus& inner) : m_inner(inner) {}
    EI2cResult Transfer(std::span<const SI2cMessage> messages) override {
        SLoggedTransfer logged;
        // Messages are copied before they are forwarded. For a read the buffer holds nothing
        // useful yet, so only its length is kept, as that many zero bytes.
        for (const SI2cMessage& m : messages)
            logged.messages.push_back({m.address, m.read,
                                       m.read
                                           ? std::vector<std::uint8_t>(m.length)
                                           : std::vector<std::uint8_t>(m.data, m.data + m.length)});
        const EI2cResult result = m_inner.Transfer(messages);
        logged.acked = result == EI2cResult::Done;
        log.push_back(std::move(logged));
        return result;
    }
    // Time comes from the wrapped bus, so the driver's timeout runs on the same clock as the
    // chip's write cycle.
    std::chrono::nanoseconds Now() override { return m_inner.Now(); }

    std::vector<SLoggedTransfer> log;

private:
    // Held by reference: the wrapped bus must outlive this object.
    II2cBus& m_inner;
};

// Steps of 7 modulo 256 make neighbouring bytes differ and run through all 256 values before
// repeating. With seed 1 the bytes are 1, 8, 15, and index 37 gives 260, stored as 4.
std::vector<std::uint8_t> Pattern(std::size_t length, std::uint8_t seed = 1) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return bytes;
}

// The memory address a logged write message starts at, from its device and word address.
std::uint32_t StartAddress(const SChipInfo& chip, const SLoggedMessage& m) {
    // The word address is sent high byte first, so each byte shifts the earlier ones up. The
    // message must hold at least wordAddressBytes bytes.
    std::uint32_t word = 0;
    for (int i = 0; i < chip.wordAddressBytes; ++i)
        word = word << 8 | m.bytes[static_cast<std::size_t>(i)];
    // The low three device address bits sit just above the word address. Device 0x51 with the word
    // byte 0x2C gives 0x12C; with the word bytes 0xAB 0xCD it gives 0x1ABCD.
    return ((m.address & 0x07u) << (8 * chip.wordAddressBytes)) | word;
}

struct SWriteCase {
    std::string_view chip;
    std::uint32_t address;
    std::uint32_t length;
    // gtest finds this by argument-dependent lookup and prints the chip name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const SWriteCase& c, std::ostream* os) { *os << c.chip; }
};

class Protocol24cxxWrite : public testing::TestWithParam<SWriteCase> {};

// Every data-carrying message stays inside one page, pages follow each other without gap,
// each is followed by polling until the chip answers, and the chip ends up with the data.
TEST_P(Protocol24cxxWrite, PagesNeverCrossAndEachIsPolledOut) {
    const SWriteCase c = GetParam();
    const SChipInfo& chip = Chip(c.chip);
    CSim24cxx sim(chip, {});
    CLoggingBus bus(sim);
    const std::vector<std::uint8_t> data = Pattern(c.length);

    ASSERT_TRUE(Write24cxx(bus, chip, c.address, data));

    // The loop replays the log as a small state machine: next is the address the following page
    // must start at, and awaitingAck is true from a page until the first acknowledged poll.
    std::uint32_t next = c.address;
    int pages = 0;
    bool awaitingAck = false;
    for (const SLoggedTransfer& t : bus.log) {
        // Pages and polls are both single write messages; a second message or a read in the log
        // means the driver did something other than writing.
        ASSERT_EQ(t.messages.size(), 1u);
        const SLoggedMessage& m = t.messages[0];
        ASSERT_FALSE(m.read);
        // Masking the three block-select bits must leave the base address 0x50, whichever block is
        // addressed.
        ASSERT_EQ(m.address & ~0x07u, 0x50u);
        const std::size_t dataBytes =
            m.bytes.size() - static_cast<std::size_t>(chip.wordAddressBytes);
        // A message with nothing beyond the word address stores no data, so it can be used to ask
        // whether the chip answers.
        if (dataBytes == 0) { // a poll
            // A poll is legitimate only while a page is outstanding, so one before the first page
            // or after an acknowledge fails here.
            EXPECT_TRUE(awaitingAck);
            if (t.acked)
                awaitingAck = false;
            continue;
        }
        EXPECT_FALSE(awaitingAck) << "page sent before the previous write cycle ended";
        const std::uint32_t start = StartAddress(chip, m);
        EXPECT_EQ(start, next);
        // A page write has to fit in what is left of its page. With 8-byte pages a start at 12 has
        // offset 4, so at most 4 bytes may follow.
        EXPECT_LE(start % chip.pageSize + dataBytes, chip.pageSize)
            << "crosses a page at " << start;
        next = start + static_cast<std::uint32_t>(dataBytes);
        ++pages;
        awaitingAck = true;
    }
    // The last page has to be polled out as well, or a caller could meet a busy chip right after a
    // successful return.
    EXPECT_FALSE(awaitingAck) << "returned while the chip was still busy";
    EXPECT_EQ(next, c.address + c.length);
    // Counting the pages touched catches a driver that splits more often than needed, which the
    // checks in the loop would accept. For 24C02 from 0 with 256 bytes the pages are 0 to 31, so
    // 32 writes. The length must not be 0, because of the subtraction of 1.
    const std::uint32_t firstPage = c.address / chip.pageSize;
    const std::uint32_t lastPage = (c.address + c.length - 1) / chip.pageSize;
    EXPECT_EQ(pages, static_cast<int>(lastPage - firstPage + 1));
    // Each page costs at least one full write cycle on the chip's clock, so finishing sooner would
    // mean a cycle was not waited for.
    EXPECT_GE(sim.Now(), std::chrono::microseconds(chip.writeCycleUs) * pages);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), sim.Memory().begin() + c.address));
}

// The 24C16 case ends at 0x21E and so uses the device addresses 0x50, 0x51 and 0x52; the 24C4096
// case ends exactly at the capacity, 0x80000. Test names drop the leading "24", as in "C01". They
// must be unique, so a second case for the same chip needs another naming scheme.
INSTANTIATE_TEST_SUITE_P(Chips, Protocol24cxxWrite,
                         testing::Values(SWriteCase{"24C01", 5, 20}, SWriteCase{"24C02", 0, 256},
                                         SWriteCase{"24C16", 0x0F3, 300}, // into device block 1
                                         SWriteCase{"24C64", 30, 100},
                                         SWriteCase{"24C512", 100, 1024},
                                         SWriteCase{"24C1024", 0xFF80, 1024}, // crosses 64 KiB
                                         SWriteCase{"24C4096", 0x7FC00, 1024}),
                         [](const auto& info) { return std::string(info.param.chip.substr(2)); });

// An address and its expected split: the 7-bit device address and the word address bytes in
// sending order.
struct SAddressCase {
    std::string_view chip;
    std::uint32_t address;
    std::uint16_t device;
    std::vector<std::uint8_t> word;
};

// High address bits go into the device address; the rest is sent high byte first.
TEST(Protocol24cxx, DeviceAddressCarriesTheHighAddressBits) {
    // One word byte leaves everything above bit 7 to the device address: 0x7F0 becomes 0x57 and
    // 0xF0. Two word bytes leave everything above bit 15: 0x3ABCD becomes 0x53 and 0xAB 0xCD.
    const SAddressCase cases[] = {
        {"24C02", 0xAB, 0x50, {0xAB}},
        {"24C04", 0x1AB, 0x51, {0xAB}},
        {"24C16", 0x7F0, 0x57, {0xF0}},
        {"24C256", 0x7ABC, 0x50, {0x7A, 0xBC}},
        {"24C1024", 0x1ABCD, 0x51, {0xAB, 0xCD}},
        {"24C2048", 0x3ABCD, 0x53, {0xAB, 0xCD}},
        {"24C4096", 0x7ABCD, 0x57, {0xAB, 0xCD}},
    };
    for (const SAddressCase& c : cases) {
        SCOPED_TRACE(c.chip);
        const SChipInfo& chip = Chip(c.chip);
        CSim24cxx sim(chip, {});
        CLoggingBus bus(sim);
        const std::uint8_t value = 0x3C;
        ASSERT_TRUE(Write24cxx(bus, chip, c.address, {&value, 1}));
        // The first transaction is the data write; the polls come after it.
        const SLoggedMessage& m = bus.log.front().messages.front();
        EXPECT_EQ(m.address, c.device);
        // The comparison covers the length of the expected word address, so the data byte behind
        // it is left out.
        EXPECT_TRUE(std::equal(c.word.begin(), c.word.end(), m.bytes.begin()));
        EXPECT_EQ(sim.Memory()[c.address], value);

        // Without clearing, front() would still be the write instead of the read.
        bus.log.clear();
        std::uint8_t back = 0;
        ASSERT_TRUE(Read24cxx(bus, chip, c.address, {&back, 1}));
        EXPECT_EQ(back, value);
        // Message 0 sets the word address and message 1 reads. The read half must carry the block
        // bits too.
        EXPECT_EQ(bus.log.front().messages.at(1).address, c.device);
    }
}

// A read across a device block boundary is split, each part at its own device address.
TEST(Protocol24cxx, ReadsSplitWhereTheDeviceAddressChanges) {
    for (std::string_view name : {"24C16", "24C2048"}) {
        SCOPED_TRACE(name);
        const SChipInfo& chip = Chip(name);
        // The number of bytes one device address reaches: 256 with one word byte, 65536 with two.
        const std::uint32_t segment = 1u << (8 * chip.wordAddressBytes);
        // The chip starts out filled, so no write and no polling appear in the log.
        CSim24cxx sim(chip, Pattern(chip.capacity, 9));
        CLoggingBus bus(sim);
        std::vector<std::uint8_t> back(100);
        // Starting 40 bytes before the boundary, 100 bytes split into 40 at device address 0x50
        // and 60 at 0x51.
        const std::uint32_t address = segment - 40;
        ASSERT_TRUE(Read24cxx(bus, chip, address, back));
        EXPECT_TRUE(std::equal(back.begin(), back.end(), sim.Memory().begin() + address));
        ASSERT_EQ(bus.log.size(), 2u);
        EXPECT_EQ(bus.log[0].messages[1].bytes.size(), 40u);
        EXPECT_EQ(bus.log[1].messages[1].address, 0x51);
    }
}

// A real chip would wrap round and overwrite the start of the program.
TEST(Protocol24cxx, AccessPastTheCapacityFailsWithoutTouchingTheBus) {
    const SChipInfo& chip = Chip("24C02");
    CSim24cxx sim(chip, {});
    CLoggingBus bus(sim);
    const std::vector<std::uint8_t> data(10, 0);
    std::vector<std::uint8_t> back(10);
    // 250 + 10 is 260, past the 256 bytes of the chip.
    EXPECT_FALSE(Write24cxx(bus, chip, 250, data));
    EXPECT_FALSE(Read24cxx(bus, chip, 250, back));
    // In 32 bits 0xFFFFFFFF + 10 wraps to 9, so a range check on the plain sum would let this
    // through.
    EXPECT_FALSE(Write24cxx(bus, chip, 0xFFFFFFFF, data));
    // Checked before the last write, which does use the bus.
    EXPECT_TRUE(bus.log.empty());
    // 246 + 10 is exactly 256: the last byte of the chip is still in range.
    EXPECT_TRUE(Write24cxx(bus, chip, 246, data));
}

// A chip that never finishes its write cycle (or a vanished bridge) fails after the bound.
TEST(Protocol24cxx, PollingGivesUpAfterTheWriteTimeout) {
    class CStuckBus final : public II2cBus {
    public:
        EI2cResult Transfer(std::span<const SI2cMessage>) override {
            // Time moves only here, 30 µs per transaction, so the timeout is reached by polling
            // and the test itself does not wait.
            m_now += std::chrono::microseconds(30);
            // the page is taken, every poll refused
            return transfers++ == 0 ? EI2cResult::Done : EI2cResult::Failed;
        }
        std::chrono::nanoseconds Now() override { return m_now; }
        int transfers = 0;

    private:
        std::chrono::nanoseconds m_now{0};
    } bus;
    const std::uint8_t value = 1;
    EXPECT_FALSE(Write24cxx(bus, Chip("24C512"), 0, {&value, 1}));
    // It may not give up early, and the 100 µs of slack leave room for the 30 µs page transfer and
    // one 30 µs poll that passes the limit.
    EXPECT_GE(bus.Now(), k24cxxWriteTimeout);
    EXPECT_LE(bus.Now(), k24cxxWriteTimeout + std::chrono::microseconds(100));
}

// --- the chip model itself ---

bool RawWrite(CSim24cxx& sim, std::uint16_t device, std::vector<std::uint8_t> bytes) {
    const SI2cMessage m{device, false, bytes.data(), static_cast<std::uint16_t>(bytes.size())};
    return sim.Transfer({&m, 1}) == EI2cResult::Done;
}

// Sets the word address and reads in one transaction. An empty result stands for a refusal, so ask
// for at least one byte.
std::vector<std::uint8_t> RawRead(CSim24cxx& sim, std::uint16_t device,
                                  std::vector<std::uint8_t> word, std::uint16_t length) {
    std::vector<std::uint8_t> out(length);
    const SI2cMessage m[2] = {{device, false, word.data(), static_cast<std::uint16_t>(word.size())},
                              {device, true, out.data(), length}};
    return sim.Transfer(m) == EI2cResult::Done ? out : std::vector<std::uint8_t>();
}

// Polls with the word address alone until the chip answers again.
void WaitReady(CSim24cxx& sim, const std::vector<std::uint8_t>& word) {
    // The loop has no bound and ends only when the chip acknowledges. An address-only write starts
    // no write cycle, so the chip is free afterwards.
    while (!RawWrite(sim, 0x50, word))
        ;
}

TEST(SimChip, PageBufferRollsOverInsideThePage) {
    CSim24cxx sim(Chip("24C02"), {});                           // 8-byte pages
    ASSERT_TRUE(RawWrite(sim, 0x50, {0x0C, 1, 2, 3, 4, 5, 6})); // offset 4 of page 8..15
    // Bytes 1 to 4 fill 12 to 15, then 5 and 6 wrap to 8 and 9. The 17th expected byte is the
    // first of the next page and shows that nothing spilled over.
    const std::vector<std::uint8_t> expected = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 5,
                                                6,    0xFF, 0xFF, 1,    2,    3,    4,    0xFF};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), sim.Memory().begin()));
}

// The busy time is the datasheet's maximum tWR of the part.
TEST(SimChip, RefusesTheBusForTheWriteCycle) {
    const std::pair<std::string_view, int> cases[] = {
        {"24C02", 5}, {"24C512", 5}, {"24C1024", 5}, {"24C2048", 10}};
    for (const auto& [name, writeCycleMs] : cases) {
        SCOPED_TRACE(name);
        const SChipInfo& chip = Chip(name);
        CSim24cxx sim(chip, {});
        // The width of the word address depends on the chip, so the address 0 is built to fit each
        // one.
        std::vector<std::uint8_t> word(static_cast<std::size_t>(chip.wordAddressBytes), 0);
        std::vector<std::uint8_t> write = word;
        write.push_back(0xAA);
        ASSERT_TRUE(RawWrite(sim, 0x50, write));
        // Taken after the transfer, so the bus time of the write itself does not count towards the
        // busy time.
        const auto written = sim.Now();
        EXPECT_TRUE(sim.IsBusy());
        // An empty result is the refusal: a busy chip does not answer reads either.
        EXPECT_TRUE(RawRead(sim, 0x50, word, 1).empty());
        WaitReady(sim, word);
        const auto busy = std::chrono::milliseconds(writeCycleMs);
        EXPECT_GE(sim.Now() - written, busy);
        // The upper bound allows for the poll that finds the chip ready, but catches a cycle that
        // is too long.
        EXPECT_LT(sim.Now() - written, busy + std::chrono::microseconds(100));
        EXPECT_EQ(RawRead(sim, 0x50, word, 1), std::vector<std::uint8_t>{0xAA});
    }
}

TEST(SimChip, AnswersOnlyAtItsDeviceAddresses) {
    CSim24cxx small(Chip("24C02"), {});
    // Only the word address is sent, so no write cycle starts and a later refusal can come only
    // from the device address.
    EXPECT_TRUE(RawWrite(small, 0x50, {0}));
    EXPECT_FALSE(RawWrite(small, 0x51, {0}));
    CSim24cxx paged(Chip("24C16"), {});
    EXPECT_TRUE(RawWrite(paged, 0x57, {0}));
    EXPECT_FALSE(RawWrite(paged, 0x58, {0}));
    // 0x48 has the same low three bits as 0x50, so this fails only if the upper bits are compared.
    EXPECT_FALSE(RawWrite(paged, 0x48, {0}));
}

TEST(SimChip, SequentialReadWrapsAtTheEndOfTheArray) {
    const SChipInfo& chip = Chip("24C32");
    std::vector<std::uint8_t> memory(chip.capacity);
    // The values wrap at 256, so address 0xFFE holds 0xFE and 0xFFF holds 0xFF. The two bytes
    // after the end must come from addresses 0 and 1.
    std::iota(memory.begin(), memory.end(), 0);
    CSim24cxx sim(chip, memory);
    EXPECT_EQ(RawRead(sim, 0x50, {0x0F, 0xFE}, 4), (std::vector<std::uint8_t>{0xFE, 0xFF, 0, 1}));
}

// A chip of another type in the socket starts its current-address reads at address 0, not
// where the previous chip's counter stood.
TEST(SimChip, ARefittedChipReadsTheCurrentAddressFromZero) {
    const SChipInfo& big = Chip("24C512");
    std::vector<std::uint8_t> memory(big.capacity);
    std::iota(memory.begin(), memory.end(), 0);
    CSim24cxx sim(big, memory);
    // This read leaves the address counter at 0x64, which would show up below if it survived the
    // refit.
    ASSERT_EQ(RawRead(sim, 0x50, {0x00, 0x63}, 1), std::vector<std::uint8_t>{0x63});
    sim.Refit(Chip("24C02"));
    // The start value differs from the expected one, so a read that stores nothing is noticed.
    std::uint8_t byte = 0xEE;
    // A read without an address write before it takes its address from the chip's own counter.
    const SI2cMessage current{0x50, true, &byte, 1};
    ASSERT_EQ(sim.Transfer({&current, 1}), EI2cResult::Done);
    EXPECT_EQ(byte, 0x00);
}

// Positions outside the table name no chip.
TEST(ChipTable, HasThirteenTypesAndNoneBeyond) {
    // The positions just outside both ends are tried, then the first and last valid ones.
    EXPECT_EQ(GetChipInfo(-1), nullptr);
    EXPECT_EQ(GetChipInfo(kChipTypeCount), nullptr);
    ASSERT_NE(GetChipInfo(0), nullptr);
    ASSERT_NE(GetChipInfo(kChipTypeCount - 1), nullptr);
    EXPECT_EQ(GetChipInfo(0)->name, "24C01");
    EXPECT_EQ(GetChipInfo(kChipTypeCount - 1)->name, "24C4096");
}

} // namespace

// The chip makers' spellings of a part name the same type; a part with another layout is refused.
TEST(ChipTypes, MakersSpellingsNameTheTableType) {
    // Maker prefixes, lower case and some revision letters after the size are accepted. The "M01"
    // and "M02" names count megabits, so they match 1024 and 2048 kilobits.
    const std::pair<const char*, const char*> spellings[] = {
        {"24c512", "24C512"},      {"AT24C512", "24C512"}, {"24LC512", "24C512"},
        {"24AA512", "24C512"},     {"24FC512", "24C512"},  {"M24512", "24C512"},
        {"CAT24C512", "24C512"},   {"FT24C512", "24C512"}, {"bl24c512", "24C512"},
        {"AT24C512C", "24C512"},   {"24LC02B", "24C02"},   {"AT24C02D", "24C02"},
        {"M24C64", "24C64"},       {"HT24LC16", "24C16"},  {"GT24C01", "24C01"},
        {"AT24CM01", "24C1024"},   {"M24M01", "24C1024"},  {"24M02", "24C2048"},
        {"AT24C1024B", "24C1024"}, {"24C4096", "24C4096"},
    };
    for (const auto& [spelling, name] : spellings) {
        const std::optional<int> type = FindChipType(spelling);
        // Stops before an empty optional is dereferenced.
        ASSERT_TRUE(type) << spelling;
        EXPECT_EQ(GetChipInfo(*type)->name, name) << spelling;
    }
    // 24LC1025 addresses its halves differently from a 24M01; 24C256E names no size.
    for (const char* other :
         {"24LC1025", "24C513", "24C", "AT24", "24C512-I/P", "X24C512", "24C256E", "M24C", ""})
        EXPECT_FALSE(FindChipType(other)) << other;
}
