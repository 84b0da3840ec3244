// The ascension panel: the price by the gods on the grid, the survive price, the level gate,
// the panel that closes at once, the first ascension into a type behind the capture cover and
// a second without it, one payment per ascension, the ascended hero, the close in a battle, and
// a survive battle's training point and free ascension through the battle's queue.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/game_ui.hpp"
#include "battle/hero.hpp"
#include "battle/support/battle_ui_fixture.hpp"
#include "screens/install.hpp"
#include "screens/troops_panels/rainbow_point_panel.hpp"
#include "services/game_sound.hpp"
#include "shell/render_cache.hpp"
#include "support/village2_fixture.hpp"

using screens::TransferPanel;
using screens::TroopsPage;
using shell::GameBG;
using shell::GM;
using shell::Render;

namespace {

class Ascension : public testing_support::Village2Fixture {
protected:
    std::shared_ptr<TransferPanel> loosePanel(const battle::TroopsHeroPtr& hero) {
        auto panel = TransferPanel::create();
        panel->myHero = hero;
        GM::s.uiLayer->addChild(panel);
        panel->initData();
        return panel;
    }
    static std::string price(const std::shared_ptr<shell::ButtonMC>& card) {
        return card->transfer_btn()->childAs<rt::MovieClip>("btnDetail")->childAs<rt::TextField>("priceTxt")->text();
    }
    // Frames until the panel closed (at most the limit).
    int untilClosed(const TransferPanel& panel, int limit = 300) {
        int n = 0;
        while (!panel.closed() && n < limit) {
            step();
            ++n;
        }
        return n;
    }
};

TEST_F(Ascension, PricesByTheGodsOnTheGridTheSurvivePriceAndTheLevelGate) {
    for (int node = 0; node < 4; ++node) ownAt(0, node, 5);
    ownAt(2, 24, 24);
    GM::s.GoldCoin = 0;
    enterVillage(20);
    auto mage = heroOn(24);
    ASSERT_TRUE(mage);
    GM::s.DiamondN = 77;
    // 15 with no god on the grid, 15 more per god, at most 60.
    const int expected[] = {15, 30, 45, 60, 60};
    for (int gods = 0; gods <= 4; ++gods) {
        for (int node = 0; node < 4; ++node) heroOn(node)->myID = node < gods ? 4 : 0;
        auto panel = loosePanel(mage);
        EXPECT_EQ(panel->transPrice, expected[gods]) << gods;
        EXPECT_EQ(price(panel->transCardA), "x " + std::to_string(expected[gods]));
        EXPECT_EQ(panel->diamondTxt->text(), "77");
        panel->ClickBtn("closeTransferPanelBtn");
    }
    for (int node = 0; node < 4; ++node) heroOn(node)->myID = 0;
    // The cards: the two gods of the Mage class, their pictures and their descriptions.
    GM::s.LanguageIndex = 2;
    auto panel = loosePanel(mage);
    EXPECT_EQ(panel->idA, 8);
    EXPECT_EQ(panel->idB, 9);
    EXPECT_EQ(panel->transCardA->heroIcon_mc()->currentFrame(), 9);
    EXPECT_EQ(panel->transCardB->skillIcon_mc()->currentFrame(), 10);
    EXPECT_EQ(panel->transCardA->heroDes_mc()->currentFrame(), 8 + 16 - 3);
    EXPECT_FALSE(panel->transCardA->LvTip()->visible);
    EXPECT_TRUE(panel->transCardA->transfer_btn()->visible);
    EXPECT_TRUE(panel->transCardB->mouseEnabled);
    panel->ClickBtn("closeTransferPanelBtn");
    GM::s.LanguageIndex = 0;
    // Level index 23: both cards locked behind the level tip.
    mage->myLv = 23;
    panel = loosePanel(mage);
    for (const auto& card : {panel->transCardA, panel->transCardB}) {
        EXPECT_TRUE(card->LvTip()->visible);
        EXPECT_FALSE(card->transfer_btn()->visible);
        EXPECT_FALSE(card->mouseEnabled);
    }
    panel->ClickBtn("closeTransferPanelBtn");
    // A survive run: free.
    mage->myLv = 24;
    GM::s.GameMode = "survive";
    GM::s.DiamondN = 0;
    panel = loosePanel(mage);
    EXPECT_EQ(panel->diamondTxt->text(), "free");
    EXPECT_EQ(price(panel->transCardB), "x 0");
    Render::heroRendedArr[9] = true;
    panel->ClickBtn("transCardB");
    EXPECT_EQ(GM::s.DiamondN, 0);
    EXPECT_LE(untilClosed(*panel, 5), 2);
    EXPECT_EQ(mage->myID, 9);
    GM::s.GameMode = "normal";
}

TEST_F(Ascension, NoHeroOrAGodClosesAtOnceAndEveryCloseSaves) {
    ownAt(4, 24, 30);
    enterVillage(20);
    struct Case {
        battle::TroopsHeroPtr hero;
        const char* what;
    };
    for (const Case& c : {Case{nullptr, "no hero"}, Case{heroOn(24), "a god"}}) {
        GM::s.GamePageArr.clear();
        TroopsPage::ntPanelArr.clear();
        TroopsPage::ctPanel() = "transferPanel";
        auto panel = loosePanel(c.hero);
        EXPECT_TRUE(panel->closed()) << c.what;
        EXPECT_FALSE(panel->parent());
        EXPECT_FALSE(GM::s.duringLevelProgressBar);
        EXPECT_EQ(saves(), 1);
        EXPECT_EQ(TroopsPage::ctPanel(), "empty");
        EXPECT_EQ(TroopsPage::ntPanelArr, std::vector<std::string>{"needCheckNewHint"});
    }
}

TEST_F(Ascension, TheFirstAscensionWaitsBehindTheCoverAndPaysOnce) {
    const int saveID = ownAt(0, 24, 24, "Ragna", 35);
    ownAt(0, 0, 24, "Eirik");
    GM::s.GoldCoin = 0;
    GM::s.DiamondN = 100;
    TroopsPage& p = enterVillage(20);
    auto h = heroOn(24);
    ASSERT_TRUE(h);
    h->curXP = 35;
    h->curHp = 1;
    const int lv = h->myLv;
    ASSERT_FALSE(Render::heroRendedArr[5]);
    GM::s.SkillArr[5].available = 0;
    p.ClickBtn("openTransferPanelBtn");
    step();
    auto panel = transfer();
    ASSERT_TRUE(panel && panel->parent());
    EXPECT_EQ(TroopsPage::ctPanel(), "transferPanel");
    EXPECT_TRUE(GM::s.duringLevelProgressBar);
    EXPECT_EQ(panel->transPrice, 15);
    shot("ascension-panel");
    // Thor: paid at once, then the wait behind the cover.
    tapOn(*panel->transCardB);
    EXPECT_EQ(GM::s.DiamondN, 85);
    EXPECT_EQ(panel->diamondTxt->text(), "85");
    ASSERT_TRUE(panel->rendingWaitCover);
    EXPECT_EQ(panel->rendingWaitCover->parent(), GM::s.topLayer.get());
    EXPECT_TRUE(panel->waiting());
    step();
    EXPECT_TRUE(Render::heroRendedArr[5]);
    EXPECT_FALSE(Render::AllRendDone);
    shot("ascension-wait");
    // A second press on either card, or the close, pays nothing and starts nothing.
    for (const char* name : {"transCardA", "transCardB", "closeTransferPanelBtn"}) panel->ClickBtn(name);
    tapOn(*panel->transCardA);
    EXPECT_EQ(GM::s.DiamondN, 85);
    EXPECT_FALSE(panel->closed());
    GM::s.GamePageArr.clear();
    untilClosed(*panel);
    ASSERT_TRUE(panel->closed());
    EXPECT_TRUE(Render::AllRendDone);
    EXPECT_FALSE(panel->rendingWaitCover);
    EXPECT_EQ(GM::s.DiamondN, 85);
    // The ascended hero.
    EXPECT_EQ(h->myID, 5);
    EXPECT_EQ(h->myLv, lv);
    EXPECT_EQ(h->curXP, 35);
    EXPECT_EQ(h->myNickName, "Ragna");
    EXPECT_EQ(h->mySaveID, saveID);
    EXPECT_EQ(h->curHp, h->maxHp);
    EXPECT_EQ(h->mcLabels, Render::LabelsArr[5]);
    EXPECT_EQ(h->bmpDataArr, Render::HeroBMPDArr[5]);
    EXPECT_EQ(GM::s.SkillArr[5].available, 1);
    EXPECT_EQ(std::count(GM::s.GamePageArr.begin(), GM::s.GamePageArr.end(), "saveGameData"), 1);
    EXPECT_FALSE(GM::s.duringLevelProgressBar);
    // The record takes the new type at the save.
    step(3);
    EXPECT_EQ(TroopsPage::ctPanel(), "empty");
    const auto rec = std::find_if(GM::s.heroDataArr.begin(), GM::s.heroDataArr.end(),
                                  [saveID](const auto& r) { return r->mySaveID == saveID; });
    ASSERT_NE(rec, GM::s.heroDataArr.end());
    EXPECT_EQ((*rec)->myID, 5);
    shot("ascended");
    // A second Warrior into Thor: no cover, the ascension comes on the next frame.
    GameBG::curHero = heroOn(0);
    p.ClickBtn("openTransfer_btn");
    step();
    auto second = transfer();
    ASSERT_TRUE(second && second != panel);
    EXPECT_EQ(second->transPrice, 30);  // one god on the grid now
    second->ClickBtn("transCardB");
    EXPECT_FALSE(second->rendingWaitCover);
    EXPECT_EQ(GM::s.DiamondN, 55);
    step();
    EXPECT_TRUE(second->closed());
    EXPECT_EQ(heroOn(0)->myID, 5);
}

TEST_F(Ascension, NotEnoughDiamondsDoesNothingAndAClosedBattlePanelResumesPlay) {
    ownAt(3, 24, 24);
    enterVillage(20);
    auto h = heroOn(24);
    GM::s.DiamondN = 14;
    auto panel = loosePanel(h);
    panel->ClickBtn("transCardA");
    EXPECT_FALSE(panel->paid());
    EXPECT_EQ(GM::s.DiamondN, 14);
    EXPECT_EQ(h->myID, 3);
    // Opened over a battle, its close hands the battle back.
    GM::s.GameState = "paused";
    battle::GameUI::curPanel = "transferPanel";
    TroopsPage::ntPanelArr.clear();
    panel->ClickBtn("closeTransferPanelBtn");
    EXPECT_EQ(battle::GameUI::curPanel, "empty");
    EXPECT_EQ(GM::s.GameState, "play");
    EXPECT_TRUE(TroopsPage::ntPanelArr.empty());
    GM::s.GameState = "troops";
}

} // namespace

