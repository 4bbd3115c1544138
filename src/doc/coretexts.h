// Every user-visible text of the core and of tessara-cli, in Chinese and in English, as UTF-8.
#pragma once

#include "doc/language.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace texts {

// A text in both languages: one without either does not compile. It reads as the text in the
// core's language, which the interface chose at start.
struct SCoreText {
    // Being consteval, it runs only during compilation, and its result must be a constant
    // expression. The two views can therefore point only at storage that lives as long as the
    // program, in practice string literals. A text put together at run time cannot become an
    // SCoreText; it has to be a std::string made by the functions below.
    consteval SCoreText(std::string_view chineseText, std::string_view englishText)
        : chinese(chineseText), english(englishText) {
        // Reaching the throw is not allowed in a constant expression, so a missing translation
        // stops the build instead of raising anything at run time. For example, SCoreText{"x", ""}
        // is rejected where it is written, and the compiler's message usually quotes the string.
        // An empty text in one language is therefore not possible, even on purpose.
        if (chinese.empty() || english.empty())
            throw "a core text needs its Chinese and its English";
    }
    // Any value other than kEnglish gives the Chinese text, so a language added to the enumeration
    // would read as Chinese until it is handled here. The result is a view of the literal and
    // copies nothing.
    std::string_view In(ELanguage language) const {
        return language == ELanguage::kEnglish ? english : chinese;
    }
    // Asks CoreLanguage() at every conversion, not when the constant is defined, so the same
    // constexpr constant can give different texts before and after the language is set. A
    // string_view kept from an earlier conversion stays in the language it was taken in. The
    // conversion is implicit so that a constant can be passed directly wherever a std::string_view
    // is expected, as VersionNotice does with kVersionNotice.
    operator std::string_view() const { return In(CoreLanguage()); }

    // Neither view owns its characters; copying an SCoreText copies pointers and lengths only.
    std::string_view chinese;
    std::string_view english;
};

// Document
inline constexpr SCoreText kUntitledPrefix{"未命名", "Untitled"};
// The file dialogs' filters of the formats.
inline constexpr SCoreText kFormatFilterHeb{"默认格式文件(*.heb)", "Tessara programs (*.heb)"};
// The pattern in parentheses has to be the same in both languages, because a file dialog takes the
// accepted names from it. Only the words before it are for translation.
inline constexpr SCoreText kFormatFilterWif{"织物信息文件(*.wif)",
                                            "Weaving information files (*.wif)"};
inline constexpr SCoreText kFormatFilterJson{"JSON 文件(*.json)", "JSON files (*.json)"};

// Download
inline constexpr SCoreText kDownloadPrompt{"请点击“下载”开始", "Click \"Download\" to start"};
// Takes no number, unlike kDownloadVerifyProgress, which is cut off after its colon so that a
// percentage can be appended.
inline constexpr SCoreText kDownloadVerifyStart{"开始校验", "Verifying"};
inline constexpr SCoreText kDownloadWritten{"下载已经完成", "Download complete"};
inline constexpr SCoreText kDownloadVerified{"下载完成，校验成功！",
                                             "Download complete, verified!"};
// Followed by the percentage with two decimals and "%".
inline constexpr SCoreText kDownloadWriteProgress{"当前下载进度：", "Downloading: "};
// Built like the write progress: the value is appended with nothing in between. The English
// therefore ends in a colon and a space, while the Chinese ends in a full-width colon, which
// brings its own spacing. Dropping the trailing English space would give "Verifying:12.50%".
inline constexpr SCoreText kDownloadVerifyProgress{"当前校验进度：", "Verifying: "};
inline constexpr SCoreText kDownloadWriteFailed{"写入数据失败！", "Writing failed!"};
inline constexpr SCoreText kDownloadWriteAborted{"写入数据时被中止！", "Writing was stopped!"};
// A failed read-back says nothing about whether the chip's contents are right, so it has a text of
// its own beside kDownloadVerifyMismatch, which is for bytes that were read and differ.
inline constexpr SCoreText kDownloadVerifyReadFailed{"校验读数据失败！",
                                                     "Reading back for the verify failed!"};
inline constexpr SCoreText kDownloadVerifyAborted{"校验读数据时被中止！",
                                                  "Reading back for the verify was stopped!"};
inline constexpr SCoreText kDownloadVerifyMismatch{"校验结果不符合！",
                                                   "Verify failed: the chip differs!"};
// The program is longer than the chosen chip holds; nothing was written.
inline constexpr SCoreText kDownloadImageTooLong{"数据长度超过芯片容量！",
                                                 "The program is larger than the chip!"};
// A verification without writing found the chip holding the program.
inline constexpr SCoreText kDownloadVerifyMatch{"校验结果符合！",
                                                "Verified: the chip holds this program!"};
// Another download, verify or read holds the bridge, in this program or another; nothing
// was written or read.
inline constexpr SCoreText kDownloadBridgeBusy{"设备正在被其他程序使用！",
                                               "The bridge is in use by another program!"};

// Command line
// %1 to %9 stand for the values given to FillPlaceholders.

// `value` with each control character (a NUL byte, a line end, ESC ...) written as \xNN, so that
// text from a file or an argument can neither cut a message short nor steer a terminal.
inline std::string EscapeControls(std::string_view value) {
    // Indexed by a value from 0 to 15. The literal's closing NUL is a seventeenth element that the
    // two indexes below cannot reach.
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    // The exact size if nothing is escaped and a lower bound otherwise, since a control character
    // grows from one byte to four: "a" followed by a line feed is 2 bytes and becomes the 5 bytes
    // of a\x0A. The string then grows by itself.
    escaped.reserve(value.size());
    // Works byte by byte without decoding UTF-8. That is enough, because the bytes of a multi-byte
    // character are all 0x80 or above and cannot be taken for one of the control characters tested
    // here.
    for (const char c : value) {
        // Where char is signed, the bytes of a Chinese character are negative: 0xE4 would be -28,
        // which is less than 0x20, and the text would come out as a row of escapes. As unsigned
        // char it is 228 and is copied. The shift and the mask below need the non-negative value
        // too.
        const auto byte = static_cast<unsigned char>(c);
        // Covers 0x00 to 0x1F and 0x7F. ESC is 0x1B: 0x1B >> 4 is 1 and 0x1B & 15 is 11, so kHex
        // gives '1' and 'B' and the output is \x1B. Two digits are always written, so a line feed
        // is \x0A and not \xA. A backslash is not doubled, which makes the result a form to read
        // and not one to convert back.
        if (byte < 0x20 || byte == 0x7F)
            escaped.append({'\\', 'x', kHex[byte >> 4], kHex[byte & 15]});
        else
            escaped += c;
    }
    // The result holds no byte that this function would escape, so a second pass changes nothing.
    // That lets an already filled message serve as a value of another one, as the reason inside
    // kWifAt, without its escapes being escaped again. An empty value gives an empty string.
    return escaped;
}

// The text with each %1 to %9 replaced by the value of that number as it is; values are not
// rescanned.
inline std::string Substitute(std::string_view text, std::span<const std::string> values) {
    // The output is built apart from the input, and only the input is scanned. A "%2" that arrives
    // inside a value is therefore printed as it stands and does not pull in the second value.
    std::string filled;
    // A starting size only: the values are usually longer than the two bytes of their
    // placeholders, and the string grows as needed.
    filled.reserve(text.size());
    // Scanning bytes is correct for the Chinese texts too: '%' and the digits are below 0x80, and
    // no byte of a multi-byte UTF-8 character is.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The order of the tests matters. The length is checked before the next byte is read, so a
        // '%' at the very end is plain text, and the digit is known to be at least '1' before the
        // subtraction, so the cast to std::size_t cannot wrap. One digit is taken: "%12" is value
        // 1 followed by "2". "%0", "%%" and a number without a value stay as written, so with two
        // values "%3" is printed as "%3", which makes a forgotten value visible in the message.
        const bool placeholder = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' &&
                                 text[i + 1] <= '9' &&
                                 static_cast<std::size_t>(text[i + 1] - '1') < values.size();
        // Placeholders may come in any order and more than once, which lets each language arrange
        // its own sentence. Given "24C512" and "50", kCliFitsChipAndLarger becomes "fits 24C512
        // and larger (50% of a 24C512)": the '%' after "%2" is followed by a space, so it is
        // copied as a percent sign.
        if (placeholder) {
            // The placeholders count from 1 and the span from 0: for "%2", '2' - '1' is 1, the
            // second value. The value goes in unescaped, so a caller with text from outside uses
            // FillPlaceholders instead.
            filled += values[static_cast<std::size_t>(text[i + 1] - '1')];
            // Skips the digit; the loop's own increment then moves on to the byte after it.
            // Without this step "%1" would print the value and then a stray "1".
            ++i;
        } else {
            // Only one byte is copied here, even for a '%' that starts no placeholder; the byte
            // after it is examined in its own turn. In "%%1" the first '%' is copied and "%1" is
            // then replaced.
            filled += text[i];
        }
    }
    // A filled message may be handed on as a value of another text but should not be used as the
    // text of a second fill. There, a "%1" that came in with a file name would be taken for a
    // placeholder.
    return filled;
}

// The text with each %1 to %9 replaced by the value of that number, its control characters
// escaped; values are not rescanned.
inline std::string FillPlaceholders(std::string_view text,
                                    std::initializer_list<std::string_view> values) {
    // Substitute takes a span of std::string, so the escaped copies need an owner that outlives
    // the call. Only the values are escaped and not the text itself, because texts such as
    // kReasonLines and kVersionNotice contain line ends of their own. For the same reason, a value
    // that already has several lines comes out on one line, with \x0A where the breaks were.
    std::vector<std::string> escaped;
    // One slot for each value, so the vector allocates once. The order is kept, since a value's
    // position is its placeholder number.
    escaped.reserve(values.size());
    for (const std::string_view value : values)
        escaped.push_back(EscapeControls(value));
    // The span refers to the local vector only during this call. The returned string has its own
    // characters, so nothing points into the vector afterwards.
    return Substitute(text, escaped);
}

// "SUBJECT: TEXT", the form of every message about a command, a file or a part of a program.
inline std::string About(std::string_view subject, std::string_view text) {
    // Both parts are copied into strings because a std::string_view cannot be joined with +. An
    // SCoreText given as either part is read in the language current at the call. Nothing is
    // escaped here, unlike in a message filled through kReasonAbout, so a subject that may hold
    // control characters has to go through EscapeControls first. About("a.heb", kImageEmptyFile)
    // gives "a.heb: empty file" in English.
    return std::string(subject) + ": " + std::string(text);
}

