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
        EXPECT_EQ(GetCommandLinePath(static_cast<int>(argv.size()), argv.data()).native(), c.path);
    }
}
#endif

} // namespace
