#include "loom/programcheck.h"

#include "doc/coretexts.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <map>
#include <unordered_map>

namespace {

// RuleId indexes this by the value of ECheckRule, so the order must match the enumeration.
constexpr std::array<std::string_view, 9> kRuleIds = {
    "knife-above-shafts",  "no-interlacing", "no-weft-selected", "several-wefts-selected",
    "selector-not-in-use", "warp-float",     "weft-float",       "weaves-nothing",
    "too-large-for-chip"};

constexpr int kFirstSelectorChannel = 33;

std::string Number(std::uint64_t n) {
    return std::to_string(n);
}

// A loop body that the loom weaves, with the knives of its picks.
struct SWovenBody {
    // The place among all loop bodies, which can differ from the place in m_woven, where bodies
    // that weave nothing are left out.
    int index;
    std::uint64_t firstWoven; // the woven number of its first pick in its first pass
    std::uint64_t loopCount;
    std::vector<std::uint32_t> knives;
};

// Where a float crosses from one pass into the next.
enum class ESeam { None, Repeat, NextBody };

// A run of picks in which an end stays on one side of the cloth.
struct SRun {
    bool raised = false;
    std::uint64_t length = 0;
    int body = 0;
    int pick = 0;
    // The woven number of the run's first pick; body and pick name the same place in the program.
    std::uint64_t woven = 0;
    ESeam seam = ESeam::None;
};

// The shortest repeat of a threading that repeats across the warp, so that a WIF's warp of
// thousands of ends drawn in a short repeat is checked as that repeat.
std::vector<std::uint32_t> ShortestRepeat(std::vector<std::uint32_t> ends) {
    // border[i]: the longest proper border of ends[0..i] (Knuth-Morris-Pratt).
    std::vector<std::size_t> border(ends.size(), 0);
    // For ends 1 2 1 2 the borders come to 0 0 1 2, so the period below is 4 - 2 = 2 and the
    // result is 1 2.
    for (std::size_t i = 1; i < ends.size(); ++i) {
        std::size_t k = border[i - 1];
        while (k > 0 && ends[i] != ends[k])
            k = border[k - 1];
        border[i] = ends[i] == ends[k] ? k + 1 : 0;
    }
    const std::size_t period = ends.empty() ? 0 : ends.size() - border.back();
    // A period that does not divide the length is no repeat of the warp: 1 2 1 has period 2, but
    // the next repeat starts with 1 again, so it stays whole.
    if (period > 0 && ends.size() % period == 0)
        ends.resize(period);
    return ends;
}

class CChecker {
public:
    CChecker(const std::vector<CLoopBody>& loopBodies, const SLoomSetup& setup)
        : m_loopBodies(loopBodies), m_setup(setup),
          m_threading(ShortestRepeat(ThreadingRepeat(setup))) {}

    std::vector<SCheckFinding> Run(std::optional<SChipLimit> chip) {
        if (chip)
            CheckChip(*chip);
        std::uint64_t woven = 0;
        for (std::size_t b = 0; b < m_loopBodies.size(); ++b) {
            const CLoopBody& body = m_loopBodies[b];
            const int index = static_cast<int>(b);
            if (body.m_picks.empty() || body.GetLoopCount() == 0) {
                Add({ECheckRule::WeavesNothing, index, -1, std::nullopt, false,
                     std::string(body.m_picks.empty() ? texts::kCheckNoPicks
                                                      : texts::kCheckLoopCountZero)},
                    woven);
                // Such a body adds no woven picks, so `woven` stays, and its finding sorts at the
                // place where the next body starts.
                continue;
            }
            SWovenBody wovenBody{index, woven, body.GetLoopCount(), {}};
            // Picks are checked in the first pass only, as later passes weave the same ones.
            // Findings therefore carry woven numbers of that pass.
            for (int p = 0; p < body.GetPickCount(); ++p) {
                wovenBody.knives.push_back(KnivesOf(body.GetPick(p)));
                CheckPick(body.GetPick(p), index, p, woven + static_cast<std::uint64_t>(p));
            }
            // A body of 4 picks woven 3 times moves the next body's first pick on by 12.
            woven += body.m_picks.size() * wovenBody.loopCount;
            m_woven.push_back(std::move(wovenBody));
        }
        // Runs after the loop because a float may go on into a later body.
        if (m_setup.maxWarpFloat > 0)
            CheckWarpFloats();
        // Warp floats were added last and have to move between the other findings. The stable sort
        // keeps findings at the same pick in the order they were added.
        std::stable_sort(m_findings.begin(), m_findings.end(),
                         [](const SOrdered& a, const SOrdered& b) { return a.order < b.order; });
        std::vector<SCheckFinding> findings;
        for (SOrdered& f : m_findings)
            findings.push_back(std::move(f.finding));
        return findings;
    }

private:
    struct SOrdered {
        SCheckFinding finding;
        std::uint64_t order; // 0 for the whole program, else 1 + the woven pick where it lies
    };

