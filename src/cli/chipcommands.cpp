// EEPROM chip commands of tessara-cli: chips, download, verify and read.
#include "cli/commands.h"

#include "cli/console.h"
#include "cli/interrupt.h"
#include "doc/coretexts.h"
#include "doc/safefile.h"
#include "doc/weavedoc.h"
#include "download/bridgefactory.h"
#include "download/chipreader.h"
#include "download/chiptypes.h"
#include "download/downloadengine.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace {

struct SChipArgs {
    std::string file;
    int chipType = kDefaultChipType;
    bool skipUnchanged = false;
};

// FILE [--chip NAME], and --skip-unchanged where allowed; nullopt after a usage error was
// reported into status.
std::optional<SChipArgs> ParseChipArgs(CliArgs args, const char* command, int& status,
                                       bool allowSkip = false) {
    SChipArgs parsed;
    bool haveFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string name;
        if (allowSkip && arg == "--skip-unchanged") {
            parsed.skipUnchanged = true;
            continue;
        }
        if (arg == "--chip") {
            if (i + 1 == args.size()) {
                status = UsageError(About(command, texts::kCliChipNeedsName));
                return std::nullopt;
            }
            name = args[++i];
        } else if (arg.starts_with("--chip=")) {
            name = arg.substr(7);
        } else if (arg.starts_with("-") && arg != kStandardStream) {
            status = UsageError(
                About(command, texts::FillPlaceholders(texts::kCliUnknownOption, {arg})));
            return std::nullopt;
        } else if (!haveFile) {
            parsed.file = arg;
            haveFile = true;
            continue;
        } else {
            status = UsageError(About(command, texts::kCliOneFileOnly));
            return std::nullopt;
        }
        const std::optional<int> type = FindChipType(name);
        if (!type) {
            status =
                UsageError(About(command, texts::FillPlaceholders(texts::kCliUnknownChip, {name})));
            return std::nullopt;
        }
        parsed.chipType = *type;
    }
    if (!haveFile) {
        status = UsageError(About(command, texts::kCliNeedsAFile));
        return std::nullopt;
    }
    return parsed;
}

// " (REASON)" when the bridge says why its latest call failed.
std::string WithReason(const IEepromBridge& bridge) {
    const std::string reason = bridge.LastError();
    return reason.empty() ? reason : texts::FillPlaceholders(texts::kCliBridgeReason, {reason});
}

// The bridge from TESSARA_BRIDGE with device 0 open, or the exit status.
std::unique_ptr<IEepromBridge> OpenBridge(int& status) {
    std::unique_ptr<IEepromBridge> bridge;
    std::string error;
    if (!CreateBridgeFromEnvironment(bridge, error)) {
        status = UsageError(error);
        return nullptr;
    }
    if (bridge->OpenDevice(0) == kNoDevice) {
        const std::string reason = bridge->LastError();
        status =
            Fail(reason.empty() ? std::string(texts::kCliNoBridgeConnected)
                                : texts::FillPlaceholders(texts::kCliNoBridgeBecause, {reason}));
        return nullptr;
    }
    if (const std::string device = bridge->DeviceName(); !device.empty())
        PrintText(stderr, "%s\n",
                  texts::FillPlaceholders(texts::kCliBridgeUsing, {device}).c_str());
    return bridge;
}

// Terminal columns of a text: the Chinese characters of the status line take two.
std::size_t DisplayWidth(std::string_view utf8) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Every character from U+2E80 on takes three or four bytes and two columns.
        width += length >= 3 && (length == 4 || lead > 0xE2 ||
                                 (lead == 0xE2 && i + 1 < utf8.size() &&
                                  static_cast<unsigned char>(utf8[i + 1]) >= 0xBA))
                     ? 2
                     : 1;
        i += length;
    }
    return width;
}

// Keeps one status line on stderr up to date, each text over the previous one; after Ctrl+C
// it asks the engine to stop (the engine looks for that right after the progress report).
class CProgressLine final : public IDownloadSink {
public:
    CProgressLine(int chipType, const CInterruptRequest& interrupt)
        : m_chipType(chipType), m_interrupt(interrupt) {}
    int GetChipSelection() override { return m_chipType; }
    void SetProgressPos(int) override {
        if (engine && m_interrupt.Requested())
            engine->RequestAbort();
    }
    void ShowStatus(const std::string& text) override {
        const std::size_t width = DisplayWidth(text);
        const std::string padding(m_width > width ? m_width - width : 0, ' ');
        PrintText(stderr, "\r%s%s", text.c_str(), padding.c_str());
        std::fflush(stderr);
        m_width = std::max(m_width, width);
    }
    void DownloadFinished(int code) override {
        result = code;
        if (m_width > 0)
            WriteText(stderr, "\n");
    }
    int result = kDownloadOk;
    CDownloadEngine* engine = nullptr;

private:
    int m_chipType;
    const CInterruptRequest& m_interrupt;
    std::size_t m_width = 0;
};

