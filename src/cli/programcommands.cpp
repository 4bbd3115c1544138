// Program-file commands of tessara-cli: info, validate, export, import and pack.
#include "cli/commands.h"

#include "cli/console.h"
#include "doc/coretexts.h"
#include "doc/packing.h"
#include "doc/programformat.h"
#include "doc/programidentity.h"
#include "doc/safefile.h"
#include "doc/weavedoc.h"
#include "download/chiptypes.h"

#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// The file operands of a command and its options.
struct Operands {
    std::vector<std::string> files;
    // Unset when no "-o" was given. WriteProgram then takes standard output, while RunImport and
    // RunPack refuse the command.
    std::optional<std::string> output;
    // Set by "--format" alone. For export and pack it names the format written, for import the
    // format read.
    std::optional<EProgramFormat> format;
    bool pack = false;
};

// The options a command takes besides its files.
enum class EOptions {
    None,
    Convert,        // "-o OUT" and "--format NAME"
    ConvertAndPack, // and "--pack"
};

// Options and files may come in any order, and a repeated "--format" replaces the earlier one. An
// option the command does not take falls through to the unknown-option branch, so "info --pack" is
// refused there. The number of files is not checked here: each command does that itself before it
// uses files[0]. On failure `error` holds the text for UsageError.
std::optional<Operands> ParseOperands(CliArgs args, EOptions options, std::string& error) {
    Operands parsed;
    const bool converts = options != EOptions::None;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options == EOptions::ConvertAndPack && arg == "--pack") {
            parsed.pack = true;
        } else if (converts && arg == "--format") {
            // Tested before the ++i below, which would otherwise read past the last argument. That
            // ++i also makes the loop skip the name, so it is not taken for a file.
            if (i + 1 == args.size()) {
                error = texts::kCliFormatNeedsName;
                return std::nullopt;
            }
            parsed.format = ProgramFormatFromName(args[++i]);
            if (!parsed.format) {
                error = texts::FillPlaceholders(texts::kUnknownFormat, {args[i]});
                return std::nullopt;
            }
        } else if (converts && arg == "-o") {
            if (!TakeOutputOption(args, i, parsed.output, error))
                return std::nullopt;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short for this test and becomes an operand, the standard stream. A
            // file whose name starts with a dash has to be given with a directory, as "./-x".
            error = texts::FillPlaceholders(texts::kCliUnknownOption, {arg});
            return std::nullopt;
        } else {
            parsed.files.push_back(arg);
        }
    }
    return parsed;
}

// The format that --format names, else the one the file's extension names, else `otherwise`.
EProgramFormat FormatFor(const Operands& parsed, const std::string& file,
                         EProgramFormat otherwise) {
    if (parsed.format)
        return *parsed.format;
    return ProgramFormatFromPath(ArgumentPath(file)).value_or(otherwise);
}