// A reason about a subject (CReason): "SUBJECT: REASON".
inline constexpr SCoreText kReasonAbout{"%1: %2", "%1: %2"};
// A reason followed by what it adds, e.g. kDownloadBridgeBusy and kBridgeBusy.
inline constexpr SCoreText kReasonThen{"%1%2", "%1%2"};
// A reason and the next line of it.
inline constexpr SCoreText kReasonLines{"%1\n%2", "%1\n%2"};

// --version of both programs: the program's name and version, then the licence notice.
inline constexpr SCoreText kVersionNotice{
    "%1 (Tessara) %2\n版权所有 (C) 2026 Tessara 作者。\nTessara 是自由软件：您可以按照 GNU "
    "通用公共许可证第 3 版或（由您选择）任何更高版本\n<https://www.gnu.org/licenses/gpl-3.0.html> "
    "的条款重新发布和/或修改它。在法律允许的范围内，\n本软件不提供任何担保。\n",
    "%1 (Tessara) %2\n"
    "Copyright (C) 2026 the Tessara authors.\n"
    "Tessara is free software: you can redistribute it and/or modify it under the terms of the\n"
    "GNU General Public License version 3 or (at your option) any later version\n"
    "<https://www.gnu.org/licenses/gpl-3.0.html>. There is NO WARRANTY, to the extent permitted\n"
    "by law.\n"};

// TESSARA_VERSION comes from the build (CMakeLists.txt).
inline std::string VersionNotice(std::string_view program) {
    // The program's name fills %1 and the version fills %2. The notice ends with a line end of its
    // own, so printing another after it would leave an empty line.
    return FillPlaceholders(kVersionNotice, {program, TESSARA_VERSION});
}

// The bracketed and capitalised words are shown to the user as they are. This text has no
// placeholders and can be printed without filling.
inline constexpr SCoreText kCliUsage{"用法：tessara-cli [--lang zh|en] 命令 [参数...]",
                                     "usage: tessara-cli [--lang zh|en] COMMAND [ARGS...]"};
inline constexpr SCoreText kCliCommandsHeading{"命令：", "commands:"};
// A synopsis is the command and its arguments, padded with spaces, then a short description. The
// padding is part of the literal, so a longer argument list has to take its extra characters out
// of the spaces to keep the descriptions in one column. The command and option names have to stay
// the same in both languages, since they are what the user types.
inline constexpr SCoreText kCliSynopsisInfo{
    "info FILE                         循环体、纬数、总纬数、程序映像长度、程序标识",
    "info FILE                         loop bodies, picks, total picks, image length, identity"};
inline constexpr SCoreText kCliSynopsisValidate{
    "validate FILE...                  每个文件输出 FILE: 正常，或 FILE: <原因>",
    "validate FILE...                  FILE: ok, or FILE: <reason>"};
// The lines break at each \n and not where the source literals end, because adjacent literals are
// joined. The English description starts 34 characters into the first line and 36 into the
// continuation line, so the two line up when the first line is printed after two more characters.
// A new option line should keep that difference.
inline constexpr SCoreText kCliSynopsisExport{
    "export FILE [-o OUT]              把程序导出为 JSON 或 WIF，格式按 OUT 的扩展名\n    "
    "[--format json|wif]             输出到标准输出时，或不按 OUT 的扩展名时指定格式",
    "export FILE [-o OUT]              the program as JSON or WIF, as OUT's extension says\n"
    "    [--format json|wif]             for standard output, or to override OUT's extension"};
inline constexpr SCoreText kCliSynopsisImport{
    "import FILE -o OUT.heb            从 JSON 或 WIF 导入程序（格式按 FILE 的扩展名）\n    "
    "[--format json|wif]             FILE 的格式，或标准输入（-）的格式\n    [--pack]              "
    "          同 pack 一样压缩成循环体",
    "import FILE -o OUT.heb            a program from JSON or WIF (by FILE's extension)\n"
    "    [--format json|wif]             the format of FILE, or of standard input for -\n"
    "    [--pack]                        packed into loop bodies, as pack does"};
inline constexpr SCoreText kCliSynopsisPack{
    "pack FILE -o OUT                  纬不变，改成程序映像最短的循环体",
    "pack FILE -o OUT                  the same picks in the loop bodies of the shortest image"};
// Here the parameters and the description run side by side over three lines: the list of kinds on
// the right continues from line to line while the options on the left are separate. A kind added
// here is also needed in kCliHelpWeave, kCliWeaveNeedsKind and kCliUnknownWeave, which each spell
// out the whole list.
inline constexpr SCoreText kCliSynopsisWeave{
    "weave KIND [PARAMS]               一个标准组织的循环体，P 纬，循环次数 1：\n    --shafts N "
    "--picks P            KIND 为 plain、twill U/D[/U/D...]、satin N/S、basket N、\n    [--left] "
    "[--warp-faced] -o OUT  warp-rib N 或 weft-rib N，格式按 OUT 的扩展名",
    "weave KIND [PARAMS]               one loop body of a standard weave, P picks, loop count 1:\n"
    "    --shafts N --picks P            KIND plain, twill U/D[/U/D...], satin N/S, basket N,\n"
    "    [--left] [--warp-faced] -o OUT  warp-rib N or weft-rib N, as OUT's extension says"};
inline constexpr SCoreText kCliSynopsisChips{
    "chips                             EEPROM 芯片类型",
    "chips                             the EEPROM chip types"};
// The command and option column has to be kept by hand in both languages. The default chip is not
// mentioned here but in kCliHelpDownload.
inline constexpr SCoreText kCliSynopsisDownload{
    "download FILE.heb [--chip NAME]   把程序写入 EEPROM 并校验\n    [--skip-unchanged]            "
    "  只写与芯片内容不同的页\n    [--loom NAME]                   下载记录里的织机名",
    "download FILE.heb [--chip NAME]   write a program into the EEPROM and verify it\n"
    "    [--skip-unchanged]              writing only the pages that differ from the chip\n"
    "    [--loom NAME]                   the loom's label in the download log"};
inline constexpr SCoreText kCliSynopsisVerify{
    "verify FILE.heb [--chip NAME]     把 EEPROM 与程序比较，不写入\n    [--loom NAME]             "
    "      下载记录里的织机名",
    "verify FILE.heb [--chip NAME]     compare the EEPROM with a program, writing nothing\n"
    "    [--loom NAME]                   the loom's label in the download log"};
inline constexpr SCoreText kCliSynopsisRead{
    "read OUT.heb [--chip NAME]        从 EEPROM 读回程序\n    [--loom NAME]                   "
    "下载记录里的织机名",
    "read OUT.heb [--chip NAME]        read a program back from the EEPROM\n"
    "    [--loom NAME]                   the loom's label in the download log"};
// The chip can replace either of the two operands, which is why kCliDiffTakesTwo accepts two
// programs or one program with --chip.
inline constexpr SCoreText kCliSynopsisDiff{
    "diff A B                          最先几个不同的织造纬，以及汇总\n"
    "    (A 或 B 用 --chip NAME)          用下载器读出的芯片代替 A 或 B 的文件",
    "diff A B                          the first woven picks that differ, and a summary\n"
    "    (--chip NAME for A or B)        the chip, through the bridge, in place of a file"};
inline constexpr SCoreText kCliSynopsisLog{
    "log [--loom NAME] [--last N]      下载记录：每次下载、校验和读芯片",
    "log [--loom NAME] [--last N]      the download log: every download, verify and read"};
#ifdef _WIN32
// One of two definitions with the same name; the preprocessor keeps one, so code that prints it
// needs no test for the platform. This one leaves out the i2c: form and names Ctrl+C as the only
// way to stop. A change to what both platforms share has to be made in both definitions, and in
// both languages of each.
inline constexpr SCoreText kCliBridgeHelp{
    "下载器由 TESSARA_BRIDGE 选择：auto（程序旁边或系统文件夹里的 "
    "USBIOX.DLL）、sim[:FILE][,OPTION...]、dll:PATH、none。Ctrl+C 在当前这一块做完后停止 "
    "download、verify 和 read。一个下载器同时只能做一次下载、校验或读芯片。",
    "The bridge is chosen by TESSARA_BRIDGE: auto (USBIOX.DLL beside the program or in the "
    "system folders), sim[:FILE][,OPTION...], dll:PATH, none. Ctrl+C stops download, verify and "
    "read after the block in progress. One download, verify or read at a time uses a bridge."};
#else
// The definition for every platform but Windows. It adds the i2c: form and the two signals SIGTERM
// and SIGHUP, and marks the forms that belong to one system. The same list of forms appears in
// kBridgeUnknown and should stay in step with it.
inline constexpr SCoreText kCliBridgeHelp{
    "下载器由 TESSARA_BRIDGE "
    "选择：auto、sim[:FILE][,OPTION...]、i2c:/dev/"
    "i2c-N（Linux）、dll:PATH（Windows）、none。Ctrl+C、SIGTERM 和 SIGHUP 在当前这一块做完后停止 "
    "download、verify 和 read。一个下载器同时只能做一次下载、校验或读芯片。",
    "The bridge is chosen by TESSARA_BRIDGE: auto, sim[:FILE][,OPTION...], i2c:/dev/i2c-N (Linux), "
    "dll:PATH (Windows), none. Ctrl+C, SIGTERM and SIGHUP stop download, verify and read after "
    "the block in progress. One download, verify or read at a time uses a bridge."};
#endif
inline constexpr SCoreText kCliCommandHelpHint{"“tessara-cli 命令 --help”说明一个命令。",
                                               "'tessara-cli COMMAND --help' describes a command."};
// Scripts rely on these numbers. Status 1 covers more than failures: the help of diff gives it for
// programs that weave different picks, and that of check for any finding, so a change of the
// general rule has to be compared with kCliHelpDiff, kCliHelpCheck and kCliHelpValidate.
inline constexpr SCoreText kCliExitStatusHelp{
    "退出状态：0 成功，1 输入不合法或操作失败，2 用法错误。",
    "Exit status: 0 success, 1 invalid input or failed operation, 2 usage error."};
inline constexpr SCoreText kCliTryHelp{"请运行“tessara-cli --help”查看用法。",
                                       "Try 'tessara-cli --help'."};
// Before a warning's text, after "tessara-cli: ".
inline constexpr SCoreText kCliWarning{"警告：", "warning: "};
// COMMAND --help: the usage line is "usage: tessara-cli " and the command's synopsis.
inline constexpr SCoreText kCliCommandUsage{"用法：tessara-cli ", "usage: tessara-cli "};
inline constexpr SCoreText kCliHelpInfo{
    "显示程序文件的循环体、纬数、总纬数、程序映像长度和程序标识，以及装得下它的最小芯片类型。程序标"
    "识是程序映像的 CRC-32，同一个程序无论什么格式都一样。",
    "Shows the loop bodies, picks, total picks, image length and identity of a program file, and "
    "the smallest chip type that holds its image. The identity is the CRC-32 of the program "
    "image, the same for the program in every format."};