    void Add(SCheckFinding finding, std::uint64_t wovenAt) {
        // Read before the finding is moved from in the next statement. A negative loop body marks
        // a finding about the whole program, which sorts first.
        const std::uint64_t order = finding.loopBody < 0 ? 0 : wovenAt + 1;
        m_findings.push_back({std::move(finding), order});
    }

    void AddAtPick(ECheckRule rule, int body, int pick, std::uint64_t woven, std::string text,
                   bool seam = false) {
        Add({rule, body, pick, woven, seam, std::move(text)}, woven);
    }

    void CheckChip(const SChipLimit& chip) {
        const std::uint64_t length = ImageLength(m_loopBodies);
        if (length > chip.capacity)
            Add({ECheckRule::TooLargeForChip, -1, -1, std::nullopt, false,
                 texts::FillPlaceholders(texts::kCheckTooLargeForChip,
                                         {Number(length), chip.name, Number(chip.capacity)})},
                0);
    }

    void CheckPick(const CPickRow& pick, int body, int p, std::uint64_t woven) {
        const std::uint32_t knives = KnivesOf(pick);
        // One bit for each shaft in use: 4 shafts give 15. The shift needs fewer than 32 shafts.
        const std::uint32_t inUse = (1u << m_setup.shafts) - 1;
        // Names the lowest such knife: with 4 shafts and knives 5 and 7 raised, bit 4 is the
        // lowest left and knife 5 is reported. This applies to empty picks too.
        if (const std::uint32_t above = knives & ~inUse; above != 0)
            AddAtPick(ECheckRule::KnifeAboveShafts, body, p, woven,
                      texts::FillPlaceholders(texts::kCheckKnifeAboveShafts,
                                              {Number(std::countr_zero(above) + 1u),
                                               Number(static_cast<unsigned>(m_setup.shafts))}));
        const bool weaving = !IsEmptyPick(pick);
        // The weft is bound only if some shafts in use are raised and others stay down. Knives
        // above the shafts do not count.
        const bool interlaces = (knives & inUse) != 0 && (knives & inUse) != inUse;
        if (weaving && !interlaces)
            AddAtPick(ECheckRule::NoInterlacing, body, p, woven,
                      texts::FillPlaceholders((knives & inUse) == 0 ? texts::kCheckRaisesNoShaft
                                                                    : texts::kCheckRaisesEveryShaft,
                                              {Number(static_cast<unsigned>(m_setup.shafts))}));
        if (m_setup.selectors > 0)
            CheckSelectors(pick, weaving, body, p, woven);
        // A pick that raises no shaft or every shaft has been reported already, so its float is
        // not reported again.
        if (weaving && interlaces && m_setup.maxWeftFloat > 0)
            CheckWeftFloat(knives, body, p, woven);
    }

    void CheckSelectors(const CPickRow& pick, bool weaving, int body, int p, std::uint64_t woven) {
        const std::uint32_t selectors = SelectorsOf(pick);
        const std::uint32_t inUse = (1u << m_setup.selectors) - 1;
        const std::string count = Number(static_cast<unsigned>(m_setup.selectors));
        // Tested before the return for empty picks, so it covers them as well. With 2 selectors in
        // use and bit 2 set, channel 35 is named.
        if (const std::uint32_t beyond = selectors & ~inUse; beyond != 0)
            AddAtPick(ECheckRule::SelectorNotInUse, body, p, woven,
                      texts::FillPlaceholders(
                          texts::kCheckSelectorNotInUse,
                          {Number(kFirstSelectorChannel + std::countr_zero(beyond)), count}));
        // An empty pick may select no weft or several without a finding.
        if (!weaving)
            return;
        const std::uint32_t selected = selectors & inUse;
        if (selected == 0)
            AddAtPick(ECheckRule::NoWeftSelected, body, p, woven,
                      texts::FillPlaceholders(texts::kCheckNoWeftSelected, {count}));
        if (std::popcount(selected) > 1) {
            std::string channels;
            for (int s = 0; s < m_setup.selectors; ++s)
                if (selected >> s & 1)
                    channels.append(channels.empty() ? "" : ", ")
                        .append(Number(static_cast<unsigned>(kFirstSelectorChannel + s)));
            AddAtPick(ECheckRule::SeveralWeftsSelected, body, p, woven,
                      texts::FillPlaceholders(texts::kCheckSeveralWeftsSelected, {channels}));
        }
    }

