// Start-up time of the editor with no file against a fair reference (a bare Qt program showing
// the editor's texts in the same kinds of widgets, startup_reference) and against a bare Qt
// program showing one 960 x 600 main window. All are whole processes on the offscreen platform,
// each ended right after its first paint, run in turns; the ratio of the medians of wall time to
// the fair reference is the goal, the processor time of the processes is printed beside it (on a
// loaded machine it varies less). Every process keeps its settings, caches and home in a temporary
// folder of this run.
#include <QCoreApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kGoal = 1.15;
// Each run takes some 50 ms; a loaded machine needs many for a steady median.
constexpr int kRuns = 31;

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

struct SRun {
    double wallMs = -1; // negative when the run failed
    double cpuMs = 0;   // user and system time of the process and its threads
};

SRun RunOnce(const QString& program, const QProcessEnvironment& environment) {
    const QByteArray path = program.toLocal8Bit();
    std::vector<QByteArray> entries;
    for (const QString& entry : environment.toStringList())
        entries.push_back(entry.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(path.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    SRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return run;
    run.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return run;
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
    std::array<std::vector<double>, 3> wall;
    std::array<std::vector<double>, 3> cpu;
    // One run of each first, so that all find the libraries and fonts in the file cache.
    for (int i = -1; i < kRuns; ++i) {
        // The order turns, so that no side always runs right after the same other.
        for (int k = 0; k < 3; ++k) {
            const std::size_t side = static_cast<std::size_t>((i + 3 + k) % 3);
            const SRun run = RunOnce(programs[side], environment);
            if (run.wallMs < 0) {
                std::fprintf(stderr, "gui_bench_startup: %s failed\n", qPrintable(programs[side]));
                return 1;
            }
            if (i >= 0) {
                wall[side].push_back(run.wallMs);
                cpu[side].push_back(run.cpuMs);
            }
        }
    }
    const double editor = Median(wall[0]);
    const double reference = Median(wall[1]);
    const double bare = Median(wall[2]);
    const double ratio = editor / reference;
    const bool met = ratio <= kGoal;
    std::printf("start-up, editor without a file %.1f ms / the editor's texts in bare widgets "
                "%.1f ms / bare 960x600 main window %.1f ms (medians of %d runs each; processor "
                "time %.1f / %.1f / %.1f ms)\n",
                editor, reference, bare, kRuns, Median(cpu[0]), Median(cpu[1]), Median(cpu[2]));
    std::printf("start-up, editor / fair reference: %.2fx (goal <= %.2fx): %s; editor / bare "
                "window: %.2fx; in processor time %.2fx and %.2fx\n",
                ratio, kGoal, met ? "met" : "MISSED", editor / bare,
                Median(cpu[0]) / Median(cpu[1]), Median(cpu[0]) / Median(cpu[2]));
    return met ? 0 : 1;
}
