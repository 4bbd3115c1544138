// Start-up time of the editor with no file against a fair reference (a bare Qt program showing
// the editor's texts in the same kinds of widgets, startup_reference) and against a bare Qt
// program showing one 960 x 600 main window. All are whole processes on the offscreen platform,
// each ended right after its first paint, run in turns; the ratio of the medians to the fair
// reference is the goal. Every process keeps its settings, caches and home in a temporary folder
// of this run.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr double kGoal = 1.15;
constexpr int kRuns = 15;

QProcessEnvironment PrivateEnvironment(const QString& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const char* const variables[][2] = {
        {"HOME", "home"},          {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"},
        {"XDG_DATA_HOME", "data"}, {"XDG_STATE_HOME", "state"},   {"XDG_RUNTIME_DIR", "runtime"},
        {"TMPDIR", "tmp"}};
    for (const auto& [name, sub] : variables) {
        const QString path = QDir(folder).filePath(QLatin1String(sub));
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QLatin1String(name), path);
    }
    return environment;
}

// Wall time of one run in milliseconds, or a negative value when it failed.
double RunOnce(const QString& program, const QProcessEnvironment& environment) {
    QProcess process;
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
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "gui_bench_startup: no temporary folder\n");
        return 1;
    }
    const QProcessEnvironment environment = PrivateEnvironment(folder.path());
    const std::array<QString, 3> programs = {QStringLiteral(TESSARA_STARTUP_EDITOR),
                                             QStringLiteral(TESSARA_STARTUP_REFERENCE),
                                             QStringLiteral(TESSARA_STARTUP_WINDOW)};
    std::array<std::vector<double>, 3> ms;
    // One run of each first, so that all find the libraries and fonts in the file cache.
    for (int i = -1; i < kRuns; ++i) {
        // The order turns, so that no side always runs right after the same other.
        for (int k = 0; k < 3; ++k) {
            const std::size_t side = static_cast<std::size_t>((i + 3 + k) % 3);
            const double run = RunOnce(programs[side], environment);
            if (run < 0) {
                std::fprintf(stderr, "gui_bench_startup: %s failed\n", qPrintable(programs[side]));
                return 1;
            }
            if (i >= 0)
                ms[side].push_back(run);
        }
    }
    const double editor = Median(ms[0]);
    const double reference = Median(ms[1]);
    const double bare = Median(ms[2]);
    const double ratio = editor / reference;
    const bool met = ratio <= kGoal;
    std::printf("start-up, editor without a file %.1f ms / the editor's texts in bare widgets "
                "%.1f ms / bare 960x600 main window %.1f ms (medians of %d runs each)\n",
                editor, reference, bare, kRuns);
    std::printf("start-up, editor / fair reference: %.2fx (goal <= %.2fx): %s; editor / bare "
                "window: %.2fx\n",
                ratio, kGoal, met ? "met" : "MISSED", editor / bare);
    return met ? 0 : 1;
}
