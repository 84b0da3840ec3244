#pragma once
// A headless stage with the software renderer: build a tree, step frames, inject pointer
// and key input through the real hit test, and read the composed pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/stage.hpp"
#include "runtime_sdl/sdl_video.hpp"

namespace testing_support {

struct Rgb {
    int r, g, b;
};

class Headless {
public:
    explicit Headless(int w = 200, int h = 200) {
        std::string why;
        video = rt::sdl::Video::createHeadless(w, h, &why);
        if (!video) ADD_FAILURE() << why;
        stage = rt::make<rt::Stage>(w, h);
    }
    // Runs n frames: input, frame handlers, timelines, then composes the frame.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            stage->runFrame();
            video->renderStage(*stage);
        }
        frame_.reset();
    }
    void press(double x, double y) { stage->queuePointer(rt::PointerAction::Press, x, y); }
    void move(double x, double y) { stage->queuePointer(rt::PointerAction::Move, x, y); }
    void release(double x, double y) { stage->queuePointer(rt::PointerAction::Release, x, y); }
    void tap(double x, double y) {
        press(x, y);
        release(x, y);
        step();
    }
    Rgb pixel(int x, int y) {
        if (!frame_) frame_ = video->readPixels();
        std::uint32_t p = frame_->getPixel32(x, y);
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }
    rt::BitmapDataPtr frame() {
        if (!frame_) frame_ = video->readPixels();
        return frame_;
    }

    std::unique_ptr<rt::sdl::Video> video;
    std::shared_ptr<rt::Stage> stage;

private:
    rt::BitmapDataPtr frame_;
};

inline bool near(Rgb a, Rgb b, int tol = 6) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

} // namespace testing_support
