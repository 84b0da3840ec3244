// The village screen: its construction, the panel queue, the routing of released names, the
// squad limit and the hero data panel.
#include <gtest/gtest.h>

#include "runtime/trace.hpp"
#include "screens/troops_panels/troops_panel.hpp"
#include "shell/render_cache.hpp"
#include "support/village_fixture.hpp"

using screens::TroopsPage;
using shell::GameBG;
using shell::GM;

namespace {

class Village : public testing_support::VillageFixture {};

TEST_F(Village, StandsOverTheGridWithItsButtonsFiguresAndTip) {
    own({0, 2});
    TroopsPage& p = enterVillage(20);
    EXPECT_EQ(p.parent(), GM::s.troopsBtnLayer.get());
    for (const auto& b : {p.toBattleBtn, p.surviveBtn, p.recruitBtn, p.shopPanelBtn, p.godSkillPanelBtn, p.achBtn, p.itemBtn,
                          p.billingPanelBtn, p.option_btn, p.showGoogleAch_btn, p.openTransfer_btn, p.openSellPanelBtn})
        EXPECT_TRUE(b);
    EXPECT_EQ(heroesOnGrid(), 2);
    ASSERT_TRUE(p.heroSkillWitch && p.hireHeroGuy);
    EXPECT_EQ(p.heroSkillWitch->parent(), GM::s.heroLayer.get());
    EXPECT_LT(p.heroSkillWitch->scaleX, 0);
    EXPECT_DOUBLE_EQ(p.hireHeroGuy->x, 190 * GM::s.appScale);
    EXPECT_TRUE(p.hireHeroTip && p.hireHeroTip->parent() == GM::s.effectLayer.get());
    EXPECT_FALSE(p.heroDataPanel_mc->visible);
    EXPECT_DOUBLE_EQ(p.toBattleBtn->y, 421);
    shot("village");
}

} // namespace
