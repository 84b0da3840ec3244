// A scripted visit to the skill shop, the awards panel and the item shelf through the real
// frame loop and the script player, from a game read out of its slot record: both shop pages with a purchase on each, a claim and the
// last award page, a new and a missing item on the shelf. With VALDRUN_SHOTS naming a folder
// every tenth frame is written there as a picture; with VALDRUN_PICTURE_DIR the four panels
// go side by side into shop-awards-items.png there (docs/ holds it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "runtime/script.hpp"
#include "runtime/storage.hpp"
#include "screens/troops_panels/achievement_panel.hpp"
#include "screens/troops_panels/item_room_panel.hpp"
#include "screens/troops_panels/shop_panel.hpp"
#include "support/village_fixture.hpp"

using screens::AchievementPanel;
using screens::ItemRoomPanel;
using screens::ShopPanel;
using screens::TroopsPage;
using shell::GM;

namespace {

class Village3Run : public testing_support::VillageScreenFixture {
protected:
    // The game's records live in this storage: the slot the visit plays from is written there.
    void beforeStart() override {
        shell::Platform p = shell::platform();
        p.storage = &storage;
        shell::setPlatform(p);
    }
    void TearDown() override {
        ShopPanel::resetHeroHired();
        VillageScreenFixture::TearDown();
    }
    rt::MemoryStorage storage;
};

TEST_F(Village3Run, ShopAwardsAndShelfByPointerPresses) {
    std::ifstream in(std::string(VALDRUN_TEST_DIR) + "/screens/data/village3_run.script");
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = rt::parseScript(text.str(), "village3_run.script");
    ASSERT_TRUE(std::holds_alternative<std::vector<rt::ScriptEvent>>(parsed));
    rt::ScriptPlayer player(std::get<std::vector<rt::ScriptEvent>>(std::move(parsed)));

    // The prepared game, from a new game in the first slot.
    GM::s.curSlotN = 3;
    GM::s.useLocalSave = true;
    gm().loadDefaultData();
    ShopPanel::resetHeroHired();
    GM::s.tipsArr = {"hireMageDone", "toBattleDone", "dragHeroDone", "newArcherDone", "newPriestDone",
                     "FreeHeroAdded", "LeaveBattleTipAdded", "hardSurviveTipShowed"};
    GM::s.DiamondN = 60;
    GM::s.AchArr[0].state = 2;
    GM::s.AchArr[1].state = 1;  // the second box of page 1
    GM::s.AchArr[66].state = 1;
    GM::s.ItemArr[3].state = 1;
    GM::s.ItemArr[0].state = 2;
    GM::s.ItemArr[20].state = 2;
    // Written to the slot's record, the state set back to a new game, and the slot read again:
    // the visit plays from what the storage holds.
    gm().SaveGameData();
    gm().loadDefaultData();
    ASSERT_NE(GM::s.DiamondN, 60);
    gm().loadCookieToGame();
    ASSERT_EQ(GM::s.DiamondN, 60);
    ASSERT_EQ(GM::s.ItemArr[3].state, 1);
    ASSERT_EQ(GM::s.AchArr[1].state, 1);
    // The squad of the village (the record keeps the heroes of the grid, and none stands yet).
    own({0, 2});
    const int strikePrice = GM::s.ShopArr[0].levels[1].price;
    const int immunePrice = GM::s.ShopArr[13].levels[1].price;
    const int award = GM::s.AchArr[1].reward;

    GM::s.GamePageArr.emplace_back("addTroopsPage");
    const char* shots = std::getenv("VALDRUN_SHOTS");
    int diamonds = 60;
    // The hero page after the purchase, the god page with Immune, the claim, the shelf's box.
    const int pictureFrames[] = {45, 75, 115, 155};
    std::vector<rt::BitmapDataPtr> pictures;
    for (int f = 1; f <= 180; ++f) {
        player.feed(*stage, f);
        step();
        if (shots && f % 10 == 5) {
            char name[32];
            std::snprintf(name, sizeof name, "v3run-%03d", f);
            shot(name);
        }
        if (std::find(std::begin(pictureFrames), std::end(pictureFrames), f) != std::end(pictureFrames)) pictures.push_back(shot());
        page = std::dynamic_pointer_cast<TroopsPage>(gm().troopsPage);
        auto shop = page ? std::dynamic_pointer_cast<ShopPanel>(page->shopPanel) : nullptr;
        auto ach = page ? std::dynamic_pointer_cast<AchievementPanel>(page->achPanel) : nullptr;
        auto shelf = page ? std::dynamic_pointer_cast<ItemRoomPanel>(page->itemRoomPanel) : nullptr;
        switch (f) {
        case 29:
            ASSERT_TRUE(page);
            EXPECT_EQ(heroesOnGrid(), 2);
            break;
        case 33:
            ASSERT_TRUE(shop && shop->parent());
            EXPECT_EQ(shop->shopType, "hero");
            EXPECT_EQ(TroopsPage::ctPanel(), "shopPanel");
            break;
        case 43:
            diamonds -= strikePrice;
            EXPECT_EQ(GM::s.ShopArr[0].level, 1);
            EXPECT_EQ(GM::s.DiamondN, diamonds);
            break;
        case 53:
            EXPECT_FALSE(shop->parent());
            EXPECT_EQ(TroopsPage::ctPanel(), "empty");
            break;
        case 63:
            ASSERT_TRUE(shop && shop->parent());
            EXPECT_EQ(shop->shopType, "god");
            break;
        case 73:
            EXPECT_EQ(shop->sn, 13);
            break;
        case 83:
            diamonds -= immunePrice;
            EXPECT_EQ(GM::s.ShopArr[13].level, 1);
            EXPECT_EQ(GM::s.SkillArr[13].available, 1);
            EXPECT_EQ(GM::s.DiamondN, diamonds);
            break;
        case 103:
            ASSERT_TRUE(ach && ach->parent());
            EXPECT_EQ(ach->awards_txt->text(), "1/69");
            EXPECT_TRUE(ach->hintArr[0]->visible);
            break;
        case 112:
            diamonds += award;
            EXPECT_EQ(GM::s.AchArr[1].state, 2);
            EXPECT_EQ(GM::s.DiamondN, diamonds);
            EXPECT_EQ(ach->awards_txt->text(), "2/69");
            EXPECT_EQ(ach->diamend_txt->text(), std::to_string(diamonds));
            EXPECT_FALSE(ach->hintArr[0]->visible);
            EXPECT_TRUE(ach->hintArr[11]->visible);
            break;
        case 123:
            EXPECT_EQ(ach->curPageN, 11);
            EXPECT_EQ(ach->pageN_txt->text(), "12");
            break;
        case 133:
            EXPECT_FALSE(ach->parent());
            break;
        case 143:
            ASSERT_TRUE(shelf && shelf->parent());
            EXPECT_EQ(shelf->collectN_txt->text(), "3/67");
            EXPECT_FALSE(shelf->picArr[3]->filters.empty());
            break;
        case 153:
            EXPECT_EQ(shelf->curItemN, 3);
            EXPECT_TRUE(shelf->itemDes_mc->visible);
            EXPECT_EQ(GM::s.ItemArr[3].state, 2);
            EXPECT_TRUE(shelf->picArr[3]->filters.empty());
            break;
        case 163:
            EXPECT_EQ(shelf->curItemN, 4);
            EXPECT_EQ(shelf->itemName_txt->text(), GM::s.ItemArr[4].name);
            break;
        case 175:
            EXPECT_FALSE(shelf->parent());
            EXPECT_EQ(TroopsPage::ctPanel(), "empty");
            EXPECT_FALSE(page->itemBtn->readyHint()->visible);
            break;
        default:
            break;
        }
    }
    // The shelf saved nothing; the next save of the game takes the seen items with it.
    GM::s.GamePageArr.emplace_back("saveGameData");
    step();
    gm().loadDefaultData();
    gm().loadCookieToGame();
    EXPECT_EQ(GM::s.ItemArr[3].state, 2);
    EXPECT_EQ(GM::s.AchArr[1].state, 2);
    EXPECT_EQ(GM::s.ShopArr[0].level, 1);
    EXPECT_EQ(GM::s.ShopArr[13].level, 1);
    EXPECT_EQ(GM::s.DiamondN, diamonds);
    if (const char* dir = std::getenv("VALDRUN_PICTURE_DIR")) {
        ASSERT_EQ(pictures.size(), 4u);
        const int w = pictures[0]->width(), h = pictures[0]->height();
        rt::BitmapData sheet(2 * w, 2 * h, 0xff000000);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const int ox = static_cast<int>(i % 2) * w, oy = static_cast<int>(i / 2) * h;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) sheet.setPixel32(ox + x, oy + y, pictures[i]->getPixel32(x, y));
        }
        EXPECT_TRUE(sheet.writePng(std::string(dir) + "/shop-awards-items.png"));
    }
}

} // namespace
