/*
 * Builds a weave pattern from a described weave or from copied cells, and turns it into an edit
 * that fills selected knife cells. Make and FromCopy check their input before handing out a
 * CWeave, so Lifts can divide by the repeat and size without testing for zero. Lifts computes a
 * cell from its pick and knife on demand, and MakeFillWeave calls it across the selection.
 */
#include "doc/weaves.h"

#include "doc/coretexts.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <numeric>

namespace {

// The remainder of a by b in 0..b-1, also for negative a.
std::int64_t Mod(std::int64_t a, std::int64_t b) {
    // The remainder takes the sign of a: -1 % 3 is -1, which becomes 2.
    const std::int64_t r = a % b;
    return r < 0 ? r + b : r;
}

bool Even(std::int64_t n) {
    return n % 2 == 0;
}

bool InRange(int n, int low, int high) {
    return n >= low && n <= high;
}

} // namespace

// The satin message takes its numbers from the request, so pass the one that Make refused: size 6
// with step 4 gives 4, 2 and 6. None yields an empty reason.
CReason DescribeWeaveError(EWeaveError error, const SWeaveSpec& request) {
    switch (error) {
    case EWeaveError::None:
        break;
    case EWeaveError::TwillRuns:
        return texts::kWeaveTwillRuns;
    case EWeaveError::SizeRange:
        return texts::kWeaveSizeRange;
    case EWeaveError::SatinRange:
        return texts::kWeaveSatinRange;
    case EWeaveError::SatinNotCoprime:
        return CReason(texts::kWeaveSatinNotCoprime,
                       {std::to_string(request.m_nStep),
                        std::to_string(std::gcd(request.m_nSize, request.m_nStep)),
                        std::to_string(request.m_nSize)});
    }
    return {};
}

// Writes to `error` on success as well as on refusal, so it must not be null.
std::optional<CWeave> CWeave::Make(const SWeaveSpec& request, EWeaveError* error) {
    const auto refuse = [error](EWeaveError why) -> std::optional<CWeave> {
        *error = why;
        return std::nullopt;
    };
    CWeave weave;
    weave.m_spec = request;
    switch (request.m_kind) {
    case EWeaveKind::Plain:
        // Plain is the twill 1/1, so it shares the run check and the repeat below.
        weave.m_spec.m_runs = {1, 1};
        [[fallthrough]];
    case EWeaveKind::Twill: {
        const std::vector<int>& runs = weave.m_spec.m_runs;
        if (runs.empty() || runs.size() % 2 != 0 ||
            !std::all_of(runs.begin(), runs.end(), [](int n) { return n >= 1; }))
            return refuse(EWeaveError::TwillRuns);
        int end = 0;
        for (const int run : runs) {
            // Comparing with the room left keeps the sum from overflowing. Runs 2/1 give the ends
            // 2 and 3, and the last end is the repeat.
            if (run > kMaxWeaveNumber - end)
                return refuse(EWeaveError::TwillRuns);
            end += run;
            weave.m_runEnds.push_back(end);
        }
        weave.m_nRepeatPicks = weave.m_nRepeatKnives = end;
        break;
    }
    case EWeaveKind::Satin:
        if (!InRange(request.m_nSize, 2, kMaxWeaveNumber) ||
            !InRange(request.m_nStep, 1, request.m_nSize - 1))
            return refuse(EWeaveError::SatinRange);
        // With a common divisor some knives would never be reached: size 6 and step 4 visit only
        // 0, 4 and 2.
        if (std::gcd(request.m_nSize, request.m_nStep) != 1)
            return refuse(EWeaveError::SatinNotCoprime);
        weave.m_nRepeatPicks = weave.m_nRepeatKnives = request.m_nSize;
        break;
    case EWeaveKind::Basket:
    case EWeaveKind::WarpRib:
    case EWeaveKind::WeftRib:
        if (!InRange(request.m_nSize, 1, kMaxWeaveNumber))
            return refuse(EWeaveError::SizeRange);
        // A rib alternates singly in one direction and in groups of m_nSize in the other, hence 2
        // one way and twice the size the other.
        weave.m_nRepeatPicks = request.m_kind == EWeaveKind::WeftRib ? 2 : 2 * request.m_nSize;
        weave.m_nRepeatKnives = request.m_kind == EWeaveKind::WarpRib ? 2 : 2 * request.m_nSize;
        break;
    }
    *error = EWeaveError::None;
    return weave;
}

