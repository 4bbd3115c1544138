// Reading programs at the cost of the bytes they touch: the JSON import of a 1,000,000-pick
// program against the WIF import of the same program (time and peak memory), and `info` of a
// 1,200,000-pick .heb against reading its image into the model alone. The files are written into
// a temporary folder of this run, removed at the end.
#include "cli/commands.h"
#include "doc/programformat.h"
#include "randomprogram.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <malloc.h>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

// Live and peak heap bytes, counted by the global allocation functions.
std::atomic<std::size_t> g_liveBytes{0};
// Only operator new raises this and no delete lowers it; PeakBytesOf sets it back to the live
// count before each load it measures.
std::atomic<std::size_t> g_peakBytes{0};

// Adds the usable size of the block, not the requested one, because operator delete can ask malloc
// for that same number from the pointer alone. Both sides must use it, or the live count drifts.
void* operator new(std::size_t size) {
    // malloc(0) may return null, which the next test would take for exhausted memory.
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    const std::size_t live = g_liveBytes += malloc_usable_size(p);
    std::size_t peak = g_peakBytes;
    // A failed exchange reloads peak, so the loop ends as soon as another thread has stored a
    // higher one. With live 500 and peak 400, a thread that stores 600 first makes the exchange
    // fail, peak becomes 600 and nothing is written.
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) {
    }
    return p;
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    if (!p)
        return;
    // The size must be read before the free, while the block still belongs to the caller.
    g_liveBytes -= malloc_usable_size(p);
    std::free(p);
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
// The size passed in is ignored: it is the requested size, which can be smaller than what operator
// new counted.
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

constexpr int kImportBodies = 20;
constexpr int kImportPicksPerBody = 50000; // 1,000,000 picks, each woven once
constexpr int kInfoBodies = 100;
constexpr int kInfoPicksPerBody = 12000; // 1,200,000 picks
// An odd number of pairs makes each median a time really measured, here the fourth of seven.
constexpr int kImportPairs = 7;
constexpr int kInfoPairs = 15; // each takes a few tens of milliseconds
constexpr double kImportTimeGoal = 1.5;
constexpr double kImportMemoryGoal = 1.2;
constexpr double kInfoGoal = 1.2;

using Clock = std::chrono::steady_clock;

class CTemporaryFolder {
public:
    CTemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "tessara_bench_XXXXXX").string();
        // mkdtemp writes the generated name over the X's in the buffer, so m_path can be taken
        // from pattern only after it.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        m_path = pattern;
    }
    ~CTemporaryFolder() {
        // With an error code remove_all reports a failed removal there instead of throwing out of
        // the destructor.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

void WriteProgram(const CWeaveDoc& doc, EProgramFormat format, const fs::path& path) {
    std::vector<std::uint8_t> bytes;
    CReason error;
    if (!GetProgramFormat(format).Write(doc, bytes, error))
        throw std::runtime_error(error.Text(CoreLanguage()));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // fclose belongs to the test because buffered bytes may reach the file only then, and a full
    // disk may show up only there.
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fclose(file) != 0)
        throw std::runtime_error("cannot write " + path.string());
}

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Takes a copy, so sorting leaves the caller's samples in order. It needs at least one value; {9,
// 1, 4, 2} gives (2 + 4) / 2 = 3.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Both vectors get one entry per round. The ratio is taken between the two medians, not as a
// median of the ratios of the rounds, so one slow round hardly moves it.
struct SPairs {
    std::vector<double> a, b;
    double Ratio() const { return Median(a) / Median(b); }
};

// The two sides alternate in their order, so that both meet the same load on the machine.
template <typename A, typename B> SPairs MeasurePairs(int count, A a, B b) {
    SPairs pairs;
    for (int i = 0; i < count; ++i) {
        for (int side = 0; side < 2; ++side) {
            // In even rounds side 0 is a and side 1 is b; in odd rounds side 0 gives true ==
            // false, so b runs first.
            const bool first = (side == 0) == (i % 2 == 0);
            const Clock::time_point start = Clock::now();
            first ? a() : b();
            (first ? pairs.a : pairs.b).push_back(Seconds(start));
        }
    }
    return pairs;
}

// Heap bytes in use at the peak of `load`, above what was in use before it.
template <typename Load> std::size_t PeakBytesOf(Load load) {
    const std::size_t before = g_liveBytes;
    // Starting the peak at the live count drops higher peaks from earlier work and keeps the
    // difference below from going under zero.
    g_peakBytes = before;
    load();
    return g_peakBytes - before;
}

