/*
 * Interprets I2C messages as a serial EEPROM would and accounts for the bus time they take.
 * Transfer checks the device address of each message, lets the first bytes of a write set the
 * address counter, and moves the data from or to the memory array. The counter outlives a
 * transfer, so a read without a new address continues where the last access stopped. Time is
 * virtual: it advances by the bits clocked, and a data write sets the moment until which the chip
 * does not acknowledge.
 */
#include "download/backends/simchip.h"

#include <algorithm>

CSim24cxx::CSim24cxx(const SChipInfo& chip, std::vector<std::uint8_t> memory, std::uint32_t busHz)
    : m_chip(&chip), m_memory(std::move(memory)), m_psPerBit(1'000'000'000'000 / busHz) {
    m_memory.resize(chip.capacity, 0xFF);
}

void CSim24cxx::Refit(const SChipInfo& chip) {
    m_chip = &chip;
    m_memory.resize(chip.capacity, 0xFF);
    // The old counter could lie beyond the end of a smaller array.
    m_pointer = 0;
}

bool CSim24cxx::Answers(std::uint16_t address) const {
    const std::uint16_t selectMask =
        static_cast<std::uint16_t>((1u << m_chip->deviceAddressBits) - 1);
    // With 3 select bits the mask is 7, and 0x50 to 0x57 answer.
    return (address & ~selectMask) == 0x50;
}

std::uint8_t CSim24cxx::ReadByte() {
    const std::uint8_t value = m_memory[m_pointer];
    m_pointer = (m_pointer + 1) % m_chip->capacity; // the counter wraps at the end of the array
    return value;
}

EI2cResult CSim24cxx::Transfer(std::span<const SI2cMessage> messages) {
    const std::uint32_t capacityMask = m_chip->capacity - 1;
    const std::uint32_t page = m_chip->pageSize;
    std::vector<std::uint8_t> pageBuffer;
    std::uint32_t pageBase = 0;
    std::uint32_t pageOffset = 0;

    std::int64_t bits = 1; // start
    bool acked = true;
    for (std::size_t i = 0; i < messages.size() && acked; ++i) {
        const SI2cMessage& m = messages[i];
        bits += (i > 0 ? 1 : 0) + 9; // repeated start, address byte
        // A refused poll still costs 11 bits, 27.5 us at 400 kHz, so repeated polling gets past
        // the write cycle.
        const bool busy = m_nowPs + bits * m_psPerBit < m_busyUntilPs;
        if (!Answers(m.address) || busy) {
            acked = false;
            break;
        }
        const std::uint32_t selectBits = m.address & ((1u << m_chip->deviceAddressBits) - 1);
        if (m.read) {
            for (std::uint16_t j = 0; j < m.length; ++j)
                m.data[j] = ReadByte();
            bits += 9 * m.length;
            continue;
        }
        std::uint32_t word = 0;
        for (std::uint16_t j = 0; j < m.length; ++j) {
            bits += 9;
            const std::uint8_t byte = m.data[j];
            if (j < m_chip->wordAddressBytes) {
                word = (word << 8) | byte;
                if (j + 1 == m_chip->wordAddressBytes) {
                    // Device address 0x53 with word byte 0x10 gives 0x310 on a chip with one word
                    // address byte and 3 select bits. The mask needs a capacity that is a power of
                    // two.
                    m_pointer =
                        ((selectBits << (8 * m_chip->wordAddressBytes)) | word) & capacityMask;
                }
                continue;
            }
            if (pageBuffer.empty()) {
                // With 16-byte pages, four bytes from 0x1E land at 0x1E, 0x1F, 0x10 and 0x11, and
                // the counter ends at 0x12.
                pageBase = m_pointer - m_pointer % page;
                pageOffset = m_pointer - pageBase;
                pageBuffer.assign(m_memory.begin() + pageBase, m_memory.begin() + pageBase + page);
            }
            // The page buffer's counter rolls over inside the page.
            pageBuffer[pageOffset % page] = byte;
            ++pageOffset;
        }
    }
    bits += 1; // stop
    m_nowPs += bits * m_psPerBit;
    // A write that carried just the word address starts no write cycle, so a read can follow at
    // once.
    if (!pageBuffer.empty()) {
        std::ranges::copy(pageBuffer, m_memory.begin() + pageBase);
        m_pointer = pageBase + pageOffset % page;
        m_busyUntilPs = m_nowPs + std::int64_t{m_chip->writeCycleUs} * 1'000'000;
    }
    return acked ? EI2cResult::Done : EI2cResult::Failed;
}
