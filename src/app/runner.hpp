#pragma once
// Runs the program: in a window at 30 frames a second, or headless for an exact number of
// frames as fast as possible, with scripted input and screenshots.
#include <iosfwd>

#include "runtime/options.hpp"

namespace app {

// Exit codes: 0 done, 1 the platform failed (no window, a screenshot not written),
// 2 bad input (options, script).
int run(const rt::Options& options, std::ostream& err);

} // namespace app
