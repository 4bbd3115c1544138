#include "doc/programdiff.h"

#include <algorithm>
#include <numeric>

namespace {

// A place in a written-out program: run `run` of its CWrittenOutPicks, `offset` rows into it.
class CCursor {
public:
    CCursor(const std::vector<CLoopBody>& bodies) : m_rows(bodies) {}

    bool AtEnd() const { return m_run == m_rows.GetRunCount(); }
    std::uint64_t Left() const { return m_rows.GetRunEnd(m_run) - RunStart() - m_offset; }
    std::uint64_t Period() const { return Body().m_picks.size(); }
    const CPickRow& Pick(std::uint64_t ahead) const {
        return Body().m_picks[static_cast<std::size_t>((m_offset + ahead) % Period())];
    }
    SPickPlace Place(std::uint64_t ahead) const {
        return {m_rows.GetRunBodyIndex(m_run),
                static_cast<std::size_t>((m_offset + ahead) % Period())};
    }
    // Moves on by `rows`, at most Left().
    void Advance(std::uint64_t rows) {
        m_offset += rows;
        if (m_offset == m_rows.GetRunEnd(m_run) - RunStart()) {
            ++m_run;
            m_offset = 0;
        }
    }
    std::uint64_t Size() const { return m_rows.size(); }

private:
    const CLoopBody& Body() const { return m_rows.GetRunBody(m_run); }
    std::uint64_t RunStart() const { return m_rows.GetRunStart(m_run); }

