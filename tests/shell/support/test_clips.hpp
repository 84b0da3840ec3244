#pragma once
// Clips made in code for the cache and animation tests: each frame draws one rectangle (or
// nothing), so the drawn bounds of every frame are known exactly.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/geom.hpp"
#include "runtime/movie_clip.hpp"
#include "runtime/shape.hpp"

namespace testing_support {

// The drawn area of a frame (from 1), or none for an empty frame.
using FrameArea = std::function<std::optional<rt::Rect>(int)>;

class RectClip : public rt::MovieClip {
public:
    RectClip(int frames, FrameArea area, std::vector<rt::FrameLabel> labels, std::string className)
        : rt::MovieClip(makeTimeline(frames, std::move(labels)), std::move(className)), area_(std::move(area)) {
        shape_ = rt::make<rt::Shape>();
        addChild(shape_);
        for (int f = 1; f <= frames; ++f) addFrameScript(f, [this, f] { draw(f); });
        draw(1);
    }
    // Frames whose goto fails (a broken clip), from this frame on.
    int failFrom = 0;

private:
    static rt::TimelinePtr makeTimeline(int frames, std::vector<rt::FrameLabel> labels) {
        auto t = std::make_shared<rt::Timeline>();
        t->totalFrames = frames;
        t->labels = std::move(labels);
        return t;
    }
    void draw(int f) {
        if (failFrom > 0 && f >= failFrom) throw std::runtime_error("broken frame " + std::to_string(f));
        auto& g = shape_->graphics();
        g.clear();
        if (auto r = area_(f)) {
            g.beginFill(0xCC3311);
            g.drawRect(r->x, r->y, r->width, r->height);
            g.endFill();
        }
    }
    FrameArea area_;
    std::shared_ptr<rt::Shape> shape_;
};

inline std::shared_ptr<RectClip> makeRectClip(int frames, FrameArea area = {}, std::vector<rt::FrameLabel> labels = {},
                                              std::string className = "TestRectClip") {
    if (!area) area = [](int f) { return std::optional<rt::Rect>(rt::Rect{-10.0 - f, -20, 20.0 + f, 30}); };
    return rt::make<RectClip>(frames, std::move(area), std::move(labels), std::move(className));
}

// A clip made only of labels (no drawing), e.g. for label reading.
inline rt::MovieClipPtr makeLabelledClip(int frames, std::vector<rt::FrameLabel> labels) {
    auto t = std::make_shared<rt::Timeline>();
    t->totalFrames = frames;
    t->labels = std::move(labels);
    return rt::make<rt::MovieClip>(t, "TestLabelledClip");
}

} // namespace testing_support
