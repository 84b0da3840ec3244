#pragma once
// The opening story of a new game: the story clip of the language, paged by its next button,
// ending in the choice of the two starting heroes and the hand-over to the first battle.
#include <memory>
#include <string>

#include "runtime/movie_clip.hpp"

namespace screens {

// One of the five story clips: it waits on its stop frames and, at its last frame, asks for
// the first battle and takes itself off.
class StoryClip : public rt::MovieClip {
public:
    static constexpr int kStops[] = {80, 132, 182, 217};
    static constexpr int kLastFrame = 243;
    StoryClip();
};

class StartStory : public rt::Sprite {
public:
    StartStory();
    ~StartStory() override;

    // The story clip by language code ("zh-CN" and "zh-TW" share one; unknown: English).
    static const char* clipFor(const std::string& language);

    // Presses of the next button so far.
    int clickTimeInc = 0;
    // The story clip of the language, from the set-up until it has taken itself off.
    rt::MovieClipPtr story;
    // Whether releases are still taken.
    bool listening() const { return listening_; }

private:
    void setUp();
    void onRelease(rt::Event& e);
    void endInput();
    bool listening_ = false;
    bool setUp_ = false;
};

} // namespace screens
