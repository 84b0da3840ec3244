#include "runtime/clock.hpp"

#include <cmath>
#include <stdexcept>

namespace rt {

SteadyClock::SteadyClock() : start_(std::chrono::steady_clock::now()) {}

double SteadyClock::millis() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

std::int64_t SteadyClock::nowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void FakeClock::advance(double ms) {
    if (!(ms >= 0)) throw std::invalid_argument("a clock only moves forward");
    millis_ += ms;
    elapsed_ += ms;
    // Whole milliseconds of the total, so steps of a third of a frame add up exactly.
    date_ = dateBase_ + static_cast<std::int64_t>(std::floor(elapsed_ + 1e-6));
}

} // namespace rt
