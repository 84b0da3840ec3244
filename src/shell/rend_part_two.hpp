#pragma once
// The second caching pass: right after a saved game is loaded it asks the cache for the god
// heroes that game owns and opens the village once they are captured. It shows nothing.
#include "runtime/display.hpp"

namespace shell {

class RendPartTwo : public rt::Sprite {
public:
    RendPartTwo();
    ~RendPartTwo() override;

    // True while it waits for the cache.
    bool waiting() const { return waiting_; }

private:
    void start();
    void step();
    bool waiting_ = false;
    bool started_ = false;
};

} // namespace shell