    // The longest run of ends on one side of the weft across the repeating threading, and the
    // end it starts at; a length of 0 when every end lies on the same side.
    struct SWeftRun {
        std::uint64_t length = 0;
        std::size_t start = 0;
    };

    // Picks with the same knives have the same floats, so the result is kept per knife mask.
    // Repeated picks in a long program then cost one lookup.
    SWeftRun LongestWeftRun(std::uint32_t knives) {
        if (const auto known = m_weftRuns.find(knives); known != m_weftRuns.end())
            return known->second;
        const std::size_t ends = m_threading.size();
        const auto raised = [&](std::size_t e) { return (m_threading[e % ends] & knives) != 0; };
        // Start where the side changes, so that a run across the repeat's edge is counted whole.
        std::size_t first = 0;
        // Looks for an end whose left neighbour lies on the other side; adding ends - 1 reaches
        // that neighbour without going below 0. If there is none, first reaches ends and the
        // length stays 0.
        while (first < ends && raised(first) == raised(first + ends - 1))
            ++first;
        SWeftRun longest;
        if (first < ends) {
            // With four ends raised, down, raised, raised, the walk starts at end 1. The run from
            // end 2 goes over the edge to end 0 and has length 3.
            for (std::size_t e = first; e < first + ends;) {
                std::size_t end = e + 1;
                while (end < first + ends && raised(end) == raised(e))
                    ++end;
                // Strictly longer, so the first of equal runs from the starting point is kept.
                if (end - e > longest.length)
                    longest = {end - e, e % ends};
                e = end;
            }
        }
        return m_weftRuns[knives] = longest;
    }

    void CheckWeftFloat(std::uint32_t knives, int body, int p, std::uint64_t woven) {
        const SWeftRun run = LongestWeftRun(knives);
        const std::string allowed = Number(m_setup.maxWeftFloat);
        // Possible even for a pick that interlaces by its shafts, when the threading draws no end
        // on the shafts that would make the difference. It is reported whatever the limit, since
        // such a float has no end.
        if (run.length == 0)
            AddAtPick(ECheckRule::WeftFloat, body, p, woven,
                      texts::FillPlaceholders(texts::kCheckWeftFloatWholeWarp, {allowed}));
        else if (run.length > m_setup.maxWeftFloat)
            AddAtPick(
                ECheckRule::WeftFloat, body, p, woven,
                texts::FillPlaceholders(texts::kCheckWeftFloat,
                                        {Number(run.length), Number(run.start + 1), allowed}));
    }

    // Warp floats, for each set of shafts that an end of the threading is drawn on: the runs of
    // picks in which it stays raised or stays down, followed through the passes of each loop body
    // and from one loop body into the next.
    void CheckWarpFloats() {
        // Ends drawn on the same shafts move alike, so one of them is followed for all.
        // try_emplace keeps the first, whose number goes into the message.
        std::map<std::uint32_t, std::size_t> firstEndOf;
        for (std::size_t e = 0; e < m_threading.size(); ++e)
            firstEndOf.try_emplace(m_threading[e], e);
        for (const auto& [shafts, end] : firstEndOf)
            FollowEnd(shafts, end);
        // Report has left one finding per key by now; the second value is the woven pick that Add
        // sorts by.
        for (auto& [key, finding] : m_warpFloats)
            Add(std::move(finding.first), finding.second);
    }

    void FollowEnd(std::uint32_t shafts, std::size_t end) {
        std::optional<SRun> carry; // the run that goes on into the next loop body
        for (const SWovenBody& body : m_woven) {
            const auto raised = [&](std::size_t p) { return (body.knives[p] & shafts) != 0; };
            const std::size_t n = body.knives.size();
            std::size_t prefix = 1;
            while (prefix < n && raised(prefix) == raised(0))
                ++prefix;
            if (prefix == n) {
                JoinWholeBody(body, raised(0), carry, end);
                continue;
            }
            std::size_t suffix = 1;
            while (raised(n - 1 - suffix) == raised(n - 1))
                ++suffix;
            FollowSidesOfBody(body, raised, prefix, suffix, carry, end);
        }
        if (carry)
            Report(*carry, end);
    }

    // An end on one side throughout the body: the whole run of its passes goes on from the
    // carried run or starts one.
    void JoinWholeBody(const SWovenBody& body, bool raised, std::optional<SRun>& carry,
                       std::size_t end) {
        const std::uint64_t length = body.knives.size() * body.loopCount;
        if (carry && carry->raised == raised) {
            carry->length += length;
            carry->seam = ESeam::NextBody;
            return;
        }
        if (carry)
            Report(*carry, end);
        const ESeam own = body.loopCount > 1 ? ESeam::Repeat : ESeam::None;
        carry = SRun{raised, length, body.index, 0, body.firstWoven, own};
    }

