// Replacing a file's contents so that a failed write never loses the previous file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Writes `bytes` to a temporary file beside `path`, flushes and closes it, then renames it over
// `path`; an existing target keeps its permission bits and must itself be writable. On any
// failure returns false, removes the temporary file and leaves the old file untouched.
bool ReplaceFileContents(const std::wstring& path, std::span<const std::uint8_t> bytes);
