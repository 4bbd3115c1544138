/*
 * Splits the editor's command line into an optional language and one path. Both platform branches
 * first bring the line into a single string without the program name, then let TakeLanguageOption
 * cut the option off its front, and take whatever remains as the path. The option must therefore
 * go first, or it would end up in the file name.
 */
#include "app/commandline.h"

#include <string>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

template <class Char> bool IsBlank(Char c) {
    return c == ' ' || c == '\t';
}

// Takes a leading "--lang zh" or "--lang en" and the blanks after it off `text`.
template <class Char>
std::optional<ELanguage> TakeLanguageOption(std::basic_string_view<Char>& text) {
    constexpr std::string_view kOption = "--lang";
    std::size_t i = 0;
    // Compared character by character because `Char` may be wide while the option's text is
    // narrow.
    for (; i < kOption.size(); ++i)
        if (i == text.size() || text[i] != static_cast<Char>(kOption[i]))
            return std::nullopt;
    if (i == text.size() || !IsBlank(text[i]))
        return std::nullopt;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    std::string code;
    // Stops after three characters, enough to reject a longer word such as "zho".
    for (; i < text.size() && !IsBlank(text[i]) && code.size() <= 2; ++i)
        code += static_cast<char>(text[i]);
    if (code != "zh" && code != "en")
        return std::nullopt;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    // `text` changes only here, so a rejected option stays whole as part of the path.
    text.remove_prefix(i);
    return ParseLanguage(code);
}

} // namespace

#ifdef _WIN32

SEditorCommandLine EditorCommandLineFrom(std::wstring_view line) {
    std::size_t i = 0;
    if (line.starts_with(L'"')) {
        i = line.find(L'"', 1);
        // An unclosed quote makes the whole line the program name, leaving the path empty.
        i = i == std::wstring_view::npos ? line.size() : i + 1;
    } else {
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
    }
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    std::wstring_view text = line.substr(i);
    SEditorCommandLine result;
    result.language = TakeLanguageOption(text);
    // A file manager quotes the path it passes; the quotes are not part of the name.
    if (text.size() >= 2 && text.starts_with(L'"') && text.ends_with(L'"'))
        text = text.substr(1, text.size() - 2);
    result.path = std::filesystem::path(std::wstring(text));
    return result;
}

SEditorCommandLine ReadEditorCommandLine(int, char**) {
    return EditorCommandLineFrom(GetCommandLineW());
}

#else

SEditorCommandLine ReadEditorCommandLine(int argc, char** argv) {
    std::string line;
    // Joining lets an unquoted name with a blank work: "my" and "file" become "my file".
    for (int i = 1; i < argc; ++i)
        line.append(i > 1 ? " " : "").append(argv[i]);
    std::string_view text = line;
    SEditorCommandLine result;
    result.language = TakeLanguageOption(text);
    result.path = std::filesystem::path(std::string(text));
    return result;
}

#endif