inline constexpr SCoreText kCliHelpValidate{
    "检查程序文件；每个文件输出 FILE: 正常 或 FILE: <原因>，有一个不合法时退出状态为 1。",
    "Checks program files; prints FILE: ok or FILE: <reason> for each, exit status 1 if any is "
    "bad."};
// The picks it speaks of are reported with kWifSeveralSelectors and kWifPickLosesChannels. They go
// to standard error so that a draft written to standard output stays a valid file.
inline constexpr SCoreText kCliHelpExport{
    "把程序写成 JSON 或 WIF：写到 OUT 时格式按它的扩展名；没有 -o 或 -o - 时写到标准输出（除非 "
    "--format 另行指定，否则为 JSON）。写 WIF 时，在标准错误上列出同时选了几个选纬通道的纬。",
    "Writes a program as JSON or WIF: to OUT, in the format its extension names, or to standard "
    "output without -o or with -o - (JSON unless --format says otherwise). A WIF names on "
    "standard error the picks that select several weft selector channels."};
inline constexpr SCoreText kCliHelpImport{
    "从 JSON 或 WIF 读入程序（FILE，- 表示标准输入；除非 --format 另行指定，否则为 "
    "JSON），写成程序文件，-o - 时写到标准输出；加 --pack 时，像 pack 一样压缩成循环体。",
    "Reads a program from JSON or WIF (FILE, or standard input for -, JSON unless --format says "
    "otherwise) and writes it as a program file, to standard output for -o -; with --pack, "
    "packed into loop bodies as pack does."};
// The limit of 60000 is written out as digits here and again in kCliPicksNeedsNumber,
// kWeaveTwillRuns, kWeaveSizeRange, kWeaveSatinRange and kWifTooManyPicks. None of them takes it
// from a constant, so a new limit means editing each text in both languages.
inline constexpr SCoreText kCliHelpPack{
    "把程序改写成程序映像最短的循环体和循环次数，织出的纬和顺序完全不变（每个循环体最多 60000 "
    "纬，循环次数最多 60000）；重复的设计变成几个带循环次数的循环体。FILE 和 OUT 为 .heb、.json 或 "
    ".wif，按扩展名（--format 指定 OUT 的格式；-o - "
    "写到标准输出）。在这些限制之内的输入，程序映像不会变长。",
    "Rewrites a program into the loop bodies and loop counts whose image is the shortest found, "
    "weaving exactly the same picks in the same order (at most 60000 picks a loop body, loop "
    "counts up to 60000); a repeated design becomes a few loop bodies with counts. FILE and OUT "
    "are .heb, .json or .wif, by extension (--format names OUT's format; -o - writes standard "
    "output). Of an input within those limits the image is never longer."};
// The formulas worked through, counting from 0: in twill 2/2 r is 4 and the up run covers the
// remainders 0 and 1, so pick 0 lifts knives 0 and 1 of each four and pick 1 lifts 1 and 2; with
// --left, pick 1 lifts 3 and 0. In satin 8/3 picks 0, 1, 2 and 3 lift knives 0, 3, 6 and 1, the
// last because 9 mod 8 is 1. In basket 2, picks 0 and 1 lift knives 0, 1, 4, 5 and so on, and
// picks 2 and 3 lift the others.
inline constexpr SCoreText kCliHelpWeave{
    "写一个 P 纬、循环次数 1 的循环体，第 i 纬提拉刀 1 到 N（N 最多 24）中的第 j 把（都从 0 "
    "数起）：twill U/D[/U/D...]：(j - i) mod r（r 为各段之和）落在提起段时提起（向右斜；--left 用 "
    "(j + i) mod r）；plain 即 twill 1/1；satin N/S：j mod N = (i * S) mod N 时提起，S 与 N "
    "互质（纬面；--warp-faced 提其余的拉刀）；basket N：(i div N + j div N) 为偶数时提起；warp-rib "
    "N：(i div N + j) 为偶数时；weft-rib N：(i + j div N) "
    "为偶数时。组织循环以外的拉刀接着循环。OUT "
    "的扩展名决定格式（.heb、.json、.wif，其他扩展名为程序映像）；-o - 把程序映像写到标准输出。",
    "Writes one loop body of P picks, loop count 1, in which pick i lifts knife j (both counted "
    "from 0) of knives 1 to N (N at most 24): twill U/D[/U/D...] when (j - i) mod r, r the sum "
    "of the runs, falls in an up run (rising to the right; --left takes (j + i) mod r); plain is "
    "twill 1/1; satin N/S when j mod N = (i * S) mod N, with S coprime to N (weft-faced; "
    "--warp-faced lifts all the other knives); basket N when (i div N + j div N) is even; warp-rib "
    "N when (i div N + j) is even; weft-rib N when (i + j div N) is even. Knives beyond the "
    "repeat go on with it. OUT's extension chooses the format (.heb, .json, .wif, a program "
    "image for any other); -o - writes the program image to standard output."};
// The default chip is written out in this text and in kCliHelpDownload and kCliHelpRead, so the
// three have to change together with the default itself.
inline constexpr SCoreText kCliHelpVerify{
    "把 EEPROM 与程序比较，不写入（默认芯片 24C512）。",
    "Compares the EEPROM with a program without writing it (default chip 24C512)."};
inline constexpr SCoreText kCliHelpChips{"列出 EEPROM 芯片类型。", "Lists the EEPROM chip types."};
// The refusal of a program that is too long is reported with kDownloadImageTooLong and, on the
// command line, the figures of kCliProgramLongerThanChip; both promise that nothing was written,
// as this text does.
inline constexpr SCoreText kCliHelpDownload{
    "通过下载器把程序写入 EEPROM，再读回校验（默认芯片 "
    "24C512）。程序比芯片长时，什么都不写就拒绝。加 --skip-unchanged "
    "时先读每一页，只写不同的页，并读回写过的内容。",
    "Writes a program into the EEPROM through the bridge and reads it back to verify it "
    "(default chip 24C512). A program longer than the chip is refused before anything is "
    "written. With --skip-unchanged it reads each page first, writes only the pages that differ "
    "and reads back what it wrote."};
inline constexpr SCoreText kCliHelpRead{
    "通过下载器从 EEPROM 读回程序并保存，- 表示写到标准输出（默认芯片 24C512）。",
    "Reads a program back from the EEPROM through the bridge and saves it, or writes it to "
    "standard output for - (default chip 24C512)."};
// The number 10 is fixed in this text, while kCliDiffMore receives its number as a value. If the
// command's limit changes, this help has to be edited by hand or the two will disagree.
inline constexpr SCoreText kCliHelpDiff{
    "比较两个程序织出的纬（任何格式的文件，或用下载器读出的 NAME 类型芯片）：列出最先 10 "
    "个不同的织造纬，每个都给出两边的循环体和纬，以及增加、删除和改动了几个循环体。两边织出的纬相同"
    "时退出状态为 0，不同时为 1。",
    "Compares the picks two programs weave (files of any format, or the chip of type NAME read "
    "through the bridge): prints the first 10 woven picks that differ, each with its loop body "
    "and pick in both, and how many loop bodies were added, removed and changed. Exit status 0 "
    "when both weave the same picks, 1 when not."};
// The file names, the folders and the size of 1 MiB are plain words here and do not follow the
// code that writes the log. The percent signs around LOCALAPPDATA are followed by a letter and a
// backslash, not by a digit from 1 to 9, so even a pass through Substitute would leave them alone.
// The doubled backslash prints as one.
inline constexpr SCoreText kCliHelpLog{
    "列出下载记录，从最早的开始：每次下载、校验和读芯片的时间（UTC）、操作、芯片、程序标识、织机、"
    "结果、文件和下载器；--loom 只列这台织机的，--last 只列最后 N 条。记录是用户数据文件夹里的 "
    "downloads.jsonl（$XDG_DATA_HOME/Tessara，默认 ~/.local/share/Tessara；Windows 上 "
    "%LOCALAPPDATA%\\Tessara），一行一条 JSON 记录；超过 1 MiB 时换新文件，旧文件改名为 "
    "downloads.1.jsonl。",
    "Lists the download log, oldest first: the time (UTC), operation, chip, program identity, "
    "loom, result, file and bridge of every download, verify and read; only the loom's with "
    "--loom, only the last N with --last. The log is downloads.jsonl in the user's data folder "
    "($XDG_DATA_HOME/Tessara, by default ~/.local/share/Tessara; on Windows "
    "%LOCALAPPDATA%\\Tessara), one JSON record a line; past 1 MiB it goes on in a new file and "
    "the old one becomes downloads.1.jsonl."};
// %1 is the word as the user typed it. Filled through FillPlaceholders, a line end in it appears
// as \x0A and the message stays on one line. The quotation marks show where the word begins and
// ends, which matters when it is empty or has spaces.
inline constexpr SCoreText kCliUnknownCommand{"没有“%1”这个命令", "unknown command '%1'"};

// Options and operands
inline constexpr SCoreText kCliLangNeedsName{"选项 --lang 后面要写 zh 或 en",
                                             "option --lang needs zh or en"};
inline constexpr SCoreText kCliUnknownOption{"没有“%1”这个选项", "unknown option '%1'"};
inline constexpr SCoreText kCliOutputNeedsFileName{"选项 -o 后面要写文件名",
                                                   "option -o needs a file name"};
inline constexpr SCoreText kCliOutputGivenTwice{"选项 -o 写了两次", "option -o given twice"};
// Names all three file formats. The check command has an option of the same name with other values
// and therefore its own text, kCliCheckFormatNeedsName.
inline constexpr SCoreText kCliFormatNeedsName{"选项 --format 后面要写 heb、json 或 wif",
                                               "option --format needs heb, json or wif"};
inline constexpr SCoreText kCliInfoTakesOneFile{"info 只接受一个程序文件",
                                                "info takes one program file"};
inline constexpr SCoreText kCliValidateTakesFiles{"validate 接受一个或多个程序文件",
                                                  "validate takes one or more program files"};
inline constexpr SCoreText kCliExportTakesOneFile{"export 只接受一个程序文件",
                                                  "export takes one program file"};
inline constexpr SCoreText kCliImportTakesOneFile{"import 只接受一个 JSON 或 WIF 文件",
                                                  "import takes one JSON or WIF file"};
inline constexpr SCoreText kCliImportNeedsOutput{"import 需要 -o OUT.heb",
                                                 "import needs -o OUT.heb"};
