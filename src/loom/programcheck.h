// The check of a program against the loom it is for, before it goes to the loom: knives the loom
// lacks, picks that do not interlace, weft selection, floats (inside one pass of a loop body and
// across the seams where a loop body repeats or the next one begins), loop bodies that weave
// nothing, a program too large for its chip. The cost follows the stored picks, not the woven
// ones: a loop body woven 60000 times is checked from its own picks and its seams.
#pragma once

#include "doc/weavedoc.h"
#include "loom/loomsetup.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ECheckRule {
    KnifeAboveShafts,
    NoInterlacing,
    NoWeftSelected,
    SeveralWeftsSelected,
    SelectorNotInUse,
    WarpFloat,
    WeftFloat,
    WeavesNothing,
    TooLargeForChip,
};

// The rule's stable identifier, e.g. "warp-float".
std::string_view RuleId(ECheckRule rule);

struct SCheckFinding {
    ECheckRule rule;
    int loopBody = -1; // from 0; -1 where the rule concerns the whole program
    int pick = -1;     // in the loop body, from 0; -1 where it concerns a loop body or more
    std::optional<std::uint64_t> wovenPick; // the first woven pick where it occurs, from 0
    bool seam = false;                      // a float across a seam
    std::string text;                       // what was found, in English

    bool operator==(const SCheckFinding&) const = default;
};

// The chip that the program is to fit, for too-large-for-chip.
struct SChipLimit {
    std::string_view name;
    std::uint64_t capacity = 0;
};

// Every finding, the whole program's first, then in weaving order.
std::vector<SCheckFinding> CheckProgram(const std::vector<CLoopBody>& loopBodies,
                                        const SLoomSetup& setup,
                                        std::optional<SChipLimit> chip = std::nullopt);