// Standard input, for "-", holds a program in a text format.
bool ReadStandardInput(EProgramFormat format, CWeaveDoc& doc, CReason& reason) {
    // Must come before the first read: in Windows text mode the run-time turns CR LF into LF and
    // ends the input at a Ctrl-Z.
    MakeBinary(stdin);
    std::vector<std::uint8_t> bytes;
    char chunk[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
        // Tested before the chunk is appended, so the buffer never grows past the limit however
        // long the input runs; input of exactly kMaxTextFileBytes still passes.
        if (bytes.size() + got > kMaxTextFileBytes) {
            reason = DescribeFileError(EFileError::TooLarge);
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    // fread returns 0 at the end of the input and on an error alike. Without this test, input cut
    // short by an error would be parsed as if it were complete.
    if (std::ferror(stdin)) {
        reason = DescribeFileError(std::make_error_code(std::errc::io_error));
        return false;
    }
    return GetProgramFormat(format).Read(bytes, doc, reason);
}

// `image` goes to LoadProgramFile only; for standard input it stays as the caller left it. On
// failure `error` names the file as it was typed, together with the reason.
bool LoadProgram(const std::string& file, EProgramFormat format, CWeaveDoc& doc, std::string& error,
                 std::vector<std::uint8_t>* image = nullptr) {
    CReason why;
    if (file == kStandardStream ? ReadStandardInput(format, doc, why)
                                : LoadProgramFile(ArgumentPath(file), format, doc, why, image))
        return true;
    error = About(file, ReasonText(why));
    return false;
}

// Goes by the file's extension, with Heb for other names. A "--format" given to export or pack has
// no say here, as it names their output.
bool LoadProgram(const std::string& file, CWeaveDoc& doc, std::string& error,
                 std::vector<std::uint8_t>* image = nullptr) {
    return LoadProgram(file,
                       ProgramFormatFromPath(ArgumentPath(file)).value_or(EProgramFormat::Heb), doc,
                       error, image);
}

// One line of info: the label, then the value in the column after the longest label.
void PrintInfoLine(std::string_view label, const std::string& value) {
    WriteText(stdout, PadLeftAligned(label, 15) + value + "\n");
}

// The smallest chip that holds an image of `length` bytes, and how full it is; every larger one
// holds it too.
std::string ChipFill(std::uint64_t length) {
    // The percentage is rounded up, so a nearly empty chip does not show as 0 %: 4097 bytes in a
    // chip of 8192 give (409700 + 8191) / 8192 = 51. The 64-bit `length` keeps the product from
    // overflowing 32 bits.
    if (const SChipInfo* chip = SmallestChipFor(length))
        return texts::FillPlaceholders(
            texts::kCliFitsChipAndLarger,
            {chip->name, std::to_string((length * 100 + chip->capacity - 1) / chip->capacity)});
    // Takes the last entry as the largest, so the chip table must not be empty and must end with
    // the greatest capacity.
    const SChipInfo& largest = GetChipTable().back();
    return texts::FillPlaceholders(texts::kCliFitsNoChip,
                                   {largest.name, std::to_string(largest.capacity)});
}

// The program to OUT in the format its extension names (--format overrides it, `otherwise` for
// other names), or to standard output for none or "-"; what the format cannot say is a warning.
int WriteProgram(const CWeaveDoc& doc, const Operands& parsed, EProgramFormat otherwise) {
    // False both without "-o" and for "-o -". There is no extension to go by then, so only
    // "--format" or `otherwise` decides.
    const bool toFile = parsed.output && *parsed.output != kStandardStream;
    const EProgramFormat format =
        toFile ? FormatFor(parsed, *parsed.output, otherwise) : parsed.format.value_or(otherwise);
    std::vector<std::uint8_t> bytes;
    CReason why;
    // The whole output is built in memory before OUT is touched, so a program the format refuses
    // leaves an existing file as it was. The callers have checked that files[0] exists.
    if (!GetProgramFormat(format).Write(doc, bytes, why))
        return Fail(About(parsed.files[0], ReasonText(why)));
    const CReason losses = GetProgramFormat(format).DescribeLosses(doc);
    // Losses do not change the exit status; that comes from the write below.
    if (!losses.IsEmpty())
        Warn(About(toFile ? *parsed.output : parsed.files[0], ReasonText(losses)));
    return WriteToOutput(parsed.output.value_or(std::string(kStandardStream)), bytes);
}

} // namespace

int RunInfo(CliArgs args) {
    std::string error;
    const auto parsed = ParseOperands(args, EOptions::None, error);
    if (!parsed)
        return UsageError(error);
    if (parsed->files.size() != 1)
        return UsageError(std::string(texts::kCliInfoTakesOneFile));
    CWeaveDoc doc;
    std::vector<std::uint8_t> image; // a .heb's bytes, whose CRC is the identity
    // For "-" `image` stays empty, and ProgramIdentity below gets the document with no file bytes.
    if (!LoadProgram(parsed->files[0], doc, error, &image))
        return Fail(error);

    // Adds up the picks stored in each loop body once, whatever its loop count.
    std::uint64_t picks = 0;
    for (const CLoopBody& body : doc.m_loopBodies)
        picks += body.m_picks.size();
    PrintInfoLine(texts::kCliInfoFile, parsed->files[0]);
    PrintInfoLine(texts::kCliInfoLoopBodies, std::to_string(doc.GetLoopBodyCount()));
    PrintInfoLine(texts::kCliInfoPicks, std::to_string(picks));
    PrintInfoLine(texts::kCliInfoTotalPicks, std::to_string(doc.GetTotalPicks()));
    PrintInfoLine(
        texts::kCliInfoImageLength,
        texts::FillPlaceholders(texts::kCliByteCount, {std::to_string(doc.GetImageLength())}));
    PrintInfoLine(texts::kCliInfoChipFill, ChipFill(doc.GetImageLength()));
    PrintInfoLine(texts::kCliInfoIdentity, FormatIdentity(ProgramIdentity(doc, image)));
    if (doc.GetLoopBodyCount() > 0) {
        WriteText(stdout, "\n" + PadRightAligned(texts::kCliColumnLoopBody, 9) + "  " +
                              PadRightAligned(texts::kCliColumnPicks, 9) + "  " +
                              PadRightAligned(texts::kCliColumnLoopCount, 10) + "\n");
        // Loop bodies are numbered from 1 for the user but indexed from 0. The widths 9, 9 and 10
        // must match those of the heading above.
        for (int b = 0; b < doc.GetLoopBodyCount(); ++b)
            PrintText(stdout, "%9d  %9d  %10lu\n", b + 1, doc.GetLoopBody(b).GetPickCount(),
                      static_cast<unsigned long>(doc.GetLoopBody(b).GetLoopCount()));
    }
    return 0;
}

// A bad file does not stop the run: each file gets its line, and the status is 1 if at least one
// failed to load.
int RunValidate(CliArgs args) {
    std::string error;
    const auto parsed = ParseOperands(args, EOptions::None, error);
    if (!parsed)
        return UsageError(error);
    if (parsed->files.empty())
        return UsageError(std::string(texts::kCliValidateTakesFiles));
    int status = 0;
    for (const std::string& file : parsed->files) {
        CWeaveDoc doc;
        // Starts as the text for a good image, so that one print below serves both outcomes.
        CReason why(texts::kImageOk);
        if (!LoadProgramFile(ArgumentPath(file), doc, why))
            status = 1;
        PrintText(stdout, "%s: %s\n", file.c_str(), ReasonText(why).c_str());
    }
    return status;
}

// Without "-o" the result goes to standard output, as JSON unless "--format" names another format.
int RunExport(CliArgs args) {
    std::string error;
    const auto parsed = ParseOperands(args, EOptions::Convert, error);
    if (!parsed)
        return UsageError(error);
    if (parsed->files.size() != 1)
        return UsageError(std::string(texts::kCliExportTakesOneFile));
    CWeaveDoc doc;
    if (!LoadProgram(parsed->files[0], doc, error))
        return Fail(error);
    return WriteProgram(doc, *parsed, EProgramFormat::Json);
}

int RunImport(CliArgs args) {
    std::string error;
    const auto parsed = ParseOperands(args, EOptions::ConvertAndPack, error);
    if (!parsed)
        return UsageError(error);
    if (parsed->files.size() != 1)
        return UsageError(std::string(texts::kCliImportTakesOneFile));
    if (!parsed->output)
        return UsageError(std::string(texts::kCliImportNeedsOutput));
    const std::string& file = parsed->files[0];
    CWeaveDoc doc;
    // The format here is that of the input: "--format" first, then the file's extension, then
    // JSON. This is how a program from standard input can be in another text format.
    if (!LoadProgram(file, FormatFor(*parsed, file, EProgramFormat::Json), doc, error))
        return Fail(error);
    // Done before the output branches, so a file and standard output get the same packed program.
    if (parsed->pack)
        doc.m_loopBodies = PackLoopBodies(doc.m_loopBodies);
    if (*parsed->output == kStandardStream) {
        std::vector<std::uint8_t> image;
        doc.WriteImage(image);
        WriteStandardOutput(image);
        return 0;
    }
    SSaveResult saved;
    // `saved` is filled by SaveFile while the arguments are evaluated, in an order C++ leaves
    // open. This works because ReportSave takes it by reference and reads it only once all
    // arguments are done; a by-value parameter could be copied too early.
    return ReportSave(*parsed->output, doc.SaveFile(ArgumentPath(*parsed->output), &saved), saved);
}

// Turns the outcome of a save into the exit status. A changed owner is reported on standard error
// but still counts as success.
int ReportSave(const std::string& file, bool saved, const SSaveResult& result) {
    if (saved) {
        if (result.ownerChanged)
            PrintText(stderr, "tessara-cli: %s\n", About(file, texts::kCliOwnerChanged).c_str());
        return 0;
    }
    std::string reason = ReasonText(DescribeFileError(result.error, ArgumentPath(file)));
    // The added text names the kept copy, which the user may need to get the old contents back.
    if (result.oldFileMayBeDamaged)
        reason += "; " + texts::FillPlaceholders(texts::kCliOldFileMayBeDamaged,
                                                 {PathText(result.keptCopy)});
    return Fail(About(file, reason));
}

// Also the last step of the weave command. As in RunImport, `saved` is filled before ReportSave
// reads it through its reference.
int WriteToOutput(const std::string& output, std::span<const std::uint8_t> bytes) {
    if (output == kStandardStream) {
        WriteStandardOutput(bytes);
        return 0;
    }
    SSaveResult saved;
    return ReportSave(output, ReplaceFileContents(ArgumentPath(output), bytes, &saved), saved);
}

int RunPack(CliArgs args) {
    std::string error;
    const auto parsed = ParseOperands(args, EOptions::Convert, error);
    if (!parsed)
        return UsageError(error);
    if (parsed->files.size() != 1)
        return UsageError(std::string(texts::kCliPackTakesOneFile));
    // There is no default output, so the input is overwritten only when "-o" names it. That works,
    // since the program is loaded and encoded in full before the file is replaced.
    if (!parsed->output)
        return UsageError(std::string(texts::kCliPackNeedsOutput));
    CWeaveDoc doc;
    if (!LoadProgram(parsed->files[0], doc, error))
        return Fail(error);
    doc.m_loopBodies = PackLoopBodies(doc.m_loopBodies);
    // OUT's extension may pick another format than Heb, so pack can convert as well.
    return WriteProgram(doc, *parsed, EProgramFormat::Heb);
}
