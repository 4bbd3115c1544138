#include "download/downloadengine.h"

#include "doc/coretexts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

namespace {

constexpr std::uint32_t kDevice = 0;

std::optional<std::string> ResultText(int code) {
    switch (code) {
    case kDownloadWriteFailed:
        return std::string(texts::kDownloadWriteFailed);
    case kDownloadWriteAborted:
        return std::string(texts::kDownloadWriteAborted);
    case kDownloadReadFailed:
        return std::string(texts::kDownloadVerifyReadFailed);
    case kDownloadVerifyAborted:
        return std::string(texts::kDownloadVerifyAborted);
    case kDownloadMismatch:
        return std::string(texts::kDownloadVerifyMismatch);
    default:
        return std::nullopt;
    }
}

// No selection is sent as the first chip type.
int ChipTypeOf(int selection) {
    return selection < 0 ? 0 : selection;
}

} // namespace

std::optional<std::string> DownloadStatusText(int value, EDownloadPhase phase) {
    const bool write = phase == EDownloadPhase::Write;
    if (value < 0)
        return ResultText(value);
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

CDownloadEngine::~CDownloadEngine() {
    RequestAbort();
    Wait();
}

bool CDownloadEngine::StartDownload(std::vector<std::uint8_t> image) {
    if (m_bRunning.load())
        return false;
    Wait(); // the previous worker has reported its end and is returning
    m_bAbort = false;
    m_bRunning = true;
    try {
        m_thread = std::thread(&CDownloadEngine::Run, this, std::move(image));
    } catch (const std::system_error&) {
        m_bRunning = false;
        return false;
    }
    return true;
}

void CDownloadEngine::RequestAbort() {
    if (m_bRunning.load())
        m_bAbort = true;
}

void CDownloadEngine::Wait() {
    if (m_thread.joinable())
        m_thread.join();
}

void CDownloadEngine::ReportBlock(std::size_t done, std::size_t count, EDownloadPhase phase) {
    const double blocks = static_cast<double>(count);
    m_sink.SetProgressPos(static_cast<int>(static_cast<double>(done) * 100 / blocks));
    const int value = static_cast<int>(static_cast<double>(done) * 10000 / blocks);
    if (const auto text = DownloadStatusText(value, phase))
        m_sink.ShowStatus(*text);
}

bool CDownloadEngine::Phase(const std::vector<std::uint8_t>& image, EDownloadPhase phase,
                            int& result) {
    const bool write = phase == EDownloadPhase::Write;
    const std::size_t count = (image.size() + kDownloadBlockSize - 1) / kDownloadBlockSize;
    std::array<std::uint8_t, kDownloadBlockSize> buffer{};
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t offset = k * kDownloadBlockSize;
        const auto length = static_cast<std::uint32_t>(
            std::min<std::size_t>(kDownloadBlockSize, image.size() - offset));
        const auto address = static_cast<std::uint32_t>(offset);
        const auto block = image.begin() + static_cast<std::ptrdiff_t>(offset);
        buffer.fill(0);
        if (write) {
            std::copy_n(block, length, buffer.begin());
            const int chipType = ChipTypeOf(m_sink.GetChipSelection());
            if (!m_bridge.WriteEeprom(kDevice, chipType, address, length, buffer.data())) {
                result = kDownloadWriteFailed;
                return false;
            }
        } else {
            const int chipType = ChipTypeOf(m_sink.GetChipSelection());
            if (!m_bridge.ReadEeprom(kDevice, chipType, address, length, buffer.data())) {
                result = kDownloadReadFailed;
                return false;
            }
            if (!std::equal(buffer.begin(), buffer.begin() + length, block)) {
                result = kDownloadMismatch;
                return false;
            }
        }
        ReportBlock(k + 1, count, phase);
        if (m_bAbort.load()) {
            result = write ? kDownloadWriteAborted : kDownloadVerifyAborted;
            return false;
        }
    }
    return true;
}

void CDownloadEngine::Run(std::vector<std::uint8_t> image) {
    int result = kDownloadOk;
    if (Phase(image, EDownloadPhase::Write, result))
        Phase(image, EDownloadPhase::Verify, result);
    FinishDownload(result);
}

void CDownloadEngine::FinishDownload(int result) {
    if (result != kDownloadOk) {
        if (const auto text = DownloadStatusText(result, EDownloadPhase::Write))
            m_sink.ShowStatus(*text);
        m_sink.SetProgressPos(0);
    }
    m_bRunning = false;
    m_sink.DownloadFinished(result);
}