inline constexpr SCoreText kCliPackTakesOneFile{"pack 只接受一个程序文件",
                                                "pack takes one program file"};
inline constexpr SCoreText kCliPackNeedsOutput{"pack 需要 -o OUT", "pack needs -o OUT"};
inline constexpr SCoreText kCliChipsTakesNoArguments{"chips 不接受参数",
                                                     "chips takes no arguments"};
inline constexpr SCoreText kCliWeaveNeedsKind{
    "weave 需要组织：plain、twill U/D[/U/D...]、satin N/S、basket N、warp-rib N 或 weft-rib N",
    "weave needs a kind: plain, twill U/D[/U/D...], satin N/S, basket N, warp-rib N or "
    "weft-rib N"};
// Differs from kCliWeaveNeedsKind in that a kind was given but not recognised, so the word is
// repeated to the user before the list.
inline constexpr SCoreText kCliUnknownWeave{
    "没有“%1”这种组织（plain、twill U/D[/U/D...]、satin N/S、basket N、warp-rib N 或 weft-rib N）",
    "unknown weave '%1' (plain, twill U/D[/U/D...], satin N/S, basket N, warp-rib N or "
    "weft-rib N)"};
inline constexpr SCoreText kCliWeaveTakesOneKind{
    "weave 只接受一种组织和它的参数，例如 twill 2/2",
    "weave takes one kind and its parameters, e.g. twill 2/2"};
// For weave, where a single shaft is allowed. The loom option of the same name is described in
// kCliLoomOptionsHelp as 2 to 24, so the two ranges should not be merged into one text.
inline constexpr SCoreText kCliShaftsNeedsNumber{"--shafts 后面要写 1 到 24 的数",
                                                 "--shafts needs a number from 1 to 24"};
inline constexpr SCoreText kCliPicksNeedsNumber{"--picks 后面要写 1 到 60000 的数",
                                                "--picks needs a number from 1 to 60000"};
inline constexpr SCoreText kCliWeaveNeedsOutput{"weave 需要 -o OUT", "weave needs -o OUT"};
// Plain is allowed because it is twill 1/1, though --left changes nothing there: j - i and j + i
// differ by 2i, which is even, so both give the same remainder mod 2. In twill 2/2, where r is 4,
// the two differ.
inline constexpr SCoreText kCliLeftOnlyTwill{"--left 只用于 twill 和 plain",
                                             "--left is for twill and plain only"};
// The option swaps lifted and lowered knives. A twill needs no such option, as its runs can be
// exchanged: 3/1 instead of 1/3.
inline constexpr SCoreText kCliWarpFacedOnlySatin{"--warp-faced 只用于 satin",
                                                  "--warp-faced is for satin only"};
inline constexpr SCoreText kCliDiffTakesTwo{
    "diff 需要两个程序，或一个程序和 --chip NAME",
    "diff takes two programs, or a program and --chip NAME"};
inline constexpr SCoreText kCliLastNeedsNumber{"--last 后面要写记录条数",
                                               "--last needs a number of records"};
// These follow the command's name and ": ".
inline constexpr SCoreText kCliChipNeedsName{"--chip 后面要写芯片名", "--chip needs a chip name"};
inline constexpr SCoreText kCliOneFileOnly{"只能有一个文件", "one file only"};
inline constexpr SCoreText kCliNeedsAFile{"需要一个文件", "needs a file"};
inline constexpr SCoreText kCliLoomNeedsName{"--loom 后面要写织机名",
                                             "--loom needs the loom's label"};
// Points to the chips command, so that the list of names is kept in one place and not repeated in
// the message.
inline constexpr SCoreText kCliUnknownChip{"没有“%1”这种芯片（见“tessara-cli chips”）",
                                           "unknown chip '%1' (see 'tessara-cli chips')"};

// Files; these follow the file's name and ": ".
inline constexpr SCoreText kFileCannotOpen{"打不开文件", "cannot open the file"};
// Names the place itself, since standard output has no file name that could be put in front of the
// reason.
inline constexpr SCoreText kCliCannotWriteStandardOutput{"无法写入标准输出",
                                                         "cannot write to standard output"};
// Why a file could not be read or written, as the system said.
inline constexpr SCoreText kFileNoSuchFile{"文件不存在", "no such file"};
inline constexpr SCoreText kFilePermissionDenied{"没有权限", "permission denied"};
inline constexpr SCoreText kFileReadOnlyFileSystem{"文件系统是只读的", "read-only file system"};
inline constexpr SCoreText kFileQuotaExceeded{"超出磁盘配额", "disk quota exceeded"};
// The Chinese uses %1 twice and the English once; Substitute fills each occurrence, so one value
// serves both.
inline constexpr SCoreText kFileDanglingLink{"指向“%1”的符号链接，而“%1”不存在",
                                             "a symbolic link to '%1', which does not exist"};
// A save writes to a temporary file beside the target, and that file's name is longer than the
// target's. A name the system accepts for an existing file can therefore still be too long to save
// under, which a plain "name too long" would not explain.
inline constexpr SCoreText kFileTemporaryNameTooLong{
    "文件名太长，保存时无法在旁边建立临时文件",
    "the name is too long for the temporary file a save makes beside it"};
inline constexpr SCoreText kFileNoSpaceLeft{"磁盘空间不足", "no space left on the device"};
inline constexpr SCoreText kFileNotRegular{"不是普通文件", "not a regular file"};
inline constexpr SCoreText kFileTooLarge{"太大，不可能是程序文件", "too large for a program file"};
inline constexpr SCoreText kFileNotEnoughMemory{"内存不足", "not enough memory"};
// For a write that reported no error but whose result, read again, is not what was written. That
// is different from a failed write, for which the system gives a reason.
inline constexpr SCoreText kFileChangedAfterWriting{
    "读回的文件和写入的内容不一样", "the file read back differs from what was written"};
// A recovery copy's sidecar that is no JSON object of its form (the file's name goes first).
inline constexpr SCoreText kRecoveryBadSidecar{"恢复副本的说明文件已损坏",
                                               "the recovery copy's description is damaged"};
// After the reason of a failed write in place.
inline constexpr SCoreText kCliOldFileMayBeDamaged{
    "原文件可能已损坏；它原来的内容另存在“%1”",
    "the old file may be damaged; a copy of its previous contents is kept in '%1'"};
// A save that could not keep the owner or group of the file it replaced.
inline constexpr SCoreText kCliOwnerChanged{
    "已保存，但没能保留文件原来的所有者或组：现在它属于当前用户",
    "saved, but the file's owner or group could not be kept: it now belongs to this user"};

// info: the labels end where the values' column begins.
inline constexpr SCoreText kCliInfoFile{"文件：", "file:"};
// The Chinese and English labels have different widths on screen, and a Chinese character usually
// takes two columns in a terminal. The number of bytes in the text is therefore no measure for the
// column: each of these characters is three bytes in UTF-8.
inline constexpr SCoreText kCliInfoLoopBodies{"循环体：", "loop bodies:"};
inline constexpr SCoreText kCliInfoPicks{"纬数：", "picks:"};
inline constexpr SCoreText kCliInfoTotalPicks{"总纬数：", "total picks:"};
inline constexpr SCoreText kCliInfoImageLength{"程序映像长度：", "image length:"};
inline constexpr SCoreText kCliInfoIdentity{"程序标识：", "identity:"};
// Kept apart from the label so that the number can stand before or after the word as the language
// needs. The English has no singular, so 1 gives "1 bytes".
inline constexpr SCoreText kCliByteCount{"%1 字节", "%1 bytes"};
inline constexpr SCoreText kCliInfoChipFill{"芯片占用：", "chip fill:"};
// %1 is the smallest chip that holds the image, %2 how full it is in percent.
inline constexpr SCoreText kCliFitsChipAndLarger{"装得进 %1 及更大的芯片（占 %1 的 %2%）",
                                                 "fits %1 and larger (%2% of a %1)"};
// %1 is the largest chip, %2 its capacity in bytes.
inline constexpr SCoreText kCliFitsNoChip{"哪种芯片都装不下（最大的 %1 容量 %2 字节）",
                                          "fits no chip (the largest, a %1, holds %2 bytes)"};
inline constexpr SCoreText kCliColumnLoopBody{"循环体", "loop body"};
inline constexpr SCoreText kCliColumnPicks{"纬数", "picks"};
inline constexpr SCoreText kCliColumnLoopCount{"循环次数", "loop count"};

// Program images
inline constexpr SCoreText kImageOk{"正常", "ok"};
// The reasons in this group name no file; the subject is put in front, for example with About, so
// that the same text serves a file and an image read from a chip. They separate the parts of an
// image, from the header through the loop body table and the pick data to the end marker and the
// checksum, so the reason tells how far the image could be understood.
inline constexpr SCoreText kImageTooShort{"太短，不是程序映像", "too short to be a program image"};
inline constexpr SCoreText kImageBadMagic{"不是程序映像（文件头标志不对）",
                                          "not a program image (bad magic number)"};
inline constexpr SCoreText kImageTruncatedTable{"循环体表不完整", "truncated loop body table"};
inline constexpr SCoreText kImageTruncatedPickData{"纬数据不完整", "truncated pick data"};
inline constexpr SCoreText kImageBadEndMarker{"结束标志不对", "bad end marker"};
// The checksum could not be calculated, because the stretch it should cover goes beyond the bytes
// that are there. In kImageChecksumMismatch it was calculated and came out different.
inline constexpr SCoreText kImageChecksumOutside{"校验和的范围超出了程序映像",
                                                 "checksum range runs past the end of the image"};
// Not fatal everywhere: when diff reads such a program from a chip, kCliChipChecksumDiffers says
// that the comparison goes on with the contents as read.
inline constexpr SCoreText kImageChecksumMismatch{"校验和不符", "checksum mismatch"};
inline constexpr SCoreText kImageUnsupportedBytesPerPick{"每纬的字节数不支持",
                                                         "unsupported number of bytes per pick"};
inline constexpr SCoreText kImageEmptyFile{"空文件", "empty file"};
inline constexpr SCoreText kImageInvalid{"程序映像不合法", "invalid program image"};

// JSON programs; loop bodies and picks are counted from 1.
inline constexpr SCoreText kJsonInvalid{"不是合法的 JSON（在第 %1 字节）",
                                        "not valid JSON (at byte %1)"};
// The quoted names are the keys of the JSON format. They stay in English in the Chinese texts as
// well, because the user has to find them in the file. The same holds for the other messages of
// this group.
inline constexpr SCoreText kJsonNeedsLoopBodies{"应为带 \"loopBodies\" 数组的对象",
                                                "expected an object with a \"loopBodies\" array"};
