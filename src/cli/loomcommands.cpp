// The loom commands of tessara-cli: render (the cloth or the program as a PNG) and check (what
// would stop or spoil the loom), with the loom setup given as options.
#include "cli/commands.h"
#include "cli/console.h"

#include "doc/coretexts.h"
#include "doc/programformat.h"
#include "doc/safefile.h"
#include "doc/weavedoc.h"
#include "doc/wifthreading.h"
#include "download/chiptypes.h"
#include "loom/jobsheet.h"
#include "loom/picture.h"
#include "loom/pngwriter.h"
#include "loom/programcheck.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Turns a command line into a loom setup and one program file, then draws that program, checks it
// or makes a job sheet of it. ParseLoomCommand is the shared front end: it takes the loom options
// itself, passes other options to the command's callback, gathers the operands and last checks the
// setup as a whole. The first SArgError ends the parsing and goes to Report, which chooses how it
// is reported. Only then is the program loaded and the work done, with output written last.
// RunSheet also needs a writer that SetJobSheetWriter has set beforehand.
constexpr std::uint32_t kMaxCell = 16;
constexpr std::uint32_t kDefaultCell = 8;

JobSheetWriter g_jobSheetWriter = nullptr;

// A usage error, or a failure to read a file that an option names.
struct SArgError {
    std::string text;
    // False for a fault in a file that an option names, which Report sends to Fail and not to
    // UsageError.
    bool usage = true;
};

// The options of one command line: "--name VALUE" or "--name=VALUE", and the operands.
class COptions {
public:
    explicit COptions(CliArgs args) : m_args(args) {}

    // The next argument; false at the end.
    bool Next() {
        if (m_at == m_args.size())
            return false;
        m_arg = m_args[m_at++];
        // Otherwise a value from the previous --name=VALUE would be handed to this option.
        m_value.reset();
        // Only the first '=' splits, and only after "--": --selector-colour=2=red gives the value
        // 2=red, while -o=a.png stays whole and so is no known option.
        if (const std::size_t equals = m_arg.find('=');
            m_arg.starts_with("--") && equals != std::string::npos) {
            m_value = m_arg.substr(equals + 1);
            m_arg.resize(equals);
        }
        return true;
    }
    const std::string& Arg() const { return m_arg; }
    // A lone "-" is an operand.
    bool IsOption() const { return m_arg.size() > 1 && m_arg[0] == '-'; }
    // The option's value, from after '=' or the next argument.
    std::optional<std::string> Value() {
        // A value after '=' is returned without moving on. Otherwise the call consumes the next
        // argument, even one that starts with '-', so a handler calls this once for an option.
        if (m_value)
            return m_value;
        if (m_at == m_args.size())
            return std::nullopt;
        return m_args[m_at++];
    }

private:
    CliArgs m_args;
    std::size_t m_at = 0;
    std::string m_arg;
    std::optional<std::string> m_value;
};

// Decimal digits only, up to the end of the text: no sign, no spaces, nothing after the number,
// and no value that overflows 64 bits. A missing value gives no count, so the result of Value()
// can be handed over directly.
std::optional<std::uint64_t> ParseCount(const std::optional<std::string>& text) {
    if (!text || text->empty())
        return std::nullopt;
    std::uint64_t n = 0;
    const char* end = text->data() + text->size();
    const auto [at, ec] = std::from_chars(text->data(), end, n);
    if (ec != std::errc() || at != end)
        return std::nullopt;
    return n;
}

std::string Range(const std::string& option, std::uint64_t low, std::uint64_t high) {
    return texts::FillPlaceholders(texts::kCliOptionNeedsRange,
                                   {option, std::to_string(low), std::to_string(high)});
}

// A whole number from `low` to `high`, or the usage error.
std::optional<std::uint64_t> RangeValue(COptions& options, std::uint64_t low, std::uint64_t high,
                                        std::optional<SArgError>& error) {
    const auto n = ParseCount(options.Value());
    // Both ends of the range are included. Missing, malformed and out-of-range values share one
    // message.
    if (!n || *n < low || *n > high) {
        error = SArgError{Range(options.Arg(), low, high)};
        return std::nullopt;
    }
    return n;
}

