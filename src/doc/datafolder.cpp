/*
 * Builds the path from environment variables anew on each call, and neither creates the folder nor
 * checks that it exists.
 */
#include "doc/datafolder.h"

#include <cstdlib>

namespace fs = std::filesystem;

fs::path UserDataFolder() {
    constexpr const char* kFolder = "Tessara";
#ifdef _WIN32
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    // An empty value counts as unset, since appending kFolder to it would give a path relative to
    // the working directory.
    if (!local || !*local)
        return {};
    const fs::path data = local;
#else
    fs::path data;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is invalid and is ignored.
    if (xdg && fs::path(xdg).is_absolute())
        data = xdg;
    else if (home && *home)
        data = fs::path(home) / ".local" / "share";
    else
        return {};
#endif
    return data / kFolder;
}
