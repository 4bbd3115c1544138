// How a program is packed. The written-out picks are never expanded: a loop body woven c times
// stays one piece (its picks reduced to their smallest period, the count multiplied), and only
// runs of loop bodies woven once, the form a design arrives in, are searched for repeats.
//
// A run of m picks (each pick interned as a number) is factored by dynamic programming over its
// positions: best[i] is the smallest image of the first i picks, reached either by a body woven
// once that ends at i, or by a repeat (period d, woven r times) that ends at i, r being the most
// whole periods the repeat has or one fewer. The repeats that start at a position come from the
// next occurrences of the same pick and of the same 16 picks (at most kCandidates of each, within
// the grid's 60000 picks): a candidate period d is taken when a rolling hash says the d picks
// after it are the same, and its extent is then found by comparing the picks themselves, so a
// hash collision costs time and never changes a pick. Inside a repeat its period and end are
// carried on (up to kCarried repeats) and only shorter periods are searched. A sequence that is
// periodic, or made of periodic runs one after another, is so factored into its runs, each with
// its smallest period (or a multiple of it where loop counts above 60000 would take more bodies).
// Cost: O(m) for interning, hashing and the factoring, at most 2 * kCandidates hash comparisons
// and kCarried + 2 * kCandidates steps of the factoring at each position, and the comparisons that
// find the extents (each pick about once per repeat it lies in); memory O(m).
#include "doc/packing.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace {

// What a loop body and a stored pick add to the image (ImageLength).
constexpr std::uint64_t kBodyBytes = 16, kPickBytes = 8;
constexpr std::size_t kMaxBody = CLoopBody::kMaxPickCount;
constexpr std::size_t kWindow = 16;
constexpr int kCandidates = 32;
constexpr int kNone = -1;

struct PickHash {
    std::size_t operator()(const CPickRow& pick) const {
        std::uint64_t h = 1469598103934665603u;
        for (std::int32_t cell : pick.m_data)
            h = (h ^ static_cast<std::uint32_t>(cell)) * 1099511628211u;
        return static_cast<std::size_t>(h);
    }
};

// The distinct picks of a program, each by number.
class CPickTable {
public:
    int Intern(const CPickRow& pick) {
        const auto [it, added] = m_ids.try_emplace(pick, static_cast<int>(m_picks.size()));
        if (added)
            m_picks.push_back(pick);
        return it->second;
    }
    const CPickRow& operator[](int id) const { return m_picks[static_cast<std::size_t>(id)]; }

private:
    std::unordered_map<CPickRow, int, PickHash> m_ids;
    std::vector<CPickRow> m_picks;
};

// A run of picks woven `count` times in a row.
struct Piece {
    std::vector<int> picks;
    std::uint64_t count;
};

// The smallest period of `picks` that divides its length (prefix function).
std::size_t RootLength(const std::vector<int>& picks) {
    std::vector<std::size_t> border(picks.size(), 0);
    for (std::size_t i = 1; i < picks.size(); ++i) {
        std::size_t k = border[i - 1];
        while (k > 0 && picks[i] != picks[k])
            k = border[k - 1];
        border[i] = k + (picks[i] == picks[k] ? 1 : 0);
    }
    const std::size_t period = picks.size() - (picks.empty() ? 0 : border.back());
    return period != 0 && picks.size() % period == 0 ? period : picks.size();
}

std::uint64_t RunCost(std::uint64_t period, std::uint64_t count) {
    const std::uint64_t bodies = (count + kMaxPackedLoopCount - 1) / kMaxPackedLoopCount;
    return bodies * (kBodyBytes + kPickBytes * period);
}

// The factoring of a run of picks woven once; see the top of the file.
class CRunFactoring {
public:
    explicit CRunFactoring(const std::vector<int>& x) : m_x(x), m_m(x.size()) {
        HashPrefixes();
        ChainOccurrences();
    }