// A building block for kJsonPick as well as a subject of its own. With 2 it gives "loop body 2";
// put into kJsonPick with 5 it gives "loop body 2, pick 5", and a reason can follow after ": ". In
// Chinese the two parts join without a comma, which is why the separator is in kJsonPick and not
// here.
inline constexpr SCoreText kJsonLoopBody{"第 %1 个循环体", "loop body %1"};
// %1 is the loop body as kJsonLoopBody names it, %2 the pick's number.
inline constexpr SCoreText kJsonPick{"%1第 %2 纬", "%1, pick %2"};
inline constexpr SCoreText kJsonLoopBodyNotObject{
    "应为带 \"loopCount\" 和 \"picks\" 的对象",
    "must be an object with \"loopCount\" and \"picks\""};
// The upper end is the largest unsigned 32-bit number, 2^32 - 1. Zero is accepted when a file is
// read, although such a loop body weaves nothing; check reports it with kCheckLoopCountZero.
inline constexpr SCoreText kJsonBadLoopCount{
    "\"loopCount\" 应为 0 到 4294967295 的整数",
    "\"loopCount\" must be an integer from 0 to 4294967295"};
inline constexpr SCoreText kJsonPicksNotArray{"\"picks\" 应为数组", "\"picks\" must be an array"};
inline constexpr SCoreText kJsonPickNotObject{"应为带 \"channels\" 和 \"values\" 的对象",
                                              "must be an object with \"channels\" and \"values\""};
// One character for each channel, with the zeros written out too, so that a missing or extra
// character is noticed and does not shift the channels behind it. The weft selectors are channels
// 33 to 40, by the rule 32 + K in kCliLoomOptionsHelp.
inline constexpr SCoreText kJsonBadChannels{
    "\"channels\" 应为 40 个字符的字符串，每个字符为 0 或 1",
    "\"channels\" must be a string of 40 characters, each 0 or 1"};
// The order in parentheses is part of the format: the three numbers have no names in the file.
// kCliDiffPick prints them in the same order as %5 to %7.
inline constexpr SCoreText kJsonBadValues{
    "\"values\" 应为 3 个 0 到 255 的整数（起毛、卷取、送经）",
    "\"values\" must be 3 integers from 0 to 255 (raising, take-up, let-off)"};
// Each end has an array and not a single number, so an end can be listed on more than one shaft.
// The position in the outer array is the end's number.
inline constexpr SCoreText kJsonBadThreading{
    "\"threading\" 应为数组，每根经纱一项：它所穿综框号（1 到 24）的数组",
    "\"threading\" must be an array with, for each end, an array of its shafts (1 to 24)"};

// Weaves; these follow the weave as given, e.g. "satin 8/2: ".
inline constexpr SCoreText kWeaveTwillRuns{
    "斜纹要有成对的提起段和沉下段，每段至少 1，合计最多 60000（2/2、3/1、2/1/1/2）",
    "a twill needs up and down runs in pairs, each at least 1 and together at most 60000 (2/2, "
    "3/1, 2/1/1/2)"};
// Applies to the weaves with a single N, whose repeat is built from groups of N knives or picks. N
// may be larger than the number of knives in use; the repeat is then simply cut off.
inline constexpr SCoreText kWeaveSizeRange{"N 应为 1 到 60000", "N must be from 1 to 60000"};
// Being in this range is not enough. For 8/2, S is between 1 and 7, but 2i mod 8 takes only the
// values 0, 2, 4 and 6, so knives 1, 3, 5 and 7 would not be reached; kWeaveSatinNotCoprime is the
// text for that. For 8/3 the values are 0, 3, 6, 1, 4, 7, 2 and 5, which reach every knife once.
inline constexpr SCoreText kWeaveSatinRange{
    "缎纹 N/S 要求枚数 N 为 2 到 60000，飞数 S 为 1 到 N - 1（8/3、5/2）",
    "a satin N/S needs N from 2 to 60000 and a step S from 1 to N - 1 (8/3, 5/2)"};
// %1 is the step, %2 their common factor, %3 the satin's N.
inline constexpr SCoreText kWeaveSatinNotCoprime{
    "飞数 %1 与 %3 有公约数 %2，有的拉刀永远提不起来；请用与 %3 互质的飞数（8/3、5/2）",
    "the step %1 shares the factor %2 with %3, so some knives would never be lifted; take a "
    "step coprime to %3 (8/3, 5/2)"};

// Program files of every format; these follow the file's name and ": ".
inline constexpr SCoreText kUnknownFormat{"没有“%1”这种格式（heb、json 或 wif）",
                                          "unknown format '%1' (heb, json or wif)"};

// WIF drafts. Most reasons follow kWifAt or kWifAtSection, which say where the fault is.
// %1 is the line, %2 the section, %3 the key, %4 the reason.
inline constexpr SCoreText kWifAt{"第 %1 行，[%2] %3：%4", "line %1, [%2] %3: %4"};
// %1 is the line, %2 the section, %3 the reason.
inline constexpr SCoreText kWifAtSection{"第 %1 行，[%2]：%3", "line %1, [%2]: %3"};
inline constexpr SCoreText kWifExpectedKeyValue{"应为 KEY=VALUE", "expected KEY=VALUE"};
// Limits the size of the input, not the meaning of one entry: the bound follows from the largest
// draft accepted, the 1000000 picks of kWifMorePicksThanAWifHolds.
inline constexpr SCoreText kWifTooManyEntries{"条目比 1000000 纬的设计还多",
                                              "more entries than a draft of 1000000 picks has"};
inline constexpr SCoreText kWifNotPositiveInteger{"“%1”不是正整数",
                                                  "'%1' is not a positive integer"};
inline constexpr SCoreText kWifNotCount{"“%1”不是纱线根数", "'%1' is not a number of threads"};
// Lists every accepted spelling, so it has to grow with the parser if another one is taken in. The
// value is quoted as it was found.
inline constexpr SCoreText kWifNotBoolean{"“%1”不是 true/false、yes/no、on/off 或 1/0",
                                          "'%1' is not true/false, yes/no, on/off or 1/0"};
inline constexpr SCoreText kWifNotShaft{"“%1”不是综框号", "'%1' is not a shaft number"};
inline constexpr SCoreText kWifNotTreadle{"“%1”不是踏板号", "'%1' is not a treadle number"};
inline constexpr SCoreText kWifNotTreadleCount{"“%1”不是踏板数",
                                               "'%1' is not a number of treadles"};
inline constexpr SCoreText kWifNotColour{"“%1”不是颜色号", "'%1' is not a colour number"};
// %1 is the shaft, %2 the value of Shafts.
inline constexpr SCoreText kWifShaftAboveShafts{"综框 %1 超过了 Shafts=%2",
                                                "shaft %1 is above Shafts=%2"};
// %1 is the treadle, %2 the value of Treadles.
inline constexpr SCoreText kWifTreadleAboveTreadles{"踏板 %1 超过了 Treadles=%2",
                                                    "treadle %1 is above Treadles=%2"};
// There are two limits on picks. This one belongs to a single loop body and the next one to the
// whole WIF. A draft of 75000 picks is too long for one loop body but below the 1000000 of the
// other text.
inline constexpr SCoreText kWifTooManyPicks{"%1 纬，超过了一个循环体最多的 60000 纬",
                                            "%1 picks, more than the 60000 that a loop body holds"};
inline constexpr SCoreText kWifMorePicksThanAWifHolds{
    "%1 纬，超过了 WIF 最多的 1000000 纬", "%1 picks, more than the 1000000 that a WIF holds"};
// A draft can give its lifts in two ways, directly as shafts for each pick or through treadles,
// and either section is enough. The message names both so that the user can add the one that suits
// the draft.
inline constexpr SCoreText kWifNoLifts{"设计里既没有 [LIFTPLAN] 也没有 [TREADLING]",
                                       "the draft has neither [LIFTPLAN] nor [TREADLING]"};
// Only the number of shafts the draft uses is filled in; the 24 is fixed in the text and stands
// also in kCliShaftsNeedsNumber, kJsonBadThreading and the loom options.
inline constexpr SCoreText kWifTooManyShafts{"设计使用了 %1 片综框，多臂机只有 24 片",
                                             "the draft uses %1 shafts; the dobby has 24 knives"};
// Each weft colour of the draft needs a selector channel of its own, so a ninth colour has no
// place to go. The limit counts different colours, not changes of colour.
inline constexpr SCoreText kWifTooManyColours{
    "纬纱用了 %1 种颜色，选纬器只有 8 个通道",
    "the picks use %1 weft colours; the weft selector has 8 channels"};
// What a WIF export cannot say of a program; %1 is the number of picks.
inline constexpr SCoreText kWifSeveralSelectors{
    "有 %1 纬同时选了几个选纬通道；WIF "
    "每纬只有一种纬纱颜色，所以设计图里只保留每纬最低的那个通道（文件的私有部分仍保存全部通道）：",
    "%1 picks select several weft selector channels; a WIF gives each pick one weft colour, so "
    "the draft keeps each pick's lowest channel (its private section keeps them all):"};
// %1 is the pick, %2 the channels it loses.
inline constexpr SCoreText kWifPickLosesChannels{"第 %1 纬丢掉 %2", "pick %1 loses %2"};
// Ends a list of picks that was cut short, so that the user knows the lines of
// kWifPickLosesChannels above it are not all of them.
inline constexpr SCoreText kWifMorePicks{"另有 %1 纬", "and %1 more picks"};
// %1 counts woven picks, so the loop counts are multiplied in. A loop body of 2 picks with loop
// count 600000 is a tiny program but weaves 1200000 picks, too many to be written out one by one.
inline constexpr SCoreText kWifTooManyWrittenOutPicks{
    "程序织 %1 纬；WIF 要列出每一纬，最多只能写 1000000 纬",
    "the program weaves %1 picks; a WIF lists every pick, and at most 1000000 are written"};

// The loom setup, the cloth and the check
inline constexpr SCoreText kCliSynopsisRender{
    "render FILE -o OUT.png            织物（默认）或程序的 PNG 图\n    [--view cloth|program]     "
    "     织出的织物，或预览里那样的各路通道\n    [--ends N] [--picks N]          "
    "从头画多少根经纱和多少织造纬\n    [--cell PX] [LOOM OPTIONS]      每格边长的像素数，1 到 "
    "16（默认 8）",
    "render FILE -o OUT.png            a PNG picture of the cloth (default) or of the program\n"
    "    [--view cloth|program]          the cloth as woven, or the channels as the preview shows\n"
    "    [--ends N] [--picks N]          warp ends and woven picks drawn, from the first\n"
    "    [--cell PX] [LOOM OPTIONS]      pixels per cell side, 1 to 16 (default 8)"};
