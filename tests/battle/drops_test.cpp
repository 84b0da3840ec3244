// The loot of a fallen enemy: coins, diamonds and item drops, their hop, fall, fade and end,
// the item picture and the item bonuses summed again when the drop ends.
#include "battle/drops/loot.hpp"

#include <gtest/gtest.h>

#include "battle/support/shot_fixture.hpp"
#include "combat/rewards.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"

namespace {

using namespace battle;
using shell::GM;
using testing_support::ShotFixture;

// Loot::install fills combat::Rewards::displays, which is static state, so every test here starts
// with the real loot makers in place and must hand the table back empty.
class DropsTest : public ShotFixture {
protected:
    void SetUp() override {
        ShotFixture::SetUp();
        Loot::install();
    }
    void TearDown() override {
        // The table outlives the fixture; without this reset, later tests in the same process
        // would still make real loot through it.
        combat::Rewards::displays = {};
        ShotFixture::TearDown();
    }
    // Makes a drop from its library symbol and places it before it joins the layer. Coins and
    // diamonds need no further call, as their hop values are read straight after this returns,
    // whereas a DropItem also needs its number and initDropItem.
    template <class T>
    std::shared_ptr<T> made(const char* symbol, double x, double y) {
        auto d = rt::Library::createAs<T>(symbol);
        EXPECT_TRUE(d) << symbol;
        // EXPECT_TRUE does not stop the function, so this return keeps a failed creation from
        // being dereferenced below.
        if (!d) return nullptr;
        d->x = x;
        d->y = y;
        GM::s.dropLayer->addChild(d);
        return d;
    }
};

// The four frames are two pairs, flying then landed: 1 and 2 in normal mode, 3 and 4 in survive
// mode.
TEST_F(DropsTest, ACoinShowsItsFlyingFrameThenItsLandedFrameByMode) {
    for (const char* mode : {"normal", "survive"}) {
        GM::s.GameMode = mode;
        auto c = made<GoldCoinMC>("GoldCoinMC", 400, 200);
        const bool survive = std::string(mode) == "survive";
        EXPECT_EQ(c->totalFrames(), 4);
        EXPECT_EQ(c->currentFrame(), survive ? 3 : 1) << mode;
        step(5);
        EXPECT_EQ(c->currentFrame(), survive ? 3 : 1) << mode;  // still flying
        while (c->y < c->bottomY) step();
        // The loop ends as soon as y reaches bottomY; the landed frame is only expected after one
        // more step.
        step();
        EXPECT_EQ(c->currentFrame(), survive ? 4 : 2) << mode;
        c->ClearUp();
    }
}

TEST_F(DropsTest, TheHopAtAppScaleOneAndAHalf) {
    scale(1.5);
    // The two draws stand for the ends of the random range. At 0.99 the speed is -19.95, cut to
    // -19, times 1.5 is -28.5, cut to -28; bottomY is 487.5 + 27.72, cut to 515.
    for (double r : {0.0, 0.99}) {
        draws(r);
        GM::s.dropLayer->removeChildren();
        auto c = made<GoldCoinMC>("GoldCoinMC", 400, 100);
        EXPECT_EQ(c->DropY, r == 0 ? -22 : -28);  // trunc(trunc(-15 - 5r) * 1.5)
        EXPECT_DOUBLE_EQ(c->dy, 4.5);
        EXPECT_DOUBLE_EQ(c->dx, 3 * 1.5 * r);
        EXPECT_EQ(c->left, r < 0.5 ? -1 : 1);
        EXPECT_EQ(c->bottomY, static_cast<int>(325 * 1.5 + 28 * r));
        EXPECT_EQ(c->rotation, c->left * static_cast<int>(15 * 1.5 * r));
    }
    // Gains 4.5 a step, cut each time: -22, -17, -12, -7, -2, 2, 6.
    draws(0);
    auto c = made<GoldCoinMC>("GoldCoinMC", 400, 100);
    std::vector<int> speeds;
    std::vector<double> ys;
    for (int i = 0; i < 6; ++i) {
        step();
        speeds.push_back(c->DropY);
        ys.push_back(c->y);
    }
    // The speed changes before it is applied: -22 + 4.5 is cut to -17, and y goes from 100 to 83.
    // Cutting toward zero makes the rise lose 5 a step but the fall gain only 4.
    EXPECT_EQ(speeds, (std::vector<int>{-17, -12, -7, -2, 2, 6}));
    EXPECT_EQ(ys, (std::vector<double>{83, 71, 64, 62, 64, 70}));
    auto d = made<DiamondMC>("DiamondMC", 400, 100);
    EXPECT_DOUBLE_EQ(d->dy, 3);
    EXPECT_EQ(d->bottomY, static_cast<int>(325 * 1.5));
}

// At 500 the coin starts below any landing line, which is at most 325 + 28 at scale 1. The first
// step pulls it up to bottomY, shows the landed frame and adds no sideways move.
TEST_F(DropsTest, ADropMadeBelowItsLineLiesThereAtOnce) {
    auto c = made<GoldCoinMC>("GoldCoinMC", 400, 500);
    step();
    EXPECT_DOUBLE_EQ(c->y, c->bottomY);
    EXPECT_DOUBLE_EQ(c->x, 400);
    EXPECT_EQ(c->currentFrame(), 2);
    step(10);
    EXPECT_DOUBLE_EQ(c->y, c->bottomY);
    EXPECT_DOUBLE_EQ(c->x, 400);
}

// Both fades end on step 60, but start apart: coins and diamonds lose a twentieth a step from step
// 41, items a tenth from step 51. At step 60 all three are invisible yet still on the layer; step
// 61 removes them.
TEST_F(DropsTest, DropsFadeAndGoAfterSixtyStepsEvenWhilePaused) {
    GM::s.GameState = "paused";
    auto c = made<GoldCoinMC>("GoldCoinMC", 400, 200);
    auto d = made<DiamondMC>("DiamondMC", 400, 200);
    auto item = rt::make<DropItem>();
    GM::s.dropLayer->addChild(item);
    item->dropItemN = 3;
    item->initDropItem();
    step(40);
    EXPECT_DOUBLE_EQ(c->alpha, 1);
    step();
    EXPECT_DOUBLE_EQ(c->alpha, 19.0 / 20);
    step(9);
    EXPECT_DOUBLE_EQ(item->alpha, 1);
    EXPECT_DOUBLE_EQ(d->alpha, 10.0 / 20);
    step();
    EXPECT_DOUBLE_EQ(item->alpha, 9.0 / 10);
    step(9);
    EXPECT_EQ(GM::s.dropLayer->numChildren(), 3);
    EXPECT_DOUBLE_EQ(c->alpha, 0);
    step();
    EXPECT_EQ(GM::s.dropLayer->numChildren(), 0);
    EXPECT_FALSE(c->stepping());
    EXPECT_FALSE(item->stepping());
}

TEST_F(DropsTest, AnItemDropShowsItsPictureOverItsShineAndSumsTheItemsAgainWhenItGoes) {
    scale(1.5);
    auto item = rt::make<DropItem>();
    GM::s.dropLayer->addChild(item);
    // The number must be set before initDropItem, which uses it to choose the picture and to mark
    // the ItemArr entry.
    item->dropItemN = 4;
    item->initDropItem();
    EXPECT_EQ(GM::s.ItemArr[4].state, 1);
    ASSERT_TRUE(item->picture);
    ASSERT_TRUE(item->picture->bitmapData);
    ASSERT_TRUE(item->shine);
    EXPECT_EQ(item->getChildAt(0), item->shine);  // behind the picture
    EXPECT_DOUBLE_EQ(item->shine->scaleX, 1.5);
    // Drawn at twice the app scale: a sword 40 units tall becomes about 120 pixels.
    EXPECT_GT(item->picture->bitmapData->height(), 100);
    EXPECT_LT(item->picture->x, 0);
    EXPECT_LT(item->picture->y, 0);
    EXPECT_DOUBLE_EQ(item->dy, 2);
    // With a draw of 0.25 this is 502.5 + 4.5 = 507.
    EXPECT_EQ(item->bottomY, static_cast<int>(335 * 1.5 + 18 * 0.25));

    GM::s.itemWarriorAttackAdd = 99;  // stale until the drop ends
    // Calling through the base type proves that the layer clear-up reaches the drop's own ClearUp,
    // and with it the new sum of bonuses.
    shell::LayerItem& asItem = *item;  // as the battle's layer clear-up ends it
    asItem.ClearUp();
    EXPECT_NE(GM::s.itemWarriorAttackAdd, 99);
    EXPECT_FALSE(item->parent());
    EXPECT_FALSE(item->picture);
    EXPECT_FALSE(item->shine);
    // Putting the stale value back shows whether a second ClearUp sums again; 99 must survive it.
    GM::s.itemWarriorAttackAdd = 99;
    item->ClearUp();  // once only
    EXPECT_EQ(GM::s.itemWarriorAttackAdd, 99);
}

TEST_F(DropsTest, AnItemWithoutAPictureIsTracedAndStillEndsAndSums) {
    rt::TraceCapture trace;
    auto item = rt::make<DropItem>();
    GM::s.dropLayer->addChild(item);
    // The valid numbers are 0 to 66, so 80 has neither a picture name nor an ItemArr entry.
    item->dropItemN = 80;
    item->initDropItem();
    EXPECT_TRUE(trace.contains("no item picture"));
    EXPECT_FALSE(item->picture);
    GM::s.itemWarriorAttackAdd = 99;
    step(61);
    EXPECT_FALSE(item->parent());
    EXPECT_NE(GM::s.itemWarriorAttackAdd, 99);
}

TEST_F(DropsTest, EveryLootPictureResolves) {
    const auto& names = DropItem::pictureNames();
    // dropItemN indexes both lists, so they must stay the same length.
    EXPECT_EQ(names.size(), GM::s.ItemArr.size());
    EXPECT_EQ(names.size(), 67u);
    for (const auto& n : names) EXPECT_TRUE(rt::Library::instance().hasSymbol(n)) << n;
    for (const char* n : {"GoldCoinMC", "DiamondMC", "DropItemShine", "DropApple", "DropBanana", "DropPizza"})
        EXPECT_TRUE(rt::Library::instance().hasSymbol(n)) << n;
    EXPECT_EQ(DropItem::pictureName(0), "DropGoblinSword");
    EXPECT_EQ(DropItem::pictureName(66), "DropBusinessMan");
    // One past the last name gives an empty string instead of reading out of range.
    EXPECT_EQ(DropItem::pictureName(67), "");
}

TEST_F(DropsTest, TheRewardsDropTheirLootOnTheDropLayer) {
    foe(600, 300);
    combat::Rewards::PopCoins(3500);  // 3 + 4 - 1 coins
    EXPECT_EQ(countOn<GoldCoinMC>(GM::s.dropLayer), 6);
    auto c = std::dynamic_pointer_cast<GoldCoinMC>(GM::s.dropLayer->getChildAt(0));
    EXPECT_DOUBLE_EQ(c->x, 600);
    // Coins start 40 above the enemy's position: 300 - 40.
    EXPECT_DOUBLE_EQ(c->y, 260);
    GM::s.curLvN = 9;
    combat::Rewards::PopDiamond();
    EXPECT_GE(countOn<DiamondMC>(GM::s.dropLayer), 1);
    GM::s.roomN = 179;
    draws(0.0001);
    combat::Rewards::RandomDropItem();
    ASSERT_EQ(countOn<DropItem>(GM::s.dropLayer), 1);
    // The item was added after the coins and diamonds, so it is the last child.
    auto item = std::dynamic_pointer_cast<DropItem>(GM::s.dropLayer->getChildAt(GM::s.dropLayer->numChildren() - 1));
    EXPECT_DOUBLE_EQ(item->x, 600);
    EXPECT_TRUE(item->stepping());
    EXPECT_EQ(GM::s.ItemArr[static_cast<std::size_t>(item->dropItemN)].state, 1);
}

} // namespace
