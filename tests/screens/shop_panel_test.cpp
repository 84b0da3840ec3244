// The skill shop through the real village: opening either page from the queue, the icons'
// labels and locks from the heroes on the grid, the selected row's text, price and marks, the
// upgrade with its price, its text built before the new values apply and Strong's health, and
// the close.
#include <gtest/gtest.h>

#include <algorithm>

#include "screens/main_menu.hpp"
#include "screens/troops_panels/shop_panel.hpp"
#include "support/village_fixture.hpp"

using screens::ShopPanel;
using screens::TroopsPage;
using shell::GameBG;
using shell::GM;

namespace {

// Drives the shop inside a running village. On the hero page icon i stands for ShopArr[i]; on the
// god page it stands for ShopArr[12 + i], so icon 2 there shows row 14.
class Shop : public testing_support::VillageScreenFixture {
protected:
    void SetUp() override {
        // HeroHiredArr is static and outlives every panel, so it is cleared on both sides of a
        // test. Without that, a row opened by one test would still be open in the next.
        VillageScreenFixture::SetUp();
        ShopPanel::resetHeroHired();
    }
    void TearDown() override {
        ShopPanel::resetHeroHired();
        VillageScreenFixture::TearDown();
    }
    // Enters the village with the heroes and opens the page ("shopPanel" or "godSkillPanel").
    std::shared_ptr<ShopPanel> open(const std::vector<int>& types, const char* word = "shopPanel") {
        // The order matters: the heroes are owned before the village is entered, and the queued
        // word only takes effect in the step after it. Both words lead to the same page->shopPanel
        // member; the word picks which page it shows.
        own(types);
        enterVillage(14);
        TroopsPage::ntPanelArr.emplace_back(word);
        step();
        auto p = std::dynamic_pointer_cast<ShopPanel>(page->shopPanel);
        // EXPECT is used because the fatal ASSERT macros return without a value and so need a void
        // function.
        EXPECT_TRUE(p && p->parent());
        return p;
    }
    // The index is the icon's position on the page, not the ShopArr row, and it is not range
    // checked.
    static std::string label(const ShopPanel& p, int i) { return p.iconArr[static_cast<std::size_t>(i)]->skillLv_txt()->text(); }
    static bool played(const std::string& word) {
        const auto& r = services::GameSound::soundRequests;
        return std::find(r.begin(), r.end(), word) != r.end();
    }
    static bool endsWith(const std::string& s, const std::string& tail) {
        // The size test comes first because the unsigned subtraction would wrap for a short text
        // and make compare throw.
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }
};

TEST_F(Shop, AWarriorAndAMageUnlockTheirTwoRowsAndTheRestReadLocked) {
    auto p = open({0, 2});
    ASSERT_EQ(p->iconArr.size(), 12u);
    EXPECT_TRUE(GM::s.duringLevelProgressBar);
    EXPECT_EQ(p->shopType, "hero");
    EXPECT_EQ(p->sn, 0);
    EXPECT_EQ(p->selectIcon->x, p->iconArr[0]->x);
    EXPECT_TRUE(p->titleHero_mc->visible);
    EXPECT_FALSE(p->titleGod_mc->visible);
    for (int i = 0; i < 12; ++i) {
        // The hero type is also the row index here: types 0 and 2 on the grid open rows 0 and 2.
        const bool open = i == 0 || i == 2;
        EXPECT_EQ(label(*p, i), open ? "Lv. 0" : "Locked") << i;
        EXPECT_EQ(p->iconArr[static_cast<std::size_t>(i)]->itemLock()->visible, !open) << i;
    }
    // Strike: its text with the cooldown of 70 ticks, its next price and a pressable button.
    EXPECT_EQ(p->itemDesTxt->text(), "Strike: " + GM::s.ShopArr[0].text + "  (12s CD)");
    EXPECT_EQ(p->upgradeCostTxt->text(), "x 4");
    EXPECT_TRUE(p->shopUpgradeBtn->visible);
    EXPECT_FALSE(p->lockedTxt->visible);
    // The bar's frame is the level plus one, so level 0 shows frame 1 and level 5 shows frame 6.
    EXPECT_EQ(p->levelBar_mc->currentFrame(), 1);
    EXPECT_EQ(p->shopIconMC->currentFrame(), 1);
    shot("shop-hero");
    // A locked icon can still be selected: the selection moves to it, and the message takes the
    // place of the upgrade button.
    tapOn(*p->iconArr[1]);
    EXPECT_EQ(p->sn, 1);
    EXPECT_FALSE(p->shopUpgradeBtn->visible);
    EXPECT_TRUE(p->lockedTxt->visible);
    EXPECT_EQ(p->lockedTxt->text(), "Hire Priest to unlock");
    EXPECT_EQ(p->selectIcon->x, p->iconArr[1]->x);
}

// One grid of heroes and the rows it should open. A hero can open a second row besides its own:
// type 4 opens 0 and 4, and type 11 opens 3 and 11.
struct Unlock {
    const char* name;
    std::vector<int> grid;
    std::vector<int> unlocked;
    const char* firstLock;  // the lock message of the selected first icon, or empty
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const Unlock& u, std::ostream* os) { *os << u.name; }

class ShopUnlock : public Shop, public testing::WithParamInterface<Unlock> {};

TEST_P(ShopUnlock, TheHeroesOnTheGridUnlockTheirRowsAndTheirClassRow) {
    const Unlock& c = GetParam();
    auto p = open(c.grid);
    for (int i = 0; i < 12; ++i) {
        const bool want = std::count(c.unlocked.begin(), c.unlocked.end(), i) > 0;
        // The static flags and the drawn labels are checked separately, so a flag that is right
        // but not shown still fails.
        EXPECT_EQ(ShopPanel::HeroHiredArr[static_cast<std::size_t>(i)], want) << i;
        EXPECT_EQ(label(*p, i) == "Locked", !want) << i;
    }
    // The first icon is selected at opening, also when it is locked.
    EXPECT_EQ(p->sn, 0);
    // A hidden message counts as empty, since the field may hold any text while it is not visible.
    EXPECT_EQ(p->lockedTxt->visible ? p->lockedTxt->text() : std::string(), c.firstLock);
}

INSTANTIATE_TEST_SUITE_P(Grids, ShopUnlock,
                         testing::Values(Unlock{"Tyr", {4}, {0, 4}, ""},
                                         Unlock{"MageAlone", {2}, {2}, "Hire Warrior to unlock"},
                                         Unlock{"VidarAndPriest", {11, 1}, {1, 3, 11}, "Hire Warrior to unlock"}),
                         [](const testing::TestParamInfo<Unlock>& info) { return std::string(info.param.name); });

TEST_F(Shop, TheGodPageLabelsAndTheMaximumLevel) {
    // The levels are set before the opening because the labels are built then. Rows 13 and 14 are
    // icons 1 and 2 of this page.
    GM::s.ShopArr[13].level = 2;
    GM::s.ShopArr[14].level = 5;
    GM::s.DiamondN = 0;
    auto p = open({0}, "godSkillPanel");
    EXPECT_EQ(p->shopType, "god");
    EXPECT_EQ(p->sn, 12);
    EXPECT_FALSE(p->titleHero_mc->visible);
    EXPECT_TRUE(p->titleGod_mc->visible);
    EXPECT_EQ(label(*p, 0), "-");
    EXPECT_EQ(label(*p, 1), "Lv. 2");
    EXPECT_EQ(label(*p, 2), "Max");
    // The page has the same twelve icons but only seven rows, 12 to 18, so the last five icons are
    // hidden.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(p->iconArr[static_cast<std::size_t>(i)]->visible, i < 7) << i;
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(p->iconArr[static_cast<std::size_t>(i)]->itemLock()->visible);
    // Not enough diamonds: greyed and not pressable, and no hint.
    EXPECT_FALSE(p->shopUpgradeBtn->mouseEnabled);
    EXPECT_FALSE(p->shopUpgradeBtn->filters.empty());
    EXPECT_FALSE(p->iconArr[0]->shopSkillBtnHint()->visible);
    tapOn(*p->iconArr[2]);
    EXPECT_EQ(p->sn, 14);
    EXPECT_TRUE(p->maxLevel_mc->visible);
    EXPECT_FALSE(p->shopUpgradeBtn->visible);
    EXPECT_EQ(p->levelBar_mc->currentFrame(), 6);
    // The two passive rows have no cooldown.
    for (int icon : {5, 6}) {
        // ClickBtn hands the button's name straight to the panel, without a pointer event. Icons 5
        // and 6 are rows 17 and 18.
        p->ClickBtn("smallIcon" + std::to_string(icon));
        EXPECT_TRUE(endsWith(p->itemDesTxt->text(), "  (0s CD)")) << p->itemDesTxt->text();
    }
    shot("shop-god");
}

TEST_F(Shop, APriceJustOutOfReachAndAHeroRowAtLevelFiveNotHired) {
    // levels is indexed by the level being bought, so a row at level 0 takes its price from
    // levels[1]. With 10 diamonds the price of 12 is two short.
    GM::s.ShopArr[0].levels[1].price = 12;
    GM::s.DiamondN = 10;
    GM::s.ShopArr[5].level = 5;  // Thor's row, no Thor ever on the grid
    auto p = open({0});
    EXPECT_TRUE(p->shopUpgradeBtn->visible);
    EXPECT_FALSE(p->shopUpgradeBtn->mouseEnabled);
    EXPECT_FALSE(p->shopUpgradeBtn->filters.empty());
    EXPECT_FALSE(p->iconArr[0]->shopSkillBtnHint()->visible);
    // Calling by name goes past the disabled mouse, so this shows that the handler itself refuses
    // the purchase and leaves diamonds and level alone.
    p->ClickBtn("shopUpgradeBtn");
    EXPECT_EQ(GM::s.DiamondN, 10);
    EXPECT_EQ(GM::s.ShopArr[0].level, 0);
    // Exactly the price is enough. The page is filled again so that the button, its filter and the
    // hint are worked out from the new amount.
    GM::s.DiamondN = 12;
    p->initData("hero");
    EXPECT_TRUE(p->shopUpgradeBtn->mouseEnabled);
    EXPECT_TRUE(p->shopUpgradeBtn->filters.empty());
    EXPECT_TRUE(p->iconArr[0]->shopSkillBtnHint()->visible);
    // On the icon the missing hero wins over the level, so it reads Locked and not Max. In the
    // selected row the maximum mark wins, and the lock message stays empty.
    EXPECT_EQ(label(*p, 5), "Locked");
    p->ClickBtn("smallIcon5");
    EXPECT_TRUE(p->maxLevel_mc->visible);
    EXPECT_EQ(p->lockedTxt->text(), "");
    EXPECT_FALSE(p->shopUpgradeBtn->visible);
}

TEST_F(Shop, BindingHealKeepsItsOldSecondsUntilSelectedAgain) {
    GM::s.DiamondN = 100;
    auto p = open({6});
    tapOn(*p->iconArr[6]);
    EXPECT_TRUE(endsWith(p->itemDesTxt->text(), "  (63s CD)"));
    services::GameSound::soundRequests.clear();
    tapOn(*p->shopUpgradeBtn);
    EXPECT_EQ(GM::s.ShopArr[6].level, 1);
    EXPECT_EQ(GM::s.DiamondN, 90);
    EXPECT_EQ(p->diamondTxt->text(), "90");
    // At 340 ticks the cooldown reads 57s, as 70 ticks read 12s: about six ticks to the second.
    // The text still says 63s because it was built before the upgrade changed the cooldown.
    EXPECT_EQ(GM::s.SkillArr[6].cooldown, 340);
    EXPECT_TRUE(played("shopBuy"));
    EXPECT_TRUE(endsWith(p->itemDesTxt->text(), "  (63s CD)"));
    EXPECT_EQ(p->levelBar_mc->currentFrame(), 2);
    EXPECT_EQ(label(*p, 6), "Lv. 1");
    // Selecting the row again builds its text from the new cooldown.
    p->ClickBtn("smallIcon6");
    EXPECT_TRUE(endsWith(p->itemDesTxt->text(), "  (57s CD)"));
}

TEST_F(Shop, StrongRaisesTheGridHeroesHealthAtOnceAndTheCloseHandsBack) {
    GM::s.DiamondN = 100;
    auto p = open({0, 1}, "godSkillPanel");
    // The healths are collected in node order, and the later loop walks the nodes in the same
    // order, so before[k] belongs to the same hero.
    std::vector<int> before;
    for (const auto& n : GameBG::NodeArr)
        if (n && n->hasHeroOn) before.push_back(n->myHero->maxHp);
    // A fatal check, because the later loop indexes before without a range test.
    ASSERT_EQ(before.size(), 2u);
    p->ClickBtn("smallIcon6");
    p->ClickBtn("shopUpgradeBtn");
    EXPECT_EQ(GM::s.ShopArr[18].level, 1);
    std::size_t k = 0;
    for (const auto& n : GameBG::NodeArr)
        if (n && n->hasHeroOn) {
            EXPECT_GT(n->myHero->maxHp, before[k]);
            ++k;
        }
    // Inspire bought: the squad skill unlocks.
    p->ClickBtn("smallIcon0");
    p->ClickBtn("shopUpgradeBtn");
    EXPECT_EQ(GM::s.SkillArr[12].available, 1);

    // The purchases above may have left sounds and commands behind, so both lists are emptied to
    // make the single save and the door sound belong to the close.
    services::GameSound::soundRequests.clear();
    GM::s.GamePageArr.clear();
    p->ClickBtn("closeShopBtn");  // the release of the close button
    EXPECT_FALSE(p->parent());
    EXPECT_FALSE(GM::s.duringLevelProgressBar);
    EXPECT_TRUE(played("closeDoor"));
    EXPECT_EQ(std::count(GM::s.GamePageArr.begin(), GM::s.GamePageArr.end(), "saveGameData"), 1);
    // No frame has run since the close, so the queue still holds the word it left behind.
    EXPECT_EQ(TroopsPage::ctPanel(), "empty");
    EXPECT_EQ(TroopsPage::ntPanelArr, std::vector<std::string>{"needCheckNewHint"});
}

} // namespace

namespace {

TEST_F(Shop, OnlyTheTitleScreenLocksTheHeroRowsAgain) {
    auto p = open({5});
    EXPECT_TRUE(ShopPanel::HeroHiredArr[5]);
    p->ClickBtn("closeShopBtn");
    // The Thor leaves the grid: his row stays open at the next opening.
    for (const auto& n : GameBG::NodeArr)
        if (n) n->hasHeroOn = false;
    TroopsPage::ntPanelArr.emplace_back("shopPanel");
    // The close has already queued needCheckNewHint, so shopPanel stands behind it and two frames
    // are run.
    step(2);
    EXPECT_TRUE(ShopPanel::HeroHiredArr[5]);
    // The hook must be set before it is called, so an empty one ends the test here.
    ASSERT_TRUE(screens::MainMenu::clearHeroHired);
    screens::MainMenu::clearHeroHired();
    for (bool hired : ShopPanel::HeroHiredArr) EXPECT_FALSE(hired);
}

} // namespace