// The loom options do not change the program here; they are printed, and kCliHelpSheet says that
// the loom setup appears when they are given.
inline constexpr SCoreText kCliSynopsisSheet{
    "sheet FILE -o OUT.pdf             随经轴一起的织造工艺单，PDF 格式\n"
    "    [LOOM OPTIONS]                  印在单上的织机设置",
    "sheet FILE -o OUT.pdf             the job sheet that goes with the warp, as a PDF\n"
    "    [LOOM OPTIONS]                  the loom setup printed on it"};
inline constexpr SCoreText kCliHelpSheet{
    "把程序的织造工艺单写成 A4 页面的 PDF：文件名、程序识别码、日期、每个循环体的纬数、循环次数和"
    "织造纬数、总纬数、数据长度和能容纳它的最小芯片、给了织机选项时的织机设置、程序和织物的图，"
    "以及填写织机编号和下载人的空栏。不需要显示器。",
    "Writes the job sheet of a program as a PDF of A4 pages: the file name, the identity, the "
    "date, every loop body's picks, loop count and woven picks, the total, the image length and "
    "the smallest chip that holds it, the loom setup when loom options are given, pictures of the "
    "program and of the cloth, and fields for the loom number and the person who downloads it. "
    "Needs no display."};
// The --format values differ from those of export and import: they choose the form of the report
// and not a program format.
inline constexpr SCoreText kCliSynopsisCheck{
    "check FILE [--chip NAME]          会让织机停车或织坏的地方，每行一条\n    [--format "
    "text|json]            或输出为 JSON 列表\n    [LOOM OPTIONS]                  程序所用的织机",
    "check FILE [--chip NAME]          what would stop or spoil the loom, a finding a line\n"
    "    [--format text|json]            or as a JSON list\n"
    "    [LOOM OPTIONS]                  the loom the program is for"};
// The colours of the cloth view come from the loom options, while the program view uses fixed
// ones. The default size of a cell is given only in the synopsis, so a new default has to be
// entered there.
inline constexpr SCoreText kCliHelpRender{
    "把织出的程序画成 PNG "
    "图：织物，经纱从左到右，纬按织造顺序从上到下，经纱的综框提起处为经纱颜色，否则为这一纬的纬纱颜"
    "色；或者加 --view program，画每个织造纬的 40 "
    "路通道，颜色和编辑格一样，开的通道为青色。默认画全部织造纬和一个穿综循环的经纱；--cell 1 "
    "时一个像素是一格。",
    "Writes a picture of the woven program as a PNG: the cloth, warp ends from left to right and "
    "picks from top to bottom in weaving order, each cell in the warp colour where the end's "
    "shaft is raised and in the pick's weft colour otherwise; or, with --view program, the 40 "
    "channels of each woven pick in the colours of the grid, a channel that is on in teal. By "
    "default every woven pick is drawn and one threading repeat of ends; one pixel is one cell "
    "with --cell 1."};
// The rule names are printed at the end of each finding and stay in English in both languages, so
// that scripts can match them. In the Chinese text some of them are split over two literals, as
// "several-wefts-" and "selected", so a search of the source for the full name misses that place
// when a rule is renamed.
inline constexpr SCoreText kCliHelpCheck{
    "按程序所用的织机检查程序，列出每个问题所在的循环体、其中的纬、它第一次出现的织造纬，以及规则名"
    "；没有问题时退出状态为 0，有问题时为 "
    "1。规则：knife-above-shafts、no-interlacing、no-weft-selected、several-wefts-"
    "selected、selector-not-in-use（给了使用的选纬通道时）、warp-float、weft-"
    "float（给了最长浮长时；一次织造之内或跨接缝）、weaves-nothing、too-large-for-chip（给了 "
    "--chip 时）。",
    "Checks a program against the loom it is for, listing each finding with its loop body, the "
    "pick in it and the first woven pick where it occurs, and the rule's name; exit status 0 "
    "when there is nothing to report, 1 when there is. Rules: knife-above-shafts, "
    "no-interlacing, no-weft-selected, several-wefts-selected, selector-not-in-use (with "
    "selectors in use), warp-float, weft-float (with a longest float given; inside one pass or "
    "across a seam), weaves-nothing, too-large-for-chip (with --chip)."};
// Printed above kCliLoomOptionsHelp; kept separate from it so that the indented list can stand
// under any heading.
inline constexpr SCoreText kCliLoomOptionsHeading{"织机选项（render 和 check）：",
                                                  "loom options (render and check):"};
// Selector K sits on channel 32 + K: selector 1 is channel 33 and selector 8 is channel 40, the
// last. The zeros are meaningful defaults: with no selectors in use every pick has the one weft
// colour, and a float limit of 0 turns that check off and does not forbid floats. The defaults are
// written into the text and have to follow those of the options.
inline constexpr SCoreText kCliLoomOptionsHelp{
    "  --shafts N                      使用的综框数，2 到 24（默认 24）\n  --selectors N           "
    "        使用的选纬通道数，0 到 8（默认 0）\n  --threading straight|point|FILE.wif\n           "
    "                       穿综：在综框上顺穿（straight）或山形穿（point），\n                    "
    "              或用 WIF 的 [THREADING]（默认 straight）\n  --warp-colour #RRGGBB           "
    "经纱颜色（默认 #000000）\n  --weft-colour #RRGGBB           纬纱颜色（默认 #FFFFFF）\n  "
    "--selector-colour K=#RRGGBB     选纬器 K（通道 32 + K）的纬纱颜色\n  --max-warp-float N       "
    "       允许的最长经浮长，以纬计（0：不检查）\n  --max-weft-float N              "
    "允许的最长纬浮长，以经纱根数计（0：不检查）",
    "  --shafts N                      shafts in use, 2 to 24 (default 24)\n"
    "  --selectors N                   weft selector channels in use, 0 to 8 (default 0)\n"
    "  --threading straight|point|FILE.wif\n"
    "                                  the drawing-in: straight or point draw over the shafts,\n"
    "                                  or the [THREADING] of a WIF (default straight)\n"
    "  --warp-colour #RRGGBB           the warp's colour (default #000000)\n"
    "  --weft-colour #RRGGBB           the weft's colour (default #FFFFFF)\n"
    "  --selector-colour K=#RRGGBB     the weft colour of selector K (channel 32 + K)\n"
    "  --max-warp-float N              longest warp float allowed, in picks (0: not checked)\n"
    "  --max-weft-float N              longest weft float allowed, in ends (0: not checked)"};
// Options; %1 is the option.
inline constexpr SCoreText kCliOptionNeedsRange{"选项 %1 后面要写 %2 到 %3 的数",
                                                "option %1 needs a number from %2 to %3"};
// For the two float limits. It names 0 explicitly because 0 switches the check off, which a user
// could otherwise read as the strictest limit.
inline constexpr SCoreText kCliOptionNeedsCount{"选项 %1 后面要写整数（0：不检查）",
                                                "option %1 needs a whole number (0: not checked)"};
inline constexpr SCoreText kCliOptionNeedsColour{"选项 %1 后面要写颜色 #RRGGBB",
                                                 "option %1 needs a colour #RRGGBB"};
// A text of its own, since this option's value has two parts. K is the selector's number, not its
// channel: selector 3 is written 3=#RRGGBB and not 35=#RRGGBB.
inline constexpr SCoreText kCliSelectorColourForm{
    "选项 --selector-colour 后面要写 K=#RRGGBB，K 为 1 到 8",
    "option --selector-colour needs K=#RRGGBB with K from 1 to 8"};
// %1 is the selector, %2 the number in use.
inline constexpr SCoreText kCliSelectorColourNotInUse{
    "--selector-colour：选纬器 %1 没有使用（--selectors %2）",
    "--selector-colour: selector %1 is not in use (--selectors %2)"};
// Any value other than the two words is a file name, so a misspelt "strait" is reported as a file
// that cannot be opened rather than with this text.
inline constexpr SCoreText kCliThreadingNeedsValue{
    "选项 --threading 后面要写 straight、point 或 WIF 文件",
    "option --threading needs straight, point or a WIF file"};
inline constexpr SCoreText kCliViewNeedsName{"选项 --view 后面要写 cloth 或 program",
                                             "option --view needs cloth or program"};
// The program view shows the 40 channels of each pick, where warp ends play no part, so a number
// of ends would have no effect there.
inline constexpr SCoreText kCliEndsOnlyForCloth{"选项 --ends 只用于织物图（cloth）",
                                                "option --ends is for the cloth view"};
inline constexpr SCoreText kCliCheckFormatNeedsName{"选项 --format 后面要写 text 或 json",
                                                    "option --format needs text or json"};
inline constexpr SCoreText kCliRenderTakesOneFile{"render 只接受一个程序文件",
                                                  "render takes one program file"};
inline constexpr SCoreText kCliRenderNeedsOutput{"render 需要 -o OUT.png",
                                                 "render needs -o OUT.png"};
inline constexpr SCoreText kCliCheckTakesOneFile{"check 只接受一个程序文件",
                                                 "check takes one program file"};
inline constexpr SCoreText kCliSheetTakesOneFile{"sheet 只接受一个程序文件",
                                                 "sheet takes one program file"};
inline constexpr SCoreText kCliSheetNeedsOutput{"sheet 需要 -o OUT.pdf", "sheet needs -o OUT.pdf"};
// The command is known even in a build without Qt and explains why it cannot work, instead of
// being reported as an unknown command.
inline constexpr SCoreText kCliSheetUnavailable{
    "这个 tessara-cli 编译时没有带图形库，不能生成工艺单",
    "this build of tessara-cli cannot write job sheets (it was built without Qt)"};
// These follow the file's name and ": ".
inline constexpr SCoreText kCliThreadingShaftAboveShafts{
    "穿综把经纱穿在综框 %1 上，超过了使用的 %2 片综框",
    "the threading draws an end on shaft %1, above the %2 shafts in use"};
// Not the same as a damaged file: the program can be read, but all its loop bodies have no picks
// or a loop count of 0, so a picture would have no height.
inline constexpr SCoreText kCliNothingToDraw{"程序一纬也不织", "the program weaves no picks"};
// Both ways out are named because they work differently. The size grows in step with the number of
// picks but with the square of the cell: a cell of 8 is 64 pixels and a cell of 4 only 16, so
// halving it makes the picture a quarter as large.
inline constexpr SCoreText kCliPictureTooLarge{
    "图会超过 256 MiB；少画一些纬（--picks）或把格子画小（--cell）",
    "the picture would be larger than 256 MiB; draw fewer picks (--picks) or smaller cells "
    "(--cell)"};
