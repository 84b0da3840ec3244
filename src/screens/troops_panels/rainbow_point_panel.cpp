/*
 * Trains the hero standing on the grid's training node, turning gold into experience. updateData()
 * runs the count: once it passes the chosen interval, a step takes the cost from the current
 * mode's purse and adds 5 experience, and 100 makes a level. The pause flag stops the whole
 * update, while an open village panel stops only the paid steps. initData() must run first, since
 * it measures the bar and creates the glow.
 */
#include "screens/troops_panels/rainbow_point_panel.hpp"

#include "combat/game_function.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"
#include "screens/troops_page.hpp"
#include "screens/troops_panels/panel_parts.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"
#include "shell/render_cache.hpp"

namespace screens {

using namespace panel_parts;
using shell::GM;

RainbowPointPanel::RainbowPointPanel() = default;
RainbowPointPanel::~RainbowPointPanel() = default;

std::shared_ptr<RainbowPointPanel> RainbowPointPanel::create() {
    auto panel = fromLayout<RainbowPointPanel>("RainbowPointPanel", "training point");
    panel->stop();
    panel->HeroXp_mc = panel->childAs<rt::MovieClip>("HeroXp_mc");
    panel->xpBar = child<rt::MovieClip>(panel->HeroXp_mc.get(), "xpBar");
    panel->barrack_mc = panel->childAs<rt::MovieClip>("barrack_mc");
    panel->bgCoin_mc = panel->childAs<rt::MovieClip>("bgCoin_mc");
    panel->coin_mc = child<rt::MovieClip>(panel->bgCoin_mc.get(), "coin_mc");
    panel->coinTxt = child<rt::TextField>(panel->bgCoin_mc.get(), "coinTxt");
    panel->openTransferPanelBtn = panel->childAs<shell::ButtonMC>("openTransferPanelBtn");
    panel->xpSpeed_btn = panel->childAs<shell::ButtonMC>("xpSpeed_btn");
    return panel;
}

void RainbowPointPanel::initData() {
    auto& g = GM::s;
    // 1. The bar's full width.
    if (xpBar) {
        // This must run while the bar is at full width, since a second call would take a shortened
        // bar as the full one. The natural width is the width at scale 1: 80 wide at scale 0.5
        // gives 160.
        barScale_ = xpBar->scaleX;
        xpBarWidth = xpBar->width();
        barNatural_ = barScale_ != 0 ? xpBarWidth / barScale_ : 0;
    }
    // 2. The frames of the mode.
    const int frame = g.GameMode == "survive" ? 2 : 1;
    gotoAndStop(frame);
    if (coin_mc) coin_mc->gotoAndStop(frame);
    // 3. The glow, hidden until the first paid step.
    rainbowStandEffect = rt::make<shell::BasicObject>();
    rainbowStandEffect->rended = true;
    rainbowStandEffect->bmpDataArr = shell::Render::RainbowStandEffect_BDArr;
    rainbowStandEffect->posiSizeArr = shell::Render::RainbowStandEffect_PSArr;
    rainbowStandEffect->autoReplay = true;
    rainbowStandEffect->endToRemove = false;
    rainbowStandEffect->visible = false;
    // The glow sits in the effect layer, not inside the panel, so it copies the panel's position
    // once. The panel has to be placed before this.
    rainbowStandEffect->x = x;
    rainbowStandEffect->y = y;
    if (g.effectLayer) g.effectLayer->addChild(rainbowStandEffect);
    rainbowStandEffect->initBO();
    // 4. The ascension button waits for its first refresh.
    if (openTransferPanelBtn) {
        openTransferPanelBtn->visible = false;
        if (auto detail = openTransferPanelBtn->btnDetail()) detail->gotoAndStop(1);
    }
    // 5. The boxes are pictures only.
    noPointer(HeroXp_mc);
    noPointer(bgCoin_mc);
    noPointer(barrack_mc);
    // 6. The speed.
    showSpeed();
}

void RainbowPointPanel::updateData() {
    // A pause also freezes the gold text, which catches up on the first update afterwards.
    if (GM::s.duringLevelProgressBar) return;
    checkUpgradeHero();
    setText(coinTxt, combat::GameFunction::NumberToShortString(purse()));
}

void RainbowPointPanel::checkUpgradeHero() {
    auto& g = GM::s;
    const auto& nodes = shell::GameBG::NodeArr;
    // A grid too short to hold the training node is treated like an empty node.
    const shell::BGNode* node = nodes.size() > shell::GameBG::kRainbowPoint ? nodes[shell::GameBG::kRainbowPoint].get() : nullptr;
    // 1. Nobody trains: only the gold box shows, and the drag tip comes once after the first battle.
    if (!node || !node->hasHeroOn || !node->myHero) {
        if (HeroXp_mc) HeroXp_mc->visible = false;
        if (xpSpeed_btn) xpSpeed_btn->visible = false;
        if (rainbowStandEffect) rainbowStandEffect->visible = false;
        if (openTransferPanelBtn) openTransferPanelBtn->visible = false;
        if (g.tipsArr.size() > 2 && g.tipsArr[1] == "toBattleDone" && g.tipsArr[2] == "dragHero") {
            // The tip is marked done before it is shown, so the next frame does not add another.
            g.tipsArr[2] = "dragHeroDone";
            if (g.effectLayer) dragHeroTip = TroopsPage::showTip("DragHeroTip", *g.effectLayer);
        }
        return;
    }
    // 2. A fallen hero does not train.
    rainbowHero = node->myHero;
    // The return comes before the bar is touched, so it keeps its last look.
    if (rainbowHero->died) return;
    // 3. The bar follows the hero.
    setBarWidth(xpBarWidth * rainbowHero->curXP / 100);
    if (HeroXp_mc) HeroXp_mc->visible = true;
    if (xpSpeed_btn) xpSpeed_btn->visible = true;
    // 4. No step while a village panel is open.
    if (TroopsPage::ctPanel() != "empty") return;
    // 5. The drag tip has done its work.
    if (dragHeroTip) {
        TroopsPage::removeTip(dragHeroTip);
        dragHeroTip.reset();
    }
    // 6. The count, and a paid step when it passes the speed.
    if (purse() > 0) {
        // myLv counts from 0, while the cost is asked for the level counted from 1.
        const int n = rainbowHero->myLv + 1;
        // Interval 4 pays on every 5th counted frame, 2 on every 3rd and 0 on each one. A level-up
        // or a drag holds the count, except at interval 0.
        if ((rainbowHero->elementState != "levelUp" && !shell::GameBG::pOnDrag) || xpInterval == 0) xpInc += 1;
        if (xpInc > xpInterval) {
            pCost = combat::GameFunction::getHeroPcost(n, rainbowHero->myID);
            // The count restarts whether or not the step can be paid, so a step the purse cannot
            // cover waits a full interval again.
            xpInc = 0;
            addHeroXP();
            if (rainbowStandEffect) rainbowStandEffect->visible = true;
        }
    }
    // 7. The ascension button, on the first counted frame and every 30 after.
    tmpInc += 1;
    if (tmpInc % 30 == 1) checkTransferBtn();
}

// Uses the pCost worked out just before the call, and the reference makes the payment change the
// real purse. From 0 a level takes 20 steps; anything above 100 is dropped, so 98 + 5 starts the
// next level at 0.
void RainbowPointPanel::addHeroXP() {
    double& gold = purse();
    if (!rainbowHero || rainbowHero->died || gold < pCost) return;
    gold -= pCost;
    rainbowHero->curXP += 5;
    if (rainbowHero->curXP >= 100) {
        rainbowHero->curXP = 0;
        rainbowHero->LevelUp();
        setBarWidth(0);
    }
}

void RainbowPointPanel::checkTransferBtn() {
    if (!openTransferPanelBtn) return;
    // The button appears from myLv 10 for types 0 to 3. It stays dim until myLv reaches 24 and the
    // diamonds cover the price, so a hero at myLv 12 shows it dim however many diamonds there are.
    if (rainbowHero && rainbowHero->myLv + 1 > 10 && rainbowHero->myID < 4) {
        openTransferPanelBtn->visible = true;
        const bool dim = GM::s.DiamondN < combat::GameFunction::getTransferPrice() || rainbowHero->myLv < 24;
        if (auto detail = openTransferPanelBtn->btnDetail()) detail->gotoAndStop(dim ? 1 : 2);
    } else {
        openTransferPanelBtn->visible = false;
    }
}

void RainbowPointPanel::updateXpSpeed() {
    // The speeds cycle 4, 2, 0 and back to 4, shown as button frames 1, 2 and 3.
    xpInterval = xpInterval == 4 ? 2 : xpInterval == 2 ? 0 : 4;
    showSpeed();
}

void RainbowPointPanel::showSpeed() {
    if (!xpSpeed_btn) return;
    if (auto detail = xpSpeed_btn->btnDetail()) detail->gotoAndStop(xpInterval == 4 ? 1 : xpInterval == 2 ? 2 : 3);
}

void RainbowPointPanel::ClickBtn(const std::string& name) {
    if (name == "xpSpeed_btn") updateXpSpeed();
}

void RainbowPointPanel::setBarWidth(double w) {
    // The width is set through the scale: 40 on a natural width of 160 gives 0.25. An unmeasured
    // bar gets scale 0 instead of a division by zero.
    if (xpBar) xpBar->scaleX = barNatural_ > 0 ? w / barNatural_ : 0;
}

double RainbowPointPanel::barWidth() const { return xpBar ? xpBar->scaleX * barNatural_ : 0; }

void RainbowPointPanel::ClearUp() {
    if (cleared_) return;
    cleared_ = true;
    if (openTransferPanelBtn) openTransferPanelBtn->ClearUp();
    if (xpSpeed_btn) xpSpeed_btn->ClearUp();
    // The glow is cleared separately because removing the panel would leave it in the effect
    // layer.
    if (rainbowStandEffect) rainbowStandEffect->ClearUp();
    removeFromParent();
}

} // namespace screens
