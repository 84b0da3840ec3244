#pragma once
// Hands the game manager the factories and hooks that this part of the game provides.

namespace services {

// Sets the factories on GM; called once at start-up, before the first screen is built, and by
// tests that build whole screens.
void install();

} // namespace services
