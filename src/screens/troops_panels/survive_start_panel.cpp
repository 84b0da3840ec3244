/*
 * Shows the best survive score and starts a survive run once GM::s.normalPass is set. initData
 * draws the locked or open look from that flag, and ClickBtn tests it again before it changes
 * anything. A start sets the mode, purse and room counter, closes the panel and only then posts
 * the battle page, so the battle finds the run's values ready and the pause lifted.
 */
#include "screens/troops_panels/survive_start_panel.hpp"

#include <algorithm>

#include "runtime/events.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"
#include "screens/troops_page.hpp"
#include "screens/troops_panels/panel_parts.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"

namespace screens {

using namespace panel_parts;
using shell::GM;

SurviveStartPanel::SurviveStartPanel() { pauseWorldWhenPlaced(*this); }

SurviveStartPanel::~SurviveStartPanel() = default;

std::shared_ptr<SurviveStartPanel> SurviveStartPanel::create() {
    auto panel = fromLayout<SurviveStartPanel>("SurviveStartPanel", "survive start panel");
    // One frame per language.
    panel->gotoAndStop(GM::s.LanguageIndex + 1);
    panel->startSurviveBtn = panel->childAs<shell::ButtonMC>("startSurviveBtn");
    panel->highScoreBtn = panel->childAs<shell::ButtonMC>("highScoreBtn");
    panel->closeBtn = panel->childAs<shell::ButtonMC>("closeBtn");
    panel->score_txt = panel->childAs<rt::TextField>("score_txt");
    panel->mobileUnlockHint_mc = panel->childAs<rt::MovieClip>("mobileUnlockHint_mc");
    showLanguage(child<rt::MovieClip>(panel->mobileUnlockHint_mc.get(), "note_mc"));
    return panel;
}

void SurviveStartPanel::initData() {
    const auto& g = GM::s;
    // Clamped to 0 to 4 because it indexes the five captions.
    const auto lang = static_cast<std::size_t>(std::clamp(g.LanguageIndex, 0, 4));
    setText(score_txt, std::string(kBestScoreCaption[lang]) + std::to_string(g.bestSurviveScore));
    const bool open = g.normalPass;
    if (startSurviveBtn) {
        // The gray cover shows only while the run is locked. The button's own hint stays hidden in
        // both states; mobileUnlockHint_mc carries that message instead.
        if (auto cover = startSurviveBtn->grayCover_mc()) cover->visible = !open;
        if (auto hint = startSurviveBtn->unlockHint_mc()) hint->visible = false;
    }
    if (mobileUnlockHint_mc) mobileUnlockHint_mc->visible = !open;
}

void SurviveStartPanel::ClickBtn(const std::string& name) {
    if (closed_) return;
    auto& g = GM::s;
    if (name == "startSurviveBtn") {
        // The gray cover is only a look, so the click itself is refused here.
        if (!g.normalPass) return;
        g.GameMode = "survive";
        g.SurviveCoin = 1000;
        g.roomN = 0;
        services::GameSound::gameSoundHandler("battleStart");
        ClearUp();
        g.GamePageArr.emplace_back("SurviveBattle");
    } else if (name == "highScoreBtn") {
        // The panel is not closed, so it stays open behind the request for the leaderboard.
        g.GamePageArr.emplace_back("listScorePanel");
    } else if (name == "closeBtn") {
        services::GameSound::gameSoundHandler("mouseClickBtn");
        ClearUp();
    }
}

void SurviveStartPanel::ClearUp() {
    if (closed_) return;
    closed_ = true;
    for (const auto& b : {startSurviveBtn, highScoreBtn, closeBtn})
        if (b) b->ClearUp();
    removeFromParent();
    // Lifts the pause; a close that missed this would leave the world standing still.
    GM::s.duringLevelProgressBar = false;
    TroopsPage::ctPanel() = "empty";
}

} // namespace screens