std::optional<CWeave> CWeave::FromCopy(const CCopyBuffer& copy) {
    if (!copy.CanPaste())
        return std::nullopt;
    // The copied corners are in no fixed order, so they are sorted here, then cut to the channel
    // columns and the copied picks.
    const int c0 = std::max(0, std::min(copy.m_nCopyAnchorCol, copy.m_nCopyEndCol));
    const int c1 =
        std::min(CPickRow::kChannelCount - 1, std::max(copy.m_nCopyAnchorCol, copy.m_nCopyEndCol));
    const int r0 = std::max(0, std::min(copy.m_nCopyAnchorRow, copy.m_nCopyEndRow));
    const int r1 = std::min(copy.m_copyBody.GetPickCount() - 1,
                            std::max(copy.m_nCopyAnchorRow, copy.m_nCopyEndRow));
    // A copy of value cells alone ends here: columns 40..42 give c0 = 40 and c1 = 39.
    if (c0 > c1 || r0 > r1)
        return std::nullopt;
    CWeave weave;
    weave.m_bTile = true;
    weave.m_nRepeatPicks = r1 - r0 + 1;
    weave.m_nRepeatKnives = c1 - c0 + 1;
    // Lifts indexes the tile pick by pick, m_nRepeatKnives cells to each. Any value but 0 counts
    // as lifted.
    for (const std::int32_t cell : ReadArea(copy.m_copyBody, {c0, r0, c1, r1}))
        weave.m_tile.push_back(cell != 0 ? 1 : 0);
    return weave;
}

// Pick and knife count from the weave's own corner and may exceed the repeat. They are widened to
// 64 bits so that the sums and the satin product cannot overflow.
bool CWeave::Lifts(int pick, int knife) const {
    assert(pick >= 0 && knife >= 0);
    const std::int64_t i = pick;
    const std::int64_t j = knife;
    if (m_bTile)
        return m_tile[static_cast<std::size_t>(Mod(i, m_nRepeatPicks) * m_nRepeatKnives +
                                               Mod(j, m_nRepeatKnives))] != 0;
    const std::int64_t n = m_spec.m_nSize;
    switch (m_spec.m_kind) {
    case EWeaveKind::Plain:
    case EWeaveKind::Twill: {
        // Each pick moves the twill by one knife. With runs 2/1, pick 1 and knife 0 give -1, so
        // position 2; the first end above 2 has index 1, which is odd, so the knife stays down.
        const std::int64_t position = Mod(m_spec.m_bLeft ? j + i : j - i, m_nRepeatPicks);
        // Runs alternate up, down, up ...: the run that holds the position decides.
        const auto run = std::upper_bound(m_runEnds.begin(), m_runEnds.end(), position);
        return Even(run - m_runEnds.begin());
    }
    case EWeaveKind::Satin:
        // One knife differs from the rest in each repeat of a pick: with size 5 and step 2, pick 3
        // has knife 1. Warp-faced swaps lifted and lowered.
        return (Mod(j, n) == Mod(i * m_spec.m_nStep, n)) != m_spec.m_bWarpFaced;
    case EWeaveKind::Basket:
        return Even(i / n + j / n);
    case EWeaveKind::WarpRib:
        return Even(i / n + j);
    case EWeaveKind::WeftRib:
        return Even(i + j / n);
    }
    return false;
}

// Accepts numbers separated by slashes, such as 2/1, without spaces. Whether their count is even
// is left to Make.
std::optional<std::vector<int>> ParseWeaveNumbers(std::string_view text) {
    std::vector<int> numbers;
    for (std::size_t start = 0;;) {
        const std::size_t slash = std::min(text.find('/', start), text.size());
        const std::string_view part = text.substr(start, slash - start);
        int n = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
        // An empty part fails in from_chars, so empty text, a doubled slash and a trailing slash
        // are all refused. The end check refuses trailing characters, as in 2x.
        if (ec != std::errc() || end != part.data() + part.size() ||
            !InRange(n, 1, kMaxWeaveNumber))
            return std::nullopt;
        numbers.push_back(n);
        if (slash == text.size())
            return numbers;
        start = slash + 1;
    }
}

// Columns past the knives are cut off: a selection of columns 20..30 gives 20..23.
std::optional<SCellArea> KnifeArea(const CLoopBody& body, const CSelection& selection) {
    return selection.CellsWithin(body.GetPickCount(), 0, CPickRow::kKnifeCount - 1);
}

EditOperationPtr MakeFillWeave(const CWeaveDoc& doc, int loopBody, const CSelection& selection,
                               const CWeave& weave) {
    const std::optional<SCellArea> area = KnifeArea(doc.GetLoopBody(loopBody), selection);
    if (!area)
        return nullptr;
    std::vector<std::int32_t> cells;
    cells.reserve(static_cast<std::size_t>(area->Width()) *
                  static_cast<std::size_t>(area->Height()));
    // Indices are relative to the area, so the weave starts at its top left corner wherever that
    // lies in the loop body.
    for (int i = 0; i < area->Height(); ++i)
        for (int j = 0; j < area->Width(); ++j)
            cells.push_back(weave.Lifts(i, j) ? 1 : 0);
    return MakeSetArea(doc, loopBody, *area, std::move(cells));
}
