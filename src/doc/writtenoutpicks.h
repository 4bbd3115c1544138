// The whole program as the loom weaves it: every loop body repeated loop-count times, read-only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "doc/weavedoc.h"

// Row r is found from the loop bodies instead of being stored: a long program (60000 picks woven
// 60000 times) has billions of rows, but this keeps one entry per contributing loop body. It
// views the loop bodies it was made from; they must stay alive and unchanged while it is used.
class CWrittenOutPicks {
public:
    CWrittenOutPicks() = default;
    explicit CWrittenOutPicks(const std::vector<CLoopBody>& loopBodies);

    std::uint64_t size() const { return m_runEnds.empty() ? 0 : m_runEnds.back(); }
    bool empty() const { return m_runEnds.empty(); }
    // Row `row` (0 <= row < size()).
    const CPickRow& operator[](std::uint64_t row) const;

    // Loop bodies that contribute rows; the memory held grows with this, not with size().
    std::size_t GetRunCount() const { return m_runs.size(); }
    // Run j: the loop body it repeats, and the rows that runs 0..j write out together.
    const CLoopBody& GetRunBody(std::size_t run) const { return *m_runs[run]; }
    std::uint64_t GetRunEnd(std::size_t run) const { return m_runEnds[run]; }

private:
    std::vector<const CLoopBody*> m_runs;
    // m_runEnds[j]: rows written out by runs 0..j together.
    std::vector<std::uint64_t> m_runEnds;
};
