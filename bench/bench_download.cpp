// Simulated duration of a 64 KiB download (write and verify) on a 24C512 at 400 kHz,
// against the physical bound: 512 write cycles plus every byte clocked once each way; and
// of a download that skips unchanged pages, of the same program with one pick changed,
// against the full download.
#include "doc/weavedoc.h"
#include "download/backends/simbridge.h"
#include "download/downloadengine.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <random>

namespace {

constexpr std::uint32_t kImageLength = 64 * 1024;
constexpr double kGoal = 1.15;
constexpr double kSkipGoal = 0.30;

class CQuietSink final : public IDownloadSink {
public:
    int GetChipSelection() override { return kDefaultChipType; }
    void SetProgressPos(int) override {}
    void ShowStatus(const std::string&) override {}
    void DownloadFinished(EDownloadResult code) override { result = code; }
    std::optional<EDownloadResult> result;
};

double g_ratio = 0;
double g_skipRatio = 0;

// An erased chip in memory, connected.
std::unique_ptr<CSimBridge> OpenSim() {
    std::unique_ptr<CSimBridge> sim;
    CReason error;
    CSimBridge::Create({}, sim, error);
    sim->OpenDevice(0);
    return sim;
}

// Simulated time of one run of the engine in mode; negative when it failed.
double Simulated(CSimBridge& sim, const std::vector<std::uint8_t>& image, EDownloadMode mode) {
    const auto before = sim.Elapsed();
    CQuietSink sink;
    CDownloadEngine engine(sim, sink);
    engine.StartDownload(image, mode);
    engine.Wait();
    if (sink.result != EDownloadResult::Ok)
        return -1;
    return std::chrono::duration<double>(sim.Elapsed() - before).count();
}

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
        const std::unique_ptr<CSimBridge> sim = OpenSim();
        simulated = Simulated(*sim, image, EDownloadMode::Full);
        if (simulated < 0) {
            state.SkipWithError("download failed");
            return;
        }
    }
    g_ratio = simulated / bound;
    state.counters["simulated_s"] = simulated;
    state.counters["bound_s"] = bound;
    state.counters["ratio"] = g_ratio;
}
BENCHMARK(BM_Download64KiBOn24C512)->Unit(benchmark::kMillisecond);

// A program that fills the 24C512: 4 loop bodies of 8 bytes a pick and 104 bytes around them.
CWeaveDoc FullProgram() {
    CWeaveDoc doc;
    std::mt19937 random(2);
    const int picks = (kImageLength - 104) / 8;
    for (int b = 0; b < 4; ++b) {
        CLoopBody body;
        body.SetPickCount(picks / 4 + (b < picks % 4 ? 1 : 0));
        for (int p = 0; p < body.GetPickCount(); ++p)
            for (std::size_t c = 0; c < CPickRow::kChannelCount; ++c)
                body.GetPick(p).m_data[c] = random() & 1;
        doc.AppendLoopBody(body);
    }
    return doc;
}

void BM_RedownloadOnePickChanged(benchmark::State& state) {
    CWeaveDoc doc = FullProgram();
    std::vector<std::uint8_t> held;
    doc.WriteImage(held);
    CPickRow& pick = doc.GetLoopBody(2).GetPick(100);
    pick.m_data[7] = !pick.m_data[7];
    std::vector<std::uint8_t> changed;
    doc.WriteImage(changed);
    if (held.size() != kImageLength || changed.size() != kImageLength) {
        state.SkipWithError("the program is not 64 KiB");
        return;
    }
    double full = 0;
    double skipping = 0;
    for (auto _ : state) {
        const std::unique_ptr<CSimBridge> sim = OpenSim();
        full = Simulated(*sim, held, EDownloadMode::Full);
        skipping = Simulated(*sim, changed, EDownloadMode::SkipUnchanged);
        if (full < 0 || skipping < 0) {
            state.SkipWithError("download failed");
            return;
        }
    }
    g_skipRatio = skipping / full;
    state.counters["full_s"] = full;
    state.counters["skipping_s"] = skipping;
    state.counters["ratio"] = g_skipRatio;
}
BENCHMARK(BM_RedownloadOnePickChanged)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const bool met = g_ratio > 0 && g_ratio <= kGoal;
    const bool skipMet = g_skipRatio > 0 && g_skipRatio <= kSkipGoal;
    std::printf(
        "download 64 KiB on 24C512 at 400 kHz: %.3fx the physical bound (goal <= %.2fx): %s\n",
        g_ratio, kGoal, met ? "met" : "MISSED");
    std::printf("re-download of 64 KiB with one pick changed, skipping unchanged pages: %.3fx "
                "a full download (goal <= %.2fx): %s\n",
                g_skipRatio, kSkipGoal, skipMet ? "met" : "MISSED");
    return met && skipMet ? 0 : 1;
}
