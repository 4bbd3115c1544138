// Carries a scroll position that may exceed an int on a scroll bar, scaling the bar when needed.
#pragma once

#include <cstdint>

class CScrollScale {
public:
    // Largest bar maximum used as it is; longer ranges are scaled onto it.
    static constexpr int kBarLimit = 1 << 30;

    // `last` is the largest position the content can take.
    void SetLast(std::uint64_t last) { m_nLast = last; }
    std::uint64_t GetLast() const { return m_nLast; }
    bool IsScaled() const { return m_nLast > static_cast<std::uint64_t>(kBarLimit); }

    int GetBarMaximum() const { return IsScaled() ? kBarLimit : static_cast<int>(m_nLast); }
    int ToBar(std::uint64_t position) const;
    std::uint64_t FromBar(int bar) const;

private:
    std::uint64_t m_nLast = 0;
};
