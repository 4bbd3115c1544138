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
        if (bus.Transfer({&poll, 1}))
            return true;
        if (bus.Now() - start > k24cxxWriteTimeout)
            return false;
    }
}

} // namespace

bool Write24cxx(II2cBus& bus, const SChipInfo& chip, std::uint32_t address,
                std::span<const std::uint8_t> data) {
    if (!Fits(chip, address, data.size()))
        return false;
    std::array<std::uint8_t, 2 + 256> frame{}; // word address + the largest page
    while (!data.empty()) {
        const std::size_t room = chip.pageSize - address % chip.pageSize;
        const std::size_t count = std::min(room, data.size());
        const std::uint16_t head = PutWordAddress(chip, address, frame.data());
        std::copy_n(data.begin(), count, frame.begin() + head);
        const SI2cMessage message{DeviceAddress(chip, address), false, frame.data(),
                                  static_cast<std::uint16_t>(head + count)};
        if (!bus.Transfer({&message, 1}) || !WaitWriteCycle(bus, chip, address))
            return false;
        address += static_cast<std::uint32_t>(count);
        data = data.subspan(count);
    }
    return true;
}

bool Read24cxx(II2cBus& bus, const SChipInfo& chip, std::uint32_t address,
               std::span<std::uint8_t> buffer) {
    if (!Fits(chip, address, buffer.size()))
        return false;
    const std::uint32_t segment = 1u << (8 * chip.wordAddressBytes);
    std::array<std::uint8_t, 2> word{};
    while (!buffer.empty()) {
        const std::size_t count =
            std::min<std::size_t>({segment - address % segment, buffer.size(), 0xFFFF});
        const std::uint16_t device = DeviceAddress(chip, address);
        const std::array<SI2cMessage, 2> messages{{
            {device, false, word.data(), PutWordAddress(chip, address, word.data())},
            {device, true, buffer.data(), static_cast<std::uint16_t>(count)},
        }};
        if (!bus.Transfer(messages))
            return false;
        address += static_cast<std::uint32_t>(count);
        buffer = buffer.subspan(count);
    }
    return true;
}
