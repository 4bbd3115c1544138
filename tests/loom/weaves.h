// Programs for the loom tests, written as the shafts each pick raises.
#pragma once

#include "doc/weavedoc.h"

#include <initializer_list>
#include <string>
#include <vector>

// A pick raising the knives named by the digits of `shafts` ("12": knives 1 and 2; 'a' to 'o'
// for 10 to 24), with the selector channels given.
inline CPickRow Lift(const std::string& shafts, std::initializer_list<int> channels = {}) {
    CPickRow pick;
    for (char c : shafts)
        pick.m_data[static_cast<std::size_t>(c <= '9' ? c - '1' : c - 'a' + 9)] = 1;
    for (int channel : channels)
        pick.m_data[static_cast<std::size_t>(channel - 1)] = 1;
    return pick;
}

inline CLoopBody Body(std::vector<CPickRow> picks, int loopCount = 1) {
    CLoopBody body;
    body.m_picks = std::move(picks);
    body.m_nLoopCount = loopCount;
    return body;
}

// Each pick's shafts, all with the same selector channels.
inline CLoopBody Lifts(std::initializer_list<std::string> shafts, int loopCount = 1,
                       std::initializer_list<int> channels = {}) {
    std::vector<CPickRow> picks;
    for (const std::string& s : shafts)
        picks.push_back(Lift(s, channels));
    return Body(std::move(picks), loopCount);
}
