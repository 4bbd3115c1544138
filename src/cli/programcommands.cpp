// Program-file commands of tessara-cli: info, validate, export and import.
#include "cli/commands.h"

#include "cli/console.h"
#include "doc/coretexts.h"
#include "doc/programformat.h"
#include "doc/safefile.h"
#include "doc/weavedoc.h"

#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// The file operands of a command and its "-o OUT" option.
struct Operands {
    std::vector<std::string> files;
    std::optional<std::string> output;
    std::optional<EProgramFormat> format;
};

// `converts`: the command takes "-o OUT" and "--format NAME".
std::optional<Operands> ParseOperands(CliArgs args, bool converts, std::string& error) {
    Operands parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (converts && arg == "--format") {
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
            if (i + 1 == args.size()) {
                error = texts::kCliOutputNeedsFileName;
                return std::nullopt;
            }
            if (parsed.output) {
                error = texts::kCliOutputGivenTwice;
                return std::nullopt;
            }
            parsed.output = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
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
bool ReadStandardInput(EProgramFormat format, CWeaveDoc& doc, std::string& error) {
    MakeBinary(stdin);
    std::vector<std::uint8_t> bytes;
    char chunk[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
        if (bytes.size() + got > kMaxTextFileBytes) {
            error = DescribeFileError(EFileError::TooLarge);
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (std::ferror(stdin)) {
        error = DescribeFileError(std::make_error_code(std::errc::io_error));
        return false;
    }
    return GetProgramFormat(format).Read(bytes, doc, error);
}

bool LoadProgram(const std::string& file, EProgramFormat format, CWeaveDoc& doc,
                 std::string& error) {
    std::string why;
    if (file == kStandardStream ? ReadStandardInput(format, doc, why)
                                : LoadProgramFile(ArgumentPath(file), format, doc, why))
        return true;
    error = About(file, why);
    return false;
}

// A failed write is reported with the system's reason.
int WriteFailed(const std::string& file, const SSaveFailure& failure) {
    return Fail(About(file, DescribeFileError(failure.error)));
}

bool LoadProgram(const std::string& file, CWeaveDoc& doc, std::string& error) {
    return LoadProgram(
        file, ProgramFormatFromPath(ArgumentPath(file)).value_or(EProgramFormat::Heb), doc, error);
}

std::uint32_t ImageLoopCount(const CLoopBody& body) {
    return static_cast<std::uint32_t>(body.m_nLoopCount);
}

// One line of info: the label, then the value in the column after the longest label.
void PrintInfoLine(std::string_view label, const std::string& value) {
    PrintText(stdout, "%-15s%s\n", std::string(label).c_str(), value.c_str());
}

} // namespace

int RunInfo(CliArgs args) {
    std::string error;
    const auto parsed = ParseOperands(args, false, error);
    if (!parsed)
        return UsageError(error);
    if (parsed->files.size() != 1)
        return UsageError(std::string(texts::kCliInfoTakesOneFile));
    CWeaveDoc doc;
    if (!LoadProgram(parsed->files[0], doc, error))
        return Fail(error);

    std::vector<std::uint8_t> image;
    doc.WriteImage(image);
    std::uint64_t picks = 0;
    for (const CLoopBody& body : doc.m_loopBodies)
        picks += body.m_picks.size();
    PrintInfoLine(texts::kCliInfoFile, parsed->files[0]);
    PrintInfoLine(texts::kCliInfoLoopBodies, std::to_string(doc.GetLoopBodyCount()));
    PrintInfoLine(texts::kCliInfoPicks, std::to_string(picks));
    PrintInfoLine(texts::kCliInfoTotalPicks, std::to_string(doc.GetTotalPicks()));
    PrintInfoLine(texts::kCliInfoImageLength,
                  texts::FillPlaceholders(texts::kCliByteCount, {std::to_string(image.size())}));
    if (doc.GetLoopBodyCount() > 0) {
        PrintText(stdout, "\n%9s  %9s  %10s\n", std::string(texts::kCliColumnLoopBody).c_str(),
                  std::string(texts::kCliColumnPicks).c_str(),
                  std::string(texts::kCliColumnLoopCount).c_str());
        for (int b = 0; b < doc.GetLoopBodyCount(); ++b)
            PrintText(stdout, "%9d  %9d  %10lu\n", b + 1, doc.GetLoopBody(b).GetPickCount(),
                      static_cast<unsigned long>(ImageLoopCount(doc.GetLoopBody(b))));
    }
    return 0;
}

int RunValidate(CliArgs args) {
    std::string error;
    const auto parsed = ParseOperands(args, false, error);
    if (!parsed)
        return UsageError(error);
    if (parsed->files.empty())
        return UsageError(std::string(texts::kCliValidateTakesFiles));
    int status = 0;
    for (const std::string& file : parsed->files) {
        CWeaveDoc doc;
        std::string why(texts::kCliImageOk);
        if (!LoadProgramFile(ArgumentPath(file), doc, why))
            status = 1;
        PrintText(stdout, "%s: %s\n", file.c_str(), why.c_str());
    }
    return status;
}

int RunExport(CliArgs args) {
    std::string error;
    const auto parsed = ParseOperands(args, true, error);
    if (!parsed)
        return UsageError(error);
    if (parsed->files.size() != 1)
        return UsageError(std::string(texts::kCliExportTakesOneFile));
    CWeaveDoc doc;
    if (!LoadProgram(parsed->files[0], doc, error))
        return Fail(error);
    const bool toFile = parsed->output && *parsed->output != kStandardStream;
    const EProgramFormat format = toFile ? FormatFor(*parsed, *parsed->output, EProgramFormat::Json)
                                         : parsed->format.value_or(EProgramFormat::Json);
    std::vector<std::uint8_t> bytes;
    if (!GetProgramFormat(format).Write(doc, bytes, error))
        return Fail(About(parsed->files[0], error));
    if (toFile) {
        // Through a temporary file, so a failed write keeps the previous output file.
        SSaveFailure failure;
        if (!ReplaceFileContents(ArgumentPath(*parsed->output), bytes, &failure))
            return WriteFailed(*parsed->output, failure);
        return 0;
    }
    WriteStandardOutput(bytes);
    return 0;
}

int RunImport(CliArgs args) {
    std::string error;
    const auto parsed = ParseOperands(args, true, error);
    if (!parsed)
        return UsageError(error);
    if (parsed->files.size() != 1)
        return UsageError(std::string(texts::kCliImportTakesOneFile));
    if (!parsed->output)
        return UsageError(std::string(texts::kCliImportNeedsOutput));
    const std::string& file = parsed->files[0];
    CWeaveDoc doc;
    if (!LoadProgram(file, FormatFor(*parsed, file, EProgramFormat::Json), doc, error))
        return Fail(error);
    if (*parsed->output == kStandardStream) {
        std::vector<std::uint8_t> image;
        doc.WriteImage(image);
        WriteStandardOutput(image);
        return 0;
    }
    SSaveFailure failure;
    if (!doc.SaveFile(ArgumentPath(*parsed->output), &failure))
        return WriteFailed(*parsed->output, failure);
    return 0;
}
