// The subcommands of tessara-cli. Each returns the exit status: 0 success,
// 1 invalid input or failed operation, 2 usage error; errors go to stderr.
#pragma once

#include "doc/coretexts.h"
#include "doc/reason.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct SJobSheet;

using CliArgs = std::span<const std::string>; // the arguments after the command name

// The whole command line after the program name: runs the command it names, prints the usage
// of tessara-cli or of a command (COMMAND --help), and fails when standard output could not be
// written.
int RunTessaraCli(CliArgs args);

// A file named on the command line: the bytes as given on Linux; UTF-8 on Windows, where the
// program's manifest makes UTF-8 the code page of its arguments.
inline std::filesystem::path ArgumentPath(const std::string& argument) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(argument.begin(), argument.end()));
#else
    return std::filesystem::path(argument);
#endif
}

// Program files: programcommands.cpp
int RunInfo(CliArgs args);
int RunValidate(CliArgs args);
int RunExport(CliArgs args);
int RunImport(CliArgs args);
int RunPack(CliArgs args);
// Standard weaves: weavecommand.cpp
int RunWeave(CliArgs args);

// The loom: loomcommands.cpp
int RunRender(CliArgs args);
int RunCheck(CliArgs args);
// The job sheet as a PDF, drawn by the writer that the program registers (tessara-cli's main
// links the Qt module that draws it); without one, sheet fails with the reason.
using JobSheetWriter = std::vector<std::uint8_t> (*)(const SJobSheet& sheet);
void SetJobSheetWriter(JobSheetWriter writer);
int RunSheet(CliArgs args);

// EEPROM chips: chipcommands.cpp
int RunChips(CliArgs args);
int RunDownload(CliArgs args);
int RunVerify(CliArgs args);
int RunRead(CliArgs args);
// The program on the chip of type chipType, for diff: one whose only fault is its checksum is
// read as well, with a warning. 0, or the exit status after the failure was reported.
class CWeaveDoc;
int ReadChipProgram(int chipType, CWeaveDoc& doc);

// Comparing programs: diffcommand.cpp
int RunDiff(CliArgs args);
// The download log: logcommand.cpp
int RunLog(CliArgs args);

struct SSaveResult;
// After a save of FILE: the failure with its reason, or that the owner changed; the exit status.
int ReportSave(const std::string& file, bool saved, const SSaveResult& result);
// The bytes to standard output for "-", else to OUT through a temporary file, so that a failed
// write keeps the previous file; the exit status.
int WriteToOutput(const std::string& output, std::span<const std::uint8_t> bytes);

// "-o OUT" at args[i]: takes OUT into `output` and moves i onto it; false with `error` when OUT
// is missing or an output was given before.
bool TakeOutputOption(CliArgs args, std::size_t& i, std::optional<std::string>& output,
                      std::string& error);

// A reason of the core in the language chosen at start.
inline std::string ReasonText(const CReason& reason) {
    return reason.Text(CoreLanguage());
}

// Prints "tessara-cli: <message>" to stderr and returns the usage status 2.
int UsageError(const std::string& message);
// Prints "tessara-cli: <message>" to stderr and returns the failure status 1.
int Fail(const std::string& message);
// Prints "tessara-cli: warning: <message>" to stderr; the command goes on.
void Warn(const std::string& message);
using texts::About;

// The file name that stands for standard input or standard output.
inline constexpr std::string_view kStandardStream = "-";
// Windows opens the standard streams in text mode, which turns LF into CR LF on the way out and
// ends input at Ctrl+Z: a program goes through them byte for byte.
void MakeBinary(std::FILE* stream);
// A program's bytes to standard output; RunTessaraCli reports a failed write.
void WriteStandardOutput(std::span<const std::uint8_t> bytes);
