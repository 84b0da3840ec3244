/*
 * Scripts the ending film and the village background by frame: chosen frames set the logo's
 * pointer input, start the music fade and queue the village page, and bindShellClips ties the
 * classes to their symbols.
 */
#include "shell/ending_animation.hpp"

#include "runtime/library.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"

namespace shell {

EndingAnimation::EndingAnimation() {
    addFrameScript(kLogoFrame, [this] {
        if (auto logo = getChildByName("jorvex_btn")) logo->mouseEnabled = !GM::s.onSponsorSite;
    });
    addFrameScript(kFadeFrame, [] { services::GameSound::bmgDownSlowly = true; });
    addFrameScript(kLastFrame, [this] {
        stop();
        // GM builds the village when its frame loop reaches this word.
        GM::s.GamePageArr.emplace_back("addTroopsPage");
        removeFromParent();
    });
}

void EndingAnimation::skip() { gotoAndPlay(kLastFrame - 1); }

TroopsPageBg::TroopsPageBg() {
    addFrameScript(1, [this] { stop(); });
}

void bindShellClips() {
    rt::Library::bind<EndingAnimation>("EndingAnimation");
    rt::Library::bind<SkipEndingBtn>("SkipEndingBtn");
    rt::Library::bind<TroopsPageBg>("TroopsPageBg");
}

} // namespace shell
