// Turns the shared wide texts into QString for the GUI.
#pragma once

#include <QString>
#include <string_view>

inline QString QT(std::wstring_view text) {
    return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
}
