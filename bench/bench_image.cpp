// WriteImage and ReadImage of a 1.2-million-pick program against the memory traffic they cannot
// avoid: reading, resp. allocating and filling, the model's pick storage once.
#include "doc/weavedoc.h"
#include "randomprogram.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kLoopBodies = 100;
constexpr int kPicksPerBody = 12000; // 1.2 million picks, about 206 MB of cells
constexpr double kGoal = 3.0;

const CWeaveDoc& Program() {
    // Built on the first call and shared from then on. The benchmarks fetch it before they call
    // Measure, so building it is never timed.
    static const CWeaveDoc doc = MakeRandomProgram(kLoopBodies, kPicksPerBody, false);
    return doc;
}

const std::vector<std::uint8_t>& ProgramImage() {
    // Made once from the shared program, so ReadImage gets exactly what WriteImage produces.
    static const std::vector<std::uint8_t> image = [] {
        std::vector<std::uint8_t> bytes;
        Program().WriteImage(bytes);
        return bytes;
    }();
    return image;
}

// Seconds per iteration of the last (measured) run of each benchmark.
double g_write = 0, g_readStorage = 0, g_read = 0, g_fillStorage = 0;

// Times the whole loop with its own clock, so that main can compare the benchmarks after the
// library has finished.
template <typename Body> void Measure(benchmark::State& state, double& seconds, Body body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        body();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    seconds = elapsed.count() / static_cast<double>(state.iterations());
    // All four benchmarks report the size of the pick storage, not that of the image, which keeps
    // their throughputs comparable. The product is formed in 64 bits: at about 206 MB an
    // iteration, 11 iterations already exceed a 32-bit int.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kLoopBodies *
                            kPicksPerBody * static_cast<std::int64_t>(sizeof(CPickRow)));
}

void BM_WriteImage(benchmark::State& state) {
    const CWeaveDoc& doc = Program();
    // Declared outside the timed body, so the buffer can keep its capacity from one iteration to
    // the next.
    std::vector<std::uint8_t> image;
    Measure(state, g_write, [&] {
        doc.WriteImage(image);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    });
}

void BM_ReadPickStorage(benchmark::State& state) {
    const CWeaveDoc& doc = Program();
    Measure(state, g_readStorage, [&] {
        // The sum has no use of its own; handing it to DoNotOptimize keeps the compiler from
        // dropping the reads.
        std::int64_t sum = 0;
        for (const CLoopBody& body : doc.m_loopBodies)
            for (const CPickRow& pick : body.m_picks)
                for (std::int32_t cell : pick.m_data)
                    sum += cell;
        benchmark::DoNotOptimize(sum);
    });
}

void BM_ReadImage(benchmark::State& state) {
    const std::vector<std::uint8_t>& image = ProgramImage();
    // The model outlives the iterations, so from the second one on a read also has to replace the
    // program before it.
    CWeaveDoc doc;
    Measure(state, g_read, [&] {
        if (!doc.ReadImage(image))
            state.SkipWithError("image refused");
        benchmark::DoNotOptimize(doc.m_loopBodies.data());
        benchmark::ClobberMemory();
    });
}

void BM_FillPickStorage(benchmark::State& state) {
    // Clearing destroys the inner vectors, so each iteration allocates and initialises the storage
    // of every loop body anew.
    std::vector<std::vector<CPickRow>> storage;
    Measure(state, g_fillStorage, [&] {
        storage.clear(); // the previous program goes, as ReadImage's reset lets it go
        storage.resize(kLoopBodies);
        for (std::vector<CPickRow>& picks : storage)
            picks.resize(kPicksPerBody);
        benchmark::DoNotOptimize(storage.data());
        benchmark::ClobberMemory();
    });
}

BENCHMARK(BM_WriteImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPickStorage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillPickStorage)->Unit(benchmark::kMillisecond);

bool Report(const char* what, double seconds, double bound) {
    // A bound of 0 means that the storage benchmark did not run; the ratio then becomes 0 and the
    // goal is missed.
    const double ratio = bound > 0 ? seconds / bound : 0;
    const bool met = ratio > 0 && ratio <= kGoal;
    std::printf("%s of 1.2 million picks: %.2fx the pick storage traffic (goal <= %.1fx): %s\n",
                what, ratio, kGoal, met ? "met" : "MISSED");
    return met;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Writing an image reads the model and reading one fills it, so each is held against the
    // storage benchmark of the same direction.
    const bool write = Report("WriteImage", g_write, g_readStorage);
    const bool read = Report("ReadImage", g_read, g_fillStorage);
    return write && read ? 0 : 1;
}
