// tessara-cli's commands by name, their help, and the check that their output was written.
#include "cli/commands.h"

#include "cli/console.h"
#include "doc/coretexts.h"

#include <cstdio>
#include <string_view>

namespace {

struct Command {
    const char* name;
    int (*run)(CliArgs);
    std::string_view synopsis;
    std::string_view help;
};

constexpr Command kCommands[] = {
    {"info", RunInfo, texts::kCliSynopsisInfo, texts::kCliHelpInfo},
    {"validate", RunValidate, texts::kCliSynopsisValidate, texts::kCliHelpValidate},
    {"export", RunExport, texts::kCliSynopsisExport, texts::kCliHelpExport},
    {"import", RunImport, texts::kCliSynopsisImport, texts::kCliHelpImport},
    {"chips", RunChips, texts::kCliSynopsisChips, texts::kCliHelpChips},
    {"download", RunDownload, texts::kCliSynopsisDownload, texts::kCliHelpDownload},
    {"verify", RunVerify, texts::kCliSynopsisVerify, texts::kCliHelpVerify},
    {"read", RunRead, texts::kCliSynopsisRead, texts::kCliHelpRead},
};

bool IsHelp(std::string_view arg) {
#ifdef _WIN32
    // As Windows command-line tools take it.
    if (arg == "/?")
        return true;
#endif
    return arg == "--help" || arg == "-h";
}

void PrintUsage(std::FILE* out) {
    std::string usage;
    usage.append(texts::kCliUsage).append("\n\n").append(texts::kCliCommandsHeading).append("\n");
    for (const Command& c : kCommands)
        usage.append("  ").append(c.synopsis).append("\n");
    usage.append("\n").append(texts::kCliCommandHelpHint).append("\n");
    usage.append(texts::kCliBridgeHelp).append("\n");
    usage.append(texts::kCliExitStatusHelp).append("\n");
    WriteText(out, usage);
}

void PrintCommandUsage(const Command& command) {
    std::string usage;
    // The synopsis is the command's form, then its summary after a gap.
    const std::string_view form = command.synopsis.substr(0, command.synopsis.find("  "));
    usage.append(texts::kCliCommandUsage).append(form).append("\n\n");
    usage.append(command.help).append("\n");
    WriteText(stdout, usage);
}

int Run(CliArgs args) {
    if (args.empty()) {
        PrintUsage(stderr);
        return 2;
    }
    if (IsHelp(args[0]) || args[0] == "help") {
        PrintUsage(stdout);
        return 0;
    }
    if (args[0] == "--version") {
        WriteText(stdout, texts::VersionNotice("tessara-cli"));
        return 0;
    }
    for (const Command& c : kCommands) {
        if (args[0] != c.name)
            continue;
        if (args.size() > 1 && IsHelp(args[1])) {
            PrintCommandUsage(c);
            return 0;
        }
        return c.run(args.subspan(1));
    }
    return UsageError(texts::FillPlaceholders(texts::kCliUnknownCommand, {args[0]}));
}

} // namespace

int RunTessaraCli(CliArgs args) {
    const int status = Run(args);
    // Output longer than the stream's buffer is partly written while the command runs, so a
    // failure shows in the error flag as well as in the final flush.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        Fail(std::string(texts::kCliCannotWriteStandardOutput));
        return status == 0 ? 1 : status;
    }
    return status;
}
