/*
 * Parks the game in the "leaved" state when focus goes and brings the earlier state back later.
 * The two focus handlers swap their stage listeners, so each waits only for the opposite event.
 * Return takes one of two paths: directly on activation, or, while the pause page is up, through
 * the pointer release that onMouseUpHandler passes on.
 */
#include <string>

#include "battle/in_game_panels/battle_result_panel.hpp"
#include "runtime/device.hpp"
#include "runtime/library.hpp"
#include "runtime/sound.hpp"
#include "runtime/stage.hpp"
#include "services/game_sound.hpp"
#include "shell/auto_pause_page.hpp"
#include "shell/gm.hpp"
#include "shell/mobile_log.hpp"
#include "shell/platform.hpp"

// Focus loss and return, and the tap-to-resume page.

namespace shell {

void GM::onDeactivate() {
    rt::Stage* root = stage();
    if (root) {
        root->removeEventListener(rt::EventType::DEACTIVATE, this, "onDeactivate");
        root->addEventListener(rt::EventType::ACTIVATE, this, "onActivate", [this](rt::Event&) { onActivate(); });
    }
    if (auto* device = platform().device) device->releaseKeepAwake();
    services::GameSound::gameMusicHandler("musicOff");
    if (auto* sound = platform().sound) sound->stopAll();
    MobileLog::append(" leave at " + s.GameState);
    // A second loss while the page still waits must stop here, or "leaved" would overwrite the
    // state to return to.
    if (s.GameState == "leaved") return;
    // Leaving in "loading" resumes at "mainMenu", while leaving in "play" resumes at "play".
    loseFocusGameState = (s.GameState == "render" || s.GameState == "loading") ? "mainMenu" : s.GameState;
    s.GameState = "leaved";
    if (!autoPausePageOn && s.needPausePage) {
        std::shared_ptr<rt::DisplayObject> page = rt::Library::create("AutoPausePage");
        if (!page) page = rt::make<rt::Sprite>();  // the game still waits for the tap
        page->scaleX = page->scaleY = s.appScale;
        addChild(page);
        autoPausePage = page;
        autoPausePageOn = true;
    }
}

void GM::onActivate() {
    if (rt::Stage* root = stage()) {
        root->removeEventListener(rt::EventType::ACTIVATE, this, "onActivate");
        root->addEventListener(rt::EventType::DEACTIVATE, this, "onDeactivate", [this](rt::Event&) { onDeactivate(); });
    }
    if (auto* device = platform().device) {
        device->requestKeepAwake();
        device->setFrameRate(30);
    }
    // With the page up, the state stays "leaved" and the music stays off until the tap.
    if (!autoPausePageOn) {
        s.GameState = loseFocusGameState;
        if (!battle::BattleResultPanel::battleResultOn) services::GameSound::gameMusicHandler("musicLevelRecover");
    }
}

void GM::tapToRecoverGame() {
    s.GameState = loseFocusGameState;
    if (!battle::BattleResultPanel::battleResultOn) services::GameSound::gameMusicHandler("musicLevelRecover");
    if (autoPausePage) autoPausePage->removeFromParent();
    autoPausePage.reset();
    // Until this is cleared, onMouseUpHandler treats every release as a resume.
    autoPausePageOn = false;
}

} // namespace shell
