#pragma once
// The clocks of the game: milliseconds since the application started (frame meter, the
// repeat rule of interface sounds) and the current date and time (the reward-video wait).
// Game code reads time only through a Clock, so tests can drive it.
#include <chrono>
#include <cstdint>

namespace rt {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock started; never goes backwards.
    virtual double millis() const = 0;
    // The current date and time: milliseconds since 1970-01-01 UTC.
    virtual std::int64_t nowMs() const = 0;
};

// The real clocks: a steady clock for millis() and the system clock for the date.
class SteadyClock : public Clock {
public:
    SteadyClock();
    double millis() const override;
    std::int64_t nowMs() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

// A clock that moves only when told to.
class FakeClock : public Clock {
public:
    explicit FakeClock(double startMillis = 0, std::int64_t dateMs = 1700000000000) : millis_(startMillis), date_(dateMs) {}
    double millis() const override { return millis_; }
    std::int64_t nowMs() const override { return date_; }

    // Moves both clocks forward (the date by the whole milliseconds passed).
    void advance(double ms);
    void setDate(std::int64_t dateMs) {
        date_ = dateBase_ = dateMs;
        elapsed_ = 0;
    }

private:
    double millis_;
    std::int64_t date_;
    double elapsed_ = 0; // since the date was last set
    std::int64_t dateBase_ = date_;
};

} // namespace rt
