/*
 * Turns field text into a count that is never negative; a leading sign stops the reading and gives
 * 0.
 */
#include "view/leadingnumber.h"

#include <algorithm>
#include <limits>

std::int32_t ReadLeadingNumber(const QString& text) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (const QChar c : text.trimmed()) {
        if (c < u'0' || c > u'9')
            break;
        // Clamped at each digit, so the 64-bit product cannot overflow however long the text.
        value = std::min(kMax, value * 10 + (c.unicode() - u'0'));
    }
    return static_cast<std::int32_t>(value);
}
