// Where two programs differ: the first written-out picks that differ, found without writing the
// programs out, and which loop bodies were added, removed or changed.
#pragma once

#include "doc/weavedoc.h"
#include "doc/writtenoutpicks.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// One woven pick that differs; a side without a place has ended before it.
struct SWovenDifference {
    std::uint64_t wovenPick = 0; // from 0, in weaving order
    std::optional<SPickPlace> a;
    std::optional<SPickPlace> b;
};

struct SProgramDiff {
    // The first differing woven picks in weaving order, at most as many as asked for.
    std::vector<SWovenDifference> differences;
    // More differences follow the listed ones.
    bool moreDifferences = false;
    std::uint64_t wovenPicksA = 0;
    std::uint64_t wovenPicksB = 0;
    // B's loop bodies against A's: matched where equal, the others paired in order.
    std::size_t loopBodiesAdded = 0;
    std::size_t loopBodiesRemoved = 0;
    std::size_t loopBodiesChanged = 0;
    // Picks that differ between the paired changed loop bodies (a pick only one has counts).
    std::uint64_t picksChanged = 0;

    // The written-out programs, the picks as the loom weaves them, are equal.
    bool Equal() const { return differences.empty(); }
};

SProgramDiff ComparePrograms(const std::vector<CLoopBody>& a, const std::vector<CLoopBody>& b,
                             std::size_t maxDifferences);

// For every loop body of A, its picks (ascending) that a woven pick of A shows otherwise than B
// at the same woven pick, or after B has ended: what the editor marks after a comparison.
std::vector<std::vector<std::size_t>> DifferingPicksOfA(const std::vector<CLoopBody>& a,
                                                        const std::vector<CLoopBody>& b);
