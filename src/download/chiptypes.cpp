#include "download/chiptypes.h"

#include <algorithm>
#include <array>

namespace {

// Capacities, pages and address layouts of the common 24Cxx parts (24C1024/2048 are the
// 24M01/24M02; 24C4096 continues their scheme with a third address bit in the device
// address). tWR is the datasheets' maximum write-cycle time: 5 ms, except 10 ms for the
// 24M02; no datasheet covers a 24C4096, which keeps the common 5 ms.
constexpr std::array<SChipInfo, kChipTypeCount> kChips{{
    {"24C01", 128, 8, 1, 0, 5000},
    {"24C02", 256, 8, 1, 0, 5000},
    {"24C04", 512, 16, 1, 1, 5000},
    {"24C08", 1024, 16, 1, 2, 5000},
    {"24C16", 2048, 16, 1, 3, 5000},
    {"24C32", 4096, 32, 2, 0, 5000},
    {"24C64", 8192, 32, 2, 0, 5000},
    {"24C128", 16384, 64, 2, 0, 5000},
    {"24C256", 32768, 64, 2, 0, 5000},
    {"24C512", 65536, 128, 2, 0, 5000},
    {"24C1024", 131072, 256, 2, 1, 5000},
    {"24C2048", 262144, 256, 2, 2, 10000},
    {"24C4096", 524288, 256, 2, 3, 5000},
}};

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::span<const SChipInfo, kChipTypeCount> GetChipTable() {
    return kChips;
}

const SChipInfo* GetChipInfo(int chipType) {
    if (chipType < 0 || chipType >= kChipTypeCount)
        return nullptr;
    return &kChips[static_cast<std::size_t>(chipType)];
}

std::optional<int> FindChipType(std::string_view name) {
    for (int i = 0; i < kChipTypeCount; ++i) {
        const std::string_view candidate = kChips[static_cast<std::size_t>(i)].name;
        if (std::ranges::equal(candidate, name, {}, Lower, Lower))
            return i;
    }
    return std::nullopt;
}
