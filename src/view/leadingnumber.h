// Reads a typed number the way the settings fields do: leading decimal digits, 0 without any.
#pragma once

#include <QString>
#include <cstdint>

// Blanks at both ends are ignored; reading stops at the first character that is not a digit.
// Numbers beyond the 32-bit range saturate at its maximum.
std::int32_t ReadLeadingNumber(const QString& text);