struct SLoomCommand {
    std::vector<std::string> files;
    SLoomSetup setup;
    // The WIF file as given, for messages and for RunSheet's test whether the loom was set; empty
    // until one has been read.
    std::string threadingFile;
};

// The file is parsed only if reading it worked, and either step leaves its reason in why.
// setup.threading changes only on success. The error is not a usage error, since the fault lies
// with the file.
bool ReadThreading(const std::string& file, SLoomSetup& setup, std::optional<SArgError>& error) {
    std::vector<std::uint8_t> bytes;
    CReason why;
    if (const std::error_code failed =
            ReadFileBytes(ArgumentPath(file), kMaxTextFileBytes, bytes)) {
        why = DescribeFileError(failed, ArgumentPath(file));
    } else if (ReadWifThreading(bytes, setup.wifEnds, why)) {
        setup.threading = EThreading::Wif;
        return true;
    }
    error = SArgError{About(file, ReasonText(why)), false};
    return false;
}

// Takes the current option when it is one of the loom setup's: true when it was (with `error`
// set when its value is wrong).
bool TakeLoomOption(COptions& options, SLoomCommand& command, std::optional<SArgError>& error) {
    SLoomSetup& setup = command.setup;
    const std::string& arg = options.Arg();
    if (arg == "--shafts") {
        if (const auto n =
                RangeValue(options, SLoomSetup::kMinShafts, SLoomSetup::kMaxShafts, error))
            setup.shafts = static_cast<int>(*n);
    } else if (arg == "--selectors") {
        if (const auto n = RangeValue(options, 0, SLoomSetup::kMaxSelectors, error))
            setup.selectors = static_cast<int>(*n);
    } else if (arg == "--threading") {
        // The words straight and point win over files of the same name. Any other text is taken as
        // the path of a WIF file, so ./point reads a file.
        const auto value = options.Value();
        if (!value || value->empty())
            error = SArgError{std::string(texts::kCliThreadingNeedsValue)};
        else if (*value == "straight" || *value == "point")
            setup.threading = *value == "point" ? EThreading::Point : EThreading::Straight;
        else if (ReadThreading(*value, setup, error))
            command.threadingFile = *value;
    } else if (arg == "--warp-colour" || arg == "--weft-colour") {
        const auto value = options.Value();
        const auto colour = value ? ParseColour(*value) : std::nullopt;
        if (!colour)
            error = SArgError{texts::FillPlaceholders(texts::kCliOptionNeedsColour, {arg})};
        else
            (arg == "--warp-colour" ? setup.warpColour : setup.weftColour) = *colour;
    } else if (arg == "--selector-colour") {
        const auto value = options.Value();
        // Without a value or an '=' both halves stay unset and the one test below refuses them.
        // 3=COLOUR splits into selector 3 and its colour, which is stored at index 2, as selectors
        // are numbered from 1 on the command line.
        const std::size_t equals = value ? value->find('=') : std::string::npos;
        const auto selector =
            equals == std::string::npos ? std::nullopt : ParseCount(value->substr(0, equals));
        const auto colour =
            equals == std::string::npos ? std::nullopt : ParseColour(value->substr(equals + 1));
        if (!selector || *selector < 1 || *selector > SLoomSetup::kMaxSelectors || !colour)
            error = SArgError{std::string(texts::kCliSelectorColourForm)};
        else
            setup.selectorColours[static_cast<std::size_t>(*selector - 1)] = *colour;
    } else if (arg == "--max-warp-float" || arg == "--max-weft-float") {
        // There is no upper limit here short of 64 bits, and 0 is accepted as a count.
        const auto n = ParseCount(options.Value());
        if (!n)
            error = SArgError{texts::FillPlaceholders(texts::kCliOptionNeedsCount, {arg})};
        else
            (arg == "--max-warp-float" ? setup.maxWarpFloat : setup.maxWeftFloat) = *n;
    } else {
        return false;
    }
    return true;
}