    // An end that changes sides in the body: the run it starts with (`prefix` picks) ends the
    // carried run, the runs inside a pass end there, and the run it ends with (`suffix` picks)
    // crosses into the next pass and is carried on into the next body.
    void FollowSidesOfBody(const SWovenBody& body, const auto& raised, std::size_t prefix,
                           std::size_t suffix, std::optional<SRun>& carry, std::size_t end) {
        const std::size_t n = body.knives.size();
        const SRun first{raised(0), prefix, body.index, 0, body.firstWoven, ESeam::None};
        EndCarriedRun(first, carry, end);
        for (std::size_t p = prefix; p < n - suffix;) { // the runs inside one pass
            std::size_t next = p + 1;
            while (raised(next) == raised(p))
                ++next;
            const int pick = static_cast<int>(p);
            Report({raised(p), next - p, body.index, pick, body.firstWoven + p, ESeam::None}, end);
            p = next;
        }
        const int suffixPick = static_cast<int>(n - suffix);
        const SRun last{raised(n - 1), suffix, body.index, suffixPick, body.firstWoven + n - suffix,
                        ESeam::None};
        if (body.loopCount > 1)
            ReportAcrossRepeat(body, first, last, end);
        carry = last;
        carry->woven += (body.loopCount - 1) * n; // the last pass's
    }

    // The first run of a body: joined to the carried run on the same side, else after it.
    void EndCarriedRun(const SRun& first, std::optional<SRun>& carry, std::size_t end) {
        if (carry && carry->raised == first.raised) {
            carry->length += first.length;
            carry->seam = ESeam::NextBody;
            Report(*carry, end);
            return;
        }
        if (carry)
            Report(*carry, end);
        Report(first, end);
    }

    // Where one pass of a repeating body meets the next: its last run goes on into its first.
    void ReportAcrossRepeat(const SWovenBody& body, const SRun& first, const SRun& last,
                            std::size_t end) {
        if (last.raised == first.raised) {
            SRun across = last;
            across.length += first.length;
            across.seam = ESeam::Repeat;
            Report(across, end);
            return;
        }
        Report(last, end);
        SRun firstOfNextPass = first;
        firstOfNextPass.woven += body.knives.size();
        Report(firstOfNextPass, end);
    }

    // One finding for each pick where floats start, with the first float found there.
    void Report(const SRun& run, std::size_t end) {
        // A float exactly as long as the limit is allowed.
        if (run.length <= m_setup.maxWarpFloat)
            return;
        const bool seam = run.seam != ESeam::None;
        // With the seam in the key, a float within a pass and one that crosses into the next can
        // both be reported for the same pick.
        const auto key = std::make_tuple(run.body, run.pick, seam);
        if (m_warpFloats.contains(key))
            return;
        const std::string_view text = run.seam == ESeam::None     ? texts::kCheckWarpFloat
                                      : run.seam == ESeam::Repeat ? texts::kCheckWarpFloatRepeat
                                                                  : texts::kCheckWarpFloatNextBody;
        m_warpFloats[key] = {
            SCheckFinding{ECheckRule::WarpFloat, run.body, run.pick, run.woven, seam,
                          texts::FillPlaceholders(text, {Number(run.length), Number(end + 1),
                                                         Number(m_setup.maxWarpFloat)})},
            run.woven};
    }

    const std::vector<CLoopBody>& m_loopBodies;
    const SLoomSetup& m_setup;
    const std::vector<std::uint32_t> m_threading;
    std::vector<SWovenBody> m_woven;
    std::vector<SOrdered> m_findings;
    std::unordered_map<std::uint32_t, SWeftRun> m_weftRuns;
    // Keyed by loop body, pick and whether the float crosses a seam; the number beside the finding
    // is its woven pick.
    std::map<std::tuple<int, int, bool>, std::pair<SCheckFinding, std::uint64_t>> m_warpFloats;
};

} // namespace

std::string_view RuleId(ECheckRule rule) {
    return kRuleIds[static_cast<std::size_t>(rule)];
}

std::vector<SCheckFinding> CheckProgram(const std::vector<CLoopBody>& loopBodies,
                                        const SLoomSetup& setup, std::optional<SChipLimit> chip) {
    // The checker lives for this call only, so its references to the arguments stay valid
    // throughout.
    return CChecker(loopBodies, setup).Run(chip);
}
