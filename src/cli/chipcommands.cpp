// EEPROM chip commands of tessara-cli: chips, download and read.
#include "cli/commands.h"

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

int Fail(const std::string& message) {
    std::fprintf(stderr, "tessara-cli: %s\n", message.c_str());
    return 1;
}

// "SUBJECT: TEXT", the form of every message about a command, a file or a result.
std::string About(const std::string& subject, std::string_view text) {
    return subject + ": " + std::string(text);
}

struct SChipArgs {
    std::string file;
    int chipType = kDefaultChipType;
};

// FILE [--chip NAME]; nullopt after a usage error was reported into status.
std::optional<SChipArgs> ParseChipArgs(CliArgs args, const char* command, int& status) {
    SChipArgs parsed;
    bool haveFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string name;
        if (arg == "--chip") {
            if (i + 1 == args.size()) {
                status = UsageError(About(command, texts::kCliChipNeedsName));
                return std::nullopt;
            }
            name = args[++i];
        } else if (arg.starts_with("--chip=")) {
            name = arg.substr(7);
        } else if (arg.starts_with("-") && arg != "-") {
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

// The bridge from TESSARA_BRIDGE with device 0 open, or the exit status.
std::unique_ptr<IEepromBridge> OpenBridge(int& status) {
    std::unique_ptr<IEepromBridge> bridge;
    std::string error;
    if (!CreateBridgeFromEnvironment(bridge, error)) {
        status = UsageError(error);
        return nullptr;
    }
    if (bridge->OpenDevice(0) == kNoDevice) {
        status = Fail(std::string(texts::kCliNoBridgeConnected));
        return nullptr;
    }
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

// Keeps one status line on stderr up to date, each text over the previous one.
class CProgressLine final : public IDownloadSink {
public:
    explicit CProgressLine(int chipType) : m_chipType(chipType) {}
    int GetChipSelection() override { return m_chipType; }
    void SetProgressPos(int) override {}
    void ShowStatus(const std::string& text) override {
        const std::size_t width = DisplayWidth(text);
        const std::string padding(m_width > width ? m_width - width : 0, ' ');
        std::fprintf(stderr, "\r%s%s", text.c_str(), padding.c_str());
        std::fflush(stderr);
        m_width = std::max(m_width, width);
    }
    void DownloadFinished(int code) override {
        result = code;
        if (m_width > 0)
            std::fputc('\n', stderr);
    }
    int result = kDownloadOk;

private:
    int m_chipType;
    std::size_t m_width = 0;
};

} // namespace

int RunChips(CliArgs args) {
    if (!args.empty())
        return UsageError(std::string(texts::kCliChipsTakesNoArguments));
    std::printf(
        "%4s  %-7s  %7s  %4s  %13s  %19s  %11s\n", std::string(texts::kCliColumnType).c_str(),
        std::string(texts::kCliColumnName).c_str(), std::string(texts::kCliColumnBytes).c_str(),
        std::string(texts::kCliColumnPage).c_str(),
        std::string(texts::kCliColumnAddressBytes).c_str(),
        std::string(texts::kCliColumnDeviceAddressBits).c_str(),
        std::string(texts::kCliColumnWriteCycle).c_str());
    const std::string milliseconds(texts::kCliMilliseconds);
    int type = 0;
    for (const SChipInfo& chip : GetChipTable()) {
        std::printf("%4d  %-7.*s  %7u  %4u  %13d  %19d  %8.1f %s\n", type++,
                    static_cast<int>(chip.name.size()), chip.name.data(), chip.capacity,
                    chip.pageSize, chip.wordAddressBytes, chip.deviceAddressBits,
                    chip.writeCycleUs / 1000.0, milliseconds.c_str());
    }
    return 0;
}

int RunDownload(CliArgs args) {
    int status = 0;
    const std::optional<SChipArgs> parsed = ParseChipArgs(args, "download", status);
    if (!parsed)
        return status;
    CWeaveDoc doc;
    EImageError why = EImageError::None;
    std::error_code fileError;
    if (!doc.LoadFile(ArgumentPath(parsed->file), &why, &fileError))
        return Fail(About(parsed->file, DescribeLoadError(why, fileError)));
    std::vector<std::uint8_t> image;
    doc.WriteImage(image);

    const std::unique_ptr<IEepromBridge> bridge = OpenBridge(status);
    if (!bridge)
        return status;
    CProgressLine progress(parsed->chipType);
    {
        CDownloadEngine engine(*bridge, progress);
        if (!engine.StartDownload(std::move(image)))
            return Fail(std::string(texts::kCliDownloadNotStarted));
        engine.Wait();
    }
    bridge->CloseDevice(0);
    if (progress.result != kDownloadOk) {
        const auto text = DownloadStatusText(progress.result, EDownloadPhase::Write);
        return Fail(About(std::string(texts::kCliDownloadFailed), text.value_or(std::string())));
    }
    return 0;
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
    const bool read = ReadImageFromChip(*bridge, parsed->chipType, image, error);
    bridge->CloseDevice(0);
    if (!read)
        return Fail(error);
    CWeaveDoc doc;
    EImageError why = EImageError::None;
    if (!doc.ReadImage(image, &why))
        return Fail(About(std::string(texts::kCliChipProgramDamaged), DescribeImageError(why)));
    SSaveFailure failure;
    if (!doc.SaveFile(ArgumentPath(parsed->file), &failure))
        return Fail(About(parsed->file, DescribeFileError(failure.error)));
    const std::string summary = texts::FillPlaceholders(
        texts::kCliBytesReadFromChip,
        {std::to_string(image.size()), GetChipInfo(parsed->chipType)->name});
    std::printf("%s\n", About(parsed->file, summary).c_str());
    return 0;
}
