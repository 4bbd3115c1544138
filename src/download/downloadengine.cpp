#include "download/downloadengine.h"

#include "doc/coretexts.h"
#include "download/chiptypes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

namespace {

constexpr std::uint32_t kDevice = 0;

// No selection is sent as the first chip type.
int ChipTypeOf(int selection) {
    // The chip table's position 0 is the 24C01, so a selection of -1 is handled as that chip,
    // capacity check included.
    return selection < 0 ? 0 : selection;
}

} // namespace

const texts::SCoreText& DownloadOutcome(EDownloadResult result, EDownloadMode mode) {
    switch (result) {
    case EDownloadResult::Ok:
        break;
    case EDownloadResult::WriteFailed:
        return texts::kDownloadWriteFailed;
    case EDownloadResult::WriteAborted:
        return texts::kDownloadWriteAborted;
    case EDownloadResult::ReadFailed:
        return texts::kDownloadVerifyReadFailed;
    case EDownloadResult::VerifyAborted:
        return texts::kDownloadVerifyAborted;
    case EDownloadResult::Mismatch:
        return texts::kDownloadVerifyMismatch;
    case EDownloadResult::TooLong:
        return texts::kDownloadImageTooLong;
    case EDownloadResult::Busy:
        return texts::kDownloadBridgeBusy;
    }
    return mode == EDownloadMode::VerifyOnly ? texts::kDownloadVerifyMatch
                                             : texts::kDownloadVerified;
}

std::string DownloadResultText(EDownloadResult result) {
    if (result == EDownloadResult::Ok)
        return {};
    return std::string(DownloadOutcome(result, EDownloadMode::Full));
}

std::string DownloadProgressText(int value, EDownloadPhase phase) {
    const bool write = phase == EDownloadPhase::Write;
    if (value == 0)
        return std::string(write ? texts::kDownloadPrompt : texts::kDownloadVerifyStart);
    if (value == 10000)
        return std::string(write ? texts::kDownloadWritten : texts::kDownloadVerified);
    // Two decimals, always with a point: to_chars ignores the locale that printf would obey.
    std::array<char, 32> number{};
    const auto end = std::to_chars(number.data(), number.data() + number.size(), value / 100.0,
                                   std::chars_format::fixed, 2)
                         .ptr;
    std::string text(write ? texts::kDownloadWriteProgress : texts::kDownloadVerifyProgress);
    text.append(number.data(), end);
    text += '%';
    return text;
}

CDownloadEngine::CDownloadEngine(IEepromBridge& bridge, IDownloadSink& sink)
    : m_bridge(bridge), m_sink(sink) {}

// The worker uses this object, so it must end first; destroying a joinable std::thread would also
// terminate the process. The abort takes effect after the block in hand, so this can wait for one
// transfer.
CDownloadEngine::~CDownloadEngine() {
    RequestAbort();
    Wait();
}

bool CDownloadEngine::StartDownload(std::vector<std::uint8_t> image, EDownloadMode mode) {
    if (m_bRunning.load())
        return false;
    Wait(); // the previous worker has reported its end and is returning
    // Both flags are set before the thread exists. Set afterwards, they could wipe out an early
    // abort, or mark a worker as running that has already finished.
    m_bAbort = false;
    m_bRunning = true;
    try {
        m_thread = std::thread(&CDownloadEngine::Run, this, std::move(image), mode);
    } catch (const std::system_error&) {
        // No worker will clear the flag, and left set it would refuse every later start.
        m_bRunning = false;
        return false;
    }
    return true;
}

void CDownloadEngine::RequestAbort() {
    if (m_bRunning.load())
        m_bAbort = true;
}

// Must not be called on the worker thread, which cannot join itself.
void CDownloadEngine::Wait() {
    if (m_thread.joinable())
        m_thread.join();
}

void CDownloadEngine::ReportBlock(std::size_t done, std::size_t count, EDownloadPhase phase,
                                  EDownloadMode mode) {
    const double blocks = static_cast<double>(count);
    m_sink.SetProgressPos(static_cast<int>(static_cast<double>(done) * 100 / blocks));
    const int value = static_cast<int>(static_cast<double>(done) * 10000 / blocks);
    if (mode == EDownloadMode::VerifyOnly && value == 10000)
        m_sink.ShowStatus(std::string(texts::kDownloadVerifyMatch)); // nothing was downloaded
    else
        m_sink.ShowStatus(DownloadProgressText(value, phase));
}

