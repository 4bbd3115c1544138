// The cloth a program weaves on a loom: for woven pick p and warp end e the warp's colour where
// e's shaft is raised on p, else p's weft colour. Computed on demand from the loop bodies, so a
// program of billions of woven picks takes no more memory than a short one.
#pragma once

#include "doc/writtenoutpicks.h"
#include "loom/loomsetup.h"

#include <cstdint>
#include <span>
#include <vector>

class CCloth {
public:
    // Views the loop bodies, which must stay alive and unchanged while the cloth is used.
    CCloth(const std::vector<CLoopBody>& loopBodies, const SLoomSetup& setup);

    // Woven picks, top to bottom in weaving order.
    std::uint64_t GetPickCount() const { return m_picks.size(); }
    // The ends of one threading repeat; the warp repeats it to any width.
    std::size_t GetEndsPerRepeat() const { return m_threading.size(); }
    // Pick `pick` (below GetPickCount()) at end `end`, both from 0.
    SRgb At(std::uint64_t pick, std::uint64_t end) const;
    // Ends firstEnd, firstEnd + 1 ... of one pick, as many as `row` holds.
    void GetRow(std::uint64_t pick, std::uint64_t firstEnd, std::span<SRgb> row) const;

private:
    CWrittenOutPicks m_picks;
    SLoomSetup m_setup;
    std::vector<std::uint32_t> m_threading;
};
