// Packing a design of a million picks against importing it from its WIF, and how much shorter
// its image becomes.
#include "doc/packing.h"
#include "doc/programformat.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>

namespace {

constexpr int kPicks = 1000000;
// Must divide kPicks without a remainder, because Design() copies whole bodies only: 1000000 /
// 50000 gives 20 of them.
constexpr int kPicksPerBody = 50000; // as a draft arrives: runs of picks woven once
constexpr double kGoal = 3.0;

// A border of stripes in twill, point twill and satin, with a few free picks between them.
const CWeaveDoc& Design() {
    // Built on the first call and kept, so both benchmarks work on the same picks. The fixed seed
    // gives the same design in each run of the program.
    static const CWeaveDoc doc = [] {
        std::mt19937 random(22);
        std::vector<CPickRow> picks;
        // Bit k of knives goes to channel k, for the 24 lowest bits, and the selector marks one of
        // the channels from 32 on: knives 0x6 with selector 1 sets channels 1, 2 and 33.
        const auto pick = [&](std::uint32_t knives, int selector) {
            CPickRow p;
            for (int k = 0; k < 24; ++k)
                p.m_data[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(knives >> k & 1);
            p.m_data[static_cast<std::size_t>(32 + selector)] = 1;
            picks.push_back(p);
        };
        while (picks.size() < kPicks) {
            const int kind = static_cast<int>(random() % 4);
            const int period = 4 + static_cast<int>(random() % 13);
            const int repeats = 5 + static_cast<int>(random() % 400);
            const int selector = static_cast<int>(random() % 3);
            // p starts again at 0 in each repeat, which makes the section periodic. The raised
            // group moves kind + 1 channels a pick and wraps at 24: for kind 2 and p = 9 the shift
            // is 27 % 24 = 3, so 0x7 becomes 0x38, channels 3 to 5.
            for (int r = 0; r < repeats; ++r)
                for (int p = 0; p < period; ++p)
                    pick(kind == 3 ? random() & 0xFFFFFF // a free, unrepeated section
                                   : (kind == 1 ? 0x3u : 0x7u) << (p * (kind + 1) % 24),
                         selector);
        }
        // The last section may overshoot, as one can have up to 16 * 404 = 6464 picks; the surplus
        // is cut off.
        picks.resize(kPicks);
        CWeaveDoc d;
        for (std::size_t at = 0; at < picks.size(); at += kPicksPerBody) {
            CLoopBody body;
            body.m_picks.assign(picks.begin() + static_cast<std::ptrdiff_t>(at),
                                picks.begin() + static_cast<std::ptrdiff_t>(at + kPicksPerBody));
            d.AppendLoopBody(body);
        }
        return d;
    }();
    return doc;
}

// Written once and kept, so the import is timed without the export.
const std::vector<std::uint8_t>& DesignWif() {
    static const std::vector<std::uint8_t> wif = [] {
        std::vector<std::uint8_t> bytes;
        CReason error;
        if (!GetProgramFormat(EProgramFormat::Wif).Write(Design(), bytes, error))
            std::fprintf(stderr, "%s\n", error.Text(CoreLanguage()).c_str());
        return bytes;
    }();
    return wif;
}

// Filled by the benchmarks and read by main after the run. They stay 0 when a benchmark is
// filtered out, and the goal then counts as missed.
double g_import = 0, g_pack = 0;
std::uint64_t g_before = 0, g_after = 0;

// Stores the mean seconds per iteration. The library may call a benchmark several times with
// growing iteration counts; each call overwrites the value, so the last one stays.
template <typename Body> void Measure(benchmark::State& state, double& seconds, Body body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        body();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    seconds = elapsed.count() / static_cast<double>(state.iterations());
}

void BM_ImportWif(benchmark::State& state) {
    // Fetched before Measure starts its clock, so building the design and writing the WIF stay out
    // of the time.
    const std::vector<std::uint8_t>& wif = DesignWif();
    CWeaveDoc doc;
    CReason error;
    Measure(state, g_import, [&] {
        if (!GetProgramFormat(EProgramFormat::Wif).Read(wif, doc, error))
            state.SkipWithError(error.Text(CoreLanguage()).c_str());
        benchmark::DoNotOptimize(doc.m_loopBodies.data());
    });
}

void BM_Pack(benchmark::State& state) {
    const CWeaveDoc& doc = Design();
    std::vector<CLoopBody> packed;
    Measure(state, g_pack, [&] {
        // From the second round on, the assignment also releases the previous result, which is
        // part of the time.
        packed = PackLoopBodies(doc.m_loopBodies);
        benchmark::DoNotOptimize(packed.data());
    });
    g_before = ImageLength(doc.m_loopBodies);
    g_after = ImageLength(packed);
}

BENCHMARK(BM_ImportWif)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pack)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Without an import time the ratio is 0, which the next line rejects.
    const double ratio = g_import > 0 ? g_pack / g_import : 0;
    const bool met = ratio > 0 && ratio <= kGoal;
    std::printf("Packing a design of 1000000 picks: %.2fx importing its WIF (goal <= %.1fx): %s\n",
                ratio, kGoal, met ? "met" : "MISSED");
    // For information only: the exit code depends on the time goal alone.
    std::printf("Packing ratio: image of %llu bytes packed to %llu (%.1fx shorter)\n",
                static_cast<unsigned long long>(g_before), static_cast<unsigned long long>(g_after),
                g_after > 0 ? static_cast<double>(g_before) / static_cast<double>(g_after) : 0.0);
    return met ? 0 : 1;
}
