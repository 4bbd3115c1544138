// EEPROM chip commands of tessara-cli: chips, download, verify and read.
#include "cli/commands.h"

#include "cli/console.h"
#include "cli/interrupt.h"
#include "doc/coretexts.h"
#include "doc/programidentity.h"
#include "doc/safefile.h"
#include "doc/weavedoc.h"
#include "download/bridgefactory.h"
#include "download/chipreader.h"
#include "download/chiptypes.h"
#include "download/downloadengine.h"
#include "download/downloadlog.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// The parsed command line of download, verify and read. FILE is the source for download and
// verify, but the destination for read.
struct SChipArgs {
    std::string file;
    int chipType = kDefaultChipType;
    bool skipUnchanged = false;
    // Goes into the download log only; it has no influence on the transfer. Empty when --loom was
    // not given.
    std::string loom;
};

// The loom label of "--loom NAME" or "--loom=NAME" at args[i]; false after a usage error.
bool ParseLoom(CliArgs args, std::size_t& i, const char* command, std::string& loom, int& status) {
    // The caller has already matched "--loom" or "--loom=", so anything but the bare word carries
    // the 7-character prefix: "--loom=A3" gives "A3", and "--loom=" gives an empty label.
    if (args[i] != "--loom") {
        loom = args[i].substr(7);
        return true;
    }
    if (i + 1 == args.size()) {
        status = UsageError(About(command, texts::kCliLoomNeedsName));
        return false;
    }
    // Advances the caller's index onto the label; otherwise its loop would take the label for
    // FILE.
    loom = args[++i];
    return true;
}

// The download log's record of an operation on the chip of `args`, still without its result.
SDownloadRecord LogRecord(std::string_view operation, const SChipArgs& args,
                          const std::string& device) {
    SDownloadRecord record;
    record.operation = operation;
    record.file = args.file == kStandardStream ? args.file : LogPathText(ArgumentPath(args.file));
    record.chip = GetChipInfo(args.chipType)->name;
    record.bridge = BridgeSelectionText();
    record.device = device;
    record.loom = args.loom;
    return record;
}

// Appends the record to the download log; a log that cannot be written is reported, and the
// operation's outcome stands.
void Log(SDownloadRecord record, bool ok, const CReason& result) {
    record.time = CurrentUtcTime();
    record.ok = ok;
    SetRecordResult(record, result);
    if (const std::error_code ec = AppendDownloadRecord(record))
        PrintText(stderr, "tessara-cli: %s\n",
                  About(LogPathText(DownloadLogPath()),
                        ReasonText(CReason(texts::kCliLogNotWritten, {DescribeFileError(ec)})))
                      .c_str());
}

