// tessara-cli: inspects, converts and downloads weave programs with the editor's own code.
#include "cli/commands.h"

#include "doc/coretexts.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Command {
    const char* name;
    int (*run)(CliArgs);
    std::string_view synopsis;
};

constexpr Command kCommands[] = {
    {"info", RunInfo, texts::kCliSynopsisInfo},
    {"validate", RunValidate, texts::kCliSynopsisValidate},
    {"export", RunExport, texts::kCliSynopsisExport},
    {"import", RunImport, texts::kCliSynopsisImport},
    {"chips", RunChips, texts::kCliSynopsisChips},
    {"download", RunDownload, texts::kCliSynopsisDownload},
    {"verify", RunVerify, texts::kCliSynopsisVerify},
    {"read", RunRead, texts::kCliSynopsisRead},
};

void PrintUsage(std::FILE* out) {
    std::string usage;
    usage.append(texts::kCliUsage).append("\n\n").append(texts::kCliCommandsHeading).append("\n");
    for (const Command& c : kCommands)
        usage.append("  ").append(c.synopsis).append("\n");
    usage.append("\n").append(texts::kCliBridgeHelp).append("\n");
    usage.append(texts::kCliExitStatusHelp).append("\n");
    std::fputs(usage.c_str(), out);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        PrintUsage(stderr);
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintUsage(stdout);
        return 0;
    }
    for (const Command& c : kCommands) {
        if (args[0] == c.name)
            return c.run(CliArgs(args).subspan(1));
    }
    return UsageError(texts::FillPlaceholders(texts::kCliUnknownCommand, {args[0]}));
}
