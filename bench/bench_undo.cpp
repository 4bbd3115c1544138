// Undo and redo of a paste of 40 channels x 60000 picks against the paste itself: a step keeps
// what it changed, so taking it back or making it again costs no more than making it.
#include "doc/editoperations.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kPicks = 60000;
constexpr double kGoal = 2.0;

using Clock = std::chrono::steady_clock;

// Accumulated seconds of the measured run.
double g_paste = 0, g_undo = 0, g_redo = 0;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_PasteUndoRedo(benchmark::State& state) {
    CWeaveDoc doc;
    CLoopBody target;
    target.SetPickCount(kPicks);
    doc.AppendLoopBody(target);
    CLoopBody source;
    source.SetPickCount(kPicks);
    for (int p = 0; p < kPicks; ++p)
        for (int c = 0; c < CPickRow::kChannelCount; ++c)
            source.GetPick(p).m_data[static_cast<std::size_t>(c)] = (p + c) % 3 == 0;
    CCopyBuffer copy;
    copy.Copy(source, {0, 0, CPickRow::kChannelCount - 1, kPicks - 1});

    g_paste = g_undo = g_redo = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        EPasteResult result{};
        SPickEdit paste = MakePaste(doc, 0, CSelection::Cell(0, 0), copy, &result);
        paste.m_op->Apply(doc);
        benchmark::ClobberMemory();
        g_paste += Seconds(start);

        start = Clock::now();
        paste.m_op->Revert(doc);
        benchmark::ClobberMemory();
        g_undo += Seconds(start);

        start = Clock::now();
        paste.m_op->Apply(doc);
        benchmark::ClobberMemory();
        g_redo += Seconds(start);

        // Back to the program before the paste for the next round, unmeasured.
        state.PauseTiming();
        paste.m_op->Revert(doc);
        paste.m_op.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_PasteUndoRedo)->Unit(benchmark::kMillisecond);

bool Report(const char* what, double seconds) {
    const double ratio = g_paste > 0 ? seconds / g_paste : 0;
    const bool met = ratio > 0 && ratio <= kGoal;
    std::printf("%s of a 40 x 60000 paste: %.2fx the paste (goal <= %.1fx): %s\n", what, ratio,
                kGoal, met ? "met" : "MISSED");
    return met;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const bool undo = Report("Undo", g_undo);
    const bool redo = Report("Redo", g_redo);
    return undo && redo ? 0 : 1;
}
