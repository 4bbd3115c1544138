// Text for the user on standard output or standard error: UTF-8 bytes into pipes and files as
// they are and, on Windows, wide text into a console window, whose code page (936 at a Chinese
// mill) would garble UTF-8 bytes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#if defined(__MINGW32__)
#define TESSARA_PRINTF_FORMAT(f, a) __attribute__((format(__MINGW_PRINTF_FORMAT, f, a)))
#elif defined(__GNUC__)
#define TESSARA_PRINTF_FORMAT(f, a) __attribute__((format(printf, f, a)))
#else
#define TESSARA_PRINTF_FORMAT(f, a)
#endif

void WriteText(std::FILE* stream, std::string_view utf8);
// printf into WriteText.
void PrintText(std::FILE* stream, const char* format, ...) TESSARA_PRINTF_FORMAT(2, 3);

// The columns a terminal gives the text: two for a Chinese character or a full-width sign, one
// for any other.
std::size_t DisplayWidth(std::string_view utf8);
// The text padded with spaces to `width` columns, on the right (left-aligned) or on the left.
std::string PadLeftAligned(std::string_view utf8, std::size_t width);
std::string PadRightAligned(std::string_view utf8, std::size_t width);
