// The check of a program woven 7.2 billion times (two loop bodies of 60000 picks, each woven 60000
// times) against the same stored picks woven once: the cost follows the stored picks.
#include "loom/programcheck.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>

namespace {

// Twice this many picks times 60000 loops gives the 7.2 billion of the printed text, which is
// fixed wording and has to be changed along with this number.
constexpr int kPicksPerBody = 60000;
constexpr double kGoal = 1.5;

// 8-shaft twills with a few random changes, each pick selecting one of two wefts.
std::vector<CLoopBody> Program(int loopCount) {
    // The fixed seed gives both benchmarks the same picks, so that only the loop count differs
    // between them.
    std::mt19937 random(11);
    std::vector<CLoopBody> bodies(2);
    for (CLoopBody& body : bodies) {
        body.m_nLoopCount = loopCount;
        body.SetPickCount(kPicksPerBody);
        for (int p = 0; p < kPicksPerBody; ++p) {
            CPickRow& pick = body.GetPick(p);
            // Three neighbouring shafts are raised, wrapping at 8: pick 6 raises 6, 7 and 0.
            for (int k = 0; k < 3; ++k)
                pick.m_data[static_cast<std::size_t>((p + k) % 8)] = 1;
            // About one pick in 50 has one shaft flipped, which raises a lowered shaft or lowers a
            // raised one.
            if (random() % 50 == 0)
                pick.m_data[random() % 8] ^= 1;
            // The weft selectors start at channel 32: picks 0 to 3 set channel 32, picks 4 to 7
            // channel 33, then 32 again.
            pick.m_data[32 + (p / 4) % 2] = 1;
        }
    }
    return bodies;
}

SLoomSetup Loom() {
    SLoomSetup setup;
    setup.shafts = 8;
    setup.selectors = 2;
    setup.maxWarpFloat = 6;
    setup.maxWeftFloat = 6;
    return setup;
}

// Seconds per check, left here by Measure for main; 0 means that the benchmark did not run.
double g_long = 0, g_once = 0;

// The program is built before the clock starts. The library may call a benchmark several times
// with growing iteration counts, and each call overwrites seconds, so the last one counts.
void Measure(benchmark::State& state, int loopCount, double& seconds) {
    const std::vector<CLoopBody> bodies = Program(loopCount);
    const SLoomSetup setup = Loom();
    const SChipLimit chip{"24C4096", 524288};
    std::size_t findings = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        findings = CheckProgram(bodies, setup, chip).size();
        benchmark::DoNotOptimize(findings);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    seconds = elapsed.count() / static_cast<double>(state.iterations());
    state.counters["findings"] = static_cast<double>(findings);
}

void BM_CheckWovenOnce(benchmark::State& state) {
    Measure(state, 1, g_once);
}

void BM_CheckWoven60000Times(benchmark::State& state) {
    Measure(state, 60000, g_long);
}

BENCHMARK(BM_CheckWovenOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckWoven60000Times)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If a filter leaves out either benchmark, the ratio is 0 and the goal counts as missed.
    const double ratio = g_once > 0 ? g_long / g_once : 0;
    const bool met = ratio > 0 && ratio <= kGoal;
    std::printf("check of 7.2 billion woven picks: %.2fx the same 120000 picks woven once (goal "
                "<= %.1fx): %s\n",
                ratio, kGoal, met ? "met" : "MISSED");
    return met ? 0 : 1;
}