// A failed import ends the process, since its short time would otherwise count as a good sample.
// The document is destroyed on return, so freeing it is part of the time measured.
void Import(const fs::path& path) {
    CWeaveDoc doc;
    CReason error;
    if (!LoadProgramFile(path, doc, error)) {
        std::fprintf(stderr, "bench_formats: %s: %s\n", path.c_str(),
                     error.Text(CoreLanguage()).c_str());
        std::exit(1);
    }
    benchmark::DoNotOptimize(doc.m_loopBodies.data());
}

// `info` as tessara-cli runs it, its output thrown away.
void Info(const fs::path& path) {
    // Text already buffered must go out to the real output before descriptor 1 is turned to
    // /dev/null.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
    const std::string args[] = {path.string()};
    const int status = RunInfo(args);
    // Flushed while descriptor 1 still points to /dev/null; after the dup2 below, buffered output
    // of the command would appear among the results.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    if (status != 0) {
        std::fprintf(stderr, "bench_formats: info of %s failed\n", path.c_str());
        std::exit(1);
    }
}

// The reference side of the info goal: the image is already in memory, so no file access is in its
// time.
void ReadIntoModel(const std::vector<std::uint8_t>& image) {
    CWeaveDoc doc;
    if (!doc.ReadImage(image)) {
        std::fprintf(stderr, "bench_formats: the image was refused\n");
        std::exit(1);
    }
    benchmark::DoNotOptimize(doc.m_loopBodies.data());
}

bool Report(const char* what, double ratio, double goal) {
    // A ratio of zero or NaN counts as missed, not as a perfect result.
    const bool met = ratio > 0 && ratio <= goal;
    std::printf("%s: %.2fx (goal <= %.2fx): %s\n", what, ratio, goal, met ? "met" : "MISSED");
    return met;
}

} // namespace

int main() {
    const CTemporaryFolder folder;
    const fs::path json = folder.Path() / "program.json";
    const fs::path wif = folder.Path() / "program.wif";
    const fs::path heb = folder.Path() / "program.heb";
    std::vector<std::uint8_t> image;
    {
        const CWeaveDoc imported = MakeRandomProgram(kImportBodies, kImportPicksPerBody, true);
        WriteProgram(imported, EProgramFormat::Json, json);
        WriteProgram(imported, EProgramFormat::Wif, wif);
        const CWeaveDoc shown = MakeRandomProgram(kInfoBodies, kInfoPicksPerBody, false);
        shown.WriteImage(image);
        if (!shown.SaveFile(heb))
            return 1;
    }
    // Once each first, so that both files are in the file cache.
    Import(json);
    Import(wif);
    Info(heb);

    // The peaks come from runs of their own, outside the timed pairs, and one run each is used for
    // them.
    const std::size_t jsonPeak = PeakBytesOf([&] { Import(json); });
    const std::size_t wifPeak = PeakBytesOf([&] { Import(wif); });
    const SPairs imports = MeasurePairs(
        kImportPairs, [&] { Import(json); }, [&] { Import(wif); });
    const SPairs info = MeasurePairs(
        kInfoPairs, [&] { Info(heb); }, [&] { ReadIntoModel(image); });

    std::printf("import of 1,000,000 picks: JSON (%.1f MB) %.0f ms, %.0f MB at the peak; WIF (%.1f "
                "MB) %.0f ms, %.0f MB at the peak (medians of %d pairs)\n",
                static_cast<double>(fs::file_size(json)) / 1e6, Median(imports.a) * 1e3,
                static_cast<double>(jsonPeak) / 1e6, static_cast<double>(fs::file_size(wif)) / 1e6,
                Median(imports.b) * 1e3, static_cast<double>(wifPeak) / 1e6, kImportPairs);
    std::printf("info of a 1,200,000-pick .heb %.0f ms, reading its image into the model %.0f ms "
                "(medians of %d pairs)\n",
                Median(info.a) * 1e3, Median(info.b) * 1e3, kInfoPairs);
    // Each result is stored before they are combined, so all three lines are printed even when the
    // first goal is missed.
    const bool time = Report("JSON import / WIF import, time", imports.Ratio(), kImportTimeGoal);
    const bool memory =
        Report("JSON import / WIF import, peak memory",
               static_cast<double>(jsonPeak) / static_cast<double>(wifPeak), kImportMemoryGoal);
    const bool infoMet = Report("info of a .heb / reading its image", info.Ratio(), kInfoGoal);
    return time && memory && infoMet ? 0 : 1;
}
