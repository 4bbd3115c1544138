#include "download/chiptypes.h"

#include <algorithm>
#include <array>
#include <string>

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

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// The table's name of a chip as its maker spells it: a maker's prefix (AT24C512, CAT24C512,
// FT24C512, BL24C512, GT24C512, HT24LC512, KS24C512, M24512), a series (24LC512, 24AA512,
// 24FC512), the 1 and 2 Mbit parts as 24M01/24CM01 and 24M02/24CM02, and a die revision letter
// (AT24C02D, 24LC16B). Text is upper-case.
std::string TableName(std::string_view name) {
    for (std::string_view maker : {"CAT", "AT", "FT", "BL", "GT", "HT", "KS", "M"})
        if (name.starts_with(maker) && name.substr(maker.size()).starts_with("24")) {
            name.remove_prefix(maker.size());
            break;
        }
    if (!TakePrefix(name, "24"))
        return {};
    for (std::string_view series : {"LC", "AA", "FC", "C"})
        if (TakePrefix(name, series))
            break;
    if (name.size() > 1 && name.back() >= 'A' && name.back() <= 'D')
        name.remove_suffix(1);
    if (name == "M01")
        return "24C1024";
    if (name == "M02")
        return "24C2048";
    if (name.empty() || name.find_first_not_of("0123456789") != std::string_view::npos)
        return {};
    return "24C" + std::string(name);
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
    std::string upper(name);
    std::ranges::transform(upper, upper.begin(), Upper);
    const std::string tableName = TableName(upper);
    for (int i = 0; i < kChipTypeCount; ++i)
        if (kChips[static_cast<std::size_t>(i)].name == tableName)
            return i;
    return std::nullopt;
}

const SChipInfo* SmallestChipFor(std::uint64_t length) {
    for (const SChipInfo& chip : GetChipTable())
        if (length <= chip.capacity)
            return &chip;
    return nullptr;
}
