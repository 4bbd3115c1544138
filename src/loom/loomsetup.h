// The loom a program is for: the shafts and weft selectors in use, the threading, the cloth's
// colours and the longest floats allowed. A plain value that the editor keeps in its settings
// and tessara-cli takes as options.
#pragma once

#include "doc/weavedoc.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SRgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const SRgb&) const = default;
};

// "#RRGGBB", hexadecimal digits in either case.
std::optional<SRgb> ParseColour(std::string_view text);

enum class EThreading { Straight, Point, Wif };

struct SLoomSetup {
    static constexpr int kMinShafts = 2;
    static constexpr int kMaxShafts = CPickRow::kKnifeCount; // the dobby's knives
    static constexpr int kMaxSelectors = 8;

    int shafts = kMaxShafts;
    int selectors = 0; // 0: the loom has no weft selector
    EThreading threading = EThreading::Straight;
    // With EThreading::Wif: the shafts each end is drawn on, bit k for shaft k + 1, in warp
    // order. The threading repeats across the warp.
    std::vector<std::uint32_t> wifEnds;
    SRgb warpColour{0, 0, 0};
    SRgb weftColour{255, 255, 255};
    // The weft of selector channel k + 1 (channel 33 + k); unset: weftColour.
    std::array<std::optional<SRgb>, kMaxSelectors> selectorColours{};
    std::uint64_t maxWarpFloat = 0; // picks; 0: not checked
    std::uint64_t maxWeftFloat = 0; // ends; 0: not checked

    bool operator==(const SLoomSetup&) const = default;
};

// One repeat of the threading: the shafts of each end as in SLoomSetup::wifEnds. A straight draw
// goes 1, 2 ... shafts; a point draw 1 ... shafts ... 2.
std::vector<std::uint32_t> ThreadingRepeat(const SLoomSetup& setup);

// The channels of a pick as bits: knives 1-24 (bit k for knife k + 1), the weft selector's
// channels 33-40 (bit k for channel 33 + k), and whether it is an empty pick (channel 28).
std::uint32_t KnivesOf(const CPickRow& pick);
std::uint32_t SelectorsOf(const CPickRow& pick);
bool IsEmptyPick(const CPickRow& pick);

// The weft colour of a pick: that of its lowest selector channel in use, else the weft colour.
SRgb WeftColourOf(const CPickRow& pick, const SLoomSetup& setup);