// Runs the engine over the program in FILE on the bridge of TESSARA_BRIDGE; the exit status.
int RunEngine(const SChipArgs& args, EDownloadMode mode, std::string_view failed) {
    CWeaveDoc doc;
    EImageError why = EImageError::None;
    std::error_code fileError;
    if (!doc.LoadFile(ArgumentPath(args.file), &why, &fileError))
        return Fail(About(args.file, DescribeLoadError(why, fileError, ArgumentPath(args.file))));
    std::vector<std::uint8_t> image;
    doc.WriteImage(image);
    const std::size_t length = image.size();

    int status = 0;
    const std::unique_ptr<IEepromBridge> bridge = OpenBridge(status);
    if (!bridge)
        return status;
    const CInterruptRequest interrupt;
    CProgressLine progress(args.chipType, interrupt);
    std::uint32_t mismatch = 0;
    {
        CDownloadEngine engine(*bridge, progress);
        progress.engine = &engine;
        if (!engine.StartDownload(std::move(image), mode))
            return Fail(std::string(texts::kCliDownloadNotStarted));
        engine.Wait();
        mismatch = engine.MismatchAddress();
    }
    const std::string reason = WithReason(*bridge);
    bridge->CloseDevice(0);
    if (progress.result == kDownloadOk)
        return 0;
    std::string message =
        About(std::string(failed),
              DownloadStatusText(progress.result, EDownloadPhase::Write).value_or(std::string()));
    const SChipInfo& chip = *GetChipInfo(args.chipType);
    if (progress.result == kDownloadMismatch) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%05X", mismatch);
        message +=
            texts::FillPlaceholders(texts::kCliFirstDifference, {std::to_string(mismatch), hex});
    } else if (progress.result == kDownloadTooLong) {
        message += texts::FillPlaceholders(
            mode == EDownloadMode::VerifyOnly ? texts::kCliProgramDoesNotFitChip
                                              : texts::kCliProgramLongerThanChip,
            {std::to_string(length), chip.name, std::to_string(chip.capacity)});
    } else if (progress.result == kDownloadBusy) {
        message += mode == EDownloadMode::VerifyOnly ? texts::kCliBridgeBusy
                                                     : texts::kCliBridgeBusyNothingWritten;
    } else if (progress.result == kDownloadWriteAborted) { // only a signal aborts here
        message += texts::kCliDownloadInterrupted;
    } else if (progress.result == kDownloadWriteFailed || progress.result == kDownloadReadFailed) {
        message += reason;
    }
    return Fail(message);
}

} // namespace

int RunChips(CliArgs args) {
    if (!args.empty())
        return UsageError(std::string(texts::kCliChipsTakesNoArguments));
    PrintText(
        stdout, "%4s  %-7s  %7s  %4s  %13s  %19s  %11s\n",
        std::string(texts::kCliColumnType).c_str(), std::string(texts::kCliColumnName).c_str(),
        std::string(texts::kCliColumnBytes).c_str(), std::string(texts::kCliColumnPage).c_str(),
        std::string(texts::kCliColumnAddressBytes).c_str(),
        std::string(texts::kCliColumnDeviceAddressBits).c_str(),
        std::string(texts::kCliColumnWriteCycle).c_str());
    const std::string milliseconds(texts::kCliMilliseconds);
    int type = 0;
    for (const SChipInfo& chip : GetChipTable()) {
        PrintText(stdout, "%4d  %-7.*s  %7u  %4u  %13d  %19d  %8.1f %s\n", type++,
                  static_cast<int>(chip.name.size()), chip.name.data(), chip.capacity,
                  chip.pageSize, chip.wordAddressBytes, chip.deviceAddressBits,
                  chip.writeCycleUs / 1000.0, milliseconds.c_str());
    }
    return 0;
}

int RunDownload(CliArgs args) {
    int status = 0;
    const std::optional<SChipArgs> parsed = ParseChipArgs(args, "download", status, true);
    if (!parsed)
        return status;
    return RunEngine(*parsed,
                     parsed->skipUnchanged ? EDownloadMode::SkipUnchanged : EDownloadMode::Full,
                     texts::kCliDownloadFailed);
}

int RunVerify(CliArgs args) {
    int status = 0;
    const std::optional<SChipArgs> parsed = ParseChipArgs(args, "verify", status);
    if (!parsed)
        return status;
    // A match ends the status line with "校验结果符合！", as a download ends it with its success.
    return RunEngine(*parsed, EDownloadMode::VerifyOnly, texts::kCliVerifyFailed);
}

int RunRead(CliArgs args) {
    int status = 0;
    const std::optional<SChipArgs> parsed = ParseChipArgs(args, "read", status);
    if (!parsed)
        return status;
    const std::unique_ptr<IEepromBridge> bridge = OpenBridge(status);
    if (!bridge)
        return status;
    std::vector<std::uint8_t> image;
    std::string error;
    const CInterruptRequest interrupt;
    const bool read = ReadImageFromChip(*bridge, parsed->chipType, image, error,
                                        [&] { return interrupt.Requested(); });
    const std::string reason = WithReason(*bridge);
    bridge->CloseDevice(0);
    if (!read)
        return Fail(error + (interrupt.Requested() ? std::string() : reason));
    CWeaveDoc doc;
    EImageError why = EImageError::None;
    if (!doc.ReadImage(image, &why))
        return Fail(About(std::string(texts::kCliChipProgramDamaged), DescribeImageError(why)));
    const std::string summary = texts::FillPlaceholders(
        texts::kCliBytesReadFromChip,
        {std::to_string(image.size()), GetChipInfo(parsed->chipType)->name});
    // The program itself can go to standard output; the summary then goes beside the progress.
    if (parsed->file == kStandardStream) {
        std::vector<std::uint8_t> bytes;
        doc.WriteImage(bytes); // the bytes that saving it would write
        WriteStandardOutput(bytes);
        PrintText(stderr, "%s\n", About(parsed->file, summary).c_str());
        return 0;
    }
    SSaveResult saved;
    if (const int failed =
            ReportSave(parsed->file, doc.SaveFile(ArgumentPath(parsed->file), &saved), saved))
        return failed;
    PrintText(stdout, "%s\n", About(parsed->file, summary).c_str());
    return 0;
}
