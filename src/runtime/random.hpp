#pragma once
// The one random source of the game: every "random" of the rules is a fresh uniform real in
// [0, 1) drawn from here. The seeded generator makes a run repeatable (--seed); the scripted
// double hands out given values in order.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace rt {

class Random {
public:
    virtual ~Random() = default;
    // A uniform real in [0, 1); never 1.0.
    virtual double next() = 0;
};

// Turns 64 random bits into a real in [0, 1) from their top 53 bits.
constexpr double unitFromBits(std::uint64_t bits) { return static_cast<double>(bits >> 11) * 0x1.0p-53; }

// xoshiro256** seeded through splitmix64.
class SeededRandom : public Random {
public:
    explicit SeededRandom(std::uint64_t seed);
    double next() override { return unitFromBits(nextBits()); }
    std::uint64_t nextBits();
    std::uint64_t seed() const { return seed_; }

private:
    std::uint64_t seed_;
    std::uint64_t s_[4];
};

// A seed for the run: the given one (--seed), else one from the system's entropy.
std::uint64_t chooseSeed(std::optional<std::uint64_t> given);

// Returns the given values in order. Running out is a fault of the test: it is traced and
// throws std::out_of_range.
class ScriptedRandom : public Random {
public:
    // Every value must lie in [0, 1) (std::invalid_argument otherwise).
    explicit ScriptedRandom(std::vector<double> values);
    double next() override;
    void push(double value);
    std::size_t used() const { return next_; }
    std::size_t left() const { return values_.size() - next_; }

private:
    std::vector<double> values_;
    std::size_t next_ = 0;
};

} // namespace rt
