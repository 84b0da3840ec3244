#pragma once
// The village's tip clips. Most are plain authored clips; the full-squad tip takes itself off
// its layer at its frame 82.
#include "runtime/movie_clip.hpp"

namespace screens {

class FullHeroTip : public rt::MovieClip {
public:
    static constexpr int kLastFrame = 82;
    FullHeroTip();
};

// Binds the classes of the tip clips to their symbols.
void bindTipSymbols();

} // namespace screens
