// Paint time of the grid editor for a 60000-pick loop body scrolled to its middle against a
// 40-pick body shown from its first pick, which fills the same window: painting must follow the
// window's area, not the pick count.
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>

#include "doc/weavedoc.h"
#include "grid/mainpanel.h"
#include "grid/mainpanelhost.h"

namespace {

constexpr double kGoal = 1.10;
constexpr int kLongBody = 60000;
constexpr int kFillingBody = 40; // rows of 16 px beyond the 600 px client
const QSize kClient(1000, 600);

class CBenchHost final : public IMainPanelHost {
public:
    explicit CBenchHost(int selected, const CDocSession& session)
        : m_nSelected(selected), m_session(session) {}
    int GetCurrentLoopBodyItem() const override {
        return m_nSelected < m_session.GetDoc()->GetLoopBodyCount() ? m_nSelected : -1;
    }
    void UpdateCommandStates() override {}
    void OpenGridContextMenu(const QPoint&) override {}

private:
    int m_nSelected;
    const CDocSession& m_session;
};

// A twill with every value cell in use, so that each drawn row costs what a real one does.
CLoopBody MakeBody(int picks) {
    CLoopBody body;
    body.SetPickCount(picks);
    for (int p = 0; p < picks; ++p) {
        CPickRow& row = body.GetPick(p);
        for (int c = 0; c < CPickRow::kChannelCount; ++c)
            row.m_data[static_cast<std::size_t>(c)] = (c + p) % 4 < 2 ? 1 : 0;
        row.m_data[CPickRow::kRaising] = p % 256;
        row.m_data[CPickRow::kTakeUp] = 100 + p % 100;
        row.m_data[CPickRow::kLetOff] = 7;
    }
    return body;
}

// The program both panels show.
CDocSession* g_session = nullptr;

// One panel per loop body, both of the same client size.
struct CShownBody {
    CShownBody(int loopBody, bool toMiddle) : host(loopBody, *g_session), panel(host, *g_session) {
        const QMargins frame = panel.contentsMargins();
        panel.resize(kClient + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
        panel.show();
        panel.UpdateScrollRanges();
        QCoreApplication::processEvents();
        if (toMiddle)
            panel.verticalScrollBar()->setValue(panel.GetCurPickCount() / 2);
        target = QImage(panel.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    double Paint() {
        const auto start = std::chrono::steady_clock::now();
        panel.viewport()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count();
    }
    CBenchHost host;
    CMainPanel panel;
    QImage target;
};

double g_ratio = 0;

// The two paints alternate, so that both meet the same load on the machine.
void BM_PaintLongBodyAgainstFillingBody(benchmark::State& state) {
    CShownBody longBody(0, true);
    CShownBody shortBody(1, false);
    if (longBody.panel.GetCurPickCount() != kLongBody ||
        shortBody.panel.GetCurPickCount() != kFillingBody) {
        state.SkipWithError("loop bodies not shown");
        return;
    }
    double longUs = 0;
    double shortUs = 0;
    for (auto _ : state) {
        longUs += longBody.Paint();
        shortUs += shortBody.Paint();
    }
    const auto n = static_cast<double>(state.iterations());
    g_ratio = longUs / shortUs;
    state.counters["long_us"] = longUs / n;
    state.counters["filling_us"] = shortUs / n;
    state.counters["ratio"] = g_ratio;
}
BENCHMARK(BM_PaintLongBodyAgainstFillingBody)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CDocSession session;
    auto doc = std::make_unique<CWeaveDoc>();
    doc->AppendLoopBody(MakeBody(kLongBody));
    doc->AppendLoopBody(MakeBody(kFillingBody));
    session.Open(std::move(doc), true);
    g_session = &session;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const bool met = g_ratio > 0 && g_ratio <= kGoal;
    std::printf("grid paint, %d picks scrolled to the middle / %d picks filling the %dx%d "
                "client: %.2fx (goal <= %.2fx): %s\n",
                kLongBody, kFillingBody, kClient.width(), kClient.height(), g_ratio, kGoal,
                met ? "met" : "MISSED");
    return met ? 0 : 1;
}
