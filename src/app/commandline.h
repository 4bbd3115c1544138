// The editor's command line: an optional leading `--lang zh|en`, then the program's path.
#pragma once

#include <filesystem>
#include <optional>

#include "doc/language.h"

struct SEditorCommandLine {
    // `--lang zh` or `--lang en` at the start of the line; anything else is part of the path.
    std::optional<ELanguage> language;
    // The rest of the line taken as one path: on Windows the raw text the system passes (one
    // pair of enclosing quotes removed), elsewhere the arguments' bytes joined by single blanks.
    // Empty when nothing was given.
    std::filesystem::path path;
};

// `argv` is what is left once Qt took its options (on Windows the system's raw line is read).
SEditorCommandLine ReadEditorCommandLine(int argc, char** argv);

#ifdef _WIN32
#include <string_view>

// A whole Windows command line, the program name first, as GetCommandLineW gives it.
SEditorCommandLine EditorCommandLineFrom(std::wstring_view line);
#endif
