// Every message the program prints is explained in the message tables of the user guide and of
// the hardware guide: a message added to the texts without a row there fails here.
#include <gtest/gtest.h>

#include <algorithm>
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
    std::string text;    // as the message tables give it: the English of a core text
    std::string chinese; // a core text's Chinese
};

// The text of a run of string literals, joined and unescaped.
std::string JoinLiterals(const std::string& body) {
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    std::string text;
    for (std::sregex_iterator l(body.begin(), body.end(), literal), end; l != end; ++l) {
        const std::string escaped = (*l)[1];
        for (std::size_t i = 0; i < escaped.size(); ++i) {
            if (escaped[i] == '\\' && i + 1 < escaped.size())
                text += escaped[++i] == 'n' ? '\n' : escaped[i];
            else
                text += escaped[i];
        }
    }
    return text;
}

// The texts of a texts header: each `inline constexpr ... kName... = "..." "...";`, also marked for
// translation (`= QT_TRANSLATE_NOOP("Context", "..." "...");`), or a core text in both languages,
// `inline constexpr SCoreText kName{"..." "...", "..." "..."};`.
std::vector<SText> TextsOf(const std::string& header) {
    const std::string source = ReadFile(kSource + "/" + header);
    static const std::string literals = R"re(((?:\s*"(?:[^"\\]|\\.)*")+)\s*)re";
    static const std::regex definition(
        R"re(inline constexpr (?:std::string_view|char) (k\w+)(?:\[\])? =\s*(?:QT_TRANSLATE_NOOP\(\s*"\w+",)?)re" +
        literals + R"re(\)?\s*;)re");
    static const std::regex bilingual(R"re(inline constexpr SCoreText (k\w+)\{)re" + literals +
                                      "," + literals + R"re(\};)re");
    std::vector<SText> texts;
    for (std::sregex_iterator d(source.begin(), source.end(), definition), end; d != end; ++d)
        if (const std::string text = JoinLiterals((*d)[2]); !text.empty())
            texts.push_back({(*d)[1], text, {}});
    for (std::sregex_iterator d(source.begin(), source.end(), bilingual), end; d != end; ++d)
        texts.push_back({(*d)[1], JoinLiterals((*d)[3]), JoinLiterals((*d)[2])});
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
    "kImageOk",
    "kJsonLoopBody",
    "kJsonPick",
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
    "kReadErrorText",     "kSaveErrorText",        "kSaveErrorDamagedText", "kSaveQuestionText",
    "kPasteMismatchText", "kReadOnlyChoiceText",   "kDownloadNotConnected", "kDownloadConnected",
    "kExportErrorText",   "kRecoveryQuestionText", "kRecoveryDamagedText",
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
    for (const std::string& name : kEditorMessages)
        EXPECT_TRUE(std::ranges::any_of(messages, [&](const SText& m) { return m.name == name; }))
            << name << " was not read from src/res/texts.h";
    // The Chinese guide gives a core text as the Chinese program prints it; the English guide in
    // either language.
    for (const bool chinesePage : {true, false}) {
        const char* page = chinesePage ? "docs/zh/使用说明.md" : "docs/hardware.md";
        SCOPED_TRACE(page);
        const std::string rows = TableRows(page);
        for (const SText& m : messages) {
            // A row gives the message in one of its languages, whole.
            const auto explained = [&](const std::string& text) {
                for (const std::string& piece : FixedPieces(text))
                    if (rows.find(piece) == std::string::npos)
                        return false;
                return true;
            };
            const bool found = m.chinese.empty()
                                   ? explained(m.text)
                                   : explained(m.chinese) || (!chinesePage && explained(m.text));
            EXPECT_TRUE(found) << m.name << ": no table row holds \""
                               << (chinesePage && !m.chinese.empty() ? m.chinese : m.text) << "\"";
        }
    }
}

// The core texts, each in both languages.
std::vector<SText> CoreTexts() {
    std::vector<SText> texts;
    for (const SText& t : TextsOf("src/doc/coretexts.h"))
        if (!t.chinese.empty())
            texts.push_back(t);
    return texts;
}

std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder("%[1-9]");
    std::set<std::string> found;
    for (std::sregex_iterator p(text.begin(), text.end(), placeholder), end; p != end; ++p)
        found.insert(p->str());
    return found;
}

bool HasChinese(const std::string& utf8) {
    // Every character from U+2E80 on is three or four bytes, led by 0xE2 0xBA and above.
    static const std::regex cjk("[\xE3-\xE9][\x80-\xBF][\x80-\xBF]|\xEF\xBC[\x80-\xBF]");
    return std::regex_search(utf8, cjk);
}

TEST(CoreTexts, EachIsGivenInChineseAndEnglish) {
    const std::string header = ReadFile(kSource + "/src/doc/coretexts.h");
    std::size_t definitions = 0;
    for (std::size_t at = header.find("inline constexpr "); at != std::string::npos;
         at = header.find("inline constexpr ", at + 1))
        ++definitions;
    const std::vector<SText> texts = CoreTexts();
    ASSERT_GT(texts.size(), 250u) << "the core texts were not read";
    EXPECT_EQ(texts.size(), definitions) << "a core text is not an SCoreText of both languages";
}

TEST(CoreTexts, BothLanguagesTakeTheSameValues) {
    for (const SText& t : CoreTexts())
        EXPECT_EQ(Placeholders(t.chinese), Placeholders(t.text)) << t.name;
}

// What an English word may be in a Chinese text: what the user types or reads as it is (commands,
// options and their values, names of formats, files and programs) and the weave formulas' letters.
const std::set<std::string> kWordsKeptInChinese = {
    "info",      "validate", "export",   "import", "pack",     "weave", "render",
    "check",     "chips",    "download", "verify", "read",     "diff",  "log",
    "plain",     "twill",    "satin",    "basket", "straight", "point", "cloth",
    "program",   "text",     "json",     "heb",    "wif",      "auto",  "none",
    "sim",       "dll",      "i2c",      "absent", "realtime", "zh",    "en",
    "mod",       "div",      "Tessara",  "Linux",  "Windows",  "sudo",  "usermod",
    "downloads", "jsonl",    "Ctrl",     "MiB",    "SMBus",    "24Cxx", "sheet",
};

TEST(CoreTexts, ChineseHoldsNoEnglishWords) {
    static const std::regex token(R"([\x21-\x7E]+)");
    static const std::regex kept(R"([^a-z]*|.*[-/.:=_#$%\\<>|*+@\[\]"'].*|[a-zA-Z])");
    for (const SText& t : CoreTexts()) {
        for (std::sregex_iterator w(t.chinese.begin(), t.chinese.end(), token), end; w != end;
             ++w) {
            std::string word = w->str();
            word.erase(0, word.find_first_not_of("(),;"));
            word.erase(word.find_last_not_of("(),;") + 1);
            EXPECT_TRUE(std::regex_match(word, kept) || kWordsKeptInChinese.contains(word))
                << t.name << ": \"" << word << "\" in " << t.chinese;
        }
        EXPECT_FALSE(HasChinese(t.text)) << t.name << ": " << t.text;
    }
}

} // namespace
