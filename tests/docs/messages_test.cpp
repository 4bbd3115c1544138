// Every message the program prints is explained in the message tables of the user guide and of
// the hardware guide: a message added to the texts without a row there fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kSource = TESSARA_SOURCE_DIR;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), {}};
}

struct SText {
    std::string name;
    std::string text;
};

// The texts of a texts header: each `inline constexpr ... kName... = "..." "...";`, its string
// literals joined and unescaped.
std::vector<SText> TextsOf(const std::string& header) {
    const std::string source = ReadFile(kSource + "/" + header);
    static const std::regex definition(
        R"re(inline constexpr (?:std::string_view|char) (k\w+)(?:\[\])? =((?:\s*"(?:[^"\\]|\\.)*")+)\s*;)re");
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    std::vector<SText> texts;
    for (std::sregex_iterator d(source.begin(), source.end(), definition), end; d != end; ++d) {
        const std::string body = (*d)[2];
        std::string text;
        for (std::sregex_iterator l(body.begin(), body.end(), literal); l != end; ++l) {
            const std::string escaped = (*l)[1];
            for (std::size_t i = 0; i < escaped.size(); ++i) {
                if (escaped[i] == '\\' && i + 1 < escaped.size())
                    text += escaped[++i] == 'n' ? '\n' : escaped[i];
                else
                    text += escaped[i];
            }
        }
        if (!text.empty())
            texts.push_back({(*d)[1], text});
    }
    return texts;
}

// What stays of a message whatever it names: the pieces between its placeholders (%1 to %9,
// %d, %ld) and line breaks.
std::vector<std::string> FixedPieces(const std::string& text) {
    static const std::regex gap(R"(%[1-9]|%l?d|\n)");
    std::vector<std::string> pieces;
    for (std::sregex_token_iterator p(text.begin(), text.end(), gap, -1), end; p != end; ++p) {
        std::string piece = *p;
        piece.erase(0, piece.find_first_not_of(" "));
        piece.erase(piece.find_last_not_of(" ") + 1);
        if (!piece.empty())
            pieces.push_back(piece);
    }
    return pieces;
}

// The rows of a page's tables.
std::string TableRows(const std::string& page) {
    const std::string text = ReadFile(kSource + "/" + page);
    std::string rows;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        if (text.compare(at, 1, "|") == 0)
            rows.append(text, at, end - at).append("\n");
        at = end + 1;
    }
    return rows;
}

// The core's and tessara-cli's texts that are no messages: the help, headings and labels, and the
// pieces that only stand inside other messages.
const std::set<std::string> kNotMessages = {
    "kUntitledPrefix",
    "kFormatFilterHeb",
    "kFormatFilterWif",
    "kFormatFilterJson",
    "kCliUsage",
    "kCliCommandsHeading",
    "kCliBridgeHelp",
    "kCliCommandHelpHint",
    "kCliExitStatusHelp",
    "kCliCommandUsage",
    "kCliTryHelp",
    "kCliInfoFile",
    "kCliInfoLoopBodies",
    "kCliInfoPicks",
    "kCliInfoTotalPicks",
    "kCliInfoImageLength",
    "kCliByteCount",
    "kCliMilliseconds",
    "kCliImageOk",
    "kCliJsonLoopBody",
    "kCliJsonPick",
    "kWifAt",
    "kWifAtSection",
    "kCliBridgeReason",
    "kVersionNotice",
    "kCliInfoIdentity",
    "kCliDiffA",
    "kCliDiffB",
    "kCliDiffWovenPick",
    "kCliDiffPick",
    "kCliDiffEnded",
    "kCliDiffMore",
    "kCliDiffSummary",
    "kCliDiffChip",
    "kCliLoomOptionsHeading",
    "kCliLoomOptionsHelp",
    "kCliFindingAtPick",
    "kCliFindingAtLoopBody",
    "kCliFindingAtProgram",
};
const std::vector<std::string> kNotMessagePrefixes = {"kCliSynopsis", "kCliHelp", "kCliColumn"};

// The editor's own messages about files and the bridge.
const std::set<std::string> kEditorMessages = {
    "kReadErrorText",     "kSaveErrorText",      "kSaveErrorDamagedText", "kSaveQuestionText",
    "kPasteMismatchText", "kReadOnlyChoiceText", "kDownloadNotConnected", "kDownloadConnected",
};

std::vector<SText> Messages() {
    std::vector<SText> messages;
    for (const SText& t : TextsOf("src/doc/coretexts.h")) {
        bool message = !kNotMessages.contains(t.name);
        for (const std::string& prefix : kNotMessagePrefixes)
            message = message && !t.name.starts_with(prefix);
        if (message)
            messages.push_back(t);
    }
    for (const SText& t : TextsOf("src/res/texts.h"))
        if (kEditorMessages.contains(t.name))
            messages.push_back(t);
    return messages;
}

TEST(MessageTables, ExplainEveryMessage) {
    const std::vector<SText> messages = Messages();
    ASSERT_GT(messages.size(), 60u) << "the texts headers were not read";
    for (const char* page : {"docs/zh/使用说明.md", "docs/hardware.md"}) {
        SCOPED_TRACE(page);
        const std::string rows = TableRows(page);
        for (const SText& m : messages)
            for (const std::string& piece : FixedPieces(m.text))
                EXPECT_NE(rows.find(piece), std::string::npos)
                    << m.name << ": no table row holds \"" << piece << "\"";
    }
}

} // namespace
