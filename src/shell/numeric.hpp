#pragma once
// Number conventions shared by every rule of the game.
//
// Unit numbers (health, armor, attack, damage, counters) are 32-bit integers. Every rule
// computes in 64-bit reals in its written order and converts only where a value is stored
// into an integer; the conversion cuts toward zero. These helpers are the only place where
// a real becomes an int, so no input (NaN, infinity, huge values) can reach undefined
// behaviour: NaN gives 0 and anything beyond the int range saturates.
//
// "rounded" is floor(x + 0.5): halves go up, also for negative numbers (2.5 gives 3,
// -2.5 gives -2). std::round sends -2.5 to -3 and is not what the game does.
#include <cmath>
#include <cstdint>
#include <limits>

namespace shell {

// Cuts toward zero into a 32-bit int; NaN gives 0, out of range saturates.
constexpr std::int32_t toInt(double x) noexcept {
    if (x != x) return 0;  // NaN
    // Every double strictly between these two bounds truncates to a value in range.
    if (x >= 2147483648.0) return std::numeric_limits<std::int32_t>::max();
    if (x <= -2147483649.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

// Rounds down into a 32-bit int, with the same safety as toInt.
inline std::int32_t floorInt(double x) noexcept { return toInt(std::floor(x)); }

// The nearest whole number with halves going up: floor(x + 0.5), as a real.
inline double rounded(double x) noexcept { return std::floor(x + 0.5); }

// rounded(x) as a 32-bit int, with the same safety as toInt.
inline std::int32_t roundedInt(double x) noexcept { return toInt(rounded(x)); }

} // namespace shell
