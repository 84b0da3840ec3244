#include "shell/fps.hpp"

#include "runtime/stage.hpp"
#include "shell/platform.hpp"

namespace shell {

FPS::FPS() : startTime(clockMillis()) {
    // Once on the stage, the meter steps on every frame event. The registration is tied to
    // the meter's own life, so a meter that is gone is never called.
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "onStage", [this](rt::Event&) {
        removeEventListener(rt::EventType::ADDED_TO_STAGE, this, "onStage");
        addEventListener(rt::EventType::ENTER_FRAME, this, "fps", [this](rt::Event&) { onFrame(); });
    });
}

void FPS::onFrame() {
    numFrames += 1;
    if (numFrames == interval) {
        now = clockMillis();
        elapsedSeconds = (now - startTime) / 1000;
        actualFPS = numFrames / elapsedSeconds;
        startTime = now;
        numFrames = 0;
    }
}

} // namespace shell
