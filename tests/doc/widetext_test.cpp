/*
 * Checks the conversion between wide strings and UTF-8 in both directions, what malformed input
 * turns into, and that a path built from wide text holds UTF-8 bytes off Windows.
 */
#include "doc/widetext.h"

#include <gtest/gtest.h>

namespace {

TEST(WideText, RoundTripsEveryPlane) {
    const std::wstring text = L"a/斜纹-\u00e9\U0001F9F5.heb";
    const std::string utf8 = WideToUtf8(text);
    EXPECT_EQ(utf8, "a/\xe6\x96\x9c\xe7\xba\xb9-\xc3\xa9\xf0\x9f\xa7\xb5.heb");
    EXPECT_EQ(Utf8ToWide(utf8), text);
}

TEST(WideText, MalformedUtf8BecomesReplacementCharacters) {
    // Some inputs are split into two literals because a hex escape takes in the hex digits after
    // it: \xff followed by b would be read as one longer escape.
    const struct {
        std::string in;
        std::wstring out;
    } cases[] = {
        {"a\xff"
         "b",
         L"a\uFFFDb"},
        {"\xe6\x96", L"\uFFFD"}, // cut short
        {"\xe6"
         "a",
         L"\uFFFDa"},                    // continuation missing
        {"\xc0\xaf", L"\uFFFD"},         // overlong
        {"\xed\xa0\x80", L"\uFFFD"},     // surrogate
        {"\xf4\x90\x80\x80", L"\uFFFD"}, // above U+10FFFF
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToWide(c.in), c.out) << c.in;
}

TEST(WideText, PathsAreUtf8WhateverTheLocale) {
#ifndef _WIN32
    EXPECT_EQ(WidePath(L"/tmp/斜纹.heb").native(), "/tmp/\xe6\x96\x9c\xe7\xba\xb9.heb");
#else
    EXPECT_EQ(WidePath(L"C:\\斜纹.heb").native(), L"C:\\斜纹.heb");
#endif
}

} // namespace
