/*
 * Edits the lists of picks and loop bodies and derives the document's pick total and display name.
 * Indexes go straight into iterator arithmetic, so callers must pass valid ones.
 */
#include "doc/weavedoc.h"

#include "doc/coretexts.h"

std::unique_ptr<CWeaveDoc> g_pDoc;
int g_nUntitledCount = 0;

void CLoopBody::SetPickCount(int count) {
    // A negative count empties the body; growing adds zeroed picks at the end, and shrinking drops
    // picks from there.
    m_picks.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
}

void CLoopBody::InsertPick(int index) {
    m_picks.insert(m_picks.begin() + index, CPickRow{});
}

void CLoopBody::AppendPick() {
    m_picks.emplace_back();
}

void CLoopBody::ErasePicks(int first, int last) {
    // `last` is included, hence the + 1: 2..4 removes three picks.
    m_picks.erase(m_picks.begin() + first, m_picks.begin() + last + 1);
}

CLoopBody CWeaveDoc::MakeNewLoopBody() const {
    CLoopBody body;
    body.m_nLoopCount = m_nInitLoopCount;
    body.SetPickCount(m_nInitWeiCount);
    return body;
}

void CWeaveDoc::InsertLoopBody(int index, const CLoopBody& body) {
    m_loopBodies.insert(m_loopBodies.begin() + index, body);
}

void CWeaveDoc::EraseLoopBody(int index) {
    m_loopBodies.erase(m_loopBodies.begin() + index);
}

std::uint64_t CWeaveDoc::GetTotalPicks() const {
    std::uint64_t total = 0;
    for (const CLoopBody& body : m_loopBodies) {
        // Widened before multiplying, since 60000 picks woven 100000 times already exceed 32 bits.
        total += static_cast<std::uint64_t>(body.m_picks.size()) * body.GetLoopCount();
    }
    return total;
}

std::filesystem::path CWeaveDoc::GetDisplayName() const {
    if (!m_strPathName.empty())
        return m_strPathName;
    // From char8_t the text is read as UTF-8 on every system, not in the process's code page.
    const std::string name = std::string(texts::kUntitledPrefix) + std::to_string(g_nUntitledCount);
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}
