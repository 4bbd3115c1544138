// The user's data folder of Tessara: where the download log and the editor's recovery copies
// live.
#pragma once

#include <filesystem>

// Linux: $XDG_DATA_HOME/Tessara, by default ~/.local/share/Tessara; Windows:
// %LOCALAPPDATA%\Tessara. Empty when neither variable gives a folder.
std::filesystem::path UserDataFolder();
