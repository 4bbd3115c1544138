// tessara-cli log: the download log, or the records of one loom.
#include "cli/commands.h"
#include "cli/console.h"

#include "doc/coretexts.h"
#include "doc/safefile.h"
#include "download/downloadlog.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// Prints the download log as one row for each record, after narrowing it by loom name and by
// count. Parsing comes first and gives either complete arguments or an exit status, so a wrong
// command line is reported before the log is read. The records are then filtered by loom and cut
// to the last ones, in that order; an unset option leaves them alone.
struct SLogArgs {
    std::optional<std::string> loom;
    std::optional<std::size_t> last;
};

// The value of "--NAME VALUE" or "--NAME=VALUE" at args[i], if it is that option.
std::optional<std::string> OptionValue(CliArgs args, std::size_t& i, std::string_view name,
                                       bool& missing) {
    // An exact name takes the next argument and moves i onto it, so the caller's loop steps past
    // both. An argument such as --lastly matches neither form and counts as another option.
    const std::string_view arg = args[i];
    if (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=')
        return std::string(arg.substr(name.size() + 1));
    if (arg != name)
        return std::nullopt;
    if (i + 1 == args.size()) {
        missing = true;
        return std::nullopt;
    }
    return args[++i];
}

std::optional<SLogArgs> ParseLogArgs(CliArgs args, int& status) {
    SLogArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        bool missing = false;
        if (auto loom = OptionValue(args, i, "--loom", missing)) {
            parsed.loom = std::move(loom);
            continue;
        }
        if (missing) {
            status = UsageError(About("log", texts::kCliLoomNeedsName));
            return std::nullopt;
        }
        if (auto last = OptionValue(args, i, "--last", missing)) {
            std::size_t count = 0;
            const auto [end, error] =
                std::from_chars(last->data(), last->data() + last->size(), count);
            // The whole text has to be a number that fits: 12x stops early, -3 is refused for an
            // unsigned count, and an empty value is an error too.
            if (error == std::errc() && end == last->data() + last->size()) {
                parsed.last = count;
                continue;
            }
            // A bad number gets the message for a missing one; by now args[i] may be the value and
            // not the option.
            missing = true;
        }
        status = UsageError(
            About("log", missing ? std::string(texts::kCliLastNeedsNumber)
                                 : texts::FillPlaceholders(texts::kCliUnknownOption, {args[i]})));
        return std::nullopt;
    }
    return parsed;
}

// "-" for a field that is empty.
const char* Shown(const std::string& field) {
    return field.empty() ? "-" : field.c_str();
}

} // namespace

int RunLog(CliArgs args) {
    int status = 0;
    const std::optional<SLogArgs> parsed = ParseLogArgs(args, status);
    if (!parsed)
        return status;
    const std::filesystem::path log = DownloadLogPath();
    std::vector<SDownloadRecord> records;
    std::size_t skipped = 0;
    if (const std::error_code ec = ReadDownloadLog(log, records, skipped))
        return Fail(About(LogPathText(log), ReasonText(DescribeFileError(ec))));
    if (skipped > 0)
        PrintText(stderr, "tessara-cli: %s\n",
                  About(LogPathText(log), texts::FillPlaceholders(texts::kCliLogLinesSkipped,
                                                                  {std::to_string(skipped)}))
                      .c_str());
    std::erase_if(
        records, [&](const SDownloadRecord& r) { return parsed->loom && r.loom != *parsed->loom; });
    // Counted after the loom filter: with 10 records, 4 of them for the loom, --last 3 starts at
    // index 1. A count of 0 starts at the end and prints nothing.
    const std::size_t first =
        parsed->last && *parsed->last < records.size() ? records.size() - *parsed->last : 0;
    for (std::size_t i = first; i < records.size(); ++i) {
        const SDownloadRecord& r = records[i];
        PrintText(stdout, "%s  %-8s  %-7s  %-8s  %s  %s  %s  %s %s\n", r.time.c_str(),
                  r.operation.c_str(), Shown(r.chip), Shown(r.identity), Shown(r.loom),
                  RecordResultText(r, CoreLanguage()).c_str(), Shown(r.file), Shown(r.bridge),
                  Shown(r.device));
    }
    return 0;
}
