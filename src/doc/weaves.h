// Standard weaves by their definitions, and the document operation that fills the knife cells
// of a selection with one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doc/editoperations.h"
#include "doc/reason.h"
#include "doc/selection.h"

enum class EWeaveKind { Plain, Twill, Satin, Basket, WarpRib, WeftRib };

// A weave as its parameters name it; each kind reads only its own.
struct SWeaveSpec {
    EWeaveKind m_kind = EWeaveKind::Plain;
    std::vector<int> m_runs;   // twill: up, down, up, down ... (2/1/1/2)
    int m_nSize = 0;           // satin N; basket, warp rib and weft rib N
    int m_nStep = 0;           // satin S
    bool m_bLeft = false;      // twill and plain: rising to the left
    bool m_bWarpFaced = false; // satin: every knife lifts but the one
};

// Why a request makes no weave.
enum class EWeaveError {
    None,
    TwillRuns,      // not up/down pairs, each at least 1 and together at most kMaxWeaveNumber
    SizeRange,      // N of basket or rib outside 1..kMaxWeaveNumber
    SatinRange,     // satin N/S with N outside 2..kMaxWeaveNumber or S outside 1..N-1
    SatinNotCoprime // S and N share a factor, so some knives would never be lifted
};

// Why the request makes no weave.
CReason DescribeWeaveError(EWeaveError error, const SWeaveSpec& request);

// The largest number a weave takes: its repeat never needs to be longer than a loop body.
inline constexpr int kMaxWeaveNumber = CLoopBody::kMaxPickCount;

// Which knives each pick lifts, repeating in both directions without end. Picks and knives are
// counted from 0 at the weave's first pick and knife.
class CWeave {
public:
    // The weave a request names; nullopt, with the reason in `error`, when its parameters make
    // none.
    static std::optional<CWeave> Make(const SWeaveSpec& request, EWeaveError* error);
    // The channel cells of the copied rectangle as one repeat; nullopt when it holds none.
    static std::optional<CWeave> FromCopy(const CCopyBuffer& copy);

    bool Lifts(int pick, int knife) const;
    // One repeat: after so many picks and knives the weave starts again.
    int GetRepeatPicks() const { return m_nRepeatPicks; }
    int GetRepeatKnives() const { return m_nRepeatKnives; }

private:
    CWeave() = default;

    SWeaveSpec m_spec;
    std::vector<int> m_runEnds; // twill: where each run ends within the repeat
    int m_nRepeatPicks = 0;
    int m_nRepeatKnives = 0;
    std::vector<std::uint8_t> m_tile; // from a copy: one repeat, pick by pick
    bool m_bTile = false;
};

// Numbers written as "2/1/1/2" or "8/3": each from 1 to kMaxWeaveNumber; nullopt otherwise.
std::optional<std::vector<int>> ParseWeaveNumbers(std::string_view text);

// The knife cells a fill works on: the selection within the knives (channels 0 to 23), so that
// whole picks selected give their knife area; none when a row lies outside the picks or no knife
// is selected.
std::optional<SCellArea> KnifeArea(const CLoopBody& body, const CSelection& selection);

// The knife area of the selection set to the weave, its first pick and knife on the area's upper
// left cell, as one step; null when there is no knife area or nothing changes.
EditOperationPtr MakeFillWeave(const CWeaveDoc& doc, int loopBody, const CSelection& selection,
                               const CWeave& weave);
