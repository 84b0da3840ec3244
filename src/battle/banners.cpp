/*
 * Gives the signal clips of a battle their behaviour by hanging callbacks on timeline frames, and
 * builds those clips on request. Each maker binds the classes first, creates its clip by library
 * name, puts it on a layer from the shared game state, and then sets a frame or a text on the
 * inner clips. From there the clip's own timeline drives it. The makers are handed to the rewards,
 * and the rank clip calls back into the rewards when it ends.
 */
#include "battle/banners.hpp"

#include "combat/rewards.hpp"
#include "runtime/library.hpp"
#include "runtime/text.hpp"
#include "runtime/trace.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"

namespace battle {
namespace {

using services::GameSound;
using shell::GM;

// A clip that ends itself: it stops and leaves its parent.
void endClip(rt::MovieClip& c) {
    c.stop();
    // Removal comes last because it may drop the layer's reference to the clip; nothing here
    // touches the clip afterwards.
    c.removeFromParent();
}

// The named clip on the layer at the device scale, at (x, y); input passes through it.
rt::MovieClipPtr addClip(const std::shared_ptr<rt::Sprite>& layer, const char* name, double x = 0, double y = 0) {
    // A missing layer or clip gives null, which childClip and setText accept, so the makers can
    // chain their calls without checks.
    if (!layer) return nullptr;
    auto clip = rt::Library::create(name);
    if (!clip) return nullptr;
    clip->x = x;
    clip->y = y;
    clip->scaleX = clip->scaleY = GM::s.appScale;
    clip->mouseEnabled = false;
    clip->mouseChildren = false;
    layer->addChild(clip);
    return clip;
}

// The child clip by name, reported when the clip lacks it.
rt::MovieClipPtr childClip(const rt::MovieClipPtr& parent, const char* name) {
    if (!parent) return nullptr;
    auto c = parent->childAs<rt::MovieClip>(name);
    if (!c) rt::trace(parent->className() + " has no " + name);
    return c;
}

void setText(const rt::MovieClipPtr& holder, const char* field, const std::string& text) {
    // Silent on purpose: either the outer clip was not made, or childClip has already traced the
    // gap.
    if (!holder) return;
    if (auto t = holder->childAs<rt::TextField>(field)) t->setText(text);
    else rt::trace(holder->className() + " has no " + field);
}

} // namespace

PopRank::PopRank() {
    addFrameScript(kEndFrame, [this] {
        endClip(*this);
        // A static call that uses nothing of this clip, which has already left its layer.
        combat::Rewards::PopLevelProgressBar();
    });
}

LevelProgressAnimation::LevelProgressAnimation() {
    // The boss banner uses the same flag. The clip has to play on to kPauseOff for the flag to
    // fall again, as removing it earlier clears nothing here.
    addFrameScript(kPauseOn, [] { GM::s.duringLevelProgressBar = true; });
    addFrameScript(kPauseOff, [] { GM::s.duringLevelProgressBar = false; });
    addFrameScript(kEndFrame, [this] { endClip(*this); });
}

LevelProgressBar::LevelProgressBar() {
    // The stops fall at 35, 70, 105 and so on. The frame count must already be known at
    // construction, since a count of 0 would place no stop.
    for (int f = kStep; f <= totalFrames(); f += kStep) addFrameScript(f, [this] { stop(); });
}

BossProgressAnimation::BossProgressAnimation() {
    addFrameScript(kPauseOn, [] { GM::s.duringLevelProgressBar = true; });
    addFrameScript(kPauseOff, [] { GM::s.duringLevelProgressBar = false; });
    addFrameScript(kEndFrame, [this] { endClip(*this); });
}

BossProgressBar::BossProgressBar() {
    addFrameScript(kSoundFrame, [] { GameSound::gameSoundHandler("rainBowTrans"); });
    addFrameScript(kMusicFrame, [] { GameSound::gameMusicHandler("bossIntro"); });
    addFrameScript(kStopFrame, [this] { stop(); });
}

GoldCoinTxt::GoldCoinTxt() {
    addFrameScript(kEndFrame, [this] {
        // Stopping comes before the state test, so a clip that stays on the layer does not loop
        // back to its first frame.
        stop();
        const auto& state = GM::s.GameState;
        if (state == "play" || state == "paused") removeFromParent();
    });
}

void Banners::bindClips() {
    // Shared by all calls, so each maker can bind first and none depends on install having run.
    static bool bound = false;
    if (bound) return;
    bound = true;
    rt::Library::bind<PopRank>("PopRank");
    rt::Library::bind<LevelProgressAnimation>("LevelProgressAnimation");
    rt::Library::bind<LevelProgressBar>("LevelProgressBar");
    rt::Library::bind<BossProgressAnimation>("BossProgressAnimation");
    rt::Library::bind<BossProgressBar>("BossProgressBar");
    rt::Library::bind<GoldCoinTxt>("GoldCoinTxt");
}

void Banners::popRank(int frame) {
    bindClips();
    auto clip = addClip(GM::s.uiLayer, "PopRank");
    for (const char* part : {"rankBox_mc", "rankTxt_mc"})
        if (auto c = childClip(clip, part)) c->gotoAndStop(frame);
}

void Banners::levelBanner(const std::string& text, int barFrame) {
    bindClips();
    auto clip = addClip(GM::s.uiLayer, "LevelProgressAnimation");
    // The start frame picks the step: from 71 the bar plays the third one and is stopped by its
    // own callback at 105.
    if (auto bar = childClip(clip, "progrssBar_mc")) bar->gotoAndPlay(barFrame);
    setText(childClip(clip, "level_mc"), "level_txt", text);
}

void Banners::bossBanner(const std::string& text) {
    bindClips();
    auto clip = addClip(GM::s.uiLayer, "BossProgressAnimation");
    setText(childClip(childClip(clip, "progrssBar_mc"), "bossText_mc"), "Boss_txt", text);
}

void Banners::goldText(const std::string& text, double x, double y) {
    bindClips();
    auto clip = addClip(GM::s.effectLayer, "GoldCoinTxt", x, y);
    setText(childClip(clip, "gcMc"), "gtxt", text);
}

void Banners::install() {
    bindClips();
    auto& d = combat::Rewards::displays;
    d.popRank = popRank;
    d.levelBanner = levelBanner;
    d.bossBanner = bossBanner;
    d.goldText = goldText;
}

} // namespace battle
