// The sell panel: the price by level (up to past the 32-bit range), the sale of the selected
// hero through the real village, the last hero of the squad, and the closes that always save.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/game_function.hpp"
#include "services/game_sound.hpp"
#include "support/village2_fixture.hpp"

using screens::SellHeroPanel;
using screens::TroopsPage;
using shell::GameBG;
using shell::GM;

namespace {

class Sell : public testing_support::Village2Fixture {};

TEST_F(Sell, PricesByLevelIndexInTheShortFormAndPastThirtyTwoBits) {
    own({0});
    enterVillage(20);
    auto hero = heroOn(0);
    ASSERT_TRUE(hero);
    GameBG::curHero = hero;
    struct Case {
        int type, lv;
        double price;
    };
    // Level index 0 sells for 1 and index 1 for 61; a god at a base hero's price.
    for (const Case c : {Case{0, 0, 1}, Case{0, 1, 61}, Case{5, 1, 61}, Case{2, 10, combat::GameFunction::getHeroCost(10)}}) {
        hero->myID = c.type;
        hero->myLv = c.lv;
        auto panel = SellHeroPanel::create();
        panel->initData();
        EXPECT_EQ(panel->priceN, c.price) << c.lv;
        EXPECT_EQ(panel->cost_txt->text(), "For " + combat::GameFunction::NumberToShortString(c.price)) << c.lv;
        EXPECT_EQ(panel->icon_mc->currentFrame(), c.type + 1);
    }
    // From level index 283 the value passes the 32-bit range: the price stays the hero's value.
    hero->myID = 1;
    hero->myLv = 283;
    const double value = combat::GameFunction::getHeroCost(283);
    ASSERT_GT(value, 2147483647.0);
    auto panel = SellHeroPanel::create();
    panel->initData();
    EXPECT_EQ(panel->priceN, value);
    EXPECT_EQ(panel->cost_txt->text(), "For " + combat::GameFunction::NumberToShortString(value));
    const double before = GM::s.GoldCoin;
    panel->ClickBtn("sellHeroBtn");
    EXPECT_EQ(GM::s.GoldCoin, before + value);
}

TEST_F(Sell, TheSaleFreesOnlyTheHerosNodeAndNoHeroStaysSelected) {
    ownAt(0, 3, 1, "Bjorn");
    ownAt(2, 7, 4, "Sigrun");
    GM::s.GoldCoin = 100;
    TroopsPage& p = enterVillage(20);
    auto sold = heroOn(3);
    ASSERT_TRUE(sold && heroOn(7));
    GameBG::curHero = sold;
    p.ClickBtn("openSellPanelBtn");
    step();
    auto panel = sell();
    ASSERT_TRUE(panel && panel->parent());
    EXPECT_EQ(TroopsPage::ctPanel(), "sellHeroPanel");
    EXPECT_FALSE(GM::s.duringLevelProgressBar);  // the grid goes on behind the panel
    EXPECT_EQ(panel->name_txt->text(), "Bjorn Lv.2");
    EXPECT_EQ(panel->cost_txt->text(), "For 61");
    shot("sell-panel");
    GM::s.GamePageArr.clear();
    services::GameSound::soundRequests.clear();
    panel->ClickBtn("sellHeroBtn");
    EXPECT_EQ(GM::s.GoldCoin, 161);
    ASSERT_EQ(GM::s.heroDataArr.size(), 1u);
    EXPECT_EQ(GM::s.heroDataArr[0]->myNickName, "Sigrun");
    EXPECT_FALSE(GameBG::NodeArr[3]->hasHeroOn);
    EXPECT_EQ(GameBG::NodeArr[3]->myHero, nullptr);
    EXPECT_TRUE(GameBG::NodeArr[7]->hasHeroOn);
    EXPECT_EQ(GameBG::curHero, nullptr);
    EXPECT_FALSE(sold->parent());
    EXPECT_FALSE(panel->parent());
    EXPECT_EQ(TroopsPage::ctPanel(), "empty");
    EXPECT_EQ(TroopsPage::ntPanelArr, std::vector<std::string>{"needCheckNewHint"});
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(services::GameSound::soundRequests, std::vector<std::string>{"sellUnit"});
    step();
    EXPECT_FALSE(p.heroDataPanel_mc->visible);
}

TEST_F(Sell, TheLastHeroCanBeSoldAndAPanelWithNoHeroSellsNothing) {
    ownAt(3, 0, 0);
    enterVillage(20);
    // Opened with no hero selected: it names none, its sell button does nothing, its close saves.
    GameBG::curHero = nullptr;
    TroopsPage::ntPanelArr.emplace_back("sellHeroPanel");
    step();
    auto empty = sell();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->name_txt->text(), "");
    const double gold = GM::s.GoldCoin;
    GM::s.GamePageArr.clear();
    empty->ClickBtn("sellHeroBtn");
    EXPECT_TRUE(empty->parent());
    EXPECT_EQ(GM::s.GoldCoin, gold);
    tapOn(*empty->cancelSellBtn);
    EXPECT_FALSE(empty->parent());
    EXPECT_EQ(TroopsPage::ctPanel(), "empty");
    EXPECT_EQ(GM::s.heroDataArr.size(), 1u);
    // The last hero goes; the grid is empty.
    step(2);
    GameBG::curHero = heroOn(0);
    TroopsPage::ntPanelArr.emplace_back("sellHeroPanel");
    step();
    sell()->ClickBtn("sellHeroBtn");
    EXPECT_EQ(GM::s.GoldCoin, gold + 1);
    EXPECT_TRUE(GM::s.heroDataArr.empty());
    EXPECT_EQ(heroesOnGrid(), 0);
    step(3);
}

} // namespace
