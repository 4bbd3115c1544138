/*
 * Maps row positions onto bar values of at most 2^30 and back. Both ends match exactly; values
 * between them round down, so a scaled round trip can land on an earlier row.
 */
#include "grid/scrollscale.h"

int CScrollScale::ToBar(std::uint64_t position) const {
    if (position >= m_nLast)
        return GetBarMaximum();
    if (!IsScaled())
        return static_cast<int>(position);
    // Floating point, because position * 2^30 overflows 64 bits from position 2^34 on.
    return static_cast<int>(static_cast<long double>(position) * kBarLimit /
                            static_cast<long double>(m_nLast));
}

std::uint64_t CScrollScale::FromBar(int bar) const {
    if (bar <= 0)
        return 0;
    if (bar >= GetBarMaximum())
        return m_nLast;
    if (!IsScaled())
        return static_cast<std::uint64_t>(bar);
    return static_cast<std::uint64_t>(static_cast<long double>(bar) *
                                      static_cast<long double>(m_nLast) / kBarLimit);
}
