/*
 * Checks the mapping between 64-bit positions and int bar values: one to one for a small range,
 * scaled onto kBarLimit for a long one. SetLast comes first, because it sets the range that the
 * conversions work with.
 */
#include "grid/scrollscale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

TEST(ScrollScale, SmallRangesAreCarriedAsTheyAre) {
    CScrollScale scale;
    scale.SetLast(1000);
    EXPECT_FALSE(scale.IsScaled());
    EXPECT_EQ(scale.GetBarMaximum(), 1000);
    for (std::uint64_t p : {0u, 1u, 999u, 1000u}) {
        EXPECT_EQ(scale.ToBar(p), static_cast<int>(p));
        EXPECT_EQ(scale.FromBar(static_cast<int>(p)), p);
    }
}

TEST(ScrollScale, LongRangesReachBothEndsAndStayMonotonic) {
    CScrollScale scale;
    // 7199999976 is above 4294967295, the largest 32-bit unsigned value, so a conversion that
    // narrowed to 32 bits would miss the end checks.
    const std::uint64_t last = 7200000006u - 30u;
    scale.SetLast(last);
    ASSERT_TRUE(scale.IsScaled());
    EXPECT_EQ(scale.GetBarMaximum(), CScrollScale::kBarLimit);
    EXPECT_EQ(scale.FromBar(0), 0u);
    EXPECT_EQ(scale.FromBar(scale.GetBarMaximum()), last);
    EXPECT_EQ(scale.ToBar(last), scale.GetBarMaximum());
    EXPECT_EQ(scale.ToBar(0), 0);
    std::uint64_t previous = 0;
    for (int bar = 0; bar <= CScrollScale::kBarLimit; bar += CScrollScale::kBarLimit / 64) {
        const std::uint64_t position = scale.FromBar(bar);
        EXPECT_GE(position, previous);
        // A position maps back onto the bar within one bar step.
        EXPECT_LE(std::abs(scale.ToBar(position) - bar), 1);
        previous = position;
    }
}

} // namespace
