// The program path given on the editor's command line.
#pragma once

#include <filesystem>

// The whole command line after the program name, taken as one path: on Windows the raw text the
// system passes (one pair of enclosing quotes removed), elsewhere the arguments' bytes joined by
// single blanks. Empty when nothing was given. `argv` is what is left once Qt took its options.
std::filesystem::path GetCommandLinePath(int argc, char** argv);

#ifdef _WIN32
#include <string_view>

// The path in a whole Windows command line, the program name first, as GetCommandLineW gives it.
std::filesystem::path PathFromCommandLine(std::wstring_view line);
#endif
