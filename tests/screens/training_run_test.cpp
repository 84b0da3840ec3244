// A scripted visit through the real frame loop and the script player: a Warrior dragged onto
// the rainbow point trains at each speed, ascends behind the capture cover, another hero is
// selected and sold, and the survive door opens. With VALDRUN_SHOTS naming a folder the
// moments worth looking at are written there as pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "runtime/script.hpp"
#include "shell/render_cache.hpp"
#include "support/village2_fixture.hpp"

using screens::RainbowPointPanel;
using screens::TroopsPage;
using shell::GameBG;
using shell::GM;

namespace {

class TrainingRun : public testing_support::Village2Fixture {};

TEST_F(TrainingRun, TrainAscendSellAndTheSurviveDoorByPointerPresses) {
    std::ifstream in(std::string(VALDRUN_TEST_DIR) + "/screens/data/training_run.script");
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = rt::parseScript(text.str(), "training_run.script");
    ASSERT_TRUE(std::holds_alternative<std::vector<rt::ScriptEvent>>(parsed));
    rt::ScriptPlayer player(std::get<std::vector<rt::ScriptEvent>>(std::move(parsed)));

    const int warrior = ownAt(0, 0, 24, "Ragna");
    ownAt(3, 3, 3, "Skadi");
    GM::s.GoldCoin = 5e6;
    GM::s.DiamondN = 100;
    GM::s.GamePageArr.emplace_back("addTroopsPage");
    battle::TroopsHeroPtr ragna;
    int xpAt = 0;
    for (int f = 1; f <= 300; ++f) {
        player.feed(*stage, f);
        step();
        page = std::dynamic_pointer_cast<TroopsPage>(gm().troopsPage);
        switch (f) {
        case 29:
            ASSERT_TRUE(page && point());
            ragna = heroOn(0);
            ASSERT_TRUE(ragna);
            break;
        case 45:
            ASSERT_EQ(heroOn(24), ragna);
            EXPECT_EQ(ragna->myNID, 24);
            EXPECT_EQ(RainbowPointPanel::xpInterval, 4);
            xpAt = ragna->myLv * 100 + ragna->curXP;
            break;
        case 85:
            // 40 frames at speed 4: 8 steps of 5.
            EXPECT_EQ(ragna->myLv * 100 + ragna->curXP - xpAt, 40);
            EXPECT_TRUE(point()->openTransferPanelBtn->visible);
            EXPECT_EQ(point()->openTransferPanelBtn->btnDetail()->currentFrame(), 2);
            shot("run2-training");
            break;
        case 92:
            EXPECT_EQ(RainbowPointPanel::xpInterval, 2);
            xpAt = ragna->myLv * 100 + ragna->curXP;
            break;
        case 116:
            EXPECT_EQ(ragna->myLv * 100 + ragna->curXP - xpAt, 40);  // 24 frames: 8 steps
            break;
        case 122:
            EXPECT_EQ(RainbowPointPanel::xpInterval, 0);
            xpAt = ragna->myLv * 100 + ragna->curXP;
            break;
        case 142:
            EXPECT_EQ(ragna->myLv * 100 + ragna->curXP - xpAt, 100);  // 20 frames: 20 steps
            shot("run2-speed0");
            break;
        case 153:
            ASSERT_TRUE(transfer() && transfer()->parent());
            EXPECT_EQ(transfer()->myHero, ragna);
            shot("run2-ascension");
            break;
        case 162:
            EXPECT_EQ(GM::s.DiamondN, 85);
            ASSERT_TRUE(transfer()->rendingWaitCover);
            shot("run2-cover");
            break;
        case 225:
            EXPECT_TRUE(transfer()->closed());
            EXPECT_EQ(ragna->myID, 4);
            EXPECT_EQ(ragna->mySaveID, warrior);
            EXPECT_EQ(TroopsPage::ctPanel(), "empty");
            shot("run2-ascended");
            break;
        case 242:
            ASSERT_TRUE(sell() && sell()->parent());
            EXPECT_EQ(sell()->name_txt->text(), "Skadi Lv.4");
            shot("run2-sell");
            break;
        case 255:
            EXPECT_FALSE(sell()->parent());
            EXPECT_EQ(heroesOnGrid(), 1);
            EXPECT_EQ(GM::s.heroDataArr.size(), 1u);
            EXPECT_EQ(GameBG::curHero, nullptr);
            break;
        case 270:
            // The survive button lies under the grid's floor, which takes every press over the
            // field: its release reaches the village by name.
            page->ClickBtn("surviveBtn");
            break;
        case 275:
            ASSERT_TRUE(survive() && survive()->parent());
            EXPECT_EQ(survive()->score_txt->text(), "Your Best Score: 0");
            shot("run2-survive");
            break;
        default:
            break;
        }
    }
}

} // namespace