// What the options say together: a WIF's threading within the shafts in use, selector colours
// for selectors in use.
std::optional<SArgError> CheckLoomSetup(const SLoomSetup& setup, const std::string& threadingFile) {
    if (setup.threading == EThreading::Wif) {
        // Each end is a bit mask of shafts, so the OR holds every shaft in use and its bit width
        // is the highest one. Ends 0001 and 1000 give 1001, width 4, which is refused when the
        // loom has 2 shafts.
        std::uint32_t shafts = 0;
        for (std::uint32_t end : setup.wifEnds)
            shafts |= end;
        if (const int highest = std::bit_width(shafts); highest > setup.shafts)
            return SArgError{
                About(threadingFile, texts::FillPlaceholders(
                                         texts::kCliThreadingShaftAboveShafts,
                                         {std::to_string(highest), std::to_string(setup.shafts)})),
                false};
    }
    // With 2 selectors in use the scan starts at index 2, so a colour for selector 3 is refused
    // and named as 3.
    for (int s = setup.selectors; s < SLoomSetup::kMaxSelectors; ++s)
        if (setup.selectorColours[static_cast<std::size_t>(s)])
            return SArgError{
                texts::FillPlaceholders(texts::kCliSelectorColourNotInUse,
                                        {std::to_string(s + 1), std::to_string(setup.selectors)})};
    return std::nullopt;
}

int Report(const SArgError& error) {
    return error.usage ? UsageError(error.text) : Fail(error.text);
}

// Parses the loom options and the operands, handing every other option to `other`, which
// returns false for an option it does not know.
template <typename Other>
std::optional<SArgError> ParseLoomCommand(CliArgs args, SLoomCommand& command, Other other) {
    COptions options(args);
    std::optional<SArgError> error;
    while (!error && options.Next()) {
        // Loom options are tried first, so the callback is never asked about one. A loom option
        // with a wrong value still counts as taken, and the loop condition then stops on the
        // error.
        if (TakeLoomOption(options, command, error))
            continue;
        if (options.IsOption()) {
            if (!other(options, error))
                error =
                    SArgError{texts::FillPlaceholders(texts::kCliUnknownOption, {options.Arg()})};
            continue;
        }
        command.files.push_back(options.Arg());
    }
    // Waits until the whole line is read, because --shafts or --selectors may come after the
    // option it has to agree with.
    if (!error)
        error = CheckLoomSetup(command.setup, command.threadingFile);
    return error;
}

// Reports the failure itself, so a caller only has to return its status.
bool LoadProgram(const std::string& file, CWeaveDoc& doc) {
    CReason why;
    if (LoadProgramFile(ArgumentPath(file), doc, why))
        return true;
    Fail(About(file, ReasonText(why)));
    return false;
}

std::string Number1(int index) {
    return std::to_string(index + 1);
}

void PrintFinding(const SCheckFinding& f) {
    const std::string_view rule = RuleId(f.rule);
    std::string line;
    // The most exact place wins: pick, then loop body, then the whole program, with a negative
    // index meaning none. A finding with a pick must have wovenPick set, as it is dereferenced
    // here. loopBody 0, pick 2 and wovenPick 10 print as 1, 3 and 11.
    if (f.pick >= 0)
        line = texts::FillPlaceholders(
            texts::kCliFindingAtPick,
            {Number1(f.loopBody), Number1(f.pick), std::to_string(*f.wovenPick + 1), f.text, rule});
    else if (f.loopBody >= 0)
        line = texts::FillPlaceholders(texts::kCliFindingAtLoopBody,
                                       {Number1(f.loopBody), f.text, rule});
    else
        line = texts::FillPlaceholders(texts::kCliFindingAtProgram, {f.text, rule});
    PrintText(stdout, "%s\n", line.c_str());
}

