// Food raining onto the grid: where it lands, the wait, who eats it, the heal and its end.
#include "battle/drops/food.hpp"

#include <gtest/gtest.h>

#include "battle/support/shot_fixture.hpp"
#include "shell/game_bg.hpp"

namespace {

using battle::DropFoodItem;
using shell::GM;
using testing_support::ShotFixture;

// Each test scripts the draw that picks a piece's node and starting height, lets the piece fall
// with step(), and then places heroes around it to see who is healed. The grid lives in the static
// GameBG::NodeArr, so it is filled before and emptied after each test. Heroes are added only once
// the food lies on its node, since the next step may already feed one of them.
class FoodTest : public ShotFixture {
protected:
    void SetUp() override {
        ShotFixture::SetUp();
        auto& nodes = shell::GameBG::NodeArr;
        nodes.clear();
        for (int i = 0; i < shell::GameBG::kNodeCount; ++i) {
            auto n = rt::make<shell::BGNode>();
            n->NID = i;
            // Every node gets its own x, which lets nodeOf tell them apart by x alone.
            n->x = 100 + 30 * i;
            n->y = 200 + 10 * i;
            nodes.push_back(n);
        }
    }
    void TearDown() override {
        shell::GameBG::NodeArr.clear();
        ShotFixture::TearDown();
    }
    // Repeats the scaling of the node's x, so exact equality holds; -1 means the food stands on no
    // node's x.
    static int nodeOf(const DropFoodItem& f) {
        const auto& nodes = shell::GameBG::NodeArr;
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i]->x * GM::s.appScale == f.x) return static_cast<int>(i);
        return -1;
    }
    // A piece of food on the node, already lying there.
    std::shared_ptr<DropFoodItem> landed(double share, double draw = 0.5) {
        // The draw must be set before create, which uses it. The default 0.5 picks node 11, at
        // 430, 310.
        draws(draw);
        auto f = DropFoodItem::create("DropPizza", share);
        while (f->y < f->finalY) step();
        return f;
    }
};

TEST_F(FoodTest, ItLandsOnNodesZeroToTwentyThreeNodeZeroTwiceAsLikely) {
    struct Case {
        double draw;
        int node;
    };
    // The nodes agree with the whole part of 25 times the draw, less one and not below 0: 0.079
    // gives 1 and node 0, 0.08 gives 2 and node 1. Node 0 thus owns two of the 25 shares.
    for (const Case& c : {Case{0, 0}, Case{0.039, 0}, Case{0.04, 0}, Case{0.079, 0}, Case{0.08, 1}, Case{0.5, 11},
                          Case{0.999999, 23}}) {
        draws(c.draw);
        auto f = DropFoodItem::create("DropApple", 0.5);
        EXPECT_EQ(nodeOf(*f), c.node) << c.draw;
        EXPECT_DOUBLE_EQ(f->y, -800 * c.draw);
        EXPECT_EQ(f->parent(), GM::s.heroLayer.get());
        EXPECT_DOUBLE_EQ(f->myHp, 0.5);
        f->ClearUp();
    }
    scale(1.5);
    draws(0.5);
    auto f = DropFoodItem::create("DropBanana", 0.5);
    EXPECT_DOUBLE_EQ(f->x, 430 * 1.5);
    EXPECT_EQ(f->finalY, static_cast<int>(310 * 1.5));
}

TEST_F(FoodTest, ItFallsFasterUpToFifteenAnnouncesItsLandingOnceAndWaits) {
    draws(0.01);  // node 0, 8 pixels above the top
    auto f = DropFoodItem::create("DropApple", 0.5);
    GM::s.GameState = "paused";  // food falls on while paused
    std::vector<double> ys;
    for (int i = 0; i < 4; ++i) {
        step();
        ys.push_back(f->y);
    }
    // From -8 the moves are 1, 2, 3 and 4 pixels.
    EXPECT_EQ(ys, (std::vector<double>{-7, -5, -2, 2}));
    while (f->y < f->finalY) step();
    EXPECT_DOUBLE_EQ(f->dropY, 15);
    // Before the landing step the food is at least 1 pixel short, and that step moves it 15, so it
    // can overshoot by 14 at most.
    EXPECT_LE(f->y, f->finalY + 14);
    EXPECT_TRUE(GM::s.GamePageArr.empty());
    step(5);
    EXPECT_EQ(GM::s.GamePageArr, (std::vector<std::string>{"heroSetForward"}));
    EXPECT_TRUE(f->stepping());
    // A hero dragged onto the node later eats it at once.
    auto h = hero(f->x + 19, f->y - 19);
    h->curHp = 1000;
    step();
    EXPECT_FALSE(f->parent());
    EXPECT_EQ(h->curHp, std::min(1000 + 50000, h->maxHp));
}

TEST_F(FoodTest, TheFirstLivingHeroWithinTwentyPixelsEatsIt) {
    auto f = landed(1);
    auto dead = hero(f->x, f->y);
    dead->died = true;
    dead->curHp = 0;
    // Exactly 20 pixels is already out of reach.
    auto far = hero(f->x + 20, f->y);
    auto first = hero(f->x - 10, f->y + 10);
    // This hero stands right on the food, but the one added before him gets it: order decides, not
    // distance.
    auto second = hero(f->x, f->y);
    first->maxHp = 2000;
    first->curHp = 500;
    step();
    EXPECT_FALSE(f->stepping());
    EXPECT_EQ(f->hitTarget.lock(), nullptr);
    EXPECT_EQ(first->curHp, 2000);  // 2000 healed, capped at the maximum
    // myHp starts as a share of the eater's maximum and holds the healed amount once eaten: 1 *
    // 2000.
    EXPECT_DOUBLE_EQ(f->myHp, 2000);
    EXPECT_EQ(second->curHp, second->maxHp);
    EXPECT_EQ(dead->curHp, 0);
    EXPECT_EQ(far->curHp, far->maxHp);
}

TEST_F(FoodTest, UneatenFoodGoesAfterAThousandStepsAndTheBattlesClearUpHealsNobody) {
    auto f = landed(0.5);
    auto away = hero(f->x + 100, f->y);
    away->curHp = 10;
    while (f->lastInc < 1000) step();
    // The wait counter may reach 1000 with the food still there; the step after that removes it.
    EXPECT_TRUE(f->stepping());
    step();
    EXPECT_FALSE(f->stepping());
    EXPECT_FALSE(f->parent());
    EXPECT_EQ(away->curHp, 10);

    auto g = landed(0.5);
    // Calling through the base class checks that ClearUp is virtual and reaches the food's own
    // clean-up.
    shell::LayerItem& asItem = *g;  // as the hero layer's clear-up ends it
    asItem.ClearUp();
    EXPECT_FALSE(g->parent());
    EXPECT_FALSE(g->stepping());
    EXPECT_EQ(away->curHp, 10);
    // A second ClearUp on a piece already taken off must do no harm.
    g->ClearUp();
}

TEST_F(FoodTest, NoGridMeansNoNodeButStillAPieceThatEnds) {
    shell::GameBG::NodeArr.clear();
    auto f = DropFoodItem::create("DropApple", 0.5);
    EXPECT_DOUBLE_EQ(f->x, 0);
    EXPECT_EQ(f->finalY, 0);
    // Without nodes the food has 0, 0 as its place, and its wait must still run out, or it would
    // stay on the layer for good.
    step(1001);
    EXPECT_FALSE(f->parent());
}

} // namespace
