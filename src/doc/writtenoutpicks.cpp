#include "doc/writtenoutpicks.h"

#include <algorithm>

CWrittenOutPicks::CWrittenOutPicks(const std::vector<CLoopBody>& loopBodies)
    : m_first(loopBodies.data()) {
    std::uint64_t total = 0;
    for (const CLoopBody& body : loopBodies) {
        if (body.GetLoopCount() == 0 || body.m_picks.empty())
            continue;
        total += static_cast<std::uint64_t>(body.m_picks.size()) * body.GetLoopCount();
        m_runs.push_back(&body);
        m_runEnds.push_back(total);
    }
}

std::size_t CWrittenOutPicks::FindRun(std::uint64_t row) const {
    return static_cast<std::size_t>(std::upper_bound(m_runEnds.begin(), m_runEnds.end(), row) -
                                    m_runEnds.begin());
}

const CPickRow& CWrittenOutPicks::operator[](std::uint64_t row) const {
    const std::size_t run = FindRun(row);
    const CLoopBody& body = *m_runs[run];
    return body.m_picks[static_cast<std::size_t>((row - GetRunStart(run)) % body.m_picks.size())];
}

std::optional<SWovenPlace> CWrittenOutPicks::Locate(std::uint64_t row) const {
    if (row >= size())
        return std::nullopt;
    const std::size_t run = FindRun(row);
    const std::uint64_t offset = row - GetRunStart(run);
    const std::uint64_t picks = m_runs[run]->m_picks.size();
    return SWovenPlace{{GetRunBodyIndex(run), static_cast<std::size_t>(offset % picks)},
                       offset / picks};
}
