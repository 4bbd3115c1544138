#include "cli/commands.h"

#include "doc/weavedoc.h"
#include "doc/widetext.h"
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
                status = UsageError(std::string(command) + ": --chip needs a chip name");
                return std::nullopt;
            }
            name = args[++i];
        } else if (arg.starts_with("--chip=")) {
            name = arg.substr(7);
        } else if (arg.starts_with("-") && arg != "-") {
            status = UsageError(std::string(command) + ": unknown option '" + std::string(arg) + "'");
            return std::nullopt;
        } else if (!haveFile) {
            parsed.file = arg;
            haveFile = true;
            continue;
        } else {
            status = UsageError(std::string(command) + ": one file only");
            return std::nullopt;
        }
        const std::optional<int> type = FindChipType(name);
        if (!type) {
            status = UsageError(std::string(command) + ": unknown chip '" + name +
                                "' (see 'tessara-cli chips')");
            return std::nullopt;
        }
        parsed.chipType = *type;
    }
    if (!haveFile) {
        status = UsageError(std::string(command) + ": needs a file");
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
        status = Fail("no bridge connected (TESSARA_BRIDGE chooses it, see --help)");
        return nullptr;
    }
    return bridge;
}

// Terminal columns of a text: the Chinese characters of the status line take two.
std::size_t DisplayWidth(std::wstring_view text) {
    std::size_t width = 0;
    for (wchar_t c : text)
        width += c >= 0x2E80 ? 2 : 1;
    return width;
}

// Keeps one status line on stderr up to date, each text over the previous one.
class CProgressLine final : public IDownloadSink {
public:
    explicit CProgressLine(int chipType) : m_chipType(chipType) {}
    int GetChipSelection() override { return m_chipType; }
    void SetProgressPos(int) override {}
    void ShowStatus(const std::wstring& text) override {
        const std::size_t width = DisplayWidth(text);
        const std::string padding(m_width > width ? m_width - width : 0, ' ');
        std::fprintf(stderr, "\r%s%s", WideToUtf8(text).c_str(), padding.c_str());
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
        return UsageError("chips takes no arguments");
    std::puts("TYPE  NAME       BYTES  PAGE  ADDRESS BYTES  DEVICE ADDRESS BITS  WRITE CYCLE");
    int type = 0;
    for (const SChipInfo& chip : GetChipTable()) {
        std::printf("%4d  %-7.*s  %7u  %4u  %13d  %19d  %8.1f ms\n", type++,
                    static_cast<int>(chip.name.size()), chip.name.data(), chip.capacity,
                    chip.pageSize, chip.wordAddressBytes, chip.deviceAddressBits,
                    chip.writeCycleUs / 1000.0);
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
    if (!doc.LoadFile(Utf8ToWide(parsed->file), &why))
        return Fail(parsed->file + ": " + DescribeImageError(why));
    std::vector<std::uint8_t> image;
    doc.WriteImage(image);

    const std::unique_ptr<IEepromBridge> bridge = OpenBridge(status);
    if (!bridge)
        return status;
    CProgressLine progress(parsed->chipType);
    {
        CDownloadEngine engine(*bridge, progress);
        if (!engine.StartDownload(std::move(image)))
            return Fail("the download could not be started");
        engine.Wait();
    }
    bridge->CloseDevice(0);
    if (progress.result != kDownloadOk) {
        const auto text = DownloadStatusText(progress.result, EDownloadPhase::Write);
        return Fail("download failed: " + WideToUtf8(text.value_or(L"")));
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
        return Fail(std::string("the chip's program is damaged: ") + DescribeImageError(why));
    if (!doc.SaveFile(Utf8ToWide(parsed->file)))
        return Fail(parsed->file + ": cannot be written");
    std::printf("%s: %zu bytes read from the %.*s\n", parsed->file.c_str(), image.size(),
                static_cast<int>(GetChipInfo(parsed->chipType)->name.size()),
                GetChipInfo(parsed->chipType)->name.data());
    return 0;
}
