// Training on the rainbow point through the real village: the count at each speed and its
// pauses, the paid step and the level-up, what stops training (an empty purse, a purse below
// the step price, an open panel, a fallen hero), the drag tip, the ascension button and the
// survive frames.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/game_function.hpp"
#include "services/game_sound.hpp"
#include "support/village2_fixture.hpp"

using screens::RainbowPointPanel;
using screens::TroopsPage;
using shell::GameBG;
using shell::GM;

namespace {

class Training : public testing_support::Village2Fixture {
protected:
    // A Warrior of the level index on node 24, the village entered.
    battle::TroopsHeroPtr trainee(int lv = 0, int type = 0) {
        ownAt(type, 24, lv, "Ragna");
        enterVillage(20);
        auto h = heroOn(24);
        EXPECT_TRUE(h);
        EXPECT_TRUE(point());
        return h;
    }
    static int steps(const battle::TroopsHero& h, int xp0) { return (h.curXP - xp0) / 5; }
};

TEST_F(Training, StepsAtEachSpeedAndThePausesOfTheCount) {
    GM::s.GoldCoin = 1e9;
    auto h = trainee();
    auto rp = point();
    h->changeAnimationState("idle");
    struct Case {
        int speed;
        const char* pause;  // "", "levelUp" (the hero's pose) or "drag" (a hero dragged)
        int frames, steps;
    };
    const Case cases[] = {
        {4, "", 10, 2}, {2, "", 9, 3}, {0, "", 10, 10},
        {4, "levelUp", 10, 0}, {2, "drag", 9, 0}, {0, "levelUp", 10, 10}, {0, "drag", 10, 10},
    };
    for (const Case& c : cases) {
        RainbowPointPanel::xpInterval = c.speed;
        rp->xpInc = 0;
        h->curXP = 0;
        h->elementState = std::string(c.pause) == "levelUp" ? "levelUp" : "idle";
        GameBG::pOnDrag = std::string(c.pause) == "drag";
        const double gold = GM::s.GoldCoin;
        step(c.frames);
        EXPECT_EQ(steps(*h, 0), c.steps) << c.speed << " " << c.pause;
        EXPECT_EQ(gold - GM::s.GoldCoin, c.steps * combat::GameFunction::getHeroPcost(1, 0)) << c.speed << " " << c.pause;
    }
    GameBG::pOnDrag = false;
    EXPECT_TRUE(rp->rainbowStandEffect->visible);
    EXPECT_TRUE(rp->HeroXp_mc->visible);
    shot("training");
}

TEST_F(Training, WhatStopsTheCountOrThePayment) {
    auto h = trainee();
    auto rp = point();
    RainbowPointPanel::xpInterval = 0;
    const double price = combat::GameFunction::getHeroPcost(1, 0);
    ASSERT_GT(price, 1);
    // An empty purse: the count stands where it was.
    GM::s.GoldCoin = 0;
    h->curXP = 0;
    rp->xpInc = 0;
    step(5);
    EXPECT_EQ(rp->xpInc, 0);
    EXPECT_EQ(h->curXP, 0);
    EXPECT_EQ(rp->coinTxt->text(), "0");
    // Below the step price: the count runs and the steps are skipped.
    GM::s.GoldCoin = price - 1;
    step(5);
    EXPECT_EQ(h->curXP, 0);
    EXPECT_EQ(GM::s.GoldCoin, price - 1);
    // A village panel open: the bar follows the hero but nothing is paid.
    GM::s.GoldCoin = 1000;
    h->curXP = 50;
    TroopsPage::ctPanel() = "sellHeroPanel";
    step(5);
    EXPECT_EQ(h->curXP, 50);
    EXPECT_EQ(GM::s.GoldCoin, 1000);
    EXPECT_DOUBLE_EQ(rp->barWidth(), rp->xpBarWidth / 2);
    TroopsPage::ctPanel() = "empty";
    // A fallen hero does not train, and its bar keeps its width.
    h->died = true;
    h->curXP = 10;
    step(5);
    EXPECT_EQ(h->curXP, 10);
    EXPECT_DOUBLE_EQ(rp->barWidth(), rp->xpBarWidth / 2);
    h->died = false;
    // The world pause stops everything.
    GM::s.duringLevelProgressBar = true;
    step(5);
    EXPECT_EQ(h->curXP, 10);
    GM::s.duringLevelProgressBar = false;
    step();
    EXPECT_EQ(h->curXP, 15);
}

TEST_F(Training, HundredPointsGiveALevelSilentAndWithoutThePoseAtTopSpeed) {
    GM::s.GoldCoin = 1e9;
    auto h = trainee(3);
    auto rp = point();
    struct Case {
        int speed;
        bool loud;
    };
    for (const Case c : {Case{0, false}, Case{2, true}, Case{4, true}}) {
        RainbowPointPanel::xpInterval = c.speed;
        h->changeAnimationState("idle");
        h->curXP = 95;
        rp->xpInc = c.speed;  // the next counted frame pays
        const int lv = h->myLv;
        services::GameSound::soundRequests.clear();
        GM::s.GamePageArr.clear();
        step();
        EXPECT_EQ(h->myLv, lv + 1) << c.speed;
        EXPECT_EQ(h->curXP, 0);
        EXPECT_EQ(h->curHp, h->maxHp);
        EXPECT_DOUBLE_EQ(rp->barWidth(), 0);
        EXPECT_EQ(saves(), 1);
        const auto& s = services::GameSound::soundRequests;
        EXPECT_EQ(std::find(s.begin(), s.end(), "upgradeHero") != s.end(), c.loud) << c.speed;
        EXPECT_EQ(h->elementState == "levelUp", c.loud) << c.speed;
    }
}

TEST_F(Training, TheAscensionButtonByHeroLevelAndDiamondsRefreshedEveryThirtyFrames) {
    GM::s.GoldCoin = 0;
    auto h = trainee(10);
    auto rp = point();
    struct Case {
        int type, lv, diamonds;
        bool shown;
        int look;
    };
    const Case cases[] = {
        {0, 9, 100, false, 0},  // level number 10
        {0, 10, 100, true, 1},  // level number 11: dim until index 24
        {0, 24, 14, true, 1},   // index 24 without the diamonds
        {0, 24, 15, true, 2},   // index 24 with them: ready
        {5, 30, 100, false, 0}, // a god
    };
    for (const Case& c : cases) {
        h->myID = c.type;
        h->myLv = c.lv;
        GM::s.DiamondN = c.diamonds;
        // Up to 29 frames the button keeps its previous state; the next refresh shows the new one.
        const int wait = (31 - rp->tmpInc % 30) % 30;
        step(wait > 0 ? wait : 30);
        ASSERT_EQ(rp->tmpInc % 30, 1);
        EXPECT_EQ(rp->openTransferPanelBtn->visible, c.shown) << c.type << " " << c.lv;
        if (c.shown) {
            EXPECT_EQ(rp->openTransferPanelBtn->btnDetail()->currentFrame(), c.look) << c.lv << " " << c.diamonds;
        }
    }
    // The speed button turns 4 -> 2 -> 0 -> 4 and shows it.
    for (const auto& [speed, look] : {std::pair{2, 2}, std::pair{0, 3}, std::pair{4, 1}}) {
        page->ClickBtn("xpSpeed_btn");
        EXPECT_EQ(RainbowPointPanel::xpInterval, speed);
        EXPECT_EQ(rp->xpSpeed_btn->btnDetail()->currentFrame(), look);
    }
}

TEST_F(Training, TheDragTipComesOnceWhileTheNodeIsEmptyAndGoesWithTheFirstTrainee) {
    ownAt(0, 0, 2);
    GM::s.tipsArr[2] = "dragHero";
    enterVillage(20);
    auto rp = point();
    ASSERT_TRUE(rp);
    EXPECT_FALSE(rp->HeroXp_mc->visible);
    EXPECT_FALSE(rp->xpSpeed_btn->visible);
    EXPECT_FALSE(rp->openTransferPanelBtn->visible);
    EXPECT_EQ(GM::s.tipsArr[2], "dragHeroDone");
    ASSERT_TRUE(rp->dragHeroTip);
    EXPECT_EQ(rp->dragHeroTip->parent(), GM::s.effectLayer.get());
    const auto tip = rp->dragHeroTip;
    step(5);
    EXPECT_EQ(rp->dragHeroTip, tip);
    shot("drag-tip");
    // The hero moves onto the node.
    auto h = heroOn(0);
    GameBG::NodeArr[0]->hasHeroOn = false;
    GameBG::NodeArr[0]->myHero = nullptr;
    GameBG::NodeArr[24]->hasHeroOn = true;
    GameBG::NodeArr[24]->myHero = h;
    h->myNID = 24;
    step();
    EXPECT_FALSE(tip->parent());
    EXPECT_TRUE(rp->HeroXp_mc->visible);
}

TEST_F(Training, ASurviveRunTrainsWithTheSurviveGold) {
    GM::s.GameMode = "survive";
    GM::s.SurviveCoin = 5000;
    GM::s.GoldCoin = 7;
    auto rp = RainbowPointPanel::create();
    GM::s.bgLayer->addChild(rp);
    rp->initData();
    EXPECT_EQ(rp->currentFrame(), 2);
    EXPECT_EQ(rp->coin_mc->currentFrame(), 2);
    rp->updateData();
    EXPECT_EQ(rp->coinTxt->text(), combat::GameFunction::NumberToShortString(5000));
    rp->ClearUp();
    EXPECT_FALSE(rp->parent());
    EXPECT_FALSE(rp->rainbowStandEffect->parent());
    GM::s.GameMode = "normal";
}

} // namespace
