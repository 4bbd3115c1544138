// The 24Cxx EEPROM types a program can be written into, in the order of the chip list.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

struct SChipInfo {
    std::string_view name;
    std::uint32_t capacity;     // bytes
    std::uint32_t pageSize;     // bytes one write cycle takes; writes roll over inside a page
    int wordAddressBytes;       // 1 or 2 address bytes after the device address
    int deviceAddressBits;      // high memory address bits carried in the device address
    std::uint32_t writeCycleUs; // tWR: the chip ignores the bus this long after a page write
};

// The chip type value is the position in this table; the dialog's list shows the names in this
// order.
inline constexpr int kChipTypeCount = 13;
inline constexpr int kDefaultChipType = 9; // 24C512

std::span<const SChipInfo, kChipTypeCount> GetChipTable();
// nullptr for a value outside the table.
const SChipInfo* GetChipInfo(int chipType);
// The type a chip name stands for, in any case and as the chip makers spell it: "24c512",
// "AT24C512", "24LC512", "M24512", "CAT24C512".
std::optional<int> FindChipType(std::string_view name);
// The smallest chip that holds `length` bytes (every larger one holds them too); nullptr for none.
const SChipInfo* SmallestChipFor(std::uint64_t length);