// A finding of check: %1 loop body, %2 pick, %3 woven pick, %4 what was found, %5 the rule.
inline constexpr SCoreText kCliFindingAtPick{"循环体 %1，第 %2 纬，织造第 %3 纬：%4 [%5]",
                                             "loop body %1, pick %2, woven pick %3: %4 [%5]"};
// The placeholders are counted anew in each of the three forms: the finding is %4 in
// kCliFindingAtPick, %2 here and %1 in kCliFindingAtProgram. The values have to be listed to suit
// the form chosen. This one is for findings that concern no single pick, as when a loop body has
// none.
inline constexpr SCoreText kCliFindingAtLoopBody{"循环体 %1：%2 [%3]", "loop body %1: %2 [%3]"};
// For a finding about the whole program, which has no loop body to name, such as an image larger
// than the chip.
inline constexpr SCoreText kCliFindingAtProgram{"程序：%1 [%2]", "program: %1 [%2]"};
// What check finds.
inline constexpr SCoreText kCheckKnifeAboveShafts{"提了拉刀 %1，超过了使用的 %2 片综框",
                                                  "knife %1 is raised, above the %2 shafts in use"};
// With no shaft raised, every end lies below the weft, and with all raised, as in
// kCheckRaisesEveryShaft, every end lies above it. In both cases the weft is not bound by the
// warp.
inline constexpr SCoreText kCheckRaisesNoShaft{"使用的 %1 片综框一片也不提",
                                               "raises none of the %1 shafts in use"};
inline constexpr SCoreText kCheckRaisesEveryShaft{"使用的 %1 片综框全部提起",
                                                  "raises all %1 shafts in use"};
// Makes sense only when selector channels are in use. With the default of 0 no pick can be
// expected to select one.
inline constexpr SCoreText kCheckNoWeftSelected{
    "使用的 %1 个选纬通道一个也没选", "selects none of the %1 weft selector channels in use"};
// %1 is one value that already holds the whole list of channels, so the number of channels does
// not affect the placeholders.
inline constexpr SCoreText kCheckSeveralWeftsSelected{"同时选了几根纬纱：通道 %1",
                                                      "selects several wefts: channels %1"};
// With --selectors 4, channels 33 to 36 are in use and one from 37 to 40 is beyond them.
inline constexpr SCoreText kCheckSelectorNotInUse{
    "选纬通道 %1 开着，超出了使用的 %2 个选纬通道",
    "selector channel %1 is on, beyond the %2 selector channels in use"};
// %1 the float's length, %2 the end (in the threading repeat), %3 the longest allowed.
inline constexpr SCoreText kCheckWarpFloat{
    "经纱 %2 在一次织造之内浮长 %1 纬（最多允许 %3）",
    "warp float of %1 picks on end %2 inside one pass (at most %3 allowed)"};
// A float can be too long only where two passes meet. If an end is raised for the last 3 picks of
// a loop body and for its first 2, neither run breaks a limit of 4, but the repeat makes a float
// of 5. The seam is named so that the user looks at both ends of the loop body.
inline constexpr SCoreText kCheckWarpFloatRepeat{
    "经纱 %2 跨循环体重复的接缝浮长 %1 纬（最多允许 %3）",
    "warp float of %1 picks on end %2 across the seam where the loop body repeats (at most %3 "
    "allowed)"};
// The same sum at the join of two different loop bodies. Shortening the float may mean changing
// the following loop body and not the one named in the finding.
inline constexpr SCoreText kCheckWarpFloatNextBody{
    "经纱 %2 跨到下一个循环体的接缝浮长 %1 纬（最多允许 %3）",
    "warp float of %1 picks on end %2 across the seam into the next loop body (at most %3 "
    "allowed)"};
// Counted in ends across the cloth, while the warp floats are counted in picks along it, so the
// two limits are separate options.
inline constexpr SCoreText kCheckWeftFloat{
    "从经纱 %2 起纬浮长 %1 根（最多允许 %3）",
    "weft float over %1 ends from end %2 (at most %3 allowed)"};
// Has no length to give: no end binds the weft, and as the threading repeats across the cloth, the
// float goes on from one repeat to the next. The one value is therefore the limit, which is %3 in
// kCheckWeftFloat but %1 here.
inline constexpr SCoreText kCheckWeftFloatWholeWarp{
    "纬纱浮过穿综的全部经纱（最多允许 %1）",
    "weft float over every end of the threading (at most %1 allowed)"};
// One of two causes for the same result, picks times loop count being 0. They are told apart
// because the remedy differs: here picks have to be added, in kCheckLoopCountZero the count has to
// be raised.
inline constexpr SCoreText kCheckNoPicks{"一纬也不织：循环体里没有纬",
                                         "weaves nothing: the loop body has no picks"};
inline constexpr SCoreText kCheckLoopCountZero{"一纬也不织：循环次数为 0",
                                               "weaves nothing: the loop count is 0"};
// %1 the program's length, %2 the chip's name, %3 its capacity.
inline constexpr SCoreText kCheckTooLargeForChip{"程序有 %1 字节，%2 只能装 %3",
                                                 "the program has %1 bytes, a %2 holds %3"};
// Reading a WIF's threading.
inline constexpr SCoreText kWifNoThreading{"设计里没有 [THREADING]",
                                           "the draft has no [THREADING]"};
// Counts warp ends and is independent of the limit on picks, although the number is the same.
inline constexpr SCoreText kWifTooManyEnds{"%1 根经纱，超过了穿综最多的 1000000 根",
                                           "%1 ends, more than the 1000000 that a threading holds"};

// Chips and bridges
inline constexpr SCoreText kCliColumnType{"类型", "TYPE"};
// The headings of the chips table. The columns are the properties that decide how a 24Cxx is
// addressed and written, besides its size.
inline constexpr SCoreText kCliColumnName{"名称", "NAME"};
inline constexpr SCoreText kCliColumnBytes{"字节", "BYTES"};
inline constexpr SCoreText kCliColumnPage{"页", "PAGE"};
inline constexpr SCoreText kCliColumnAddressBytes{"地址字节", "ADDRESS BYTES"};
// Small 24Cxx chips carry part of the memory address in the device address. A 24C16 holds 2048
// bytes; its one address byte reaches 256 of them, and 3 bits in the device address choose among
// the 8 blocks.
inline constexpr SCoreText kCliColumnDeviceAddressBits{"器件地址位", "DEVICE ADDRESS BITS"};
inline constexpr SCoreText kCliColumnWriteCycle{"写周期", "WRITE CYCLE"};
inline constexpr SCoreText kCliMilliseconds{"毫秒", "ms"};
inline constexpr SCoreText kCliNoBridgeConnected{
    "没有连接下载器（由 TESSARA_BRIDGE 选择，见 --help）",
    "no bridge connected (TESSARA_BRIDGE chooses it, see --help)"};
// %1 is why, as the bridge says.
inline constexpr SCoreText kCliNoBridgeBecause{"没有连接下载器：%1", "no bridge connected: %1"};
inline constexpr SCoreText kCliDownloadNotStarted{"无法开始下载",
                                                  "the download could not be started"};
// Followed by ": " and the download's status text.
inline constexpr SCoreText kCliDownloadFailed{"下载失败", "download failed"};
// Put together, a failed comparison reads "verify failed: Verify failed: the chip differs! (first
// difference at address 300, ...)": this text, then the status text, then kCliFirstDifference. The
// capital letter comes from the status text, which is also shown on its own.
inline constexpr SCoreText kCliVerifyFailed{"校验失败", "verify failed"};
// Follow a status text; %1 is the address in decimal, %2 in hexadecimal.
inline constexpr SCoreText kCliFirstDifference{"（第一个不同在地址 %1，%2）",
                                               " (first difference at address %1, %2)"};
// %1 is the program's length, %2 the chip's name, %3 its capacity in bytes.
inline constexpr SCoreText kCliProgramLongerThanChip{
    "（程序有 %1 字节，%2 只能装 %3；什么都没写）",
    " (the program has %1 bytes, a %2 holds %3; nothing was written)"};
// The same for verify, which writes nothing anyway.
inline constexpr SCoreText kCliProgramDoesNotFitChip{
    "（程序有 %1 字节，%2 只能装 %3；芯片装不下）",
    " (the program has %1 bytes, a %2 holds %3; it does not fit the chip)"};
// Follow kDownloadBridgeBusy.
inline constexpr SCoreText kBridgeBusy{"（另一个下载、校验或读芯片正在用这个下载器）",
                                       " (another download, verify or read is using this bridge)"};
// For a download, where it matters that the chip was left alone; kBridgeBusy leaves that out. The
// English starts with a space because kReasonThen puts nothing between its two parts, while the
// Chinese full-width parenthesis needs none. The other additions in parentheses follow the same
// rule.
inline constexpr SCoreText kCliBridgeBusyNothingWritten{
    "（另一个下载、校验或读芯片正在用这个下载器；什么都没写）",
    " (another download, verify or read is using this bridge; nothing was written)"};
// Follows the abort text of a download that a signal (Ctrl+C, SIGTERM, SIGHUP) stopped while
// it wrote.
inline constexpr SCoreText kCliDownloadInterrupted{
    "（下载被中断；芯片可能只写了一半）",
    " (the download was interrupted; the chip may be half written)"};
// Follows a failure's text: %1 is the reason the bridge gives.
inline constexpr SCoreText kCliBridgeReason{"（%1）", " (%1)"};

// Followed by ": " and why the image is not a program.
inline constexpr SCoreText kCliChipProgramDamaged{"芯片里的程序已损坏",
                                                  "the chip's program is damaged"};
// %1 is the number of bytes, %2 the chip's name.
inline constexpr SCoreText kCliBytesReadFromChip{"从 %2 读了 %1 字节", "%1 bytes read from the %2"};
inline constexpr SCoreText kChipUnknownType{"芯片类型不明", "unknown chip type"};
// The address tells how far the read came. A failure at address 0 means that not even the first
// bytes arrived.
inline constexpr SCoreText kChipReadFailed{"读芯片在地址 %1 失败",
                                           "reading the chip failed at address %1"};
// Stopped on request and not by an error. It says that nothing was saved because a partly read
// program would otherwise be expected in the output file.
inline constexpr SCoreText kChipReadAborted{
    "读芯片在地址 %1 被中止；什么都没保存",
    "reading the chip was aborted at address %1; nothing was saved"};
// The chip answered, but its first bytes are not those of an image, as with a blank chip. An image
// that starts properly and is faulty later is reported with kCliChipProgramDamaged.
inline constexpr SCoreText kChipHoldsNoProgram{
    "芯片里没有程序（地址 0 处没有程序映像的文件头）",
    "the chip holds no program (no image header at address 0)"};