nlohmann::ordered_json FindingJson(const SCheckFinding& f) {
    const auto numberOrNull = [](int index) {
        return index < 0 ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(index + 1);
    };
    // A list of pairs that each start with a string becomes a JSON object, and ordered_json keeps
    // the keys in this order. Places are numbered from 1 as in the text form, with null where the
    // finding has none.
    return {{"rule", RuleId(f.rule)},
            {"loopBody", numberOrNull(f.loopBody)},
            {"pick", numberOrNull(f.pick)},
            {"wovenPick", f.wovenPick ? nlohmann::ordered_json(*f.wovenPick + 1)
                                      : nlohmann::ordered_json(nullptr)},
            {"seam", f.seam},
            {"text", f.text}};
}

// -o FILE, which a command takes once.
void TakeOutput(COptions& options, std::optional<std::string>& output,
                std::optional<SArgError>& e) {
    const auto value = options.Value();
    if (!value)
        e = SArgError{std::string(texts::kCliOutputNeedsFileName)};
    else if (output)
        e = SArgError{std::string(texts::kCliOutputGivenTwice)};
    else
        output = value;
}

// A render command line: the loom's options, then those of the picture.
struct SRenderArgs {
    SLoomCommand command;
    std::optional<std::string> output;
    SPictureRequest request{.cell = kDefaultCell};
    // Unset unless given: RunRender fills in the defaults, since the one for ends depends on the
    // finished loom setup, and ParseRender has to know whether --ends was used.
    std::optional<std::uint64_t> ends, picks;
};

// -o, --view, --ends, --picks and --cell; false for any other option.
bool TakeRenderOption(COptions& options, SRenderArgs& render, std::optional<SArgError>& e) {
    const std::string& arg = options.Arg();
    if (arg == "-o") {
        TakeOutput(options, render.output, e);
    } else if (arg == "--view") {
        const auto value = options.Value();
        // A missing value equals neither name, so it falls through to the error.
        if (value == "cloth" || value == "program")
            render.request.view = value == "cloth" ? EPictureView::Cloth : EPictureView::Program;
        else
            e = SArgError{std::string(texts::kCliViewNeedsName)};
    } else if (arg == "--ends") {
        render.ends = RangeValue(options, 1, CPngWriter::kMaxSide, e);
    } else if (arg == "--picks") {
        render.picks = RangeValue(options, 1, CPngWriter::kMaxSide, e);
    } else if (arg == "--cell") {
        if (const auto n = RangeValue(options, 1, kMaxCell, e))
            render.request.cell = static_cast<std::uint32_t>(*n);
    } else {
        return false;
    }
    return true;
}

std::optional<SArgError> ParseRender(CliArgs args, SRenderArgs& render) {
    std::optional<SArgError> error =
        ParseLoomCommand(args, render.command, [&](COptions& options, std::optional<SArgError>& e) {
            return TakeRenderOption(options, render, e);
        });
    if (!error && render.command.files.size() != 1)
        error = SArgError{std::string(texts::kCliRenderTakesOneFile)};
    if (!error && !render.output)
        error = SArgError{std::string(texts::kCliRenderNeedsOutput)};
    // Tested after all options are read, so --ends may stand before --view.
    if (!error && render.ends && render.request.view != EPictureView::Cloth)
        error = SArgError{std::string(texts::kCliEndsOnlyForCloth)};
    return error;
}

} // namespace

int RunRender(CliArgs args) {
    SRenderArgs render;
    if (const std::optional<SArgError> error = ParseRender(args, render))
        return Report(*error);
    const std::string& file = render.command.files[0];
    CWeaveDoc doc;
    if (!LoadProgram(file, doc))
        return 1;
    SPictureRequest request = render.request;
    // One repeat of the threading unless --ends gives another width.
    request.ends = render.ends.value_or(ThreadingRepeat(render.command.setup).size());
    // Every woven pick unless --picks says fewer.
    request.picks = render.picks.value_or(std::numeric_limits<std::uint64_t>::max());
    std::vector<std::uint8_t> png;
    // Both failures return before WriteToOutput, so no file is written for a program that gives no
    // picture.
    switch (RenderPicture(doc.m_loopBodies, render.command.setup, request, png)) {
    case EPictureError::NothingWoven:
        return Fail(About(file, texts::kCliNothingToDraw));
    case EPictureError::TooLarge:
        return Fail(About(file, texts::kCliPictureTooLarge));
    case EPictureError::None:
        break;
    }
    return WriteToOutput(*render.output, png);
}

