#pragma once
// The ending film that plays after the final boss falls, its skip button, and the village
// background clip.
#include "runtime/movie_clip.hpp"
#include "screens/buttons/button_symbols.hpp"

namespace shell {

class EndingAnimation : public rt::MovieClip {
public:
    static constexpr int kLogoFrame = 178;
    static constexpr int kFadeFrame = 1024;
    static constexpr int kLastFrame = 1063;

    EndingAnimation();
    // Jumps to the frame before the last one and plays on, so the next frame ends the film.
    void skip();
};

class SkipEndingBtn : public screens::ButtonSymbol {
public:
    SkipEndingBtn() : screens::ButtonSymbol(5) {}
};

// The village background stays on its first frame.
class TroopsPageBg : public rt::MovieClip {
public:
    TroopsPageBg();
};

// Binds the three classes to their symbols (once at start-up; harmless again).
void bindShellClips();

} // namespace shell
