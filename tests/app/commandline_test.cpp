#include <gtest/gtest.h>

#include "app/commandline.h"

namespace {

// On Windows the path is the raw command-line text, not the arguments (see windows_test.cpp).
#ifndef _WIN32
// The arguments' bytes, also those that are not UTF-8, joined by blanks.
TEST(CommandLine, ArgumentsAfterTheProgramAreOnePathOfTheirBytes) {
    struct Case {
        std::vector<const char*> args;
        std::string path;
    };
    const Case cases[] = {
        {{"tessara"}, ""},
        {{"tessara", "/tmp/a.heb"}, "/tmp/a.heb"},
        {{"tessara", "/tmp/my", "program.heb"}, "/tmp/my program.heb"},
        {{"tessara", "/media/usb/\xb7\xc4.heb"}, "/media/usb/\xb7\xc4.heb"},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        for (const char* arg : c.args)
            argv.push_back(const_cast<char*>(arg));
        EXPECT_EQ(ReadEditorCommandLine(static_cast<int>(argv.size()), argv.data()).path.native(),
                  c.path);
    }
}

// A leading --lang zh|en chooses the language; anything else stays part of the path.
TEST(CommandLine, LeadingLanguageOptionComesBeforeThePath) {
    struct Case {
        std::vector<const char*> args;
        std::optional<ELanguage> language;
        std::string path;
    };
    const Case cases[] = {
        {{"tessara", "--lang", "en", "/tmp/my", "a.heb"}, ELanguage::kEnglish, "/tmp/my a.heb"},
        {{"tessara", "--lang", "zh"}, ELanguage::kChinese, ""},
        {{"tessara", "--lang", "fr", "a.heb"}, std::nullopt, "--lang fr a.heb"},
        {{"tessara", "--lang", "english"}, std::nullopt, "--lang english"},
        {{"tessara", "--lang"}, std::nullopt, "--lang"},
        {{"tessara", "a.heb", "--lang", "en"}, std::nullopt, "a.heb --lang en"},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        for (const char* arg : c.args)
            argv.push_back(const_cast<char*>(arg));
        const SEditorCommandLine line =
            ReadEditorCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.language, c.language) << c.path;
        EXPECT_EQ(line.path.native(), c.path);
    }
}
#endif

} // namespace
