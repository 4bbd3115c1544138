/*
 * Finds the pick of any woven row by binary search over running row totals, one per loop body.
 */
#include "doc/writtenoutpicks.h"

#include <algorithm>

CWrittenOutPicks::CWrittenOutPicks(const std::vector<CLoopBody>& loopBodies) {
    std::uint64_t total = 0;
    for (const CLoopBody& body : loopBodies) {
        // Skipping these keeps m_runEnds strictly rising and the divisor in operator[] above zero.
        if (body.GetLoopCount() == 0 || body.m_picks.empty())
            continue;
        total += static_cast<std::uint64_t>(body.m_picks.size()) * body.GetLoopCount();
        m_runs.push_back(&body);
        m_runEnds.push_back(total);
    }
}

const CPickRow& CWrittenOutPicks::operator[](std::uint64_t row) const {
    // With run ends {6, 10}, row 6 is in run 1, which starts at 6.
    const auto run = std::upper_bound(m_runEnds.begin(), m_runEnds.end(), row) - m_runEnds.begin();
    const std::uint64_t runStart = run == 0 ? 0 : m_runEnds[static_cast<std::size_t>(run - 1)];
    const CLoopBody& body = *m_runs[static_cast<std::size_t>(run)];
    return body.m_picks[static_cast<std::size_t>((row - runStart) % body.m_picks.size())];
}
