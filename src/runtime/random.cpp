/*
 * Supplies the random draws: a seeded generator whose whole sequence follows from one 64-bit seed,
 * and a scripted one that replays a checked list. Changing the arithmetic or the order of steps in
 * the seeded one changes what every existing seed produces.
 */
#include "runtime/random.hpp"

#include <chrono>
#include <random>
#include <stdexcept>
#include <string>

#include "runtime/trace.hpp"

namespace rt {

namespace {
// Advances x by a fixed step, wrapping at 64 bits, then mixes a copy, so repeated calls on one
// variable give a series.
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must be 1 to 63; 0 would shift right by 64, which is undefined.
constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// NaN fails both comparisons and is therefore rejected.
bool inUnitRange(double v) { return v >= 0.0 && v < 1.0; }
} // namespace

SeededRandom::SeededRandom(std::uint64_t seed) : seed_(seed) {
    std::uint64_t x = seed;
    // An all-zero state would produce zeros forever. The mixing is one-to-one and the four inputs
    // differ, so at most one word is zero, even for seed 0.
    for (auto& s : s_) s = splitmix64(x);
}

std::uint64_t SeededRandom::nextBits() {
    // The result and t both read s_[1] before the lines below overwrite it, and each XOR uses
    // words already updated above it.
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

std::uint64_t chooseSeed(std::optional<std::uint64_t> given) {
    // Tests presence, not value, so a given seed of 0 is kept.
    if (given) return *given;
    std::random_device rd;
    std::uint64_t s = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    return s ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

ScriptedRandom::ScriptedRandom(std::vector<double> values) {
    for (double v : values) push(v);
}

void ScriptedRandom::push(double value) {
    // Checked before storing, so a refused value leaves the list as it was.
    if (!inUnitRange(value)) throw std::invalid_argument("scripted random value " + std::to_string(value) + " is outside [0, 1)");
    values_.push_back(value);
}

double ScriptedRandom::next() {
    // Failing doesn't move next_, so a later push lets drawing go on.
    if (next_ >= values_.size()) {
        std::string msg = "random: the scripted values ran out after " + std::to_string(values_.size()) + " draws";
        trace(msg);
        throw std::out_of_range(msg);
    }
    return values_[next_++];
}

} // namespace rt
