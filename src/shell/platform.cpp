/*
 * Holds the one set of service pointers; a random draw or a time asked for while its service is
 * not set gives 0.
 */
#include "shell/platform.hpp"

#include "runtime/clock.hpp"
#include "runtime/random.hpp"

namespace shell {
namespace {
Platform g_platform;
}

Platform& platform() { return g_platform; }
void setPlatform(const Platform& p) { g_platform = p; }

double random() { return g_platform.random ? g_platform.random->next() : 0.0; }
double clockMillis() { return g_platform.clock ? g_platform.clock->millis() : 0.0; }
long long dateMillis() { return g_platform.clock ? static_cast<long long>(g_platform.clock->nowMs()) : 0; }

} // namespace shell