int RunCheck(CliArgs args) {
    SLoomCommand command;
    std::optional<SChipLimit> chip;
    bool json = false;
    std::optional<SArgError> error =
        ParseLoomCommand(args, command, [&](COptions& options, std::optional<SArgError>& e) {
            const std::string& arg = options.Arg();
            if (arg == "--chip") {
                const auto name = options.Value();
                const auto type = name ? FindChipType(*name) : std::nullopt;
                // The type is unset for a missing name as well as for an unknown one, so the name
                // is tested first to give each its own message.
                if (!name)
                    e = SArgError{About("check", texts::kCliChipNeedsName)};
                else if (!type)
                    e = SArgError{
                        About("check", texts::FillPlaceholders(texts::kCliUnknownChip, {*name}))};
                else
                    chip = SChipLimit{GetChipInfo(*type)->name, GetChipInfo(*type)->capacity};
            } else if (arg == "--format") {
                const auto value = options.Value();
                if (value == "text" || value == "json")
                    json = value == "json";
                else
                    e = SArgError{std::string(texts::kCliCheckFormatNeedsName)};
            } else {
                return false;
            }
            return true;
        });
    if (!error && command.files.size() != 1)
        error = SArgError{std::string(texts::kCliCheckTakesOneFile)};
    if (error)
        return Report(*error);

    CWeaveDoc doc;
    if (!LoadProgram(command.files[0], doc))
        return 1;
    const std::vector<SCheckFinding> findings = CheckProgram(doc.m_loopBodies, command.setup, chip);
    if (json) {
        // Without findings this still prints an empty array, while the text form prints nothing.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const SCheckFinding& f : findings)
            list.push_back(FindingJson(f));
        PrintText(stdout, "%s\n", list.dump(2).c_str());
    } else {
        for (const SCheckFinding& f : findings)
            PrintFinding(f);
    }
    // Findings give 1, as does a program that cannot be loaded, so the status alone does not tell
    // them apart.
    return findings.empty() ? 0 : 1;
}

// The writer is kept for later RunSheet calls. While none is set, RunSheet fails before it loads
// the program.
void SetJobSheetWriter(JobSheetWriter writer) {
    g_jobSheetWriter = writer;
}

int RunSheet(CliArgs args) {
    SLoomCommand command;
    std::optional<std::string> output;
    std::optional<SArgError> error =
        ParseLoomCommand(args, command, [&](COptions& options, std::optional<SArgError>& e) {
            if (options.Arg() != "-o")
                return false;
            TakeOutput(options, output, e);
            return true;
        });
    if (!error && command.files.size() != 1)
        error = SArgError{std::string(texts::kCliSheetTakesOneFile)};
    if (!error && !output)
        error = SArgError{std::string(texts::kCliSheetNeedsOutput)};
    if (error)
        return Report(*error);
    // Comes after the usage errors, so a wrong command line is reported as such even when no
    // writer is set.
    if (!g_jobSheetWriter)
        return Fail(std::string(texts::kCliSheetUnavailable));

    const std::string& file = command.files[0];
    CWeaveDoc doc;
    if (!LoadProgram(file, doc))
        return 1;
    // Loom options that leave the default loom set nothing to print.
    std::optional<SLoomSetup> setup;
    // An option that only repeats a default counts as not given, and the sheet then gets no setup.
    // A threading file that was read counts in any case.
    if (command.setup != SLoomSetup{} || !command.threadingFile.empty())
        setup = command.setup;
    // Only the file's own name is passed on, without its directories.
    const SJobSheet sheet = MakeJobSheet(doc, PathText(ArgumentPath(file).filename()), setup);
    const std::vector<std::uint8_t> pdf = g_jobSheetWriter(sheet);
    return WriteToOutput(*output, pdf);
}