EDownloadResult CDownloadEngine::Compare(int chipType, std::uint32_t address,
                                         std::span<const std::uint8_t> expected) {
    std::array<std::uint8_t, kDownloadBlockSize> buffer{};
    const auto length = static_cast<std::uint32_t>(expected.size());
    if (!m_bridge.ReadEeprom(kDevice, chipType, address, length, buffer.data()))
        return EDownloadResult::ReadFailed;
    const auto differs = std::ranges::mismatch(expected, buffer).in1;
    if (differs == expected.end())
        return EDownloadResult::Ok;
    m_mismatchAddress = address + static_cast<std::uint32_t>(differs - expected.begin());
    return EDownloadResult::Mismatch;
}

EDownloadResult CDownloadEngine::WriteChangedPages(int chipType, std::uint32_t address,
                                                   std::span<const std::uint8_t> block) {
    std::array<std::uint8_t, kDownloadBlockSize> held{};
    const auto length = static_cast<std::uint32_t>(block.size());
    if (!m_bridge.ReadEeprom(kDevice, chipType, address, length, held.data()))
        return EDownloadResult::ReadFailed;
    // Blocks start on a page boundary: every page size divides the block size.
    const std::uint32_t page = GetChipInfo(chipType)->pageSize;
    std::uint32_t at = 0;
    while (at < length) {
        // One write for each run of neighbouring pages that differ.
        std::uint32_t end = at;
        while (end < length) {
            const std::uint32_t next = std::min(end + page, length);
            if (std::equal(block.begin() + end, block.begin() + next, held.begin() + end))
                break;
            end = next;
        }
        if (end > at) {
            if (!m_bridge.WriteEeprom(kDevice, chipType, address + at, end - at, &block[at]))
                return EDownloadResult::WriteFailed;
            m_written.push_back({address + at, end - at});
        }
        at = std::min(end + page, length);
    }
    return EDownloadResult::Ok;
}

bool CDownloadEngine::Phase(const std::vector<std::uint8_t>& image, EDownloadPhase phase,
                            EDownloadMode mode, EDownloadResult& result) {
    const bool write = phase == EDownloadPhase::Write;
    const std::size_t count = (image.size() + kDownloadBlockSize - 1) / kDownloadBlockSize;
    std::size_t nextWritten = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t offset = k * kDownloadBlockSize;
        const auto length = static_cast<std::uint32_t>(
            std::min<std::size_t>(kDownloadBlockSize, image.size() - offset));
        const auto address = static_cast<std::uint32_t>(offset);
        const std::span<const std::uint8_t> block(image.data() + offset, length);
        const int chipType = ChipTypeOf(m_sink.GetChipSelection());
        // A chip wraps round at its end: the rest would overwrite the start of the program,
        // so a program that does not fit is refused before its first block.
        const SChipInfo* chip = GetChipInfo(chipType);
        if (chip && image.size() > chip->capacity) {
            result = EDownloadResult::TooLong;
            return false;
        }
        if (write && mode == EDownloadMode::SkipUnchanged && chip) {
            result = WriteChangedPages(chipType, address, block);
        } else if (write) {
            if (!m_bridge.WriteEeprom(kDevice, chipType, address, length, block.data()))
                result = EDownloadResult::WriteFailed;
        } else if (mode == EDownloadMode::SkipUnchanged && chip) {
            // Only what was written needs reading back: the rest was read and compared.
            for (; result == EDownloadResult::Ok && nextWritten < m_written.size() &&
                   m_written[nextWritten].address < address + length;
                 ++nextWritten) {
                const SRange& range = m_written[nextWritten];
                result =
                    Compare(chipType, range.address, {image.data() + range.address, range.length});
            }
        } else {
            result = Compare(chipType, address, block);
        }
        if (result != EDownloadResult::Ok)
            return false;
        ReportBlock(k + 1, count, phase, mode);
        if (m_bAbort.load()) {
            result = write ? EDownloadResult::WriteAborted : EDownloadResult::VerifyAborted;
            return false;
        }
    }
    return true;
}

void CDownloadEngine::Run(std::vector<std::uint8_t> image, EDownloadMode mode) {
    EDownloadResult result = EDownloadResult::Ok;
    m_written.clear();
    if (!image.empty()) { // an empty image touches nothing, not even the claim
        CDeviceClaim claim(m_bridge);
        if (!claim.IsHeld())
            result = EDownloadResult::Busy;
        else if (mode == EDownloadMode::VerifyOnly ||
                 Phase(image, EDownloadPhase::Write, mode, result))
            Phase(image, EDownloadPhase::Verify, mode, result);
    } // released before the end is reported, so that a new run can start at once
    FinishDownload(result);
}

void CDownloadEngine::FinishDownload(EDownloadResult result) {
    if (result != EDownloadResult::Ok) {
        m_sink.ShowStatus(DownloadResultText(result));
        m_sink.SetProgressPos(0);
    }
    m_bRunning = false;
    m_sink.DownloadFinished(result);
}
