// Every user-visible text of the core and of tessara-cli, as UTF-8.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace texts {

// Document
inline constexpr std::string_view kUntitledPrefix = "未命名";
// The file dialogs' filters of the formats.
inline constexpr std::string_view kFormatFilterHeb = "默认格式文件(*.heb)";
inline constexpr std::string_view kFormatFilterWif = "织物信息文件(*.wif)";
inline constexpr std::string_view kFormatFilterJson = "JSON 文件(*.json)";

// Download
inline constexpr std::string_view kDownloadPrompt = "请点击“下载”开始";
inline constexpr std::string_view kDownloadVerifyStart = "开始校验";
inline constexpr std::string_view kDownloadWritten = "下载已经完成";
inline constexpr std::string_view kDownloadVerified = "下载完成，校验成功！";
// Followed by the percentage with two decimals and "%".
inline constexpr std::string_view kDownloadWriteProgress = "当前下载进度：";
inline constexpr std::string_view kDownloadVerifyProgress = "当前校验进度：";
inline constexpr std::string_view kDownloadWriteFailed = "写入数据失败！";
inline constexpr std::string_view kDownloadWriteAborted = "写入数据时被中止！";
inline constexpr std::string_view kDownloadVerifyReadFailed = "校验读数据失败！";
inline constexpr std::string_view kDownloadVerifyAborted = "校验读数据时被中止！";
inline constexpr std::string_view kDownloadVerifyMismatch = "校验结果不符合！";
// The program is longer than the chosen chip holds; nothing was written.
inline constexpr std::string_view kDownloadImageTooLong = "数据长度超过芯片容量！";
// A verification without writing found the chip holding the program.
inline constexpr std::string_view kDownloadVerifyMatch = "校验结果符合！";
// Another download, verify or read holds the bridge, in this program or another; nothing
// was written or read.
inline constexpr std::string_view kDownloadBridgeBusy = "设备正在被其他程序使用！";

// Command line
// The command line's messages are English. %1 to %9 stand for the values given to
// FillPlaceholders.

// `value` with each control character (a NUL byte, a line end, ESC ...) written as \xNN, so that
// text from a file or an argument can neither cut a message short nor steer a terminal.
inline std::string EscapeControls(std::string_view value) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(value.size());
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            escaped.append({'\\', 'x', kHex[byte >> 4], kHex[byte & 15]});
        else
            escaped += c;
    }
    return escaped;
}

