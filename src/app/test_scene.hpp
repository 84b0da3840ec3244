#pragma once
// A scene that exercises the display runtime until the game's screens exist: a node grid
// that lights up under the pointer, a token that can be dragged, a turning mirrored emblem,
// text in several scripts and the last key pressed.
#include <memory>

#include "runtime/display.hpp"

namespace app {

std::shared_ptr<rt::Sprite> makeTestScene(int width, int height);

} // namespace app
