// The village's tutorial tips (states that only move forward) and the hints of its buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/render_cache.hpp"
#include "support/village_fixture.hpp"

using screens::TroopsPage;
using shell::GM;

namespace {

class Tips : public testing_support::VillageScreenFixture {
protected:
    static bool shown(const rt::MovieClipPtr& tip, const std::shared_ptr<rt::Sprite>& layer) {
        return tip && tip->parent() == layer.get();
    }
    static bool hintOn(const std::shared_ptr<shell::ButtonMC>& b) { return b->readyHint()->visible; }
};

TEST_F(Tips, TheNewHeroTipsComeOneEntryAtATime) {
    TroopsPage& p = enterVillage(2);
    struct Case {
        int maxRN;
        const char *drag, *archer, *priest;      // tips 2, 3, 4 before the entry
        const char *archerAfter, *priestAfter;   // tips 3, 4 after it
        bool tip;
    };
    const Case cases[] = {
        {6, "dragHeroDone", "newArcher", "newPriest", "newArcherAdd", "newPriest", true},
        {5, "dragHeroDone", "newArcher", "newPriest", "newArcher", "newPriest", false},
        {40, "dragHero", "newArcher", "newPriest", "newArcher", "newPriest", false},      // the drag tip first
        {40, "dragHeroDone", "newArcher", "newPriest", "newArcherAdd", "newPriest", true},  // never both at once
        {40, "dragHeroDone", "newArcherAdd", "newPriest", "newArcherAdd", "newPriest", false},  // archer not drawn yet
        {10, "dragHeroDone", "newArcherDone", "newPriest", "newArcherDone", "newPriestAdd", true},
        {9, "dragHeroDone", "newArcherDone", "newPriest", "newArcherDone", "newPriest", false},
        {40, "dragHeroDone", "newArcherDone", "newPriestDone", "newArcherDone", "newPriestDone", false},
    };
    for (const Case& c : cases) {
        GM::s.maxRN = c.maxRN;
        GM::s.tipsArr[2] = c.drag;
        GM::s.tipsArr[3] = c.archer;
        GM::s.tipsArr[4] = c.priest;
        p.newHeroTip.reset();
        p.checkNewArcherTip();
        p.checkNewPriestTip();
        EXPECT_EQ(GM::s.tipsArr[3], c.archerAfter) << c.maxRN << c.archer;
        EXPECT_EQ(GM::s.tipsArr[4], c.priestAfter) << c.maxRN << c.archer;
        EXPECT_EQ(shown(p.newHeroTip, GM::s.effectLayer), c.tip) << c.maxRN << c.archer;
        TroopsPage::removeTip(p.newHeroTip);
    }
}

TEST_F(Tips, TheHireTipSpeaksThePlayersLanguageAndLeavesWithTheRecruitPanel) {
    GM::s.LanguageIndex = 2;
    GM::s.maxRN = 6;
    GM::s.tipsArr[2] = "dragHeroDone";
    TroopsPage& p = enterVillage(2);
    ASSERT_TRUE(shown(p.hireHeroTip, GM::s.effectLayer));
    ASSERT_TRUE(shown(p.newHeroTip, GM::s.effectLayer));
    EXPECT_DOUBLE_EQ(p.hireHeroTip->scaleX, GM::s.appScale);
    EXPECT_EQ(p.hireHeroTip->childAs<rt::MovieClip>("tipTxt_mc")->currentFrame(), 3);
    TroopsPage::ntPanelArr.emplace_back("buildPanel");
    step();
    EXPECT_FALSE(p.hireHeroTip->parent());
    EXPECT_FALSE(p.newHeroTip->parent());
    EXPECT_EQ(GM::s.tipsArr[3], "newArcherDone");  // card B took the archer
}

TEST_F(Tips, TheStartBattleTipAndTheBattleButton) {
    GM::s.tallerY = 40;
    TroopsPage& p = enterVillage(2);
    p.checkToBattleTip();
    ASSERT_TRUE(shown(p.startBattleTip, GM::s.effectLayer));
    EXPECT_DOUBLE_EQ(p.startBattleTip->y, 40 / GM::s.appScale);
    EXPECT_EQ(GM::s.tipsArr[1], "toBattleAdd");
    const auto first = p.startBattleTip;
    p.checkToBattleTip();  // only once
    EXPECT_EQ(p.startBattleTip, first);
    // The tip lost with the effect layer: the battle button still moves the state on.
    gm().ClearUpEffectLayer();
    p.ClickBtn("toBattleBtn");
    EXPECT_EQ(GM::s.tipsArr[1], "toBattleDone");
    p.checkToBattleTip();
    EXPECT_EQ(GM::s.tipsArr[1], "toBattleDone");
}

TEST_F(Tips, TheAnnouncementOpensTheNewModesOnceAndItsButtonClosesIt) {
    GM::s.normalPass = true;
    GM::s.maxRN = 178;
    TroopsPage& p = enterVillage(2);
    ASSERT_TRUE(shown(p.hardSurviveUnlockTip, GM::s.uiLayer));
    EXPECT_EQ(GM::s.maxRN, 180);
    EXPECT_EQ(GM::s.tipsArr[7], "hardSurviveTipShowed");
    const auto& sounds = services::GameSound::soundRequests;
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "turnPaper"), sounds.end());
    shot("announcement");
    auto ok = p.hardSurviveUnlockTip->childAs<rt::MovieClip>("tipDetail_mc")->childAs<shell::ButtonMC>("closeModeTipBtn");
    ASSERT_TRUE(ok);
    tapOn(*ok);
    EXPECT_FALSE(p.hardSurviveUnlockTip->parent());
    // A later check leaves the rooms alone.
    GM::s.maxRN = 200;
    p.checkNewHint();
    EXPECT_EQ(GM::s.maxRN, 200);
    EXPECT_FALSE(p.hardSurviveUnlockTip->parent());
}

