// The recruit panel: the first hire of a new game through the real screen, then the card
// rules with scripted draws, the purchase and the close.
#include <gtest/gtest.h>

#include "combat/game_function.hpp"
#include "support/village_fixture.hpp"

using screens::BuildPanel;
using screens::TroopsPage;
using shell::GameBG;
using shell::GM;

namespace {

class Recruit : public testing_support::VillageScreenFixture {
protected:
    // A panel off the stage, for the card rules alone.
    std::shared_ptr<BuildPanel> loosePanel() { return BuildPanel::create(); }
    static void tutorialDone() {
        GM::s.tipsArr = {"hireMageDone", "toBattleDone", "dragHeroDone", "newArcherDone", "newPriestDone",
                         "FreeHeroAdded", "LeaveBattleTipAdded", "hardSurviveTipShowed"};
    }
};

TEST_F(Recruit, ANewGamesFirstHireIsAFreeMageThatJoinsTheGrid) {
    own({0, 2});
    GM::s.GoldCoin = 0;
    TroopsPage& p = enterVillage(12);
    ASSERT_EQ(heroesOnGrid(), 2);
    ASSERT_TRUE(p.hireHeroTip && p.hireHeroTip->parent());
    tapOn(*p.recruitBtn);
    step();
    auto panel = recruitPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->parent(), GM::s.uiLayer.get());
    EXPECT_EQ(TroopsPage::ctPanel(), "buildPanel");
    EXPECT_FALSE(p.hireHeroTip->parent());
    EXPECT_EQ(GM::s.tipsArr[0], "hireMageDone");
    EXPECT_TRUE(GM::s.duringLevelProgressBar);
    EXPECT_EQ(panel->cardNidArr[0], 2);
    EXPECT_EQ(panel->cardNLvArr[0], 0);
    EXPECT_EQ(panel->cardA_mc->cardLv_txt()->text(), "Mage Lv. 1");
    EXPECT_EQ(panel->cardA_mc->buildBtn()->childAs<rt::TextField>("priceTxt")->text(), "free");
    EXPECT_EQ(panel->cardA_mc->icon_mc()->currentFrame(), 3);
    EXPECT_EQ(panel->totalGoldCoinTxt->text(), "0");
    shot("recruit-panel");

    // Bought with no gold at all.
    tapOn(*panel->cardA_mc);
    EXPECT_FALSE(panel->parent());
    EXPECT_EQ(GM::s.tipsArr[5], "FreeHeroAdded");
    ASSERT_EQ(GM::s.heroDataArr.size(), 3u);
    EXPECT_EQ(GM::s.heroDataArr[2]->myID, 2);
    EXPECT_FALSE(GM::s.duringLevelProgressBar);
    step(12);
    EXPECT_EQ(heroesOnGrid(), 3);
    // The first close brought the start-battle tip.
    EXPECT_EQ(TroopsPage::ctPanel(), "empty");
    EXPECT_EQ(GM::s.tipsArr[1], "toBattleAdd");
    ASSERT_TRUE(p.startBattleTip && p.startBattleTip->parent() == GM::s.effectLayer.get());
    shot("start-battle-tip");
    // A second opening and close brings nothing more.
    const auto tip = p.startBattleTip;
    TroopsPage::ntPanelArr.emplace_back("buildPanel");
    step();
    EXPECT_EQ(recruitPanel()->cardNLvArr[0] > 0, true);  // the free hire is spent
    tapOn(*recruitPanel()->closedBuildPanelBtn);
    step(3);
    EXPECT_EQ(TroopsPage::ctPanel(), "empty");
    EXPECT_EQ(p.startBattleTip, tip);
    EXPECT_EQ(GM::s.tipsArr[1], "toBattleAdd");
    EXPECT_EQ(GM::s.heroDataArr.size(), 3u);
}

