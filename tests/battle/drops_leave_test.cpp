// Leaving a battle ends the loot, the food and the shots still on the field through the
// game manager's layer clear-ups: the item bonuses are summed again, and no food heals.
#include <gtest/gtest.h>

#include "battle/bullets/bullet.hpp"
#include "battle/drops/food.hpp"
#include "battle/drops/loot.hpp"
#include "battle/hero.hpp"
#include "combat/rewards.hpp"
#include "shell/game_bg.hpp"
#include "shell/support/shell_fixture.hpp"

namespace {

using shell::GM;

class DropsLeaveTest : public testing_support::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        start();
        step(40);
        GM::s.GamePageArr.clear();
        battle::Loot::install();
    }
    void TearDown() override {
        combat::Rewards::displays = {};
        shell::GameBG::resetClassState();
        ShellFixture::TearDown();
    }
};

TEST_F(DropsLeaveTest, LeavingTheBattleEndsEveryDropAndShotAtOnce) {
    auto& g = GM::s;
    ASSERT_TRUE(g.dropLayer && g.heroLayer && g.bulletLayer);
    combat::Rewards::displays.coin(300, 200, 1);
    combat::Rewards::displays.diamond(300, 200, 1);
    combat::Rewards::displays.item(5, 300, 200);
    ASSERT_EQ(g.dropLayer->numChildren(), 3);
    auto item = std::dynamic_pointer_cast<battle::DropItem>(g.dropLayer->getChildAt(2));
    ASSERT_TRUE(item);

    auto food = rt::make<battle::DropFoodItem>();
    food->initDropFoodItem();
    food->myHp = 1;
    ASSERT_EQ(food->parent(), g.heroLayer.get());

    auto shot = rt::make<battle::Bullet>();
    g.bulletLayer->addChild(shot);
    shot->initBO();

    g.itemWarriorAttackAdd = 99;  // stale until the item drop ends
    gm().clearUpBattle();
    EXPECT_EQ(g.dropLayer->numChildren(), 0);
    EXPECT_FALSE(item->stepping());
    EXPECT_NE(g.itemWarriorAttackAdd, 99);
    EXPECT_FALSE(food->parent());
    EXPECT_FALSE(food->stepping());
    EXPECT_EQ(food->hitTarget.lock(), nullptr);  // uneaten: nobody healed
    EXPECT_FALSE(shot->parent());
    EXPECT_TRUE(shot->ended());
}

} // namespace
