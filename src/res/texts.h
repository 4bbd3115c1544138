// Every user-visible text of the system, as wide literals shared by the core and the GUI.
#pragma once

#include <string_view>

namespace texts {

// Document
inline constexpr std::wstring_view kUntitledPrefix = L"未命名";

} // namespace texts