TEST_F(Recruit, CardTypesTakeTheTutorialPresetsInOrderThenTheDraw) {
    own({0, 0});
    enterVillage(12);
    auto panel = loosePanel();
    GM::s.tipsArr[3] = "newArcherAdd";
    GM::s.tipsArr[4] = "newPriestAdd";
    script({0.1, 0.1, 0.1, 0.1});
    EXPECT_EQ(panel->getCardN(), 2);
    EXPECT_EQ(panel->getCardN(), 3);
    EXPECT_EQ(panel->getCardN(), 1);
    EXPECT_EQ(scripted->used(), 3u);  // each card draws once, preset or not
    EXPECT_EQ(GM::s.tipsArr[0], "hireMageDone");
    EXPECT_EQ(GM::s.tipsArr[3], "newArcherDone");
    EXPECT_EQ(GM::s.tipsArr[4], "newPriestDone");
    EXPECT_EQ(panel->getCardN(), 3);  // no preset left: the draw of 0.1
    EXPECT_EQ(panel->heroNumber, 2);

    struct Case {
        int maxRN;
        std::vector<double> draws;
        int type;
    };
    const Case cases[] = {
        {9, {0.71}, 0}, {9, {0.7}, 2}, {9, {0.31}, 2}, {9, {0.3}, 3}, {0, {0.0}, 3},  // no Priest before room 10
        {10, {0.9, 0.25}, 1},  {10, {0.0, 0.0}, 0}, {100, {0.5, 0.99}, 3},        // then a second draw, all four alike
    };
    for (const Case& c : cases) {
        GM::s.maxRN = c.maxRN;
        script(c.draws);
        EXPECT_EQ(panel->getCardN(), c.type) << c.maxRN << " " << c.draws[0];
        EXPECT_EQ(scripted->left(), 0u);
    }
}

TEST_F(Recruit, CardLevelsFollowTheSquadAndTheRoomReached) {
    auto panel = loosePanel();
    enterVillage(2);  // no hero on the grid
    tutorialDone();
    GM::s.maxRN = 50;
    script({0.0, 0.0});
    panel->getCardN();
    EXPECT_EQ(panel->avgL, 0);
    script({0.99, 0.5, 0.5});
    EXPECT_EQ(panel->getCardHeroLv(0, 0), 7);  // 1 + int(10 x 0.5 + 3 x 0.5)
    script({0.0, 0.0, 0.0});
    EXPECT_EQ(panel->getCardHeroLv(0, 2), 1);  // at least level index 1
    // The free hire: card A only, without a draw.
    GM::s.tipsArr[5] = "FreeHero";
    script({});
    EXPECT_EQ(panel->getCardHeroLv(3, 0), 0);
    script({0.0, 0.0, 0.0});
    EXPECT_EQ(panel->getCardHeroLv(3, 1), 1);
}

TEST_F(Recruit, AverageLevelsRoundHalfUp) {
    own({0}, 10);
    own({1}, 11);
    enterVillage(12);
    tutorialDone();
    GM::s.maxRN = 0;
    auto panel = loosePanel();
    script({0.0, 0.5, 0.0, 0.0});
    panel->getCardN();
    EXPECT_EQ(panel->avgL, 11);  // 10.5 rounded half up
    EXPECT_EQ(panel->getCardHeroLv(0, 1), 6);  // 1 + int(11 x 0.5)
}

TEST_F(Recruit, PricesAreRoundedThenCutToTheirShortForm) {
    enterVillage(2);
    tutorialDone();
    auto panel = loosePanel();
    struct Case {
        int level, type, heroes, card;
        bool freeHire;
        double price;
        const char* shown;
    };
    const Case cases[] = {
        {1, 2, 2, 1, false, 230, "230"},      // (61 + 160) x 1.04 = 229.84
        {3, 0, 3, 1, false, 1340, "1.34k"},   // 801 + 540 = 1341, cut to a multiple of 10
        {3, 3, 3, 2, false, 1420, "1.42k"},   // 1341 x 1.06 = 1421.46
        {0, 2, 1, 0, true, 0, "free"},        // the free hire
        {0, 2, 1, 0, false, 22, "22"},        // (1 + 20) x 1.04 = 21.84
    };
    for (const Case& c : cases) {
        GM::s.tipsArr[5] = c.freeHire ? "FreeHero" : "FreeHeroAdded";
        panel->heroNumber = c.heroes;
        EXPECT_DOUBLE_EQ(panel->getCardHeroPrice(c.level, c.type, c.card), c.price) << c.level << " " << c.type;
    }
    // The card shows the price.
    GM::s.tipsArr[5] = "FreeHeroAdded";
    GM::s.maxRN = 0;
    script(std::vector<double>(15, 0.5));
    panel->initData();
    EXPECT_EQ(panel->cardB_mc->buildBtn()->childAs<rt::TextField>("priceTxt")->text(),
              combat::GameFunction::NumberToShortString(panel->cardNPriceArr[1]));
    // A set's given names are tested against the grid only: one set may repeat a name.
    EXPECT_EQ(panel->cardNNickNameArr[0], panel->cardNNickNameArr[1]);
    EXPECT_EQ(panel->cardNNickNameArr[1], panel->cardNNickNameArr[2]);
}

