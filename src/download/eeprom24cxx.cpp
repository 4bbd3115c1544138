#include "download/eeprom24cxx.h"

#include <algorithm>
#include <array>

namespace {

bool Fits(const SChipInfo& chip, std::uint32_t address, std::size_t length) {
    return address <= chip.capacity && length <= chip.capacity - address;
}

std::uint16_t DeviceAddress(const SChipInfo& chip, std::uint32_t address) {
    const std::uint32_t high = address >> (8 * chip.wordAddressBytes);
    const std::uint32_t mask = (1u << chip.deviceAddressBits) - 1;
    return static_cast<std::uint16_t>(k24cxxBaseAddress | (high & mask));
}

// Puts the word address, high byte first, at the front of out; returns its length.
std::uint16_t PutWordAddress(const SChipInfo& chip, std::uint32_t address, std::uint8_t* out) {
    if (chip.wordAddressBytes == 2) {
        out[0] = static_cast<std::uint8_t>(address >> 8);
        out[1] = static_cast<std::uint8_t>(address);
        return 2;
    }
    out[0] = static_cast<std::uint8_t>(address);
    return 1;
}

// The chip does not acknowledge its address until the write cycle is over; a write of the
// word address alone asks without storing anything (zero-length messages are not
// supported by every adapter).
bool WaitWriteCycle(II2cBus& bus, const SChipInfo& chip, std::uint32_t address) {
    std::array<std::uint8_t, 2> word{};
    const SI2cMessage poll{DeviceAddress(chip, address), false, word.data(),
                           PutWordAddress(chip, address, word.data())};
    const auto start = bus.Now();
    for (;;) {
        if (bus.Transfer({&poll, 1}) == EI2cResult::Done)
            return true;
        if (bus.Now() - start > k24cxxWriteTimeout)
            return false;
    }
}

// After the adapter refused a message of length bytes: half that as the new limit, or false
// when that would be shorter than least, the shortest message that still does the job.
bool Shorten(std::uint16_t& limit, std::size_t length, std::size_t least) {
    const std::size_t shorter = length / 2;
    if (shorter < least)
        return false;
    limit = static_cast<std::uint16_t>(shorter);
    return true;
}

} // namespace

bool Write24cxx(II2cBus& bus, const SChipInfo& chip, std::uint32_t address,
                std::span<const std::uint8_t> data, S24cxxLimits* limits) {
    if (!Fits(chip, address, data.size()))
        return false;
    S24cxxLimits local;
    S24cxxLimits& learnt = limits ? *limits : local;
    std::array<std::uint8_t, 2 + 256> frame{}; // word address + the largest page
    while (!data.empty()) {
        const std::uint16_t head = PutWordAddress(chip, address, frame.data());
        if (learnt.maxWrite <= head) // learnt on a chip with a shorter word address
            return false;
        const std::size_t room = chip.pageSize - address % chip.pageSize;
        const std::size_t count =
            std::min({room, data.size(), std::size_t{learnt.maxWrite} - head});
        std::copy_n(data.begin(), count, frame.begin() + head);
        const SI2cMessage message{DeviceAddress(chip, address), false, frame.data(),
                                  static_cast<std::uint16_t>(head + count)};
        const EI2cResult sent = bus.Transfer({&message, 1});
        if (sent == EI2cResult::TooLong && Shorten(learnt.maxWrite, message.length, head + 1u))
            continue;
        if (sent != EI2cResult::Done || !WaitWriteCycle(bus, chip, address))
            return false;
        address += static_cast<std::uint32_t>(count);
        data = data.subspan(count);
    }
    return true;
}

bool Read24cxx(II2cBus& bus, const SChipInfo& chip, std::uint32_t address,
               std::span<std::uint8_t> buffer, S24cxxLimits* limits) {
    if (!Fits(chip, address, buffer.size()))
        return false;
    S24cxxLimits local;
    S24cxxLimits& learnt = limits ? *limits : local;
    const std::uint32_t segment = 1u << (8 * chip.wordAddressBytes);
    std::array<std::uint8_t, 2> word{};
    while (!buffer.empty()) {
        const std::size_t count =
            std::min<std::size_t>({segment - address % segment, buffer.size(), learnt.maxRead});
        const std::uint16_t device = DeviceAddress(chip, address);
        const std::array<SI2cMessage, 2> messages{{
            {device, false, word.data(), PutWordAddress(chip, address, word.data())},
            {device, true, buffer.data(), static_cast<std::uint16_t>(count)},
        }};
        const EI2cResult got = bus.Transfer(messages);
        if (got == EI2cResult::TooLong && Shorten(learnt.maxRead, count, 1))
            continue;
        if (got != EI2cResult::Done)
            return false;
        address += static_cast<std::uint32_t>(count);
        buffer = buffer.subspan(count);
    }
    return true;
}
