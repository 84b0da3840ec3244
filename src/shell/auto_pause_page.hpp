#pragma once
// The tap-to-resume page shown over the game after a focus loss: one frame per language.
#include "runtime/movie_clip.hpp"

namespace shell {

class AutoPausePage : public rt::MovieClip {
public:
    AutoPausePage();
    // Binds the class to its symbol (done once at start-up; harmless again).
    static void bindSymbol();
};

} // namespace shell
