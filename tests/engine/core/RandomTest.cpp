/*
 * Checks the bounds and the repeatability of Random by drawing many values from fixed seeds, so a
 * run does not depend on chance.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"

namespace eb {
namespace {

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random r(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 10000; ++i) {
        const int n = r.range(0, 3);  // half-open: 0, 1 or 2
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        // Both ends have to turn up, so a range stuck on one value does not pass.
        sawLow |= n == 0;
        sawHigh |= n == 2;
        const float f = r.range(-2.0f, 5.0f);  // closed
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 5.0f);
        ASSERT_NEAR(glm::length(r.onUnitSphere()), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.range(5, 5), 5) << "an empty range gives its minimum";
    // A maximum below the minimum counts as empty as well.
    EXPECT_EQ(r.range(-3, -10), -3);
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 1000000);
        EXPECT_EQ(x, b.range(0, 1000000));
        // One differing draw is enough, since two seeds may agree now and then.
        differs |= x != c.range(0, 1000000);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace eb
