// tessara-cli weave: one loop body of a standard weave, made by the editor's fill.
#include "cli/commands.h"

#include "doc/coretexts.h"
#include "doc/programformat.h"
#include "doc/safefile.h"
#include "doc/weavedoc.h"
#include "doc/weaves.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace {

struct SWeaveKindName {
    std::string_view name;
    EWeaveKind kind;
};
// A new kind needs an entry here and a case in the switch of WeaveOf, which sorts its numbers into
// the request.
constexpr SWeaveKindName kKinds[] = {
    {"plain", EWeaveKind::Plain},      {"twill", EWeaveKind::Twill},
    {"satin", EWeaveKind::Satin},      {"basket", EWeaveKind::Basket},
    {"warp-rib", EWeaveKind::WarpRib}, {"weft-rib", EWeaveKind::WeftRib},
};

struct SWeaveArgs {
    std::vector<std::string> operands; // the kind and its parameters
    // Left unset when the option is missing; RunWeave refuses the command then, so there is no
    // default size.
    std::optional<int> shafts;
    std::optional<int> picks;
    bool left = false;
    bool warpFaced = false;
    std::optional<std::string> output;
};

// The number that follows an option, within low..high.
std::optional<int> OptionNumber(CliArgs args, std::size_t& i, int low, int high) {
    // A missing, malformed or out-of-range number all give nullopt, and the caller reports them
    // with one text.
    if (i + 1 == args.size())
        return std::nullopt;
    // Moves the caller's index onto the number, so its loop does not take it for an operand.
    const std::string& text = args[++i];
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops at the first character that does not fit, so "12x" is caught by the `end`
    // test; a number too large for int is caught by `ec`. A leading blank or plus sign is refused
    // too.
    if (ec != std::errc() || end != text.data() + text.size() || n < low || n > high)
        return std::nullopt;
    return n;
}

// Checks each option by itself. Whether the options suit the kind is left to WeaveOf, and whether
// the required ones are there to RunWeave.
std::optional<SWeaveArgs> ParseWeaveArgs(CliArgs args, std::string& error) {
    SWeaveArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--shafts") {
            parsed.shafts = OptionNumber(args, i, 1, CPickRow::kKnifeCount);
            if (!parsed.shafts) {
                error = texts::kCliShaftsNeedsNumber;
                return std::nullopt;
            }
        } else if (arg == "--picks") {
            parsed.picks = OptionNumber(args, i, 1, CLoopBody::kMaxPickCount);
            if (!parsed.picks) {
                error = texts::kCliPicksNeedsNumber;
                return std::nullopt;
            }
        } else if (arg == "--left") {
            parsed.left = true;
        } else if (arg == "--warp-faced") {
            parsed.warpFaced = true;
        } else if (arg == "-o") {
            if (!TakeOutputOption(args, i, parsed.output, error))
                return std::nullopt;
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = texts::FillPlaceholders(texts::kCliUnknownOption, {arg});
            return std::nullopt;
        } else {
            parsed.operands.push_back(arg);
        }
    }
    return parsed;
}

