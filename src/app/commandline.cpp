/*
 * Recovers a path with blanks in it from a command line, by cutting the program name off the raw
 * text on Windows and by rejoining the split arguments elsewhere.
 */
#include "app/commandline.h"

#ifdef _WIN32
#include <windows.h>

std::filesystem::path PathFromCommandLine(std::wstring_view line) {
    std::size_t i = 0;
    if (line.starts_with(L'"')) {
        i = line.find(L'"', 1);
        // A quote that is never closed makes the whole line the program name, which leaves an
        // empty path.
        i = i == std::wstring_view::npos ? line.size() : i + 1;
    } else {
        while (i < line.size() && line[i] != L' ' && line[i] != L'\t')
            ++i;
    }
    while (i < line.size() && (line[i] == L' ' || line[i] == L'\t'))
        ++i;
    // A file manager quotes the path it passes; the quotes are not part of the name.
    std::wstring_view text = line.substr(i);
    // The size check keeps a lone quote from counting as both ends.
    if (text.size() >= 2 && text.starts_with(L'"') && text.ends_with(L'"'))
        text = text.substr(1, text.size() - 2);
    return std::filesystem::path(std::wstring(text));
}

std::filesystem::path GetCommandLinePath(int, char**) {
    return PathFromCommandLine(GetCommandLineW());
}

#else

std::filesystem::path GetCommandLinePath(int argc, char** argv) {
    std::string path;
    for (int i = 1; i < argc; ++i)
        path.append(i > 1 ? " " : "").append(argv[i]);
    return std::filesystem::path(path);
}

#endif
