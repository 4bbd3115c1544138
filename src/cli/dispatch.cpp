// tessara-cli's commands by name, their help, and the check that their output was written.
#include "cli/commands.h"

#include "cli/console.h"
#include "doc/coretexts.h"
#include "doc/language.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Command {
    const char* name;
    int (*run)(CliArgs);
    const texts::SCoreText& synopsis;
    const texts::SCoreText& help;
    bool loomOptions = false; // the help goes on with the loom options
};

constexpr Command kCommands[] = {
    {"info", RunInfo, texts::kCliSynopsisInfo, texts::kCliHelpInfo},
    {"validate", RunValidate, texts::kCliSynopsisValidate, texts::kCliHelpValidate},
    {"export", RunExport, texts::kCliSynopsisExport, texts::kCliHelpExport},
    {"import", RunImport, texts::kCliSynopsisImport, texts::kCliHelpImport},
    {"pack", RunPack, texts::kCliSynopsisPack, texts::kCliHelpPack},
    {"weave", RunWeave, texts::kCliSynopsisWeave, texts::kCliHelpWeave},
    {"render", RunRender, texts::kCliSynopsisRender, texts::kCliHelpRender, true},
    {"sheet", RunSheet, texts::kCliSynopsisSheet, texts::kCliHelpSheet, true},
    {"check", RunCheck, texts::kCliSynopsisCheck, texts::kCliHelpCheck, true},
    {"chips", RunChips, texts::kCliSynopsisChips, texts::kCliHelpChips},
    {"download", RunDownload, texts::kCliSynopsisDownload, texts::kCliHelpDownload},
    {"verify", RunVerify, texts::kCliSynopsisVerify, texts::kCliHelpVerify},
    {"read", RunRead, texts::kCliSynopsisRead, texts::kCliHelpRead},
    {"diff", RunDiff, texts::kCliSynopsisDiff, texts::kCliHelpDiff},
    {"log", RunLog, texts::kCliSynopsisLog, texts::kCliHelpLog},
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
    usage.append("\n").append(texts::kCliLoomOptionsHeading).append("\n");
    usage.append(texts::kCliLoomOptionsHelp).append("\n");
    usage.append("\n").append(texts::kCliCommandHelpHint).append("\n");
    usage.append(texts::kCliBridgeHelp).append("\n");
    usage.append(texts::kCliExitStatusHelp).append("\n");
    WriteText(out, usage);
}

// A synopsis is the command's form, then its summary after a gap; a long form goes on in lines
// that are indented further. The whole form, on one line.
std::string CommandForm(std::string_view synopsis) {
    std::string form;
    for (std::size_t start = 0; start < synopsis.size();) {
        std::size_t end = synopsis.find('\n', start);
        if (end == std::string_view::npos)
            end = synopsis.size();
        std::string_view line = synopsis.substr(start, end - start);
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        line = line.substr(0, line.find("  "));
        if (!line.empty())
            form.append(form.empty() ? "" : " ").append(line);
        start = end + 1;
    }
    return form;
}

void PrintCommandUsage(const Command& command) {
    std::string usage(texts::kCliCommandUsage);
    usage.append(CommandForm(command.synopsis)).append("\n\n");
    usage.append(command.help).append("\n");
    if (command.loomOptions)
        usage.append("\n")
            .append(texts::kCliLoomOptionsHeading)
            .append("\n")
            .append(texts::kCliLoomOptionsHelp)
            .append("\n");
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
    // --lang may stand before or after the command; the rest go to the command as given.
    std::vector<std::string> rest;
    std::optional<ELanguage> language;
    bool badLanguage = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--lang") {
            rest.push_back(args[i]);
            continue;
        }
        language = i + 1 < args.size() ? ParseLanguage(args[++i]) : std::nullopt;
        badLanguage = badLanguage || !language;
    }
    SetCoreLanguage(ChooseLanguage(language, std::nullopt));
    if (badLanguage)
        return UsageError(std::string(texts::kCliLangNeedsName));
    const int status = Run(rest);
    // Output longer than the stream's buffer is partly written while the command runs, so a
    // failure shows in the error flag as well as in the final flush.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        Fail(std::string(texts::kCliCannotWriteStandardOutput));
        return status == 0 ? 1 : status;
    }
    return status;
}
