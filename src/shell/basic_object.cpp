#include "shell/basic_object.hpp"

#include "runtime/events.hpp"
#include "shell/gm.hpp"

namespace shell {

BasicObject::BasicObject() = default;

// A frame step whose object is gone is skipped by the stage, so nothing to undo here.
BasicObject::~BasicObject() = default;

void BasicObject::initBO() {
    container = rt::make<rt::Sprite>();
    addChild(container);
    if (rended) {
        bitmap = rt::make<rt::Bitmap>();
        bitmap->smoothing = true;
        container->addChild(bitmap);
        TotalFrameN = static_cast<int>(bmpDataArr ? bmpDataArr->size() : 0) + 1;
    } else if (myAnimation) {
        TotalFrameN = myAnimation->totalFrames();
    }
    initUnit();
    // The stage keeps no hold on the object: one dropped without ClearUp simply stops.
    addEventListener(rt::EventType::ENTER_FRAME, this, "BasicHandler", [this](rt::Event&) { BasicHandler(); });
    stepping_ = true;
    mouseEnabled = false;
    mouseChildren = false;
}

void BasicObject::initUnit() {}

void BasicObject::BasicHandler() {
    const std::string& state = GM::s.GameState;
    if (state == "paused" || state == "leaved") return;
    enterFrame();
}

void BasicObject::enterFrame() {
    if (!notShowing) AnimationControl();
}

void BasicObject::AnimationControl() {
    if (nextF < TotalFrameN) ++nextF;
    if (nextF >= TotalFrameN) {
        nextF = TotalFrameN;
        if (endToRemove) {
            ClearUp();
            return;
        }
        if (autoReplay) nextF = 1;
    }
    updateFrame(nextF);
}

void BasicObject::updateFrame(int f) {
    if (rended) {
        // Under lessFrame the cache holds no picture for even frames: the odd one before stays.
        if (GM::s.lessFrame && f % 2 == 0) return;
        if (!bitmap || !container || !bmpDataArr || !posiSizeArr || f < 1) return;
        const auto i = static_cast<std::size_t>(f - 1);
        if (i >= bmpDataArr->size() || i >= posiSizeArr->size()) return;
        const rt::BitmapDataPtr& picture = (*bmpDataArr)[i];
        const FramePlacement& place = (*posiSizeArr)[i];
        if (!picture || place.size() < 4) return;
        bitmap->bitmapData = picture;
        container->x = place[0];
        container->y = place[1];
        bitmap->smoothing = true;
    } else if (myAnimation) {
        myAnimation->gotoAndStop(f);
    }
}

void BasicObject::ClearUp() {
    if (stepping_) {
        removeEventListener(rt::EventType::ENTER_FRAME, this, "BasicHandler");
        stepping_ = false;
    }
    removeFromParent();
    if (rended) {
        bmpDataArr.reset();
        bitmap.reset();
    }
}

} // namespace shell