TEST_F(Recruit, APurchaseDrawsAFreeSaveIdAndQueuesTheHero) {
    own({0, 3});
    TroopsPage& p = enterVillage(12);
    tutorialDone();
    GM::s.maxRN = 0;
    TroopsPage::ntPanelArr.emplace_back("buildPanel");
    step();
    auto panel = recruitPanel();
    ASSERT_TRUE(panel);
    // Not enough gold: nothing at all.
    GM::s.GoldCoin = panel->cardNPriceArr[2] - 1;
    p.ClickBtn("cardC_mc");
    EXPECT_TRUE(panel->parent());
    EXPECT_EQ(GM::s.heroDataArr.size(), 2u);
    // Ids 1 and 2 are taken: drawn again until a free one comes.
    GM::s.GoldCoin = panel->cardNPriceArr[2] + 5;
    script({0.001, 0.0015, 0.5});
    p.ClickBtn("cardC_mc");
    EXPECT_FALSE(panel->parent());
    EXPECT_DOUBLE_EQ(GM::s.GoldCoin, 5);
    ASSERT_EQ(GM::s.heroDataArr.size(), 3u);
    const auto& record = GM::s.heroDataArr[2];
    EXPECT_EQ(record->mySaveID, 500);
    EXPECT_EQ(record->myID, panel->cardNidArr[2]);
    EXPECT_EQ(record->myLv, panel->cardNLvArr[2]);
    EXPECT_EQ(record->myNickName, panel->cardNNickNameArr[2]);
    EXPECT_EQ(record->curXP, 0);
    EXPECT_EQ(record->myVillageNID, -1);
    EXPECT_EQ(record->myBattleNID, -1);
    ASSERT_EQ(GM::s.createHeroIDArr.size(), 1u);
    EXPECT_EQ(GM::s.createHeroIDArr[0], record);
    EXPECT_EQ(TroopsPage::ntPanelArr, (std::vector<std::string>{"needCheckNewHint", "checkToBattleTip"}));
    EXPECT_EQ(TroopsPage::ctPanel(), "buildPanel");  // until the first pseudo-panel runs
}

TEST_F(Recruit, RefreshGivesAPendingPresetToCardAAndTheBackdropCloses) {
    own({0, 3});
    enterVillage(12);
    tutorialDone();
    GM::s.tipsArr[5] = "FreeHero";
    GM::s.maxRN = 0;
    TroopsPage::ntPanelArr.emplace_back("buildPanel");
    step();
    auto panel = recruitPanel();
    ASSERT_TRUE(panel);
    GM::s.tipsArr[3] = "newArcherAdd";
    tapOn(*panel->buildPanelRefreshBtn);
    EXPECT_EQ(panel->cardNidArr[0], 3);
    EXPECT_EQ(panel->cardNLvArr[0], 0);  // still the free hire
    EXPECT_EQ(GM::s.tipsArr[3], "newArcherDone");
    // The gold box shows the total again and plays its change run.
    GM::s.GoldCoin = 12345;
    panel->updateCoinsBar();
    EXPECT_EQ(panel->totalGoldCoinTxt->text(), "12.3k");
    EXPECT_EQ(panel->totalCoin_mc->currentFrame(), 2);
    // A release on the backdrop, away from the cards, closes the panel.
    const rt::Rect b = panel->bg_mc->getBounds(nullptr);
    tapAt(b.x + 30, b.y + b.height / 2);
    EXPECT_FALSE(panel->parent());
    EXPECT_FALSE(GM::s.duringLevelProgressBar);
    EXPECT_EQ(GM::s.heroDataArr.size(), 2u);
}

} // namespace
