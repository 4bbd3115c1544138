#include "cli/console.h"

#include <gtest/gtest.h>

namespace {

// A terminal gives a Chinese character two columns, so tables pad by columns, not by bytes.
TEST(Console, PadsToTheColumnsATerminalGives) {
    const struct {
        const char* text;
        std::size_t width;
    } cases[] = {
        {"", 0}, {"24C512", 6}, {"循环体", 6}, {"纬数：", 6}, {"5.0 毫秒", 8}, {"“%1”", 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text;
        EXPECT_EQ(PadLeftAligned(c.text, 10), c.text + std::string(10 - c.width, ' ')) << c.text;
        EXPECT_EQ(PadRightAligned(c.text, 10), std::string(10 - c.width, ' ') + c.text) << c.text;
    }
    EXPECT_EQ(PadRightAligned("循环次数", 4), "循环次数") << "a longer text is not cut";
}

} // namespace