// ---- In a survive battle: the training point and the free ascension through the battle's queue.

namespace {

class SurviveBattleAscension : public testing_support::BattleUiFixture {
protected:
    void SetUp() override {
        BattleUiFixture::SetUp();
        screens::install();
        screens::RainbowPointPanel::xpInterval = 0;
    }
    void TearDown() override {
        screens::RainbowPointPanel::xpInterval = 4;
        BattleUiFixture::TearDown();
    }
};

TEST_F(SurviveBattleAscension, TrainsWithTheSurviveGoldAscendsForFreeAndResumesPlay) {
    GM::s.GameMode = "survive";
    GM::s.GameState = "play";
    GM::s.SurviveCoin = 1e6;
    GM::s.DiamondN = 3;
    auto h = heroOn(24, 1);
    h->myLv = 24;
    auto ui = addScreen();
    auto rp = std::dynamic_pointer_cast<screens::RainbowPointPanel>(ui->rainbowPointPanel);
    ASSERT_TRUE(rp);
    EXPECT_EQ(rp->currentFrame(), 2);
    step(3);
    EXPECT_LT(GM::s.SurviveCoin, 1e6);
    EXPECT_EQ(h->curXP, 15);
    // Standing still while the battle is paused.
    GM::s.GameState = "paused";
    step(3);
    EXPECT_EQ(h->curXP, 15);
    GM::s.GameState = "play";
    // The ascension button's release opens the panel through the battle's queue.
    ui->ClickBtn("openTransferPanelBtn");
    step();
    EXPECT_EQ(battle::GameUI::curPanel, "transferPanel");
    auto panel = std::dynamic_pointer_cast<TransferPanel>(ui->transferPanel);
    ASSERT_TRUE(panel && panel->parent() == GM::s.uiLayer.get());
    EXPECT_EQ(panel->myHero, h);
    EXPECT_EQ(panel->diamondTxt->text(), "free");
    Render::heroRendedArr[7] = true;  // captured before: no wait behind the cover
    Render::AllRendDone = true;
    ui->ClickBtn("transCardB");
    EXPECT_EQ(panel->diamondTxt->text(), "3");  // the paid press shows the diamonds, none spent
    step(2);
    EXPECT_TRUE(panel->closed());
    EXPECT_EQ(h->myID, 7);
    EXPECT_EQ(GM::s.DiamondN, 3);
    EXPECT_EQ(battle::GameUI::curPanel, "empty");
    EXPECT_EQ(GM::s.GameState, "play");
    EXPECT_FALSE(GM::s.duringLevelProgressBar);
    GM::s.GameMode = "normal";
}

} // namespace
