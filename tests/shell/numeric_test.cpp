/*
 * Pins down how doubles become 32-bit integers, and how rounding works when the result stays a
 * double. One table feeds each input to all three integer conversions, so the inputs where they
 * differ, such as negative fractions, stand side by side. Values beyond the range stop at its
 * nearer end and NaN becomes 0, where a plain C++ cast would be undefined.
 */
#include "shell/numeric.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct IntCase {
    double x;
    std::int32_t truncated;
    std::int32_t floored;
    std::int32_t rounded;
};

TEST(Numeric, IntConversionsCutFloorAndRoundHalfUp) {
    const IntCase cases[] = {
        {0.0, 0, 0, 0},
        {-0.0, 0, 0, 0},
        {2.5, 2, 2, 3},
        {-2.5, -2, -3, -2},  // halves go up, also below zero
        {-2.6, -2, -3, -3},
        {-0.4, 0, -1, 0},
        {0.5, 0, 0, 1},
        {-0.5, 0, -1, 0},
        {1.4999999, 1, 1, 1},
        {19.5, 19, 19, 20},
        {2147483647.0, kMax, kMax, kMax},
        {2147483647.9, kMax, kMax, kMax},  // rounds up past the range and saturates
        {2147483648.0, kMax, kMax, kMax},
        {-2147483648.0, kMin, kMin, kMin},
        {-2147483648.9, kMin, kMin, kMin},
        {-2147483649.0, kMin, kMin, kMin},
        {1e300, kMax, kMax, kMax},
        {-1e300, kMin, kMin, kMin},
        {kInf, kMax, kMax, kMax},
        {-kInf, kMin, kMin, kMin},
        {kNaN, 0, 0, 0},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(shell::toInt(c.x), c.truncated);
        EXPECT_EQ(shell::floorInt(c.x), c.floored);
        EXPECT_EQ(shell::roundedInt(c.x), c.rounded);
    }
}

// 1e12 + 0.5 fits a double exactly, so the half is really there to be rounded up.
TEST(Numeric, RoundedStaysReal) {
    EXPECT_EQ(shell::rounded(2.5), 3.0);
    EXPECT_EQ(shell::rounded(-2.5), -2.0);
    EXPECT_EQ(shell::rounded(1e12 + 0.5), 1e12 + 1);  // beyond the int range, still exact
    EXPECT_EQ(shell::rounded(-kInf), -kInf);
}

// Checked while compiling, so toInt must stay constexpr. Cutting goes towards zero: -7.9 gives -7,
// where a floor would give -8.
static_assert(shell::toInt(-7.9) == -7);
static_assert(shell::toInt(7.9) == 7);

} // namespace
