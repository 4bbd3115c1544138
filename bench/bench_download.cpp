// Simulated duration of a 64 KiB download (write and verify) on a 24C512 at 400 kHz,
// against the physical bound: 512 write cycles plus every byte clocked once each way.
#include "download/backends/simbridge.h"
#include "download/downloadengine.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

namespace {

constexpr std::uint32_t kImageLength = 64 * 1024;
constexpr double kGoal = 1.15;

class CQuietSink final : public IDownloadSink {
public:
    int GetChipSelection() override { return kDefaultChipType; }
    void SetProgressPos(int) override {}
    void ShowStatus(const std::string&) override {}
    void DownloadFinished(int code) override { result = code; }
    int result = 1;
};

double g_ratio = 0;

void BM_Download64KiBOn24C512(benchmark::State& state) {
    const SChipInfo& chip = *GetChipInfo(kDefaultChipType);
    std::mt19937 random(1);
    std::vector<std::uint8_t> image(kImageLength);
    for (auto& b : image)
        b = static_cast<std::uint8_t>(random());
    // 9 clock periods per byte (8 bits and the acknowledge), written once and read once.
    const double wire = 2.0 * kImageLength * 9 / CSim24cxx::kDefaultBusHz;
    const double cycles =
        static_cast<double>(kImageLength / chip.pageSize) * chip.writeCycleUs * 1e-6;
    const double bound = wire + cycles;
    double simulated = 0;
    for (auto _ : state) {
        std::unique_ptr<CSimBridge> sim;
        std::string error;
        CSimBridge::Create({}, sim, error);
        sim->OpenDevice(0);
        CQuietSink sink;
        CDownloadEngine engine(*sim, sink);
        engine.StartDownload(image);
        engine.Wait();
        if (sink.result != kDownloadOk) {
            state.SkipWithError("download failed");
            return;
        }
        simulated = std::chrono::duration<double>(sim->Elapsed()).count();
    }
    g_ratio = simulated / bound;
    state.counters["simulated_s"] = simulated;
    state.counters["bound_s"] = bound;
    state.counters["ratio"] = g_ratio;
}
BENCHMARK(BM_Download64KiBOn24C512)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "download 64 KiB on 24C512 at 400 kHz: %.3fx the physical bound (goal <= %.2fx): %s\n",
        g_ratio, kGoal, g_ratio > 0 && g_ratio <= kGoal ? "met" : "MISSED");
    return g_ratio > 0 && g_ratio <= kGoal ? 0 : 1;
}
