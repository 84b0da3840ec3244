#pragma once
// The black transition cover shown over a screen change, and restarting a clip from frame 1.
#include <memory>

#include "runtime/display.hpp"

namespace shell {

// The authored cover clip "BlackTransCover"; an empty clip while the art is missing.
std::shared_ptr<rt::DisplayObject> makeBlackTransCover();
// Plays a clip again from its first frame; other objects are left alone.
void restartClip(rt::DisplayObject& obj);

} // namespace shell