// The text with each %1 to %9 replaced by the value of that number, its control characters
// escaped; values are not rescanned.
inline std::string FillPlaceholders(std::string_view text,
                                    std::initializer_list<std::string_view> values) {
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool placeholder = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' &&
                                 text[i + 1] <= '9' &&
                                 static_cast<std::size_t>(text[i + 1] - '1') < values.size();
        if (placeholder) {
            filled += EscapeControls(values.begin()[text[i + 1] - '1']);
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

// "SUBJECT: TEXT", the form of every message about a command, a file or a part of a program.
inline std::string About(std::string_view subject, std::string_view text) {
    return std::string(subject) + ": " + std::string(text);
}

// --version of both programs: the program's name and version, then the licence notice.
inline constexpr std::string_view kVersionNotice =
    "%1 (Tessara) %2\n"
    "Copyright (C) 2026 the Tessara authors.\n"
    "Tessara is free software: you can redistribute it and/or modify it under the terms of the\n"
    "GNU General Public License version 3 or (at your option) any later version\n"
    "<https://www.gnu.org/licenses/gpl-3.0.html>. There is NO WARRANTY, to the extent permitted\n"
    "by law.\n";

// TESSARA_VERSION comes from the build (CMakeLists.txt).
inline std::string VersionNotice(std::string_view program) {
    return FillPlaceholders(kVersionNotice, {program, TESSARA_VERSION});
}

inline constexpr std::string_view kCliUsage = "usage: tessara-cli COMMAND [ARGS...]";
inline constexpr std::string_view kCliCommandsHeading = "commands:";
inline constexpr std::string_view kCliSynopsisInfo =
    "info FILE                         loop bodies, picks, total picks, image length, identity";
inline constexpr std::string_view kCliSynopsisValidate =
    "validate FILE...                  FILE: ok, or FILE: <reason>";
inline constexpr std::string_view kCliSynopsisExport =
    "export FILE [-o OUT]              the program as JSON or WIF, as OUT's extension says\n"
    "    [--format json|wif]             for standard output, or to override OUT's extension";
inline constexpr std::string_view kCliSynopsisImport =
    "import FILE -o OUT.heb            a program from JSON or WIF (by FILE's extension)\n"
    "    [--format json|wif]             the format of FILE, or of standard input for -\n"
    "    [--pack]                        packed into loop bodies, as pack does";
inline constexpr std::string_view kCliSynopsisPack =
    "pack FILE -o OUT                  the same picks in the loop bodies of the shortest image";
inline constexpr std::string_view kCliSynopsisWeave =
    "weave KIND [PARAMS]               one loop body of a standard weave, P picks, loop count 1:\n"
    "    --shafts N --picks P            KIND plain, twill U/D[/U/D...], satin N/S, basket N,\n"
    "    [--left] [--warp-faced] -o OUT  warp-rib N or weft-rib N, as OUT's extension says";
inline constexpr std::string_view kCliSynopsisChips =
    "chips                             the EEPROM chip types";
inline constexpr std::string_view kCliSynopsisDownload =
    "download FILE.heb [--chip NAME]   write a program into the EEPROM and verify it\n"
    "    [--skip-unchanged]              writing only the pages that differ from the chip\n"
    "    [--loom NAME]                   the loom's label in the download log";
inline constexpr std::string_view kCliSynopsisVerify =
    "verify FILE.heb [--chip NAME]     compare the EEPROM with a program, writing nothing\n"
    "    [--loom NAME]                   the loom's label in the download log";
inline constexpr std::string_view kCliSynopsisRead =
    "read OUT.heb [--chip NAME]        read a program back from the EEPROM\n"
    "    [--loom NAME]                   the loom's label in the download log";
inline constexpr std::string_view kCliSynopsisDiff =
    "diff A B                          the first woven picks that differ, and a summary\n"
    "    (--chip NAME for A or B)        the chip, through the bridge, in place of a file";
inline constexpr std::string_view kCliSynopsisLog =
    "log [--loom NAME] [--last N]      the download log: every download, verify and read";
#ifdef _WIN32
inline constexpr std::string_view kCliBridgeHelp =
    "The bridge is chosen by TESSARA_BRIDGE: auto (USBIOX.DLL beside the program or in the "
    "system folders), sim[:FILE][,OPTION...], dll:PATH, none. Ctrl+C stops download, verify and "
    "read after the block in progress. One download, verify or read at a time uses a bridge.";
#else
inline constexpr std::string_view kCliBridgeHelp =
    "The bridge is chosen by TESSARA_BRIDGE: auto, sim[:FILE][,OPTION...], i2c:/dev/i2c-N (Linux), "
    "dll:PATH (Windows), none. Ctrl+C, SIGTERM and SIGHUP stop download, verify and read after "
    "the block in progress. One download, verify or read at a time uses a bridge.";
#endif
inline constexpr std::string_view kCliCommandHelpHint =
    "'tessara-cli COMMAND --help' describes a command.";
inline constexpr std::string_view kCliExitStatusHelp =
    "Exit status: 0 success, 1 invalid input or failed operation, 2 usage error.";
inline constexpr std::string_view kCliTryHelp = "Try 'tessara-cli --help'.";
// Before a warning's text, after "tessara-cli: ".
inline constexpr std::string_view kCliWarning = "warning: ";
// COMMAND --help: the usage line is "usage: tessara-cli " and the command's synopsis.
inline constexpr std::string_view kCliCommandUsage = "usage: tessara-cli ";
inline constexpr std::string_view kCliHelpInfo =
    "Shows the loop bodies, picks, total picks, image length and identity of a program file, and "
    "the smallest chip type that holds its image. The identity is the CRC-32 of the program "
    "image, the same for the program in every format.";
inline constexpr std::string_view kCliHelpValidate =
    "Checks program files; prints FILE: ok or FILE: <reason> for each, exit status 1 if any is "
    "bad.";
inline constexpr std::string_view kCliHelpExport =
    "Writes a program as JSON or WIF: to OUT, in the format its extension names, or to standard "
    "output without -o or with -o - (JSON unless --format says otherwise). A WIF names on "
    "standard error the picks that select several weft selector channels.";
inline constexpr std::string_view kCliHelpImport =
    "Reads a program from JSON or WIF (FILE, or standard input for -, JSON unless --format says "
    "otherwise) and writes it as a program file, to standard output for -o -; with --pack, "
    "packed into loop bodies as pack does.";
inline constexpr std::string_view kCliHelpPack =
    "Rewrites a program into the loop bodies and loop counts whose image is the shortest found, "
    "weaving exactly the same picks in the same order (at most 60000 picks a loop body, loop "
    "counts up to 60000); a repeated design becomes a few loop bodies with counts. FILE and OUT "
    "are .heb, .json or .wif, by extension (--format names OUT's format; -o - writes standard "
    "output). Of an input within those limits the image is never longer.";
inline constexpr std::string_view kCliHelpWeave =
    "Writes one loop body of P picks, loop count 1, in which pick i lifts knife j (both counted "
    "from 0) of knives 1 to N (N at most 24): twill U/D[/U/D...] when (j - i) mod r, r the sum "
    "of the runs, falls in an up run (rising to the right; --left takes (j + i) mod r); plain is "
    "twill 1/1; satin N/S when j mod N = (i * S) mod N, with S coprime to N (weft-faced; "
    "--warp-faced lifts all the other knives); basket N when (i div N + j div N) is even; warp-rib "
    "N when (i div N + j) is even; weft-rib N when (i + j div N) is even. Knives beyond the "
    "repeat go on with it. OUT's extension chooses the format (.heb, .json, .wif, a program "
    "image for any other); -o - writes the program image to standard output.";
inline constexpr std::string_view kCliHelpVerify =
    "Compares the EEPROM with a program without writing it (default chip 24C512).";
inline constexpr std::string_view kCliHelpChips = "Lists the EEPROM chip types.";
inline constexpr std::string_view kCliHelpDownload =
    "Writes a program into the EEPROM through the bridge and reads it back to verify it "
    "(default chip 24C512). A program longer than the chip is refused before anything is "
    "written. With --skip-unchanged it reads each page first, writes only the pages that differ "
    "and reads back what it wrote.";
inline constexpr std::string_view kCliHelpRead =
    "Reads a program back from the EEPROM through the bridge and saves it, or writes it to "
    "standard output for - (default chip 24C512).";
inline constexpr std::string_view kCliHelpDiff =
    "Compares the picks two programs weave (files of any format, or the chip of type NAME read "
    "through the bridge): prints the first 10 woven picks that differ, each with its loop body "
    "and pick in both, and how many loop bodies were added, removed and changed. Exit status 0 "
    "when both weave the same picks, 1 when not.";
inline constexpr std::string_view kCliHelpLog =
    "Lists the download log, oldest first: the time (UTC), operation, chip, program identity, "
    "loom, result, file and bridge of every download, verify and read; only the loom's with "
    "--loom, only the last N with --last. The log is downloads.jsonl in the user's data folder "
    "($XDG_DATA_HOME/Tessara, by default ~/.local/share/Tessara; on Windows "
    "%LOCALAPPDATA%\\Tessara), one JSON record a line; past 1 MiB it goes on in a new file and "
    "the old one becomes downloads.1.jsonl.";
inline constexpr std::string_view kCliUnknownCommand = "unknown command '%1'";

// Options and operands
inline constexpr std::string_view kCliUnknownOption = "unknown option '%1'";
inline constexpr std::string_view kCliOutputNeedsFileName = "option -o needs a file name";
inline constexpr std::string_view kCliOutputGivenTwice = "option -o given twice";
inline constexpr std::string_view kCliFormatNeedsName = "option --format needs heb, json or wif";
inline constexpr std::string_view kCliInfoTakesOneFile = "info takes one program file";
inline constexpr std::string_view kCliValidateTakesFiles =
    "validate takes one or more program files";
inline constexpr std::string_view kCliExportTakesOneFile = "export takes one program file";
inline constexpr std::string_view kCliImportTakesOneFile = "import takes one JSON or WIF file";
inline constexpr std::string_view kCliImportNeedsOutput = "import needs -o OUT.heb";
inline constexpr std::string_view kCliPackTakesOneFile = "pack takes one program file";
inline constexpr std::string_view kCliPackNeedsOutput = "pack needs -o OUT";
inline constexpr std::string_view kCliChipsTakesNoArguments = "chips takes no arguments";
inline constexpr std::string_view kCliWeaveNeedsKind =
    "weave needs a kind: plain, twill U/D[/U/D...], satin N/S, basket N, warp-rib N or "
    "weft-rib N";
inline constexpr std::string_view kCliUnknownWeave =
    "unknown weave '%1' (plain, twill U/D[/U/D...], satin N/S, basket N, warp-rib N or "
    "weft-rib N)";
inline constexpr std::string_view kCliWeaveTakesOneKind =
    "weave takes one kind and its parameters, e.g. twill 2/2";
inline constexpr std::string_view kCliShaftsNeedsNumber = "--shafts needs a number from 1 to 24";
inline constexpr std::string_view kCliPicksNeedsNumber = "--picks needs a number from 1 to 60000";
inline constexpr std::string_view kCliWeaveNeedsOutput = "weave needs -o OUT";
inline constexpr std::string_view kCliLeftOnlyTwill = "--left is for twill and plain only";
inline constexpr std::string_view kCliWarpFacedOnlySatin = "--warp-faced is for satin only";
inline constexpr std::string_view kCliDiffTakesTwo =
    "diff takes two programs, or a program and --chip NAME";
inline constexpr std::string_view kCliLastNeedsNumber = "--last needs a number of records";
// These follow the command's name and ": ".
inline constexpr std::string_view kCliChipNeedsName = "--chip needs a chip name";
inline constexpr std::string_view kCliOneFileOnly = "one file only";
inline constexpr std::string_view kCliNeedsAFile = "needs a file";
inline constexpr std::string_view kCliLoomNeedsName = "--loom needs the loom's label";
inline constexpr std::string_view kCliUnknownChip = "unknown chip '%1' (see 'tessara-cli chips')";

// Files; these follow the file's name and ": ".
inline constexpr std::string_view kCliCannotOpenFile = "cannot open the file";
inline constexpr std::string_view kCliCannotWriteStandardOutput = "cannot write to standard output";
// Why a file could not be read or written, as the system said.
inline constexpr std::string_view kCliNoSuchFile = "no such file";
inline constexpr std::string_view kCliPermissionDenied = "permission denied";
inline constexpr std::string_view kCliReadOnlyFileSystem = "read-only file system";
inline constexpr std::string_view kCliQuotaExceeded = "disk quota exceeded";
inline constexpr std::string_view kCliDanglingLink =
    "a symbolic link to '%1', which does not exist";
inline constexpr std::string_view kCliTemporaryNameTooLong =
    "the name is too long for the temporary file a save makes beside it";
inline constexpr std::string_view kCliNoSpaceLeft = "no space left on the device";
inline constexpr std::string_view kCliNotRegularFile = "not a regular file";
inline constexpr std::string_view kCliFileTooLarge = "too large for a program file";
inline constexpr std::string_view kCliNotEnoughMemory = "not enough memory";
inline constexpr std::string_view kCliFileChangedAfterWriting =
    "the file read back differs from what was written";
// After the reason of a failed write in place.
inline constexpr std::string_view kCliOldFileMayBeDamaged =
    "the old file may be damaged; a copy of its previous contents is kept in '%1'";
// A save that could not keep the owner or group of the file it replaced.
inline constexpr std::string_view kCliOwnerChanged =
    "saved, but the file's owner or group could not be kept: it now belongs to this user";

// info: the labels end where the values' column begins.
inline constexpr std::string_view kCliInfoFile = "file:";
inline constexpr std::string_view kCliInfoLoopBodies = "loop bodies:";
inline constexpr std::string_view kCliInfoPicks = "picks:";
inline constexpr std::string_view kCliInfoTotalPicks = "total picks:";
inline constexpr std::string_view kCliInfoImageLength = "image length:";
inline constexpr std::string_view kCliInfoIdentity = "identity:";
inline constexpr std::string_view kCliByteCount = "%1 bytes";
inline constexpr std::string_view kCliInfoChipFill = "chip fill:";
// %1 is the smallest chip that holds the image, %2 how full it is in percent.
inline constexpr std::string_view kCliFitsChipAndLarger = "fits %1 and larger (%2% of a %1)";
// %1 is the largest chip, %2 its capacity in bytes.
inline constexpr std::string_view kCliFitsNoChip =
    "fits no chip (the largest, a %1, holds %2 bytes)";
inline constexpr std::string_view kCliColumnLoopBody = "loop body";
inline constexpr std::string_view kCliColumnPicks = "picks";
inline constexpr std::string_view kCliColumnLoopCount = "loop count";

// Program images
inline constexpr std::string_view kCliImageOk = "ok";
inline constexpr std::string_view kCliImageTooShort = "too short to be a program image";
inline constexpr std::string_view kCliImageBadMagic = "not a program image (bad magic number)";
inline constexpr std::string_view kCliImageTruncatedTable = "truncated loop body table";
inline constexpr std::string_view kCliImageTruncatedPickData = "truncated pick data";
inline constexpr std::string_view kCliImageBadEndMarker = "bad end marker";
inline constexpr std::string_view kCliImageChecksumOutside =
    "checksum range runs past the end of the image";
inline constexpr std::string_view kCliImageChecksumMismatch = "checksum mismatch";
inline constexpr std::string_view kCliImageUnsupportedBytesPerPick =
    "unsupported number of bytes per pick";
inline constexpr std::string_view kCliImageEmptyFile = "empty file";
inline constexpr std::string_view kCliImageInvalid = "invalid program image";

// JSON programs; loop bodies and picks are counted from 1.
inline constexpr std::string_view kCliJsonInvalid = "not valid JSON (at byte %1)";
inline constexpr std::string_view kCliJsonNeedsLoopBodies =
    "expected an object with a \"loopBodies\" array";
inline constexpr std::string_view kCliJsonLoopBody = "loop body %1";
// %1 is the loop body as kCliJsonLoopBody names it, %2 the pick's number.
inline constexpr std::string_view kCliJsonPick = "%1, pick %2";
inline constexpr std::string_view kCliJsonLoopBodyNotObject =
    "must be an object with \"loopCount\" and \"picks\"";
inline constexpr std::string_view kCliJsonBadLoopCount =
    "\"loopCount\" must be an integer from 0 to 4294967295";
inline constexpr std::string_view kCliJsonPicksNotArray = "\"picks\" must be an array";
inline constexpr std::string_view kCliJsonPickNotObject =
    "must be an object with \"channels\" and \"values\"";
inline constexpr std::string_view kCliJsonBadChannels =
    "\"channels\" must be a string of 40 characters, each 0 or 1";
inline constexpr std::string_view kCliJsonBadValues =
    "\"values\" must be 3 integers from 0 to 255 (raising, take-up, let-off)";

// Weaves; these follow the weave as given, e.g. "satin 8/2: ".
inline constexpr std::string_view kWeaveTwillRuns =
    "a twill needs up and down runs in pairs, each at least 1 and together at most 60000 (2/2, "
    "3/1, 2/1/1/2)";
inline constexpr std::string_view kWeaveSizeRange = "N must be from 1 to 60000";
inline constexpr std::string_view kWeaveSatinRange =
    "a satin N/S needs N from 2 to 60000 and a step S from 1 to N - 1 (8/3, 5/2)";
// %1 is the step, %2 their common factor, %3 the satin's N.
inline constexpr std::string_view kWeaveSatinNotCoprime =
    "the step %1 shares the factor %2 with %3, so some knives would never be lifted; take a "
    "step coprime to %3 (8/3, 5/2)";

// Program files of every format; these follow the file's name and ": ".
inline constexpr std::string_view kUnknownFormat = "unknown format '%1' (heb, json or wif)";

// WIF drafts. Most reasons follow kWifAt or kWifAtSection, which say where the fault is.
// %1 is the line, %2 the section, %3 the key, %4 the reason.
inline constexpr std::string_view kWifAt = "line %1, [%2] %3: %4";
// %1 is the line, %2 the section, %3 the reason.
inline constexpr std::string_view kWifAtSection = "line %1, [%2]: %3";
inline constexpr std::string_view kWifExpectedKeyValue = "expected KEY=VALUE";
inline constexpr std::string_view kWifTooManyEntries =
    "more entries than a draft of 1000000 picks has";
inline constexpr std::string_view kWifNotPositiveInteger = "'%1' is not a positive integer";
inline constexpr std::string_view kWifNotCount = "'%1' is not a number of threads";
inline constexpr std::string_view kWifNotBoolean = "'%1' is not true/false, yes/no, on/off or 1/0";
inline constexpr std::string_view kWifNotShaft = "'%1' is not a shaft number";
inline constexpr std::string_view kWifNotTreadle = "'%1' is not a treadle number";
inline constexpr std::string_view kWifNotTreadleCount = "'%1' is not a number of treadles";
inline constexpr std::string_view kWifNotColour = "'%1' is not a colour number";
// %1 is the shaft, %2 the value of Shafts.
inline constexpr std::string_view kWifShaftAboveShafts = "shaft %1 is above Shafts=%2";
// %1 is the treadle, %2 the value of Treadles.
inline constexpr std::string_view kWifTreadleAboveTreadles = "treadle %1 is above Treadles=%2";
inline constexpr std::string_view kWifTooManyPicks =
    "%1 picks, more than the 60000 that a loop body holds";
inline constexpr std::string_view kWifMorePicksThanAWifHolds =
    "%1 picks, more than the 1000000 that a WIF holds";
inline constexpr std::string_view kWifNoLifts = "the draft has neither [LIFTPLAN] nor [TREADLING]";
inline constexpr std::string_view kWifTooManyShafts =
    "the draft uses %1 shafts; the dobby has 24 knives";
inline constexpr std::string_view kWifTooManyColours =
    "the picks use %1 weft colours; the weft selector has 8 channels";
// What a WIF export cannot say of a program; %1 is the number of picks.
inline constexpr std::string_view kWifSeveralSelectors =
    "%1 picks select several weft selector channels; a WIF gives each pick one weft colour, so "
    "the draft keeps each pick's lowest channel (its private section keeps them all):";
// %1 is the pick, %2 the channels it loses.
inline constexpr std::string_view kWifPickLosesChannels = "pick %1 loses %2";
inline constexpr std::string_view kWifMorePicks = "and %1 more picks";
inline constexpr std::string_view kWifTooManyWrittenOutPicks =
    "the program weaves %1 picks; a WIF lists every pick, and at most 1000000 are written";

// The loom setup, the cloth and the check
inline constexpr std::string_view kCliSynopsisRender =
    "render FILE -o OUT.png            a PNG picture of the cloth (default) or of the program\n"
    "    [--view cloth|program]          the cloth as woven, or the channels as the preview shows\n"
    "    [--ends N] [--picks N]          warp ends and woven picks drawn, from the first\n"
    "    [--cell PX] [LOOM OPTIONS]      pixels per cell side, 1 to 16 (default 8)";
inline constexpr std::string_view kCliSynopsisSheet =
    "sheet FILE -o OUT.pdf             the job sheet that goes with the warp, as a PDF\n"
    "    [LOOM OPTIONS]                  the loom setup printed on it";
inline constexpr std::string_view kCliHelpSheet =
    "Writes the job sheet of a program as a PDF of A4 pages: the file name, the identity, the "
    "date, every loop body's picks, loop count and woven picks, the total, the image length and "
    "the smallest chip that holds it, the loom setup when loom options are given, pictures of the "
    "program and of the cloth, and fields for the loom number and the person who downloads it. "
    "Needs no display.";
inline constexpr std::string_view kCliSynopsisCheck =
    "check FILE [--chip NAME]          what would stop or spoil the loom, a finding a line\n"
    "    [--format text|json]            or as a JSON list\n"
    "    [LOOM OPTIONS]                  the loom the program is for";
inline constexpr std::string_view kCliHelpRender =
    "Writes a picture of the woven program as a PNG: the cloth, warp ends from left to right and "
    "picks from top to bottom in weaving order, each cell in the warp colour where the end's "
    "shaft is raised and in the pick's weft colour otherwise; or, with --view program, the 40 "
    "channels of each woven pick in the colours of the grid, a channel that is on in teal. By "
    "default every woven pick is drawn and one threading repeat of ends; one pixel is one cell "
    "with --cell 1.";
inline constexpr std::string_view kCliHelpCheck =
    "Checks a program against the loom it is for, listing each finding with its loop body, the "
    "pick in it and the first woven pick where it occurs, and the rule's name; exit status 0 "
    "when there is nothing to report, 1 when there is. Rules: knife-above-shafts, "
    "no-interlacing, no-weft-selected, several-wefts-selected, selector-not-in-use (with "
    "selectors in use), warp-float, weft-float (with a longest float given; inside one pass or "
    "across a seam), weaves-nothing, too-large-for-chip (with --chip).";
inline constexpr std::string_view kCliLoomOptionsHeading = "loom options (render and check):";
inline constexpr std::string_view kCliLoomOptionsHelp =
    "  --shafts N                      shafts in use, 2 to 24 (default 24)\n"
    "  --selectors N                   weft selector channels in use, 0 to 8 (default 0)\n"
    "  --threading straight|point|FILE.wif\n"
    "                                  the drawing-in: straight or point draw over the shafts,\n"
    "                                  or the [THREADING] of a WIF (default straight)\n"
    "  --warp-colour #RRGGBB           the warp's colour (default #000000)\n"
    "  --weft-colour #RRGGBB           the weft's colour (default #FFFFFF)\n"
    "  --selector-colour K=#RRGGBB     the weft colour of selector K (channel 32 + K)\n"
    "  --max-warp-float N              longest warp float allowed, in picks (0: not checked)\n"
    "  --max-weft-float N              longest weft float allowed, in ends (0: not checked)";
// Options; %1 is the option.
inline constexpr std::string_view kCliOptionNeedsRange = "option %1 needs a number from %2 to %3";
inline constexpr std::string_view kCliOptionNeedsCount =
    "option %1 needs a whole number (0: not checked)";
inline constexpr std::string_view kCliOptionNeedsColour = "option %1 needs a colour #RRGGBB";
inline constexpr std::string_view kCliSelectorColourForm =
    "option --selector-colour needs K=#RRGGBB with K from 1 to 8";
// %1 is the selector, %2 the number in use.
inline constexpr std::string_view kCliSelectorColourNotInUse =
    "--selector-colour: selector %1 is not in use (--selectors %2)";
inline constexpr std::string_view kCliThreadingNeedsValue =
    "option --threading needs straight, point or a WIF file";
inline constexpr std::string_view kCliViewNeedsName = "option --view needs cloth or program";
inline constexpr std::string_view kCliEndsOnlyForCloth = "option --ends is for the cloth view";
inline constexpr std::string_view kCliCheckFormatNeedsName = "option --format needs text or json";
inline constexpr std::string_view kCliRenderTakesOneFile = "render takes one program file";
inline constexpr std::string_view kCliSheetTakesOneFile = "sheet takes one program file";
inline constexpr std::string_view kCliSheetNeedsOutput = "sheet needs -o OUT.pdf";
inline constexpr std::string_view kCliSheetUnavailable =
    "this build of tessara-cli cannot write job sheets (it was built without Qt)";
inline constexpr std::string_view kCliRenderNeedsOutput = "render needs -o OUT.png";
inline constexpr std::string_view kCliCheckTakesOneFile = "check takes one program file";
// These follow the file's name and ": ".
inline constexpr std::string_view kCliThreadingShaftAboveShafts =
    "the threading draws an end on shaft %1, above the %2 shafts in use";
inline constexpr std::string_view kCliNothingToDraw = "the program weaves no picks";
inline constexpr std::string_view kCliPictureTooLarge =
    "the picture would be larger than 256 MiB; draw fewer picks (--picks) or smaller cells "
    "(--cell)";
// A finding of check: %1 loop body, %2 pick, %3 woven pick, %4 what was found, %5 the rule.
inline constexpr std::string_view kCliFindingAtPick =
    "loop body %1, pick %2, woven pick %3: %4 [%5]";
inline constexpr std::string_view kCliFindingAtLoopBody = "loop body %1: %2 [%3]";
inline constexpr std::string_view kCliFindingAtProgram = "program: %1 [%2]";
// What check finds.
inline constexpr std::string_view kCheckKnifeAboveShafts =
    "knife %1 is raised, above the %2 shafts in use";
inline constexpr std::string_view kCheckRaisesNoShaft = "raises none of the %1 shafts in use";
inline constexpr std::string_view kCheckRaisesEveryShaft = "raises all %1 shafts in use";
inline constexpr std::string_view kCheckNoWeftSelected =
    "selects none of the %1 weft selector channels in use";
inline constexpr std::string_view kCheckSeveralWeftsSelected = "selects several wefts: channels %1";
inline constexpr std::string_view kCheckSelectorNotInUse =
    "selector channel %1 is on, beyond the %2 selector channels in use";
// %1 the float's length, %2 the end (in the threading repeat), %3 the longest allowed.
inline constexpr std::string_view kCheckWarpFloat =
    "warp float of %1 picks on end %2 inside one pass (at most %3 allowed)";
inline constexpr std::string_view kCheckWarpFloatRepeat =
    "warp float of %1 picks on end %2 across the seam where the loop body repeats (at most %3 "
    "allowed)";
inline constexpr std::string_view kCheckWarpFloatNextBody =
    "warp float of %1 picks on end %2 across the seam into the next loop body (at most %3 "
    "allowed)";
inline constexpr std::string_view kCheckWeftFloat =
    "weft float over %1 ends from end %2 (at most %3 allowed)";
inline constexpr std::string_view kCheckWeftFloatWholeWarp =
    "weft float over every end of the threading (at most %1 allowed)";
inline constexpr std::string_view kCheckNoPicks = "weaves nothing: the loop body has no picks";
inline constexpr std::string_view kCheckLoopCountZero = "weaves nothing: the loop count is 0";
// %1 the program's length, %2 the chip's name, %3 its capacity.
inline constexpr std::string_view kCheckTooLargeForChip = "the program has %1 bytes, a %2 holds %3";
// Reading a WIF's threading.
inline constexpr std::string_view kWifNoThreading = "the draft has no [THREADING]";
inline constexpr std::string_view kWifTooManyEnds =
    "%1 ends, more than the 1000000 that a threading holds";

// Chips and bridges
inline constexpr std::string_view kCliColumnType = "TYPE";
inline constexpr std::string_view kCliColumnName = "NAME";
inline constexpr std::string_view kCliColumnBytes = "BYTES";
inline constexpr std::string_view kCliColumnPage = "PAGE";
inline constexpr std::string_view kCliColumnAddressBytes = "ADDRESS BYTES";
inline constexpr std::string_view kCliColumnDeviceAddressBits = "DEVICE ADDRESS BITS";
inline constexpr std::string_view kCliColumnWriteCycle = "WRITE CYCLE";
inline constexpr std::string_view kCliMilliseconds = "ms";
inline constexpr std::string_view kCliNoBridgeConnected =
    "no bridge connected (TESSARA_BRIDGE chooses it, see --help)";
// %1 is why, as the bridge says.
inline constexpr std::string_view kCliNoBridgeBecause = "no bridge connected: %1";
inline constexpr std::string_view kCliDownloadNotStarted = "the download could not be started";
// Followed by ": " and the download's status text.
inline constexpr std::string_view kCliDownloadFailed = "download failed";
inline constexpr std::string_view kCliVerifyFailed = "verify failed";
// Follow a status text; %1 is the address in decimal, %2 in hexadecimal.
inline constexpr std::string_view kCliFirstDifference = " (first difference at address %1, %2)";
// %1 is the program's length, %2 the chip's name, %3 its capacity in bytes.
inline constexpr std::string_view kCliProgramLongerThanChip =
    " (the program has %1 bytes, a %2 holds %3; nothing was written)";
// The same for verify, which writes nothing anyway.
inline constexpr std::string_view kCliProgramDoesNotFitChip =
    " (the program has %1 bytes, a %2 holds %3; it does not fit the chip)";
// Follow kDownloadBridgeBusy.
inline constexpr std::string_view kCliBridgeBusy =
    " (another download, verify or read is using this bridge)";
inline constexpr std::string_view kCliBridgeBusyNothingWritten =
    " (another download, verify or read is using this bridge; nothing was written)";
// Follows the abort text of a download that a signal (Ctrl+C, SIGTERM, SIGHUP) stopped while
// it wrote.
inline constexpr std::string_view kCliDownloadInterrupted =
    " (the download was interrupted; the chip may be half written)";
// Follows a failure's text: %1 is the reason the bridge gives.
inline constexpr std::string_view kCliBridgeReason = " (%1)";

// Followed by ": " and why the image is not a program.
inline constexpr std::string_view kCliChipProgramDamaged = "the chip's program is damaged";
// %1 is the number of bytes, %2 the chip's name.
inline constexpr std::string_view kCliBytesReadFromChip = "%1 bytes read from the %2";
inline constexpr std::string_view kCliUnknownChipType = "unknown chip type";
inline constexpr std::string_view kCliChipReadFailed = "reading the chip failed at address %1";
inline constexpr std::string_view kCliChipReadAborted =
    "reading the chip was aborted at address %1; nothing was saved";
inline constexpr std::string_view kCliChipHoldsNoProgram =
    "the chip holds no program (no image header at address 0)";
// %1 is the image length the header gives, %2 the chip's name, %3 its capacity in bytes.
inline constexpr std::string_view kCliChipImageTooLong =
    "the chip's header describes %1 bytes, more than a %2 holds (%3)";
// %1 is an adapter's device node, e.g. /dev/i2c-3.
inline constexpr std::string_view kCliNoUsbI2cAdapter =
    "no USB-to-I2C adapter found (is the i2c-dev module loaded? see "
    "/usr/share/doc/tessara/docs/hardware.md)";
inline constexpr std::string_view kCliI2cPermissionDenied =
    "%1: permission denied; add yourself to the i2c group (sudo usermod -aG i2c $USER) and "
    "log in again";
// %2 is the system's reason.
inline constexpr std::string_view kCliI2cCannotOpen = "cannot open %1: %2";
inline constexpr std::string_view kCliNotAnI2cAdapter = "%1 is not an I2C adapter";
inline constexpr std::string_view kCliI2cNoPlainTransfers =
    "%1 cannot send plain I2C messages (SMBus only), which a 24Cxx needs";
inline constexpr std::string_view kCliI2cTransferFailed = "I2C transfer on %1 failed: %2";
inline constexpr std::string_view kCliI2cNotOpen = "no I2C adapter is open";
// Why the bridge vendor's library (Windows) cannot serve; %1 is the path tried.
// %2 is the library's name, looked for beside the program at %1 and in the system folders.
inline constexpr std::string_view kCliDllNotFound =
    "%2 not found: neither %1 nor the Windows system folders hold it";
inline constexpr std::string_view kCliDllNoSuchFile = "%1: no such file";
inline constexpr std::string_view kCliDllNotALibrary = "%1 is not a Windows library";
inline constexpr std::string_view kCliDllOtherProcessor =
    "%1 is a library for another processor than this Tessara's";
inline constexpr std::string_view kCliDll32BitIn64Bit =
    "%1 is a 32-bit library, which the 64-bit Tessara cannot load: use the 32-bit Tessara "
    "(tessara-...-win32) with it";
inline constexpr std::string_view kCliDll64BitIn32Bit =
    "%1 is a 64-bit library, which the 32-bit Tessara cannot load: use the 64-bit Tessara "
    "(tessara-...-win64) with it";
// %2 lists the functions it lacks.
inline constexpr std::string_view kCliDllMissingFunctions =
    "%1 is not the bridge library: it lacks %2";
// %2 is the system's reason.
inline constexpr std::string_view kCliDllCannotLoad = "%1 cannot be loaded: %2";
inline constexpr std::string_view kCliDllFindsNoBridge =
    "%1 finds no bridge (USBIO_OpenDevice failed): is the bridge plugged in?";
// %1 is the device, as the bridge names it.
inline constexpr std::string_view kCliBridgeUsing = "using %1";
inline constexpr std::string_view kCliBridgeI2cNeedsDevice =
    "i2c: needs the adapter's device, e.g. i2c:/dev/i2c-1";
inline constexpr std::string_view kCliBridgeDllNeedsPath =
    "dll: needs the bridge library's path, e.g. dll:C:\\Tessara\\USBIOX.DLL";
inline constexpr std::string_view kCliUnknownBridge =
    "unknown bridge '%1' (auto, sim[:FILE][,OPTION...], i2c:/dev/i2c-N on Linux, dll:PATH on "
    "Windows, none)";
inline constexpr std::string_view kCliSimOptionNeedsNumber = "sim option '%1' needs a number";
inline constexpr std::string_view kCliUnknownSimOption =
    "unknown sim option '%1' (fail-write=K, fail-read=K, corrupt=ADDR, absent, realtime)";
inline constexpr std::string_view kCliSimNeedsFile = "sim: needs a file name after ':'";
inline constexpr std::string_view kCliSimBadSyntax = "sim must be followed by :FILE or ,OPTION";
inline constexpr std::string_view kCliSimFileWrongSize =
    "sim file '%1' holds %2 bytes, which is not the capacity of any chip type";
// %2 is the system's reason.
inline constexpr std::string_view kCliSimFileNotWritable =
    "sim file '%1' cannot be opened for writing: %2";
inline constexpr std::string_view kCliSimFileUnusable = "sim file '%1': %2";
// %2 is the folder.
inline constexpr std::string_view kCliSimFolderMissing =
    "sim file '%1': there is no folder '%2' to keep it in";

// diff: the two programs' names, then each differing woven pick (%1, from 1) with its place in A
// (the line of "-") and in B ("+"), as unified diffs show them.
inline constexpr std::string_view kCliDiffA = "--- %1";
inline constexpr std::string_view kCliDiffB = "+++ %1";
inline constexpr std::string_view kCliDiffWovenPick = "woven pick %1:";
// %1 is - or +, %2 the loop body, %3 the pick, %4 the 40 channels, %5 to %7 the values.
inline constexpr std::string_view kCliDiffPick =
    "%1 loop body %2, pick %3: %4  raising %5, take-up %6, let-off %7";
// %1 is - or +, %2 the number of picks the program weaves.
inline constexpr std::string_view kCliDiffEnded = "%1 (ends after %2 woven picks)";
inline constexpr std::string_view kCliDiffMore = "(the first %1 woven picks that differ are shown)";
// %1 to %3 count loop bodies, %4 picks, %5 and %6 the woven picks of A and B.
inline constexpr std::string_view kCliDiffSummary =
    "loop bodies: %1 added, %2 removed, %3 changed; picks changed in them: %4; woven picks: %5 "
    "and %6";
inline constexpr std::string_view kCliDiffChip = "chip %1";
// Follows "chip NAME: ".
inline constexpr std::string_view kCliChipChecksumDiffers =
    "the program fails its checksum; compared as read";

// The download log. %1 is the system's reason.
inline constexpr std::string_view kCliLogNotWritten = "the download log was not written (%1)";
// Follows the log's name and ": ".
inline constexpr std::string_view kCliLogLinesSkipped =
    "%1 lines that are no whole record were skipped";

} // namespace texts
