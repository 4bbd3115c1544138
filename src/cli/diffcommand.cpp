// tessara-cli diff: where two programs, or a program and a chip, weave different picks.
#include "cli/commands.h"
#include "cli/console.h"

#include "doc/coretexts.h"
#include "doc/programdiff.h"
#include "doc/programformat.h"
#include "doc/weavedoc.h"
#include "download/chiptypes.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// Both the limit given to ComparePrograms and the number named in the line that says there are
// more.
constexpr std::size_t kListedDifferences = 10;

// A or B: a program file, or the chip of a type.
struct SSide {
    std::string name; // as the output names it
    std::string file;
    // Decides how Load gets the program: set, it is read from a chip and `file` stays empty;
    // unset, `file` is loaded.
    std::optional<int> chipType;
};

// The picks' channels as 40 digits 0 and 1, then the three values.
std::string PickLine(char sign, const SPickPlace& place, const CPickRow& pick) {
    // Any nonzero channel value prints as 1. Loop body and pick are indexes from 0 but print from
    // 1, so loopBody 0, pick 4 reads as 1 and 5.
    std::string channels;
    for (int c = 0; c < CPickRow::kChannelCount; ++c)
        channels += pick.m_data[static_cast<std::size_t>(c)] != 0 ? '1' : '0';
    return texts::FillPlaceholders(texts::kCliDiffPick,
                                   {std::string(1, sign), std::to_string(place.loopBody + 1),
                                    std::to_string(place.pick + 1), channels,
                                    std::to_string(pick.m_data[CPickRow::kRaising]),
                                    std::to_string(pick.m_data[CPickRow::kTakeUp]),
                                    std::to_string(pick.m_data[CPickRow::kLetOff])});
}

// One line of a difference. Without a place the program has no pick to show there, and the line
// gives its total of woven picks instead. The place must come from the same document as `doc`,
// since its indexes are looked up there unchecked.
void PrintSide(char sign, const std::optional<SPickPlace>& place, const CWeaveDoc& doc,
               std::uint64_t woven) {
    const std::string line =
        place ? PickLine(sign, *place,
                         doc.GetLoopBody(static_cast<int>(place->loopBody))
                             .GetPick(static_cast<int>(place->pick)))
              : texts::FillPlaceholders(texts::kCliDiffEnded,
                                        {std::string(1, sign), std::to_string(woven)});
    PrintText(stdout, "%s\n", line.c_str());
}

// The sides of "A B", where --chip NAME stands for one of them; nullopt after a usage error.
std::optional<std::array<SSide, 2>> ParseSides(CliArgs args, int& status) {
    std::array<SSide, 2> sides;
    std::size_t count = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        SSide side;
        if (arg == "--chip" || arg.starts_with("--chip=")) {
            // Only the two-word form needs a following argument; checking here keeps the ++i below
            // inside args.
            if (arg == "--chip" && i + 1 == args.size()) {
                status = UsageError(About("diff", texts::kCliChipNeedsName));
                return std::nullopt;
            }
            // Moves i onto the name for "--chip NAME"; for "--chip=NAME" the 7 characters of the
            // prefix are cut off and i stays.
            const std::string name(arg == "--chip" ? std::string_view(args[++i]) : arg.substr(7));
            side.chipType = FindChipType(name);
            if (!side.chipType) {
                status = UsageError(
                    About("diff", texts::FillPlaceholders(texts::kCliUnknownChip, {name})));
                return std::nullopt;
            }
            side.name =
                texts::FillPlaceholders(texts::kCliDiffChip, {GetChipInfo(*side.chipType)->name});
        } else if (arg.starts_with("-")) {
            // A lone "-" ends up here too, so diff takes no program from standard input.
            status =
                UsageError(About("diff", texts::FillPlaceholders(texts::kCliUnknownOption, {arg})));
            return std::nullopt;
        } else {
            side.name = side.file = arg;
        }
        // Checked before storing, because the array has room for two sides only; a third one ends
        // in a usage error.
        if (count == 2) {
            status = UsageError(std::string(texts::kCliDiffTakesTwo));
            return std::nullopt;
        }
        sides[count++] = side;
    }
    // Two chips are refused as well: each read opens device 0 of the bridge, so both sides would
    // come from the same place.
    if (count != 2 || (sides[0].chipType && sides[1].chipType)) {
        status = UsageError(std::string(texts::kCliDiffTakesTwo));
        return std::nullopt;
    }
    return sides;
}

// 0, or the exit status after the failure was reported.
int Load(const SSide& side, CWeaveDoc& doc) {
    // ReadChipProgram reports its own failures, while a file's failure is reported here. Either
    // way the caller only has to pass the status on.
    if (side.chipType)
        return ReadChipProgram(*side.chipType, doc);
    CReason why;
    if (!LoadProgramFile(ArgumentPath(side.file), doc, why))
        return Fail(About(side.file, ReasonText(why)));
    return 0;
}

} // namespace

// Prints nothing and returns 0 when the programs are equal. Otherwise it prints both names, the
// listed differences and a summary to standard output and returns 1.
int RunDiff(CliArgs args) {
    int status = 0;
    const std::optional<std::array<SSide, 2>> sides = ParseSides(args, status);
    if (!sides)
        return status;
    CWeaveDoc a;
    CWeaveDoc b;
    // The sides load in the order given, and a failure of the first ends the command before the
    // second is touched.
    if (int failed = Load((*sides)[0], a); failed != 0)
        return failed;
    if (int failed = Load((*sides)[1], b); failed != 0)
        return failed;

    const SProgramDiff diff = ComparePrograms(a.m_loopBodies, b.m_loopBodies, kListedDifferences);
    if (diff.Equal())
        return 0;
    PrintText(stdout, "%s\n%s\n",
              texts::FillPlaceholders(texts::kCliDiffA, {(*sides)[0].name}).c_str(),
              texts::FillPlaceholders(texts::kCliDiffB, {(*sides)[1].name}).c_str());
    // Each difference is a heading with the woven pick, counted from 1, then the line of A with
    // '-' and that of B with '+'. The places index into a and b, so both documents must stay
    // unchanged until the loop is done.
    for (const SWovenDifference& d : diff.differences) {
        PrintText(
            stdout, "%s\n",
            texts::FillPlaceholders(texts::kCliDiffWovenPick, {std::to_string(d.wovenPick + 1)})
                .c_str());
        PrintSide('-', d.a, a, diff.wovenPicksA);
        PrintSide('+', d.b, b, diff.wovenPicksB);
    }
    if (diff.moreDifferences)
        PrintText(stdout, "%s\n",
                  texts::FillPlaceholders(texts::kCliDiffMore, {std::to_string(kListedDifferences)})
                      .c_str());
    PrintText(stdout, "%s\n",
              texts::FillPlaceholders(
                  texts::kCliDiffSummary,
                  {std::to_string(diff.loopBodiesAdded), std::to_string(diff.loopBodiesRemoved),
                   std::to_string(diff.loopBodiesChanged), std::to_string(diff.picksChanged),
                   std::to_string(diff.wovenPicksA), std::to_string(diff.wovenPicksB)})
                  .c_str());
    // The same status as a failed load, but a failure puts its message on standard error, whereas
    // differences go to standard output.
    return 1;
}
