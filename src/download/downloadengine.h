// The download worker: writes a program image into the EEPROM block by block, then verifies it.
#pragma once

#include "doc/coretexts.h"
#include "download/eeprombridge.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <thread>
#include <vector>

enum class EDownloadPhase { Write, Verify };

// How a download, verify or read ended.
enum class EDownloadResult {
    Ok,
    WriteFailed,
    WriteAborted,
    ReadFailed,
    VerifyAborted,
    Mismatch,
    // The image is longer than the chosen chip; refused before anything was written.
    TooLong,
    // Another download, verify or read holds the bridge; refused before anything was written.
    Busy,
};

enum class EDownloadMode {
    Full,          // write every block, then read every block back
    SkipUnchanged, // read each block first, write only its pages that differ, read those back
    VerifyOnly,    // read every block back and compare it, without writing
};

inline constexpr std::uint32_t kDownloadBlockSize = 1024;

// The status line for the progress of a phase, 0 to 10000 (hundredths of a percent).
std::string DownloadProgressText(int progress, EDownloadPhase phase);
// The status line a failed run ends with; empty for Ok, after which the last progress line stays.
std::string DownloadResultText(EDownloadResult result);
// The text a run in `mode` ended with: its failure, or that it verified the chip.
const texts::SCoreText& DownloadOutcome(EDownloadResult result, EDownloadMode mode);

// What the worker reports to; every call comes from the worker thread.
class IDownloadSink {
public:
    // The chip list's position (-1 for none), asked before every block.
    virtual int GetChipSelection() = 0;
    // 0 to 100.
    virtual void SetProgressPos(int pos) = 0;
    virtual void ShowStatus(const std::string& text) = 0;
    // The worker's last call; IsRunning() is already false. A failure's text and the bar's
    // return to 0 were reported just before.
    virtual void DownloadFinished(EDownloadResult result) = 0;

protected:
    ~IDownloadSink() = default;
};

// One download at a time on a worker thread of its own. The owner keeps the bridge and the
// sink alive longer than the engine (declare the engine after them); the engine's
// destructor asks for an abort and waits for the worker.
class CDownloadEngine {
public:
    CDownloadEngine(IEepromBridge& bridge, IDownloadSink& sink);
    ~CDownloadEngine();
    CDownloadEngine(const CDownloadEngine&) = delete;
    CDownloadEngine& operator=(const CDownloadEngine&) = delete;

    // Starts a worker on its own copy of image. False, doing nothing, while one runs or
    // when no thread could be started.
    bool StartDownload(std::vector<std::uint8_t> image, EDownloadMode mode = EDownloadMode::Full);
    // Seen by the worker after the block in progress; nothing happens while idle.
    void RequestAbort();
    bool IsRunning() const { return m_bRunning.load(); }
    // Waits until the worker has returned; not from the sink's calls.
    void Wait();
    // After Wait(), when the run ended with EDownloadResult::Mismatch: the chip address of the
    // first byte that differed.
    std::uint32_t MismatchAddress() const { return m_mismatchAddress; }

private:
    struct SRange {
        std::uint32_t address;
        std::uint32_t length;
    };

    void Run(std::vector<std::uint8_t> image, EDownloadMode mode);
    bool Phase(const std::vector<std::uint8_t>& image, EDownloadPhase phase, EDownloadMode mode,
               EDownloadResult& result);
    // Writes the pages of one block that differ from what the chip holds.
    EDownloadResult WriteChangedPages(int chipType, std::uint32_t address,
                                      std::span<const std::uint8_t> block);
    EDownloadResult Compare(int chipType, std::uint32_t address,
                            std::span<const std::uint8_t> expected);
    void ReportBlock(std::size_t done, std::size_t count, EDownloadPhase phase, EDownloadMode mode);
    void FinishDownload(EDownloadResult result);

    IEepromBridge& m_bridge;
    IDownloadSink& m_sink;
    std::vector<SRange> m_written; // what a skipping run wrote, for its verification
    std::uint32_t m_mismatchAddress = 0;
    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bAbort{false};
    std::thread m_thread;
};