// %1 is the image length the header gives, %2 the chip's name, %3 its capacity in bytes.
inline constexpr SCoreText kChipImageTooLong{
    "芯片里的文件头说有 %1 字节，超过了 %2 的容量（%3）",
    "the chip's header describes %1 bytes, more than a %2 holds (%3)"};
// %1 is an adapter's device node, e.g. /dev/i2c-3.
inline constexpr SCoreText kI2cNoUsbAdapter{
    "没有找到 USB 转 I2C 下载器（i2c-dev 模块加载了吗？见 "
    "/usr/share/doc/tessara/docs/hardware.md）",
    "no USB-to-I2C adapter found (is the i2c-dev module loaded? see "
    "/usr/share/doc/tessara/docs/hardware.md)"};
// $USER is not filled in by the program; it is printed literally so that the command can be copied
// into a shell, which replaces it. Logging in again is needed because a session keeps the groups
// it started with.
inline constexpr SCoreText kI2cPermissionDenied{
    "%1：没有权限；请把自己加入 i2c 组（sudo usermod -aG i2c $USER），然后重新登录",
    "%1: permission denied; add yourself to the i2c group (sudo usermod -aG i2c $USER) and "
    "log in again"};
// %2 is the system's reason.
inline constexpr SCoreText kI2cCannotOpen{"打不开 %1：%2", "cannot open %1: %2"};
inline constexpr SCoreText kI2cNotAnAdapter{"%1 不是 I2C 下载器", "%1 is not an I2C adapter"};
// The device opened and is an adapter, but it offers only the fixed message forms of SMBus. Trying
// again or changing permissions does not help; another adapter is needed.
inline constexpr SCoreText kI2cNoPlainTransfers{
    "%1 只能发 SMBus 消息，不能发 24Cxx 需要的普通 I2C 消息",
    "%1 cannot send plain I2C messages (SMBus only), which a 24Cxx needs"};
inline constexpr SCoreText kI2cTransferFailed{"%1 上的 I2C 传输失败：%2",
                                              "I2C transfer on %1 failed: %2"};
inline constexpr SCoreText kI2cNotOpen{"没有打开 I2C 下载器", "no I2C adapter is open"};
// Why the bridge vendor's library (Windows) cannot serve; %1 is the path tried.
// %2 is the library's name, looked for beside the program at %1 and in the system folders.
inline constexpr SCoreText kDllNotFound{
    "找不到 %2：%1 和 Windows 系统文件夹里都没有",
    "%2 not found: neither %1 nor the Windows system folders hold it"};
// For a library given by its path, so only that path was tried. kDllNotFound is for the search by
// name and therefore also mentions the system folders.
inline constexpr SCoreText kDllNoSuchFile{"%1：文件不存在", "%1: no such file"};
inline constexpr SCoreText kDllNotALibrary{"%1 不是 Windows 库", "%1 is not a Windows library"};
// For a processor that differs in kind. A library that differs only in 32 or 64 bits has one of
// the next two texts, which can name the build to use instead.
inline constexpr SCoreText kDllOtherProcessor{
    "%1 是其他处理器用的库，不是这个 Tessara 的",
    "%1 is a library for another processor than this Tessara's"};
// Windows loads a library only into a process of the same width, so the answer is another build of
// the program and not another setting. The next text is the same case the other way round, and the
// package name at the end differs accordingly.
inline constexpr SCoreText kDll32BitIn64Bit{
    "%1 是 32 位的库，64 位的 Tessara 不能加载：请配合它使用 32 位的 Tessara（tessara-...-win32）",
    "%1 is a 32-bit library, which the 64-bit Tessara cannot load: use the 32-bit Tessara "
    "(tessara-...-win32) with it"};
inline constexpr SCoreText kDll64BitIn32Bit{
    "%1 是 64 位的库，32 位的 Tessara 不能加载：请配合它使用 64 位的 Tessara（tessara-...-win64）",
    "%1 is a 64-bit library, which the 32-bit Tessara cannot load: use the 64-bit Tessara "
    "(tessara-...-win64) with it"};
// %2 lists the functions it lacks.
inline constexpr SCoreText kDllMissingFunctions{"%1 不是下载器的库：它缺少 %2",
                                                "%1 is not the bridge library: it lacks %2"};
// %2 is the system's reason.
inline constexpr SCoreText kDllCannotLoad{"%1 无法加载：%2", "%1 cannot be loaded: %2"};
// The library was found and loaded, so the path is right and the search ends at the device itself.
// The function's name is given for users who look it up in the vendor's documentation.
inline constexpr SCoreText kDllFindsNoBridge{
    "%1 找不到下载器（USBIO_OpenDevice 失败）：下载器插好了吗？",
    "%1 finds no bridge (USBIO_OpenDevice failed): is the bridge plugged in?"};
// %1 is the device, as the bridge names it.
inline constexpr SCoreText kCliBridgeUsing{"使用 %1", "using %1"};
inline constexpr SCoreText kBridgeI2cNeedsDevice{
    "i2c: 后面要写下载器的设备，例如 i2c:/dev/i2c-1",
    "i2c: needs the adapter's device, e.g. i2c:/dev/i2c-1"};
// Each doubled backslash in the literal prints as one, so the user sees an ordinary Windows path.
inline constexpr SCoreText kBridgeDllNeedsPath{
    "dll: 后面要写下载器库的路径，例如 dll:C:\\Tessara\\USBIOX.DLL",
    "dll: needs the bridge library's path, e.g. dll:C:\\Tessara\\USBIOX.DLL"};
// One text for all platforms, so it marks the forms that belong to one of them, while
// kCliBridgeHelp has a version for each. A new form has to be added to both.
inline constexpr SCoreText kBridgeUnknown{
    "没有“%1”这种下载器（auto、sim[:FILE][,OPTION...]、Linux 上的 i2c:/dev/i2c-N、Windows 上的 "
    "dll:PATH、none）",
    "unknown bridge '%1' (auto, sim[:FILE][,OPTION...], i2c:/dev/i2c-N on Linux, dll:PATH on "
    "Windows, none)"};
inline constexpr SCoreText kSimOptionNeedsNumber{"sim 选项“%1”后面要写数",
                                                 "sim option '%1' needs a number"};
// The options in parentheses are the complete list shown to the user. Those written with "=" take
// a value, and kSimOptionNeedsNumber is the message when it is not a number.
inline constexpr SCoreText kSimUnknownOption{
    "没有“%1”这个 sim 选项（fail-write=K、fail-read=K、corrupt=ADDR、absent、realtime）",
    "unknown sim option '%1' (fail-write=K, fail-read=K, corrupt=ADDR, absent, realtime)"};
inline constexpr SCoreText kSimNeedsFile{"sim: 的“:”后面要写文件名",
                                         "sim: needs a file name after ':'"};
// After "sim" comes nothing, a colon with a file, or a comma with an option, as in
// sim:chip.bin,absent. A colon with nothing behind it has its own text, kSimNeedsFile.
inline constexpr SCoreText kSimBadSyntax{"sim 后面应为 :FILE 或 ,OPTION",
                                         "sim must be followed by :FILE or ,OPTION"};
// The file stands for the whole memory of a chip, so its length has to be the capacity of one of
// the types. 65536 bytes fit a 24C512, whose 512 Kbit are 64 KiB; a file of 1000 bytes fits none.
inline constexpr SCoreText kSimFileWrongSize{
    "sim 文件“%1”有 %2 字节，不是任何一种芯片的容量",
    "sim file '%1' holds %2 bytes, which is not the capacity of any chip type"};
// %2 is the system's reason.
inline constexpr SCoreText kSimFileNotWritable{"sim 文件“%1”无法打开写入：%2",
                                               "sim file '%1' cannot be opened for writing: %2"};
// The general form for any other reason, which comes in as %2.
inline constexpr SCoreText kSimFileUnusable{"sim 文件“%1”：%2", "sim file '%1': %2"};
// %2 is the folder.
inline constexpr SCoreText kSimFolderMissing{
    "sim 文件“%1”：没有放它的文件夹“%2”", "sim file '%1': there is no folder '%2' to keep it in"};

// diff: the two programs' names, then each differing woven pick (%1, from 1) with its place in A
// (the line of "-") and in B ("+"), as unified diffs show them.
inline constexpr SCoreText kCliDiffA{"--- %1", "--- %1"};
// Kept the same in both languages, as are the "---" and "+++" marks, so that tools which colour
// unified diffs recognise the lines.
inline constexpr SCoreText kCliDiffB{"+++ %1", "+++ %1"};
// Heads the lines for one differing pick. The number counts woven picks, so the same pick of a
// repeated loop body appears under a new number in each pass, while kCliDiffPick gives its fixed
// place in the program.
inline constexpr SCoreText kCliDiffWovenPick{"织造第 %1 纬：", "woven pick %1:"};
// %1 is - or +, %2 the loop body, %3 the pick, %4 the 40 channels, %5 to %7 the values.
inline constexpr SCoreText kCliDiffPick{
    "%1 循环体 %2，第 %3 纬：%4  起毛 %5，卷取 %6，送经 %7",
    "%1 loop body %2, pick %3: %4  raising %5, take-up %6, let-off %7"};
// %1 is - or +, %2 the number of picks the program weaves.
inline constexpr SCoreText kCliDiffEnded{"%1（织 %2 纬后结束）", "%1 (ends after %2 woven picks)"};
// Tells the reader that the list stops at a limit and does not mean that the programs agree after
// the last pick shown.
inline constexpr SCoreText kCliDiffMore{"（只列出最先 %1 个不同的织造纬）",
                                        "(the first %1 woven picks that differ are shown)"};
// %1 to %3 count loop bodies, %4 picks, %5 and %6 the woven picks of A and B.
inline constexpr SCoreText kCliDiffSummary{
    "循环体：增加 %1，删除 %2，改动 %3；其中改动的纬：%4；织造纬：%5 和 %6",
    "loop bodies: %1 added, %2 removed, %3 changed; picks changed in them: %4; woven picks: %5 "
    "and %6"};
// Names the side that was read through the bridge, where the other side has its file name.
inline constexpr SCoreText kCliDiffChip{"芯片 %1", "chip %1"};
// Follows "chip NAME: ".
inline constexpr SCoreText kCliChipChecksumDiffers{
    "程序的校验和不符；按读出的内容比较", "the program fails its checksum; compared as read"};

// The download log. %1 is the system's reason.
inline constexpr SCoreText kCliLogNotWritten{"没有写入下载记录（%1）",
                                             "the download log was not written (%1)"};
// Follows the log's name and ": ".
inline constexpr SCoreText kCliLogLinesSkipped{"跳过了 %1 行不完整的记录",
                                               "%1 lines that are no whole record were skipped"};

} // namespace texts
