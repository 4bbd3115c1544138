// Opening and painting the preview of 7.2 billion rows (two loop bodies of 60000 picks woven
// 60000 times) against a program of 100 rows, both filling the table: the preview must open at
// once for any program.
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>

#include "doc/weavedoc.h"
#include "grid/dlgpreview.h"

namespace {

constexpr double kGoal = 1.5;

CLoopBody MakeBody(int picks, int loopCount) {
    CLoopBody body;
    body.SetPickCount(picks);
    body.m_nLoopCount = loopCount;
    for (int p = 0; p < picks; ++p) {
        CPickRow& row = body.GetPick(p);
        for (int c = 0; c < CPickRow::kChannelCount; ++c)
            row.m_data[static_cast<std::size_t>(c)] = (c + p) % 4 < 2 ? 1 : 0;
        row.m_data[CPickRow::kRaising] = p % 256;
        row.m_data[CPickRow::kTakeUp] = 100 + p % 100;
    }
    return body;
}

// Builds the dialog over the document, scrolls to the middle and paints the table once.
double OpenAndPaint(const CWeaveDoc& doc, QWidget& owner, QImage& target) {
    const auto start = std::chrono::steady_clock::now();
    CDlgPreview dialog(&doc, &owner);
    dialog.show();
    CPanelPreview& panel = dialog.GetPanel();
    QScrollBar* bar = panel.verticalScrollBar();
    bar->setSliderPosition(bar->maximum() / 2);
    panel.viewport()->render(&target);
    benchmark::DoNotOptimize(target.constBits());
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

double g_ratio = 0;

// The two programs alternate, so that both meet the same load on the machine.
void BM_OpenLongProgramAgainstShortProgram(benchmark::State& state) {
    auto longProgram = std::make_unique<CWeaveDoc>();
    longProgram->AppendLoopBody(MakeBody(60000, 60000));
    longProgram->AppendLoopBody(MakeBody(60000, 60000));
    auto shortProgram = std::make_unique<CWeaveDoc>();
    shortProgram->AppendLoopBody(MakeBody(30, 3));
    shortProgram->AppendLoopBody(MakeBody(10, 1));
    QWidget owner;
    owner.resize(1024, 768);
    owner.show();
    QImage target(QSize(900, 560), QImage::Format_ARGB32_Premultiplied);

    double longUs = 0;
    double shortUs = 0;
    for (auto _ : state) {
        longUs += OpenAndPaint(*longProgram, owner, target);
        shortUs += OpenAndPaint(*shortProgram, owner, target);
    }
    const auto n = static_cast<double>(state.iterations());
    g_ratio = longUs / shortUs;
    state.counters["long_us"] = longUs / n;
    state.counters["short_us"] = shortUs / n;
    state.counters["ratio"] = g_ratio;
}
BENCHMARK(BM_OpenLongProgramAgainstShortProgram)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const bool met = g_ratio > 0 && g_ratio <= kGoal;
    std::printf("preview open and paint, 7200000000 rows / 100 rows: %.2fx (goal <= %.2fx): %s\n",
                g_ratio, kGoal, met ? "met" : "MISSED");
    return met ? 0 : 1;
}
