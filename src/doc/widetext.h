// UTF-8 and wide-string conversion, and file-system paths from the wide paths the documents use.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Wide strings are UTF-16 where wchar_t has 16 bits (Windows) and UTF-32 elsewhere.
// Malformed input becomes U+FFFD instead of being dropped silently.
std::string WideToUtf8(std::wstring_view text);
std::wstring Utf8ToWide(std::string_view text);

// The path as the file system expects it: the wide form on Windows, UTF-8 bytes elsewhere,
// whatever the process locale is.
std::filesystem::path WidePath(const std::wstring& path);
