#include <gtest/gtest.h>

#include "app/commandline.h"

namespace {

// On Windows the path is the raw command-line text, not the arguments (see windows_test.cpp).
#ifndef _WIN32
TEST(CommandLine, ArgumentsAfterTheProgramAreOnePath) {
    EXPECT_EQ(GetCommandLinePath({QStringLiteral("tessara")}), QString());
    EXPECT_EQ(GetCommandLinePath({QStringLiteral("tessara"), QStringLiteral("/tmp/a.heb")}),
              QStringLiteral("/tmp/a.heb"));
    EXPECT_EQ(GetCommandLinePath({QStringLiteral("tessara"), QStringLiteral("/tmp/my"),
                                  QStringLiteral("program.heb")}),
              QStringLiteral("/tmp/my program.heb"));
}
#endif

} // namespace