    CWrittenOutPicks m_rows;
    std::size_t m_run = 0;
    std::uint64_t m_offset = 0;
};

// Lists differences of the written-out programs until `max` are listed.
//
// Both programs are runs of one loop body repeated. The walk takes the stretch where the current
// runs of both overlap: there A's picks repeat with period p (A's pick count) and B's with q.
// If the two agree on W = p + q - gcd(p, q) consecutive picks, the picks they agree on have both
// periods, so (Fine and Wilf) period gcd(p, q), which divides p and q: then A's and B's picks
// agree for the rest of the stretch, which is skipped. So a stretch costs at most W pick
// comparisons plus W for each difference listed, whatever its length; a program has a stretch
// per run of either side, and W is at most 2 x 60000. 7.2e9 equal woven picks in two runs of
// 60000 picks take 120000 comparisons.
void ListDifferences(const std::vector<CLoopBody>& a, const std::vector<CLoopBody>& b,
                     std::size_t max, SProgramDiff& diff) {
    CCursor x(a);
    CCursor y(b);
    diff.wovenPicksA = x.Size();
    diff.wovenPicksB = y.Size();
    std::uint64_t woven = 0;
    const auto list = [&](std::optional<SPickPlace> pa, std::optional<SPickPlace> pb) {
        if (diff.differences.size() == max) {
            diff.moreDifferences = true;
            return false;
        }
        diff.differences.push_back({woven, pa, pb});
        return true;
    };
    while (!x.AtEnd() && !y.AtEnd()) {
        const std::uint64_t stretch = std::min(x.Left(), y.Left());
        const std::uint64_t p = x.Period();
        const std::uint64_t q = y.Period();
        const std::uint64_t window = p + q - std::gcd(p, q);
        std::uint64_t agreeing = 0;
        std::uint64_t k = 0;
        for (; k < stretch && agreeing < window; ++k, ++woven) {
            if (x.Pick(k) == y.Pick(k)) {
                ++agreeing;
                continue;
            }
            agreeing = 0;
            if (!list(x.Place(k), y.Place(k)))
                return;
        }
        woven += stretch - k;
        x.Advance(stretch);
        y.Advance(stretch);
    }
    // Every pick of the longer program past the shorter one's end differs.
    for (CCursor* rest : {&x, &y}) {
        for (; !rest->AtEnd(); rest->Advance(1), ++woven) {
            const SPickPlace place = rest->Place(0);
            if (!(rest == &x ? list(place, std::nullopt) : list(std::nullopt, place)))
                return;
        }
    }
}

std::uint64_t PicksChanged(const CLoopBody& a, const CLoopBody& b) {
    const std::size_t common = std::min(a.m_picks.size(), b.m_picks.size());
    std::uint64_t changed = std::max(a.m_picks.size(), b.m_picks.size()) - common;
    for (std::size_t i = 0; i < common; ++i)
        changed += a.m_picks[i] != b.m_picks[i] ? 1 : 0;
    return changed;
}

// The loop bodies between two equal ones (or the ends): paired in order, the rest added or
// removed.
void CountGap(const std::vector<CLoopBody>& a, std::size_t i0, std::size_t i1,
              const std::vector<CLoopBody>& b, std::size_t j0, std::size_t j1, SProgramDiff& diff) {
    const std::size_t paired = std::min(i1 - i0, j1 - j0);
    for (std::size_t k = 0; k < paired; ++k)
        diff.picksChanged += PicksChanged(a[i0 + k], b[j0 + k]);
    diff.loopBodiesChanged += paired;
    diff.loopBodiesRemoved += i1 - i0 - paired;
    diff.loopBodiesAdded += j1 - j0 - paired;
}

// Matches equal loop bodies: the common beginning and end, then a longest common subsequence of
// what lies between, where that table stays small; a larger middle is paired in order.
void CountLoopBodies(const std::vector<CLoopBody>& a, const std::vector<CLoopBody>& b,
                     SProgramDiff& diff) {
    std::size_t begin = 0;
    while (begin < a.size() && begin < b.size() && a[begin] == b[begin])
        ++begin;
    std::size_t endA = a.size();
    std::size_t endB = b.size();
    while (endA > begin && endB > begin && a[endA - 1] == b[endB - 1]) {
        --endA;
        --endB;
    }
    const std::size_t n = endA - begin;
    const std::size_t m = endB - begin;
    constexpr std::size_t kMaxTable = 1u << 22;
    if (n == 0 || m == 0 || (n + 1) * (m + 1) > kMaxTable) {
        CountGap(a, begin, endA, b, begin, endB, diff);
        return;
    }
    // lcs[i][j]: the longest common subsequence of a[begin + i ..] and b[begin + j ..].
    std::vector<std::uint32_t> lcs((n + 1) * (m + 1), 0);
    const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& {
        return lcs[i * (m + 1) + j];
    };
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            at(i, j) = a[begin + i] == b[begin + j] ? at(i + 1, j + 1) + 1
                                                    : std::max(at(i + 1, j), at(i, j + 1));
    std::size_t i = 0, j = 0, gapI = 0, gapJ = 0;
    while (i < n && j < m) {
        if (a[begin + i] == b[begin + j]) {
            CountGap(a, begin + gapI, begin + i, b, begin + gapJ, begin + j, diff);
            gapI = ++i;
            gapJ = ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    CountGap(a, begin + gapI, endA, b, begin + gapJ, endB, diff);
}

} // namespace

SProgramDiff ComparePrograms(const std::vector<CLoopBody>& a, const std::vector<CLoopBody>& b,
                             std::size_t maxDifferences) {
    SProgramDiff diff;
    ListDifferences(a, b, maxDifferences, diff);
    CountLoopBodies(a, b, diff);
    return diff;
}

std::vector<std::vector<std::size_t>> DifferingPicksOfA(const std::vector<CLoopBody>& a,
                                                        const std::vector<CLoopBody>& b) {
    // Beyond any real pair of loop bodies; bounds a stretch of two long coprime periods.
    constexpr std::uint64_t kMaxScan = 1u << 24;
    std::vector<std::vector<bool>> marked;
    for (const CLoopBody& body : a)
        marked.emplace_back(body.m_picks.size(), false);
    const auto mark = [&marked](SPickPlace place) { marked[place.loopBody][place.pick] = true; };
    CCursor x(a);
    CCursor y(b);
    while (!x.AtEnd() && !y.AtEnd()) {
        const std::uint64_t stretch = std::min(x.Left(), y.Left());
        // After lcm(p, q) picks both sides are at the same places again: nothing new differs.
        const std::uint64_t scan = std::min({stretch, std::lcm(x.Period(), y.Period()), kMaxScan});
        for (std::uint64_t k = 0; k < scan; ++k)
            if (x.Pick(k) != y.Pick(k))
                mark(x.Place(k));
        x.Advance(stretch);
        y.Advance(stretch);
    }
    for (; !x.AtEnd(); x.Advance(x.Left()))
        for (std::uint64_t k = 0; k < std::min(x.Left(), x.Period()); ++k)
            mark(x.Place(k));
    std::vector<std::vector<std::size_t>> picks(a.size());
    for (std::size_t body = 0; body < a.size(); ++body)
        for (std::size_t pick = 0; pick < marked[body].size(); ++pick)
            if (marked[body][pick])
                picks[body].push_back(pick);
    return picks;
}
