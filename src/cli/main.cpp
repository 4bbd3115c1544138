// tessara-cli: inspects, converts and downloads weave programs with the editor's own code.
#include "cli/commands.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Command {
    const char* name;
    int (*run)(CliArgs);
    const char* synopsis;
};

constexpr Command kCommands[] = {
    {"info", RunInfo, "info FILE.heb                     loop bodies, picks, total picks, image length"},
    {"validate", RunValidate, "validate FILE...                  FILE: ok, or FILE: <reason>"},
    {"export", RunExport, "export FILE.heb [-o OUT.json]     the program as JSON"},
    {"import", RunImport, "import FILE.json -o OUT.heb       a program from JSON"},
    {"chips", RunChips, "chips                             the EEPROM chip types"},
    {"download", RunDownload, "download FILE.heb [--chip NAME]   write a program into the EEPROM and verify it"},
    {"read", RunRead, "read OUT.heb [--chip NAME]        read a program back from the EEPROM"},
};

void PrintUsage(std::FILE* out) {
    std::fputs("usage: tessara-cli COMMAND [ARGS...]\n\ncommands:\n", out);
    for (const Command& c : kCommands)
        std::fprintf(out, "  %s\n", c.synopsis);
    std::fputs("\nThe bridge is chosen by TESSARA_BRIDGE: auto, sim[:FILE][,OPTION...], "
               "i2c:/dev/i2c-N (Linux), dll:PATH (Windows), none.\n"
               "Exit status: 0 success, 1 invalid input or failed operation, 2 usage error.\n",
               out);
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
    return UsageError("unknown command '" + args[0] + "'");
}
