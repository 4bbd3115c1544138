/*
 * Computes cloth colours from one threading repeat worked out at construction. GetRow reads the
 * pick's knives and weft once and then walks the repeat; At is a row of one cell.
 */
#include "loom/cloth.h"

CCloth::CCloth(const std::vector<CLoopBody>& loopBodies, const SLoomSetup& setup)
    : m_picks(loopBodies), m_setup(setup), m_threading(ThreadingRepeat(setup)) {}

SRgb CCloth::At(std::uint64_t pick, std::uint64_t end) const {
    SRgb colour;
    GetRow(pick, end, std::span<SRgb>(&colour, 1));
    return colour;
}

void CCloth::GetRow(std::uint64_t pick, std::uint64_t firstEnd, std::span<SRgb> row) const {
    const CPickRow& woven = m_picks[pick];
    const std::uint32_t raised = KnivesOf(woven);
    const SRgb weft = WeftColourOf(woven, m_setup);
    // Needs a repeat of at least one end. With 24 ends, end 50 starts at 2.
    std::size_t end = static_cast<std::size_t>(firstEnd % m_threading.size());
    for (SRgb& cell : row) {
        cell = (m_threading[end] & raised) != 0 ? m_setup.warpColour : weft;
        if (++end == m_threading.size())
            end = 0;
    }
}
