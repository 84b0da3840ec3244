/*
 * Moves the battle's short-lived pieces frame by frame and takes them off the display. Both kinds
 * of text and the ribbons register a frame listener when constructed; their step counts in inc,
 * moves and fades the piece, and ends in ClearUp, which drops the listener and leaves the parent.
 * The clips of the table have no such step: a script on their end frame removes them. bindClips
 * ties library names to these classes, so it has to run before such a clip is created by name.
 */
#include "battle/float_texts.hpp"

#include <cmath>
#include <cstdlib>

#include "runtime/events.hpp"
#include "runtime/library.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/platform.hpp"

namespace battle {

// ---- Rising text

NormalGoUpTxtMC::NormalGoUpTxtMC(rt::BitmapDataPtr picture) {
    bitmap = rt::make<rt::Bitmap>(std::move(picture), true);
    addChild(bitmap);
    dy = shell::rounded(shell::GM::s.appScale * (2 + 2 * shell::random()));
    mouseEnabled = false;
    mouseChildren = false;
    addEventListener(rt::EventType::ENTER_FRAME, this, "NormalGoUpTxtMC", [this](rt::Event&) { step(); });
    stepping_ = true;
}

NormalGoUpTxtMC::~NormalGoUpTxtMC() = default;

void NormalGoUpTxtMC::step() {
    y -= dy;
    ++inc;
    // Steps 26 to 30 take 0.2 each off the alpha, so a text that starts opaque is invisible when
    // step 31 removes it.
    if (inc > 30) {
        ClearUp();
    } else if (inc > 25) {
        alpha -= 0.2;
    }
}

void NormalGoUpTxtMC::ClearUp() {
    // The flag lets a repeated ClearUp skip the listener that is already gone.
    if (stepping_) {
        removeEventListener(rt::EventType::ENTER_FRAME, this, "NormalGoUpTxtMC");
        stepping_ = false;
    }
    removeFromParent();
}

// ---- Jumping text

CostDamageTxtMC::CostDamageTxtMC(rt::BitmapDataPtr picture) {
    bitmap = rt::make<rt::Bitmap>(std::move(picture), true);
    addChild(bitmap);
    const double s = shell::GM::s.appScale;
    // With gravity 1.5 the speed first turns positive at step 15 (-22 + 22.5 = 0.5), so the text
    // climbs for 14 steps, about 150 scaled pixels, and fades out over the 20 steps after that.
    DropY = -22 * s;
    dx = (1 + shell::random()) * s;
    dy = 1.5 * s;
    left = shell::random() < 0.5 ? -1 : 1;
    mouseEnabled = false;
    mouseChildren = false;
    addEventListener(rt::EventType::ENTER_FRAME, this, "CostDamageTxtMC", [this](rt::Event&) { step(); });
    stepping_ = true;
}

CostDamageTxtMC::~CostDamageTxtMC() = default;

void CostDamageTxtMC::step() {
    x += left * dx;
    DropY += dy;
    y += DropY;
    if (DropY > 0) alpha -= 0.05;
    ++inc;
    if (inc > 60) ClearUp();
}

void CostDamageTxtMC::ClearUp() {
    if (stepping_) {
        removeEventListener(rt::EventType::ENTER_FRAME, this, "CostDamageTxtMC");
        stepping_ = false;
    }
    removeFromParent();
}

// ---- Confetti

ColorRibbon::ColorRibbon() {
    DropY = -18 - 18 * shell::random();
    dy = 2 + shell::random();
    left = shell::random() < 0.5 ? -1 : 1;
    startRotation = shell::toInt(360 * shell::random());
    if (left == -1) startRotation = -startRotation;
    rotation = startRotation;
    DropX = left * (10 + 14 * shell::random());
    dx = 1 + shell::random();
    mouseEnabled = false;
    mouseChildren = false;
    addEventListener(rt::EventType::ENTER_FRAME, this, "ColorRibbon", [this](rt::Event&) { step(); });
    stepping_ = true;
}

ColorRibbon::~ColorRibbon() = default;

void ColorRibbon::step() {
    ++inc;
    // Once the sideways push has slowed to nothing it stays there instead of swinging back.
    if (std::abs(DropX) < 1) {
        DropX = 0;
    } else {
        // DropX starts with the sign of left, so this shrinks the push; since dx stays below 2, it
        // cannot jump across the zone where it is zeroed. With dx 1.5, a push of 5 goes 3.5, 2,
        // 0.5, then 0.
        DropX -= dx * left;
    }
    x += DropX;
    DropY += dy;
    if (DropY > 5) DropY = 5;
    y += DropY;
    if (rotation > 5) {
        rotation -= 1;
    } else if (rotation < -5) {
        rotation += 1;
    }
    // For lastTime 40 the fade spans 32 steps: the ribbon is opaque up to step 8, at half alpha at
    // step 24, at 0 at step 40, and removed at step 41.
    const int fadeFrames = shell::toInt(0.8 * lastTime);
    const double a = static_cast<double>(lastTime - inc) / fadeFrames;
    alpha = a > 1 ? 1 : a;
    if (inc > lastTime) ClearUp();
}

void ColorRibbon::ClearUp() {
    if (stepping_) {
        removeEventListener(rt::EventType::ENTER_FRAME, this, "ColorRibbon");
        stepping_ = false;
    }
    removeFromParent();
}

// ---- Self-removing clips

OneShotClip::OneShotClip(int endFrame) : endFrame_(endFrame) {
    addFrameScript(endFrame, [this] {
        stop();
        removeFromParent();
    });
}

const std::vector<std::pair<std::string, int>>& FloatTexts::oneShotClips() {
    static const std::vector<std::pair<std::string, int>> clips = {
        {"WarriorNormarlHitEffect", 5},
        {"X1Y3Effect", 5},
        {"X4Y1Effect", 7},
        {"ArmorDownPop", 27},
        {"PowerDownPop", 30},
        {"SpeedDownPop", 30},
        {"LokiBullet1", 23},
        {"LokiBullet2", 23},
        {"LokiBullet3", 23},
        {"ChapterChangeHint", 54},
        {"AutoAttackIntro", 115},
        {"GoldenBirdTrackSpot", 15},
        {"GoldenBirdTrackSpotB", 30},
        {"GoldenBirdTrackSpotC", 23},
        {"WeakBulletTrackSpot", 15},
    };
    return clips;
}

void FloatTexts::bindClips() {
    static bool bound = false;
    if (bound) return;
    bound = true;
    for (const auto& [name, frame] : oneShotClips()) {
        // The factory runs long after this loop, so it captures its own copy of the frame.
        const int end = frame;
        rt::Library::bind(name, [end] { return std::static_pointer_cast<rt::MovieClip>(rt::make<OneShotClip>(end)); });
    }
    rt::Library::bind<ColorRibbon>("ColorRibbon");
}

} // namespace battle