    void AppendPieces(std::vector<Piece>& out) const {
        // Costs in bytes; signed, since best[j] - 8j falls below zero.
        constexpr std::int64_t kUnreached = INT64_MAX;
        std::vector<std::int64_t> best(m_m + 1, kUnreached);
        struct Step {
            std::size_t from = 0;
            std::size_t period = 0; // 0: a body woven once
        };
        std::vector<Step> step(m_m + 1);
        best[0] = 0;
        // A body woven once from j to i costs best[j] + 16 + 8(i - j): the smallest best[j] + 16 -
        // 8j so far, and its j.
        std::int64_t literalBase = kUnreached;
        std::size_t literalFrom = 0;
        std::vector<Repeat> carried;
        for (std::size_t i = 0; i <= m_m; ++i) {
            const auto bytes = [](std::uint64_t n) { return static_cast<std::int64_t>(n); };
            if (i > 0 && literalBase + bytes(kPickBytes * i) < best[i]) {
                best[i] = literalBase + bytes(kPickBytes * i);
                step[i] = {literalFrom, 0};
            }
            if (i == m_m)
                break;
            const std::int64_t base = best[i] + bytes(kBodyBytes) - bytes(kPickBytes * i);
            if (base < literalBase) {
                literalBase = base;
                literalFrom = i;
            }
            // A repeat ends after its last whole period, or one period before, so that a repeat
            // that begins inside its last period can follow it.
            FindRepeats(i, carried, [&](std::size_t period, std::size_t end) {
                const std::uint64_t most = (end - i) / period;
                for (std::uint64_t count = most; count >= 2 && count + 1 >= most; --count) {
                    const std::size_t to = i + static_cast<std::size_t>(count) * period;
                    const std::int64_t cost = best[i] + bytes(RunCost(period, count));
                    if (cost < best[to]) {
                        best[to] = cost;
                        step[to] = {i, period};
                    }
                }
            });
        }
        std::vector<Piece> pieces;
        for (std::size_t at = m_m; at > 0; at = step[at].from) {
            const Step s = step[at];
            if (s.period == 0)
                pieces.push_back({{m_x.begin() + static_cast<std::ptrdiff_t>(s.from),
                                   m_x.begin() + static_cast<std::ptrdiff_t>(at)},
                                  1});
            else
                pieces.push_back({{m_x.begin() + static_cast<std::ptrdiff_t>(s.from),
                                   m_x.begin() + static_cast<std::ptrdiff_t>(s.from + s.period)},
                                  (at - s.from) / s.period});
        }
        out.insert(out.end(), std::make_move_iterator(pieces.rbegin()),
                   std::make_move_iterator(pieces.rend()));
    }

private:
    static constexpr std::uint64_t kBase = 0x9E3779B97F4A7C15u;
    static constexpr std::size_t kCarried = 8;

    struct Repeat {
        std::size_t period;
        std::size_t end;
    };

    void HashPrefixes() {
        m_prefix.assign(m_m + 1, 0);
        m_power.assign(m_m + 1, 1);
        for (std::size_t i = 0; i < m_m; ++i) {
            m_prefix[i + 1] = m_prefix[i] * kBase + static_cast<std::uint64_t>(m_x[i]) + 1;
            m_power[i + 1] = m_power[i] * kBase;
        }
    }
    std::uint64_t Hash(std::size_t from, std::size_t length) const {
        return m_prefix[from + length] - m_prefix[from] * m_power[length];
    }
    // The next position with the same pick, and with the same kWindow picks.
    void ChainOccurrences() {
        m_nextPick.assign(m_m, kNone);
        m_nextWindow.assign(m_m, kNone);
        std::unordered_map<int, int> lastPick;
        std::unordered_map<std::uint64_t, int> lastWindow;
        for (std::size_t i = m_m; i-- > 0;) {
            auto [p, newPick] = lastPick.try_emplace(m_x[i], static_cast<int>(i));
            if (!newPick) {
                m_nextPick[i] = p->second;
                p->second = static_cast<int>(i);
            }
            if (i + kWindow <= m_m) {
                auto [w, newWindow] = lastWindow.try_emplace(Hash(i, kWindow), static_cast<int>(i));
                if (!newWindow) {
                    m_nextWindow[i] = w->second;
                    w->second = static_cast<int>(i);
                }
            }
        }
    }

    // Calls take(period, end) for each repeat that starts at i (at least two periods up to end).
    // `carried` holds repeats found at earlier positions that still cover two periods from i:
    // they are taken again without a search, and only shorter periods are looked for.
    template <typename Take>
    void FindRepeats(std::size_t i, std::vector<Repeat>& carried, Take take) const {
        std::erase_if(carried, [&](const Repeat& r) { return i + 2 * r.period > r.end; });
        std::size_t reach = std::min(kMaxBody, (m_m - i) / 2);
        for (const Repeat& r : carried) {
            take(r.period, r.end);
            reach = std::min(reach, r.period - 1);
        }
        const auto consider = [&](std::size_t d) {
            if (Hash(i, d) != Hash(i + d, d))
                return;
            std::size_t e = i + d;
            while (e < m_m && m_x[e] == m_x[e - d])
                ++e;
            if (e < i + 2 * d)
                return;
            take(d, e);
            if (carried.size() < kCarried)
                carried.push_back({d, e});
        };
        for (const std::vector<int>* chain : {&m_nextPick, &m_nextWindow}) {
            int at = i < chain->size() ? (*chain)[i] : kNone;
            for (int n = 0; n < kCandidates && at != kNone;
                 ++n, at = (*chain)[static_cast<std::size_t>(at)]) {
                if (static_cast<std::size_t>(at) - i > reach)
                    break;
                consider(static_cast<std::size_t>(at) - i);
            }
        }
    }