// The announcement is a board of its own: presses over it never reach the village below, and
// leaving the village takes it away with the screen.
TEST_F(Tips, TheAnnouncementTakesThePressesOverItsBoardAndLeavesWithTheVillage) {
    GM::s.normalPass = true;
    GM::s.maxRN = 178;
    TroopsPage& p = enterVillage(2);
    ASSERT_TRUE(shown(p.hardSurviveUnlockTip, GM::s.uiLayer));
    const rt::Rect board = p.hardSurviveUnlockTip->getBounds(nullptr);
    ASSERT_GT(board.width, 100);
    for (int i = 1; i < 8; ++i)
        for (int j = 1; j < 8; ++j) {
            const rt::Point at{board.x + board.width * i / 8, board.y + board.height * j / 8};
            bool onTip = false;
            for (auto* o = stage->hitTarget(at); o; o = o->parent()) onTip |= o == p.hardSurviveUnlockTip.get();
            EXPECT_TRUE(onTip) << at.x << ", " << at.y;
        }
    // A tap on its lower strip, beside the OK button, opens nothing.
    const auto queuedBefore = GM::s.GamePageArr.size();
    tapAt(board.x + board.width / 5, board.y + board.height * 7 / 8);
    step();
    EXPECT_EQ(GM::s.GamePageArr.size(), queuedBefore);
    EXPECT_EQ(TroopsPage::ctPanel(), "empty");
    EXPECT_TRUE(shown(p.hardSurviveUnlockTip, GM::s.uiLayer));
    // Leaving the village while it shows (the options' way to the title) takes it off.
    auto tip = p.hardSurviveUnlockTip;
    gm().clearUpTroopsPage();
    EXPECT_FALSE(tip->parent());
}

TEST_F(Tips, EachHintLightsOnlyForWhatWaitsBehindItsButton) {
    TroopsPage& p = enterVillage(2);
    auto& g = GM::s;
    g.DiamondN = 0;
    p.checkNewHint();
    for (const auto& b : {p.achBtn, p.shopPanelBtn, p.godSkillPanelBtn, p.itemBtn}) EXPECT_FALSE(hintOn(b));

    // Awards and items: a reached award, a new item.
    g.AchArr[40].state = 1;
    g.ItemArr[7].state = 1;
    p.checkNewHint();
    EXPECT_TRUE(hintOn(p.achBtn));
    EXPECT_TRUE(hintOn(p.itemBtn));
    EXPECT_EQ(p.achBtn->readyHint()->currentFrame(), 1);
    step(5);
    EXPECT_EQ(p.achBtn->readyHint()->currentFrame(), 1);  // a still picture
    g.AchArr[40].state = 2;
    g.ItemArr[7].state = 2;
    EXPECT_TRUE(hintOn(p.achBtn));  // no check, no change
    p.checkNewHint();
    EXPECT_FALSE(hintOn(p.achBtn));
    EXPECT_FALSE(hintOn(p.itemBtn));

    // The hero shop: the next level's price of a captured type.
    g.DiamondN = g.ShopArr[2].levels[1].price;
    for (int i = 0; i < 12; ++i)
        if (i != 2) g.ShopArr[static_cast<std::size_t>(i)].level = 5;
    p.checkNewHint();
    EXPECT_TRUE(hintOn(p.shopPanelBtn));
    g.DiamondN -= 1;
    p.checkNewHint();
    EXPECT_FALSE(hintOn(p.shopPanelBtn));
    // A god type nobody ascended into never lights it, whatever the diamonds.
    g.ShopArr[2].level = 5;
    g.ShopArr[6].level = 0;
    g.DiamondN = 100000;
    shell::Render::heroRendedArr[6] = false;
    p.checkNewHint();
    EXPECT_FALSE(hintOn(p.shopPanelBtn));
    shell::Render::heroRendedArr[6] = true;
    p.checkNewHint();
    EXPECT_TRUE(hintOn(p.shopPanelBtn));

    // The god skill shop: rows 12-18, no capture test; a row at level 5 has no next level.
    for (int i = 12; i <= 18; ++i) g.ShopArr[static_cast<std::size_t>(i)].level = 5;
    p.checkNewHint();
    EXPECT_FALSE(hintOn(p.godSkillPanelBtn));
    g.ShopArr[18].level = 4;
    g.DiamondN = g.ShopArr[18].levels[5].price;
    p.checkNewHint();
    EXPECT_TRUE(hintOn(p.godSkillPanelBtn));
}

TEST_F(Tips, TheFullSquadTipTakesItselfOffAtItsFrame82) {
    enterVillage(2);
    auto tip = TroopsPage::showTip("FullHeroTip", *GM::s.effectLayer);
    ASSERT_TRUE(tip);
    int frames = 0;
    while (tip->parent() && frames < 200) {
        step();
        ++frames;
    }
    EXPECT_EQ(frames, 82);  // frames 1 to 82 each shown once
    EXPECT_EQ(tip->currentFrame(), 82);
}

} // namespace
