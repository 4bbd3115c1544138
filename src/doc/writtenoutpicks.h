// The whole program as the loom weaves it: every loop body repeated loop-count times, read-only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "doc/weavedoc.h"

// A pick of a program: its loop body and its place in it, both from 0.
struct SPickPlace {
    std::size_t loopBody = 0;
    std::size_t pick = 0;
    bool operator==(const SPickPlace&) const = default;
};

// Where a woven pick comes from: a pick of a loop body, in pass `pass` (from 0) of its loop count.
struct SWovenPlace {
    SPickPlace place;
    std::uint64_t pass = 0;
    bool operator==(const SWovenPlace&) const = default;
};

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
    // Where row `row` comes from; nullopt from size() on.
    std::optional<SWovenPlace> Locate(std::uint64_t row) const;

    // Loop bodies that contribute rows; the memory held grows with this, not with size().
    std::size_t GetRunCount() const { return m_runs.size(); }
    // Run j: the loop body it repeats and that body's index among the loop bodies this was made
    // from; the rows that the runs before j write out together (its start) and runs 0..j (its end).
    const CLoopBody& GetRunBody(std::size_t run) const { return *m_runs[run]; }
    std::size_t GetRunBodyIndex(std::size_t run) const {
        return static_cast<std::size_t>(m_runs[run] - m_first);
    }
    std::uint64_t GetRunStart(std::size_t run) const { return run == 0 ? 0 : m_runEnds[run - 1]; }
    std::uint64_t GetRunEnd(std::size_t run) const { return m_runEnds[run]; }

private:
    // The run that writes out row `row` (< size()).
    std::size_t FindRun(std::uint64_t row) const;

    const CLoopBody* m_first = nullptr; // the loop bodies' first
    std::vector<const CLoopBody*> m_runs;
    // m_runEnds[j]: rows written out by runs 0..j together.
    std::vector<std::uint64_t> m_runEnds;
};