// FILE [--chip NAME] [--loom NAME], and --skip-unchanged where allowed; nullopt after a usage error
// was reported into status.
std::optional<SChipArgs> ParseChipArgs(CliArgs args, const char* command, int& status,
                                       bool allowSkip = false) {
    SChipArgs parsed;
    bool haveFile = false;
    // Options and FILE may come in any order. A repeated --chip or --loom replaces the earlier
    // value, while a second FILE is an error.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string name;
        // Where allowSkip is false, as for verify and read, the option falls through to the
        // unknown-option error below.
        if (allowSkip && arg == "--skip-unchanged") {
            parsed.skipUnchanged = true;
            continue;
        }
        if (arg == "--loom" || arg.starts_with("--loom=")) {
            if (!ParseLoom(args, i, command, parsed.loom, status))
                return std::nullopt;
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
            // A lone "-" does not get here: it stands for a standard stream and is taken as FILE
            // by the next branch.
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
        // Only the two forms of --chip reach this point with a name; the other branches continue
        // or return. "--chip=" arrives with an empty name and is looked up like any other.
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
CReason WithReason(const IEepromBridge& bridge) {
    CReason reason = bridge.LastError();
    return reason.IsEmpty() ? reason : CReason(texts::kCliBridgeReason, {std::move(reason)});
}

// The bridge from TESSARA_BRIDGE with device 0 open, or the exit status.
std::unique_ptr<IEepromBridge> OpenBridge(int& status) {
    std::unique_ptr<IEepromBridge> bridge;
    CReason why;
    if (!CreateBridgeFromEnvironment(bridge, why)) {
        status = UsageError(ReasonText(why));
        return nullptr;
    }
    if (bridge->OpenDevice(0) == kNoDevice) {
        CReason reason = bridge->LastError();
        status = Fail(ReasonText(reason.IsEmpty()
                                     ? CReason(texts::kCliNoBridgeConnected)
                                     : CReason(texts::kCliNoBridgeBecause, {std::move(reason)})));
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
        // The lead byte gives the length: 0x41 is one byte, 0xC3 starts two, 0xE6 starts three.
        // For the width below, U+2E80 is E2 BA 80, so a second byte under 0xBA after 0xE2 means
        // one column: U+2026 (E2 80 A6) takes one, U+6821 (E6 A0 A1) takes two.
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
    // Keeps a reference to the interrupt request, which must therefore outlive this object;
    // RunEngine declares it first.
    CProgressLine(int chipType, const CInterruptRequest& interrupt)
        : m_chipType(chipType), m_interrupt(interrupt) {}
    int GetChipSelection() override { return m_chipType; }
    void SetProgressPos(int) override {
        // The position itself is not shown; the report serves as the regular moment to look for
        // Ctrl+C. The engine pointer is null until RunEngine sets it.
        if (engine && m_interrupt.Requested())
            engine->RequestAbort();
    }
    void ShowStatus(const std::string& text) override {
        const std::size_t width = DisplayWidth(text);
        // The carriage return does not erase the old text, so spaces cover its tail: after a text
        // of 20 columns, one of 12 gets 8 spaces. Counting bytes instead of columns would pad
        // Chinese text wrongly.
        const std::string padding(m_width > width ? m_width - width : 0, ' ');
        PrintText(stderr, "\r%s%s", text.c_str(), padding.c_str());
        std::fflush(stderr);
        // Holds the widest text so far and never shrinks. A value above 0 also tells
        // DownloadFinished that a line is standing there to be ended.
        m_width = std::max(m_width, width);
        status = text;
    }
    void DownloadFinished(EDownloadResult code) override {
        result = code;
        // Ends the status line so that a following error message starts on a line of its own.
        if (m_width > 0)
            WriteText(stderr, "\n");
    }
    EDownloadResult result = EDownloadResult::Ok;
    std::string status; // the latest text, at the end the result's
    // Set after construction, because the engine's constructor already needs this sink.
    CDownloadEngine* engine = nullptr;

private:
    int m_chipType;
    const CInterruptRequest& m_interrupt;
    std::size_t m_width = 0;
};

// The program image of FILE; 0, or the exit status after the failure was reported.
int LoadImage(const std::string& file, std::vector<std::uint8_t>& image) {
    CWeaveDoc doc;
    EImageError why = EImageError::None;
    std::error_code fileError;
    if (!doc.LoadFile(ArgumentPath(file), &why, &fileError))
        return Fail(About(file, ReasonText(DescribeLoadError(why, fileError, ArgumentPath(file)))));
    doc.WriteImage(image);
    return 0;
}

// How a run of the engine ended, for the message of a failure.
struct SEngineOutcome {
    EDownloadResult result = EDownloadResult::Ok;
    std::uint32_t mismatch = 0; // the first address that differs
    std::string bridgeReason;   // " (REASON)" when the bridge said why its latest call failed
};

// What the message of a failed run tells after the result itself.
std::string FailureDetail(const SEngineOutcome& outcome, EDownloadMode mode, std::size_t length,
                          const SChipInfo& chip) {
    switch (outcome.result) {
    case EDownloadResult::Mismatch: {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%05X", outcome.mismatch);
        return texts::FillPlaceholders(texts::kCliFirstDifference,
                                       {std::to_string(outcome.mismatch), hex});
    }
    case EDownloadResult::TooLong:
        return texts::FillPlaceholders(
            mode == EDownloadMode::VerifyOnly ? texts::kCliProgramDoesNotFitChip
                                              : texts::kCliProgramLongerThanChip,
            {std::to_string(length), chip.name, std::to_string(chip.capacity)});
    case EDownloadResult::Busy:
        return std::string(mode == EDownloadMode::VerifyOnly ? texts::kBridgeBusy
                                                             : texts::kCliBridgeBusyNothingWritten);
    case EDownloadResult::WriteAborted: // only a signal aborts here
        return std::string(texts::kCliDownloadInterrupted);
    case EDownloadResult::WriteFailed:
    case EDownloadResult::ReadFailed:
        return outcome.bridgeReason;
    case EDownloadResult::Ok:
    case EDownloadResult::VerifyAborted:
        break;
    }
    return {};
}

// Runs the engine over the program in FILE on the bridge of TESSARA_BRIDGE; the exit status.
int RunEngine(const SChipArgs& args, EDownloadMode mode, std::string_view operation,
              std::string_view failed) {
    std::vector<std::uint8_t> image;
    if (const int status = LoadImage(args.file, image))
        return status;
    const std::size_t length = image.size();
    const std::string identity = FormatIdentity(ProgramIdentity(image));

    int status = 0;
    const std::unique_ptr<IEepromBridge> bridge = OpenBridge(status);
    if (!bridge)
        return status;
    const CInterruptRequest interrupt;
    CProgressLine progress(args.chipType, interrupt);
    SEngineOutcome outcome;
    SDownloadRecord record = LogRecord(operation, args, bridge->DeviceName());
    record.identity = identity;
    {
        CDownloadEngine engine(*bridge, progress);
        progress.engine = &engine;
        if (!engine.StartDownload(std::move(image), mode)) {
            Log(record, false, CReason(texts::kCliDownloadNotStarted));
            return Fail(std::string(texts::kCliDownloadNotStarted));
        }
        engine.Wait();
        outcome.mismatch = engine.MismatchAddress();
    }
    outcome.result = progress.result;
    outcome.bridgeReason = ReasonText(WithReason(*bridge));
    bridge->CloseDevice(0);
    Log(record, outcome.result == EDownloadResult::Ok, DownloadOutcome(outcome.result, mode));
    if (outcome.result == EDownloadResult::Ok)
        return 0;
    return Fail(About(std::string(failed), DownloadResultText(outcome.result)) +
                FailureDetail(outcome, mode, length, *GetChipInfo(args.chipType)));
}

struct SChipRead {
    std::vector<std::uint8_t> image;
    CReason error; // why the read failed; empty when it did not
    std::string device;
};

// The image on the chip through the bridge of TESSARA_BRIDGE; nullopt after a bridge that could
// not be opened was reported into status.
std::optional<SChipRead> ReadChip(int chipType, int& status) {
    const std::unique_ptr<IEepromBridge> bridge = OpenBridge(status);
    if (!bridge)
        return std::nullopt;
    SChipRead chip;
    const CInterruptRequest interrupt;
    const bool read = ReadImageFromChip(*bridge, chipType, chip.image, chip.error,
                                        [&] { return interrupt.Requested(); });
    if (!read && !interrupt.Requested())
        chip.error = CReason(texts::kReasonThen, {std::move(chip.error), WithReason(*bridge)});
    chip.device = bridge->DeviceName();
    bridge->CloseDevice(0);
    return chip;
}

} // namespace

int RunChips(CliArgs args) {
    if (!args.empty())
        return UsageError(std::string(texts::kCliChipsTakesNoArguments));
    WriteText(stdout, PadRightAligned(texts::kCliColumnType, 4) + "  " +
                          PadLeftAligned(texts::kCliColumnName, 7) + "  " +
                          PadRightAligned(texts::kCliColumnBytes, 7) + "  " +
                          PadRightAligned(texts::kCliColumnPage, 4) + "  " +
                          PadRightAligned(texts::kCliColumnAddressBytes, 13) + "  " +
                          PadRightAligned(texts::kCliColumnDeviceAddressBits, 19) + "  " +
                          PadRightAligned(texts::kCliColumnWriteCycle, 11) + "\n");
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
    // The final true admits --skip-unchanged, which download alone accepts.
    const std::optional<SChipArgs> parsed = ParseChipArgs(args, "download", status, true);
    if (!parsed)
        return status;
    return RunEngine(*parsed,
                     parsed->skipUnchanged ? EDownloadMode::SkipUnchanged : EDownloadMode::Full,
                     kLogDownload, texts::kCliDownloadFailed);
}

int RunVerify(CliArgs args) {
    int status = 0;
    const std::optional<SChipArgs> parsed = ParseChipArgs(args, "verify", status);
    if (!parsed)
        return status;
    // A match ends the status line with "校验结果符合！", as a download ends it with its success.
    return RunEngine(*parsed, EDownloadMode::VerifyOnly, kLogVerify, texts::kCliVerifyFailed);
}

int RunRead(CliArgs args) {
    int status = 0;
    const std::optional<SChipArgs> parsed = ParseChipArgs(args, "read", status);
    if (!parsed)
        return status;
    const std::optional<SChipRead> chip = ReadChip(parsed->chipType, status);
    if (!chip)
        return status;
    SDownloadRecord record = LogRecord(kLogRead, *parsed, chip->device);
    if (!chip->error.IsEmpty()) {
        Log(record, false, chip->error);
        return Fail(ReasonText(chip->error));
    }
    const std::vector<std::uint8_t>& image = chip->image;
    CWeaveDoc doc;
    EImageError why = EImageError::None;
    if (!doc.ReadImage(image, &why)) {
        const CReason damaged = ReasonAbout(texts::kCliChipProgramDamaged, DescribeImageError(why));
        Log(record, false, damaged);
        return Fail(ReasonText(damaged));
    }
    const CReason summary(texts::kCliBytesReadFromChip,
                          {std::to_string(image.size()), GetChipInfo(parsed->chipType)->name});
    record.identity = FormatIdentity(ProgramIdentity(doc));
    // The program itself can go to standard output; the summary then goes beside the progress.
    if (parsed->file == kStandardStream) {
        std::vector<std::uint8_t> bytes;
        doc.WriteImage(bytes); // the bytes that saving it would write
        WriteStandardOutput(bytes);
        Log(record, true, summary);
        PrintText(stderr, "%s\n", About(parsed->file, ReasonText(summary)).c_str());
        return 0;
    }
    SSaveResult saved;
    const bool wasSaved = doc.SaveFile(ArgumentPath(parsed->file), &saved);
    Log(record, wasSaved,
        wasSaved ? summary
                 : ReasonAbout(parsed->file,
                               DescribeFileError(saved.error, ArgumentPath(parsed->file))));
    if (const int failed = ReportSave(parsed->file, wasSaved, saved))
        return failed;
    PrintText(stdout, "%s\n", About(parsed->file, ReasonText(summary)).c_str());
    return 0;
}

int ReadChipProgram(int chipType, CWeaveDoc& doc) {
    int status = 0;
    const std::optional<SChipRead> chip = ReadChip(chipType, status);
    if (!chip)
        return status;
    if (!chip->error.IsEmpty())
        return Fail(ReasonText(chip->error));
    EImageError why = EImageError::None;
    if (!doc.ReadImage(chip->image, &why, true))
        return Fail(About(std::string(texts::kCliChipProgramDamaged), DescribeImageError(why)));
    if (why == EImageError::ChecksumMismatch)
        PrintText(stderr, "tessara-cli: %s\n",
                  About(texts::FillPlaceholders(texts::kCliDiffChip, {GetChipInfo(chipType)->name}),
                        texts::kCliChipChecksumDiffers)
                      .c_str());
    return 0;
}
