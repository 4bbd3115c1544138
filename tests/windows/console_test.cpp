// Text for the user in a console window is wide text, whatever the console's code page.
#include "cli/console.h"

#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// The characters of one row of the console's screen, trailing blanks dropped.
std::wstring ConsoleRow(HANDLE console, SHORT row) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(console, &info);
    std::wstring text(static_cast<std::size_t>(info.dwSize.X), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(console, text.data(), static_cast<DWORD>(text.size()), {0, row},
                                &read);
    text.resize(read);
    while (!text.empty() && text.back() == L' ')
        text.pop_back();
    return text;
}

TEST(Console, ChineseReadsRightAtCodePage936) {
    // A console of the test's own, set to the code page of a Chinese Windows.
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    SetConsoleOutputCP(936);
    std::FILE* console = std::fopen("CONOUT$", "w");
    ASSERT_NE(console, nullptr);
    const HANDLE handle =
        CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ASSERT_TRUE(GetConsoleScreenBufferInfo(handle, &info));
    const SHORT row = info.dwCursorPosition.Y;

    WriteText(console, "斜纹.heb: 下载完成，校验成功！\n");
    PrintText(console, "%s: %d\n", "读回", 42);
    std::fclose(console);
    // Where the glyph takes two cells a console may show it as two; compare the characters.
    std::wstring first = ConsoleRow(handle, row);
    std::wstring second = ConsoleRow(handle, static_cast<SHORT>(row + 1));
    CloseHandle(handle);
    FreeConsole();
    EXPECT_EQ(first, L"斜纹.heb: 下载完成，校验成功！");
    EXPECT_EQ(second, L"读回: 42");
}

} // namespace
