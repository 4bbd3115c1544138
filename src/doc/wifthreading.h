// The threading (drawing-in) of a WIF draft, read by the WIF reader of wifformat.cpp.
#pragma once

#include "doc/reason.h"

#include <cstdint>
#include <span>
#include <vector>

// The shafts of each warp end, bit k for shaft k + 1, for [WARP] Threads ends (else up to the
// highest end named); an end without an entry is on no shaft. False with the reason
// for a damaged draft, one without [THREADING] or one on more than 24 shafts.
bool ReadWifThreading(std::span<const std::uint8_t> bytes, std::vector<std::uint32_t>& ends,
                      CReason& reason);
