// Start-up time of the editor with no file against a bare Qt program showing one 960 x 600 main
// window, both as whole processes on the offscreen platform, run in pairs; the ratio of the
// medians is the goal.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr double kGoal = 1.3;
constexpr int kRuns = 10;

// Wall time of one run in milliseconds, or a negative value when it failed.
double RunOnce(const QString& program) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    const auto start = std::chrono::steady_clock::now();
    process.start(program, {});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString editor = QStringLiteral(TESSARA_STARTUP_EDITOR);
    const QString bare = QStringLiteral(TESSARA_STARTUP_WINDOW);
    // One run of each first, so that both find the libraries and fonts in the file cache.
    if (RunOnce(editor) < 0 || RunOnce(bare) < 0) {
        std::fprintf(stderr, "gui_bench_startup: a start-up program failed\n");
        return 1;
    }
    std::vector<double> editorMs;
    std::vector<double> bareMs;
    for (int i = 0; i < kRuns; ++i) {
        // Alternating the order, so that neither side always runs right after the other.
        const bool editorFirst = i % 2 == 0;
        const double first = RunOnce(editorFirst ? editor : bare);
        const double second = RunOnce(editorFirst ? bare : editor);
        if (first < 0 || second < 0) {
            std::fprintf(stderr, "gui_bench_startup: a start-up program failed\n");
            return 1;
        }
        editorMs.push_back(editorFirst ? first : second);
        bareMs.push_back(editorFirst ? second : first);
    }
    const double editorMedian = Median(editorMs);
    const double bareMedian = Median(bareMs);
    const double ratio = editorMedian / bareMedian;
    const bool met = ratio <= kGoal;
    std::printf("start-up, editor without a file %.1f ms / bare 960x600 main window %.1f ms "
                "(medians of %d pairs): %.2fx (goal <= %.2fx): %s\n",
                editorMedian, bareMedian, kRuns, ratio, kGoal, met ? "met" : "MISSED");
    return met ? 0 : 1;
}
