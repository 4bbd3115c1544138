/*
 * Writes UTF-8 text to a stream, and measures and pads it by terminal columns. PrintText formats
 * into a string and hands it to WriteText, which on Windows tries the console window first and
 * otherwise writes the bytes unchanged. Both padding functions get their spaces from Spaces, which
 * relies on DisplayWidth.
 */
#include "cli/console.h"

#include <cstdarg>
#include <string>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <windows.h>

namespace {

// True when the text went to a console window.
bool WriteToConsole(std::FILE* stream, std::string_view utf8) {
    const int fd = _fileno(stream);
    const auto handle =
        fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    // GetConsoleMode fails for a pipe or a file; false then tells WriteText to write the bytes
    // itself.
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return false;
    std::fflush(stream); // what went through the stream before comes first
    const int length = static_cast<int>(utf8.size());
    // The first call has no buffer and only returns the length needed. The byte count is passed
    // explicitly, so no terminating null is counted.
    std::wstring wide(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0)),
        L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(),
                        static_cast<int>(wide.size()));
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return true;
}

} // namespace
#endif

void WriteText(std::FILE* stream, std::string_view utf8) {
#ifdef _WIN32
    if (WriteToConsole(stream, utf8))
        return;
#endif
    std::fwrite(utf8.data(), 1, utf8.size(), stream);
}

void PrintText(std::FILE* stream, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    // The measuring pass uses up args, so the second pass needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length > 0) {
        // One char more for the null that vsnprintf writes; pop_back removes it so that it isn't
        // printed.
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, again);
        text.pop_back();
        WriteText(stream, text);
    }
    va_end(again);
}

namespace {

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

std::string Spaces(std::string_view utf8, std::size_t width) {
    // Text that already fills the width gets no spaces and is never cut.
    const std::size_t used = DisplayWidth(utf8);
    return std::string(used < width ? width - used : 0, ' ');
}

} // namespace

std::size_t DisplayWidth(std::string_view utf8) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // Keeps the lead byte's payload bits: the mask is 0x1F for two bytes, 0x0F for three, 0x07
        // for four. E6 A0 A1 gives 6, then 0x1A0, then 0x6821, which IsWide counts as two columns.
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        width += IsWide(c) ? 2 : 1;
        i += length;
    }
    return width;
}

std::string PadLeftAligned(std::string_view utf8, std::size_t width) {
    return std::string(utf8) + Spaces(utf8, width);
}

std::string PadRightAligned(std::string_view utf8, std::size_t width) {
    return Spaces(utf8, width) + std::string(utf8);
}
