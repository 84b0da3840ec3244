#pragma once
// The frame meter: measures the frame rate every ten frames. Nothing reads it and it draws
// nothing.
#include "runtime/display.hpp"

namespace shell {

class FPS : public rt::Sprite {
public:
    FPS();

    double numFrames = 0;
    double interval = 10;
    double startTime;
    double actualFPS = 30;
    double elapsedSeconds = 30;
    double now = 0;

private:
    void onFrame();
};

} // namespace shell
