// A scripted visit to the village through the real frame loop and the script player: the
// recruit panel and a purchase by pointer presses, the new hero's spawn, the start-battle tip,
// the full-squad tip and the announcement with its OK button. With VALDRUN_SHOTS naming a
// folder every tenth frame is written there as a picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "runtime/script.hpp"
#include "support/village_fixture.hpp"

using screens::TroopsPage;
using shell::GM;

namespace {

class VillageRun : public testing_support::VillageScreenFixture {};

TEST_F(VillageRun, AFirstVisitByPointerPresses) {
    std::ifstream in(std::string(VALDRUN_TEST_DIR) + "/screens/data/village_run.script");
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = rt::parseScript(text.str(), "village_run.script");
    ASSERT_TRUE(std::holds_alternative<std::vector<rt::ScriptEvent>>(parsed));
    rt::ScriptPlayer player(std::get<std::vector<rt::ScriptEvent>>(std::move(parsed)));

    own({0, 2});
    GM::s.GoldCoin = 0;
    GM::s.GamePageArr.emplace_back("addTroopsPage");
    const char* shots = std::getenv("VALDRUN_SHOTS");
    for (int f = 1; f <= 270; ++f) {
        player.feed(*stage, f);
        step();
        if (shots && f % 10 == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "run-%03d", f);
            shot(name);
        }
        page = std::dynamic_pointer_cast<TroopsPage>(gm().troopsPage);
        switch (f) {
        case 29:
            ASSERT_TRUE(page && page->hireHeroTip && page->hireHeroTip->parent());
            EXPECT_EQ(heroesOnGrid(), 2);
            break;
        case 32:
            ASSERT_TRUE(recruitPanel() && recruitPanel()->parent());
            EXPECT_FALSE(page->hireHeroTip->parent());
            break;
        case 60:
            EXPECT_EQ(heroesOnGrid(), 3);
            EXPECT_EQ(GM::s.tipsArr[5], "FreeHeroAdded");
            EXPECT_TRUE(page->startBattleTip && page->startBattleTip->parent());
            break;
        case 72:
            EXPECT_TRUE(page->heroDataPanel_mc->visible);
            break;
        case 90:
            // Nine more owned heroes come in: twelve, the squad limit.
            for (int i = 0; i < 9; ++i) {
                own({i % 4}, 3);
                GM::s.createHeroIDArr.push_back(GM::s.heroDataArr.back());
            }
            break;
        case 129:
            ASSERT_EQ(heroesOnGrid(), 12);
            break;
        case 132:
            EXPECT_TRUE(page->fullHeroTip && page->fullHeroTip->parent());
            EXPECT_TRUE(TroopsPage::ntPanelArr.empty());
            break;
        case 200:
            // The normal run is won: the next village brings the announcement.
            GM::s.normalPass = true;
            GM::s.maxRN = 178;
            GM::s.GamePageArr.emplace_back("leaveTroopsToMainMenu");
            break;
        case 205:
            GM::s.GamePageArr.emplace_back("addTroopsPage");
            break;
        case 249:
            ASSERT_TRUE(page && page->hardSurviveUnlockTip && page->hardSurviveUnlockTip->parent());
            EXPECT_EQ(GM::s.maxRN, 180);
            break;
        case 252:
            EXPECT_FALSE(page->hardSurviveUnlockTip->parent());
            break;
        default:
            break;
        }
    }
}

} // namespace
