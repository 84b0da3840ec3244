// The clocks and the random source.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "runtime/clock.hpp"
#include "runtime/random.hpp"
#include "runtime/trace.hpp"

namespace {

// FakeClock takes a starting millis value and a starting date, and advance moves both: 1000 plus
// 100 ms of steps reads 1100. setDate then replaces the date outright, giving 5 and not 1105.
TEST(Clock, FakeClockMovesOnlyWhenAdvanced) {
    rt::FakeClock c(0, 1000);
    EXPECT_EQ(c.millis(), 0);
    c.advance(33.3);
    c.advance(33.3);
    c.advance(33.4);
    EXPECT_DOUBLE_EQ(c.millis(), 100);
    EXPECT_EQ(c.nowMs(), 1100);
    EXPECT_THROW(c.advance(-1), std::invalid_argument);
    c.setDate(5);
    EXPECT_EQ(c.nowMs(), 5);
}

TEST(Clock, SteadyClockStartsNearZeroAndNeverGoesBack) {
    rt::SteadyClock c;
    double a = c.millis();
    double b = c.millis();
    EXPECT_GE(a, 0);
    EXPECT_GE(b, a);
    EXPECT_GT(c.nowMs(), 1600000000000); // a date after 2020
}

TEST(Random, UnitFromBitsStaysBelowOne) {
    EXPECT_EQ(rt::unitFromBits(0), 0.0);
    // All 64 bits set is the critical input: dividing the whole integer by 2^64 in doubles would
    // round up to exactly 1.0. The expected 1 - 2^-53 is the largest double below one.
    EXPECT_LT(rt::unitFromBits(~0ull), 1.0);
    EXPECT_EQ(rt::unitFromBits(~0ull), 1.0 - 0x1.0p-53);
    EXPECT_EQ(rt::unitFromBits(1ull << 63), 0.5);
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    rt::SeededRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        double x = a.next();
        EXPECT_EQ(x, b.next());
        // c is drawn once in each pass, so all three generators stay at the same position in their
        // sequences.
        if (x != c.next()) differs = true;
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
    }
    EXPECT_TRUE(differs);
}

TEST(Random, DrawsAreRoughlyUniform) {
    rt::SeededRandom r(7);
    int buckets[10] = {};
    const int n = 100000;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        double x = r.next();
        sum += x;
        // The index relies on draws staying below one: 0.37 lands in bucket 3, while 1.0 would
        // write past the last bucket.
        ++buckets[static_cast<int>(x * 10)];
    }
    EXPECT_NEAR(sum / n, 0.5, 0.01);
    // Each bucket should hold 10000 draws, give or take 1000. The fixed seed makes the counts
    // repeat from run to run.
    for (int b : buckets) EXPECT_NEAR(b, n / 10, n / 100);
}

TEST(Random, ChosenSeedIsTheGivenOne) {
    EXPECT_EQ(rt::chooseSeed(std::uint64_t{99}), 99u);
    std::set<std::uint64_t> seeds;
    // The set drops repeated seeds, and two different ones among five are enough to pass.
    for (int i = 0; i < 5; ++i) seeds.insert(rt::chooseSeed(std::nullopt));
    EXPECT_GT(seeds.size(), 1u);
}

TEST(Random, ScriptedValuesComeInOrderAndRunningOutIsLoud) {
    rt::ScriptedRandom r({0.5, 0.0, 0.999});
    EXPECT_EQ(r.next(), 0.5);
    EXPECT_EQ(r.next(), 0.0);
    EXPECT_EQ(r.next(), 0.999);
    // The capture has to exist before the failing draw, or the message would be missed.
    rt::TraceCapture trace;
    EXPECT_THROW(r.next(), std::out_of_range);
    EXPECT_TRUE(trace.contains("ran out"));
    // Running out is not final: a value pushed afterwards is served by the next draw.
    r.push(0.25);
    EXPECT_EQ(r.next(), 0.25);
}

TEST(Random, ScriptedValuesMustLieInTheUnitRange) {
    // 1.0 is refused because the range is half open. NaN needs its own case since it compares
    // false with both limits.
    for (double bad : {1.0, -0.1, 2.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(rt::ScriptedRandom({bad}), std::invalid_argument) << bad;
}

} // namespace
