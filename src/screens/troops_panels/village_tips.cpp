// The tutorial tips and the button hints of the village screen.
#include "screens/troops_panels/village_tips.hpp"

#include <algorithm>
#include <vector>

#include "runtime/library.hpp"
#include "services/game_sound.hpp"
#include "screens/troops_page.hpp"
#include "shell/render_cache.hpp"

namespace screens {

using shell::GM;

FullHeroTip::FullHeroTip() {
    addFrameScript(kLastFrame, [this] {
        stop();
        removeFromParent();
    });
}

void bindTipSymbols() { rt::Library::bind<FullHeroTip>("FullHeroTip"); }

rt::MovieClipPtr TroopsPage::showTip(const std::string& symbolName, rt::Sprite& layer) {
    bindTipSymbols();
    rt::MovieClipPtr tip = rt::Library::create(symbolName);
    if (!tip) return nullptr;
    layer.addChild(tip);
    tip->scaleX = tip->scaleY = GM::s.appScale;
    // The tips on the effect layer let every press through; the announcement on the interface
    // layer is a board of its own that takes the presses over it.
    if (&layer != GM::s.uiLayer.get()) tip->mouseEnabled = false;
    // The tip's text in the player's language: one frame per language.
    if (auto text = tip->childAs<rt::MovieClip>("tipTxt_mc")) text->gotoAndStop(GM::s.LanguageIndex + 1);
    if (auto detail = tip->childAs<rt::MovieClip>("tipDetail_mc")) detail->gotoAndStop(GM::s.LanguageIndex + 1);
    tip->play();
    return tip;
}

void TroopsPage::removeTip(const rt::MovieClipPtr& tip) {
    if (!tip || !tip->parent()) return;
    tip->stop();
    tip->removeFromParent();
}

void setHint(const std::shared_ptr<shell::ButtonMC>& button, bool on) {
    if (!button) return;
    rt::MovieClipPtr hint = button->readyHint();
    if (!hint) return;
    hint->visible = on;
    if (on) hint->gotoAndPlay(1);
    else hint->stop();
}

void TroopsPage::checkHireMageTip() {
    if (GM::s.tipsArr[0] == "hireMage") hireHeroTip = showTip("HireHeroTip", *GM::s.effectLayer);
}

void TroopsPage::checkNewArcherTip() {
    auto& g = GM::s;
    if (g.tipsArr[3] == "newArcher" && g.maxRN > 5 && g.tipsArr[2] == "dragHeroDone") {
        g.tipsArr[3] = "newArcherAdd";
        newHeroTip = showTip("NewHeroTip", *g.effectLayer);
    }
}

void TroopsPage::checkNewPriestTip() {
    auto& g = GM::s;
    if (g.tipsArr[4] == "newPriest" && g.maxRN > 9 && g.tipsArr[3] == "newArcherDone") {
        g.tipsArr[4] = "newPriestAdd";
        newHeroTip = showTip("NewHeroTip", *g.effectLayer);
    }
}

void TroopsPage::checkToBattleTip() {
    auto& g = GM::s;
    if (g.tipsArr[1] != "toBattle") return;
    g.tipsArr[1] = "toBattleAdd";
    startBattleTip = showTip("StartBattleTip", *g.effectLayer);
    if (startBattleTip) startBattleTip->y = g.tallerY / g.appScale;
}

void TroopsPage::checkNewHint() {
    checkAchHint();
    checkHeroShopHint();
    checkGodSkillShopHint();
    checkItemHint();
    checkPassNormalHint();
}

namespace {
// Some row of the table is in state 1: an award reached and not claimed, an item new.
template <class Row>
bool anyNew(const std::vector<Row>& rows) {
    return std::any_of(rows.begin(), rows.end(), [](const Row& row) { return row.state == 1; });
}
} // namespace

void TroopsPage::checkAchHint() { setHint(achBtn, anyNew(GM::s.AchArr)); }

namespace {
// Some shop row of first..last below level 5 whose next level the diamonds pay for (and, for
// the hero rows, whose hero type has its frames captured).
bool affordableUpgrade(std::size_t first, std::size_t last, bool needCaptured) {
    const auto& shop = GM::s.ShopArr;
    for (std::size_t i = first; i <= last && i < shop.size(); ++i) {
        if (needCaptured && (i >= shell::Render::heroRendedArr.size() || !shell::Render::heroRendedArr[i])) continue;
        const shell::ShopRow& row = shop[i];
        if (row.level >= 0 && row.level < 5 && GM::s.DiamondN >= row.levels[static_cast<std::size_t>(row.level + 1)].price) return true;
    }
    return false;
}
} // namespace

void TroopsPage::checkHeroShopHint() { setHint(shopPanelBtn, affordableUpgrade(0, 11, true)); }

void TroopsPage::checkGodSkillShopHint() { setHint(godSkillPanelBtn, affordableUpgrade(12, 18, false)); }

void TroopsPage::checkItemHint() { setHint(itemBtn, anyNew(GM::s.ItemArr)); }

void TroopsPage::checkPassNormalHint() {
    auto& g = GM::s;
    if (g.tipsArr[7] != "hardSurviveTip" || !g.normalPass) return;
    g.tipsArr[7] = "hardSurviveTipShowed";
    hardSurviveUnlockTip = showTip("HardSurviveUnlockTip", *g.uiLayer);
    g.maxRN = 180;
    services::GameSound::gameSoundHandler("turnPaper");
}

} // namespace screens