    const std::vector<int>& m_x;
    std::size_t m_m;
    std::vector<std::uint64_t> m_prefix, m_power;
    std::vector<int> m_nextPick, m_nextWindow;
};

// Pieces become loop bodies within the grid's limits; adjacent equal pieces are one. Nothing
// where their image would be longer than `most` bytes: a loop count far above the limit can take
// more loop bodies within it than any memory holds.
std::optional<std::vector<CLoopBody>> ToLoopBodies(const std::vector<Piece>& pieces,
                                                   const CPickTable& table, std::uint64_t most) {
    std::vector<Piece> merged;
    for (const Piece& piece : pieces) {
        if (!merged.empty() && merged.back().picks == piece.picks)
            merged.back().count += piece.count;
        else
            merged.push_back(piece);
    }
    std::vector<CLoopBody> bodies;
    std::uint64_t length = ImageLength({});
    const auto body = [&](std::vector<int>::const_iterator from,
                          std::vector<int>::const_iterator to, std::uint64_t count) {
        length += kBodyBytes + kPickBytes * static_cast<std::uint64_t>(to - from);
        if (length > most)
            return false;
        CLoopBody b;
        b.m_nLoopCount = static_cast<std::int32_t>(count);
        b.m_picks.reserve(static_cast<std::size_t>(to - from));
        for (auto p = from; p != to; ++p)
            b.m_picks.push_back(table[*p]);
        bodies.push_back(std::move(b));
        return true;
    };
    for (const Piece& piece : merged) {
        if (piece.picks.size() > kMaxBody) {
            // Longer than a body holds: written out in bodies woven once.
            for (std::uint64_t r = 0; r < piece.count; ++r)
                for (std::size_t at = 0; at < piece.picks.size(); at += kMaxBody)
                    if (!body(piece.picks.begin() + static_cast<std::ptrdiff_t>(at),
                              piece.picks.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                        piece.picks.size(), at + kMaxBody)),
                              1))
                        return std::nullopt;
            continue;
        }
        for (std::uint64_t left = piece.count; left > 0;) {
            const std::uint64_t count = std::min<std::uint64_t>(left, kMaxPackedLoopCount);
            if (!body(piece.picks.begin(), piece.picks.end(), count))
                return std::nullopt;
            left -= count;
        }
    }
    return bodies;
}

} // namespace

std::vector<CLoopBody> PackLoopBodies(const std::vector<CLoopBody>& loopBodies) {
    CPickTable table;
    std::vector<Piece> pieces;
    std::vector<int> once; // consecutive bodies woven once, as one run
    const auto factorOnce = [&] {
        if (!once.empty())
            CRunFactoring(once).AppendPieces(pieces);
        once.clear();
    };
    for (const CLoopBody& body : loopBodies) {
        if (body.GetLoopCount() == 0 || body.m_picks.empty())
            continue;
        std::vector<int> picks;
        picks.reserve(body.m_picks.size());
        for (const CPickRow& pick : body.m_picks)
            picks.push_back(table.Intern(pick));
        if (body.GetLoopCount() == 1) {
            once.insert(once.end(), picks.begin(), picks.end());
            continue;
        }
        factorOnce();
        const std::size_t root = RootLength(picks);
        const std::uint64_t count =
            body.GetLoopCount() * static_cast<std::uint64_t>(picks.size() / root);
        picks.resize(root);
        pieces.push_back({std::move(picks), count});
    }
    factorOnce();
    const bool withinLimits =
        std::all_of(loopBodies.begin(), loopBodies.end(), [](const CLoopBody& b) {
            return b.m_picks.size() <= kMaxBody && b.GetLoopCount() <= kMaxPackedLoopCount;
        });
    // Within the limits only a shorter form is taken; beyond them, any form a program file holds.
    const std::uint64_t length = ImageLength(loopBodies);
    std::optional<std::vector<CLoopBody>> packed = ToLoopBodies(
        pieces, table, withinLimits ? length - 1 : std::max(length, kMaxProgramFileBytes));
    return packed ? std::move(*packed) : loopBodies;
}
