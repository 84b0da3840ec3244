#pragma once
// The small show pieces of the battle that live a few frames and remove themselves: the two
// holders of floating numbers and words, the confetti ribbons of a treasure room, and the
// authored hit, skill and trail clips. None of them looks at the pause state: they play on
// while the battle is paused.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/bitmap.hpp"
#include "runtime/movie_clip.hpp"

namespace battle {

// A text bitmap that rises and fades.
class NormalGoUpTxtMC : public rt::Sprite {
public:
    // Draws the step once: (2 + 2 * random) * appScale, rounded to a whole number.
    explicit NormalGoUpTxtMC(rt::BitmapDataPtr picture);
    ~NormalGoUpTxtMC() override;
    double dy = 0;
    std::int32_t inc = 0;
    std::shared_ptr<rt::Bitmap> bitmap;
    void step();
    // Stops the step and leaves the layer.
    void ClearUp();

private:
    bool stepping_ = false;
};

// A text bitmap that jumps up, falls with a sideways drift and fades once falling.
class CostDamageTxtMC : public rt::Sprite {
public:
    explicit CostDamageTxtMC(rt::BitmapDataPtr picture);
    ~CostDamageTxtMC() override;
    double DropY = 0;  // vertical speed, negative upward
    double dx = 0;
    double dy = 0;     // gravity
    std::int32_t left = 1;
    std::int32_t inc = 0;
    std::shared_ptr<rt::Bitmap> bitmap;
    void step();
    void ClearUp();

private:
    bool stepping_ = false;
};

// One confetti ribbon; its clip has one colour per frame and stays on the frame it is given.
class ColorRibbon : public rt::MovieClip {
public:
    ColorRibbon();
    ~ColorRibbon() override;
    double DropX = 0;
    double DropY = 0;
    double dx = 0, dy = 0;
    std::int32_t left = 1;
    std::int32_t inc = 0;
    std::int32_t lastTime = 40;
    std::int32_t startRotation = 0;
    void step();
    void ClearUp();

private:
    bool stepping_ = false;
};

// An authored clip that plays once by itself and, at its last frame, stops and leaves its
// parent.
class OneShotClip : public rt::MovieClip {
public:
    explicit OneShotClip(int endFrame);
    int endFrame() const { return endFrame_; }

private:
    int endFrame_;
};

class FloatTexts {
public:
    // The self-removing clips and the frame at which each one ends.
    static const std::vector<std::pair<std::string, int>>& oneShotClips();
    // Binds the classes above to their clips (once; later calls do nothing).
    static void bindClips();
};

} // namespace battle
