// Packing: a program rewritten into the loop bodies and loop counts whose image is the shortest
// found, weaving exactly the same picks in the same order (a design program's draft arrives as
// one long run of picks; a dobby program says the same cloth with repeats).
#pragma once

#include <cstdint>
#include <vector>

#include "doc/weavedoc.h"

// The loop bodies that weave what `loopBodies` weaves, within the grid's limits (at most
// CLoopBody::kMaxPickCount picks a body, loop counts of 1 to kMaxPackedLoopCount). When
// `loopBodies` keep those limits, their image is never longer: without a shorter form they are
// returned as they are.
std::vector<CLoopBody> PackLoopBodies(const std::vector<CLoopBody>& loopBodies);

inline constexpr std::uint32_t kMaxPackedLoopCount = 60000;