// The weave the operands name, or the reason they name none.
std::optional<CWeave> WeaveOf(const SWeaveArgs& parsed, std::string& error) {
    if (parsed.operands.empty()) {
        error = texts::kCliWeaveNeedsKind;
        return std::nullopt;
    }
    const std::string& name = parsed.operands[0];
    const SWeaveKindName* kind = nullptr;
    for (const SWeaveKindName& k : kKinds)
        if (k.name == name)
            kind = &k;
    if (!kind) {
        error = texts::FillPlaceholders(texts::kCliUnknownWeave, {name});
        return std::nullopt;
    }
    const bool plain = kind->kind == EWeaveKind::Plain;
    // Plain takes its name alone, the others at most one operand more, so all numbers of a weave
    // must come in a single argument.
    if (parsed.operands.size() > (plain ? 1u : 2u)) {
        error = texts::kCliWeaveTakesOneKind;
        return std::nullopt;
    }
    // Plain passes with "--left" as well as twill.
    if (parsed.left && !plain && kind->kind != EWeaveKind::Twill) {
        error = texts::kCliLeftOnlyTwill;
        return std::nullopt;
    }
    if (parsed.warpFaced && kind->kind != EWeaveKind::Satin) {
        error = texts::kCliWarpFacedOnlySatin;
        return std::nullopt;
    }

    // The values go by position and must follow the member order of SWeaveSpec. The empty list and
    // the zeros are filled in by the switch below.
    SWeaveSpec request{kind->kind, {}, 0, 0, parsed.left, parsed.warpFaced};
    const std::string params = parsed.operands.size() > 1 ? parsed.operands[1] : "";
    // A parameter that is no list of numbers gets the kind's own reason, as a wrong number does.
    const std::vector<int> numbers = ParseWeaveNumbers(params).value_or(std::vector<int>{0});
    switch (kind->kind) {
    case EWeaveKind::Plain:
        break;
    case EWeaveKind::Twill:
        // A twill takes the list at any length; the other kinds expect a fixed count.
        request.m_runs = numbers;
        break;
    case EWeaveKind::Satin:
        // Two numbers are size and step: 8 and 3 give m_nSize 8 and m_nStep 3. With any other
        // count both stay 0, which leaves the refusal and its reason to CWeave::Make.
        request.m_nSize = numbers.size() == 2 ? numbers[0] : 0;
        request.m_nStep = numbers.size() == 2 ? numbers[1] : 0;
        break;
    case EWeaveKind::Basket:
    case EWeaveKind::WarpRib:
    case EWeaveKind::WeftRib:
        request.m_nSize = numbers.size() == 1 ? numbers[0] : 0;
        break;
    }
    EWeaveError why = EWeaveError::None;
    std::optional<CWeave> weave = CWeave::Make(request, &why);
    // The text repeats kind and parameter as typed, since `request` no longer shows a parameter
    // that could not be read.
    if (!weave)
        error = About(params.empty() ? name : name + " " + params,
                      ReasonText(DescribeWeaveError(why, request)));
    return weave;
}

} // namespace

// The weave is checked before the required options, so a wrong kind is reported first. Failures up
// to the "-o" check are usage errors; later ones go through Fail.
int RunWeave(CliArgs args) {
    std::string error;
    const auto parsed = ParseWeaveArgs(args, error);
    if (!parsed)
        return UsageError(error);
    const std::optional<CWeave> weave = WeaveOf(*parsed, error);
    if (!weave)
        return UsageError(error);
    if (!parsed->shafts)
        return UsageError(std::string(texts::kCliShaftsNeedsNumber));
    if (!parsed->picks)
        return UsageError(std::string(texts::kCliPicksNeedsNumber));
    if (!parsed->output)
        return UsageError(std::string(texts::kCliWeaveNeedsOutput));

    CWeaveDoc doc;
    CLoopBody body;
    // The rows must exist before the fill, which reaches down to row picks - 1.
    body.SetPickCount(*parsed->picks);
    doc.AppendLoopBody(body);
    // The rectangle counts from 0 and includes its last column and row: 8 shafts and 16 picks give
    // {0, 0, 7, 15}. OptionNumber's lower limit of 1 keeps both ends from going negative.
    // MakeFillWeave only builds the operation, Apply changes the document; a null result leaves
    // the body as it was appended.
    if (EditOperationPtr fill =
            MakeFillWeave(doc, 0, {0, 0, *parsed->shafts - 1, *parsed->picks - 1}, *weave))
        fill->Apply(doc);

    const std::string& output = *parsed->output;
    // This command has no "--format": the extension of OUT decides, and "-" or an unknown
    // extension means Heb.
    const EProgramFormat format =
        output == kStandardStream
            ? EProgramFormat::Heb
            : ProgramFormatFromPath(ArgumentPath(output)).value_or(EProgramFormat::Heb);
    std::vector<std::uint8_t> bytes;
    CReason why;
    // Encoded in memory first, so a failure here leaves an existing output file alone.
    if (!GetProgramFormat(format).Write(doc, bytes, why))
        return Fail(About(output, ReasonText(why)));
    return WriteToOutput(output, bytes);
}
