/*
 * Turns a loom setup and the raw cells of a pick into what the checks and pictures work with:
 * shaft masks for each end, knife and selector masks for each pick, and colours. The masks share
 * one layout, bit k for shaft or knife k + 1, so ANDing an end with a pick's knives tells whether
 * that end is raised.
 */
#include "loom/loomsetup.h"

namespace {

constexpr int kEmptyPickCell = 27; // channel 28

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Only the low byte of a cell counts; higher bits alone leave the channel off.
bool IsOn(const CPickRow& pick, int cell) {
    return (pick.m_data[static_cast<std::size_t>(cell)] & 0xFF) != 0;
}

} // namespace

std::optional<SRgb> ParseColour(std::string_view text) {
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    std::array<std::uint8_t, 3> parts{};
    for (std::size_t i = 0; i < 3; ++i) {
        const int high = HexValue(text[1 + 2 * i]);
        const int low = HexValue(text[2 + 2 * i]);
        if (high < 0 || low < 0)
            return std::nullopt;
        parts[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return SRgb{parts[0], parts[1], parts[2]};
}

std::vector<std::uint32_t> ThreadingRepeat(const SLoomSetup& setup) {
    if (setup.threading == EThreading::Wif)
        return setup.wifEnds;
    std::vector<std::uint32_t> ends;
    for (int shaft = 0; shaft < setup.shafts; ++shaft)
        ends.push_back(1u << shaft);
    // The way back leaves out the last shaft and the first, which the next repeat starts with: 4
    // shafts give 1 2 3 4 3 2. With 2 shafts nothing is added.
    if (setup.threading == EThreading::Point)
        for (int shaft = setup.shafts - 2; shaft > 0; --shaft)
            ends.push_back(1u << shaft);
    return ends;
}

std::uint32_t KnivesOf(const CPickRow& pick) {
    std::uint32_t knives = 0;
    for (int k = 0; k < SLoomSetup::kMaxShafts; ++k)
        if (IsOn(pick, k))
            knives |= 1u << k;
    return knives;
}

std::uint32_t SelectorsOf(const CPickRow& pick) {
    std::uint32_t selectors = 0;
    for (int s = 0; s < SLoomSetup::kMaxSelectors; ++s)
        if (IsOn(pick, CPickRow::kFirstSelectorCell + s))
            selectors |= 1u << s;
    return selectors;
}

bool IsEmptyPick(const CPickRow& pick) {
    return IsOn(pick, kEmptyPickCell);
}

SRgb WeftColourOf(const CPickRow& pick, const SLoomSetup& setup) {
    // Channels beyond the loom's selectors are masked off; with 0 selectors the mask is 0 and the
    // plain weft colour results.
    const std::uint32_t selected = SelectorsOf(pick) & ((1u << setup.selectors) - 1);
    for (int s = 0; s < setup.selectors; ++s)
        if (selected >> s & 1)
            return setup.selectorColours[static_cast<std::size_t>(s)].value_or(setup.weftColour);
    return setup.weftColour;
}
