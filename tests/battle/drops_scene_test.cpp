// A battle field with shots of several kinds in flight, an explosion, the loot of a treasure
// room and food on the grid, written as a picture (to the folder named by VALDRUN_PICTURE_DIR,
// else a temporary one) for a look by eye; the test checks that the loot draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "battle/drops/food.hpp"
#include "battle/drops/loot.hpp"
#include "battle/support/shot_fixture.hpp"
#include "combat/attacks.hpp"
#include "combat/rewards.hpp"
#include "runtime/library.hpp"
#include "shell/game_bg.hpp"

namespace {

using shell::GM;
using testing_support::ShotFixture;

class DropsSceneTest : public ShotFixture {
protected:
    void TearDown() override {
        combat::Rewards::displays = {};
        shell::GameBG::NodeArr.clear();
        ShotFixture::TearDown();
    }
    // A unit of the clip standing at (x, y) on the hero layer, in the squad when a hero.
    template <class Unit>
    std::shared_ptr<Unit> figure(const char* clip, double x, double y, const char* name, int id, bool right) {
        auto u = unitAt<Unit>(x, y, name, id, right);
        if (auto c = rt::Library::create(clip)) {
            if (!right) c->scaleX = -1;
            u->addChild(c);
        }
        u->maxHp = u->curHp = 1000000;
        GM::s.heroLayer->addChild(u);
        return u;
    }
};

TEST_F(DropsSceneTest, ScenePicture) {
    useSeeded(11);
    using shell::Render;
    fillCachedSet("MageBullet", Render::MageBullet_BDArr, Render::MageBullet_PSArr);
    fillCachedSet("GoldenBirdBullet", Render::GoldenBirdBullet_BDArr, Render::GoldenBirdBullet_PSArr);
    battle::Loot::install();
    auto bg = rt::Library::create("BGContainer");
    if (bg) GM::s.bgLayer->addChild(bg);
    auto grid = shell::GameBG::create(true);
    GM::s.gridLayer = rt::make<rt::Sprite>();
    stage->addChildAt(GM::s.gridLayer, 1);
    GM::s.gridLayer->addChild(grid);
    grid->setUp();
    const auto& nodes = shell::GameBG::NodeArr;
    ASSERT_EQ(nodes.size(), 25u);

    // The squad on some nodes, the enemy on the right.
    const char* clips[] = {"WarriorAnimationA", "PriestAnimationA", "MageAnimationA", "ArcherAnimationA",
                           "GoldenWarriorAnimation", "MoneyGirlAnimation"};
    const char* names[] = {"Warrior", "Priest", "Mage", "Archer", "Tyr", "Freyja"};
    const int ids[] = {0, 1, 2, 3, 4, 7};
    const int at[] = {3, 6, 11, 16, 8, 19};
    std::vector<std::shared_ptr<battle::Hero>> squad;
    for (int i = 0; i < 6; ++i) {
        const auto& n = nodes[static_cast<std::size_t>(at[i])];
        auto h = figure<battle::Hero>(clips[i], n->x, n->y, names[i], ids[i], true);
        GM::s.heroSeq.push_back(h);
        squad.push_back(h);
    }
    auto boss = figure<battle::Enemy>("GoblinArcherAnimation", 800, 330, "Goblin Archer", 102, false);
    GM::s.enemy = boss;
    enemy = boss;

    // Shots of several kinds, fired through the game's own Shoot.
    combat::Attacks::Shoot(*squad[1], "normal", 800, 330, *boss);       // priest orb
    combat::Attacks::Shoot(*squad[3], "normal", 800, 330, *boss);       // arrow
    combat::Attacks::Shoot(*squad[2], "normal", 800, 330, *boss);       // mage orb
    combat::Attacks::Shoot(*squad[5], "skill2", 800, 330, *boss);       // the golden bird and its trail
    combat::Attacks::Shoot(*boss, "normal", squad[0]->x, squad[0]->y, *squad[0]);  // enemy arrow
    auto dorran = figure<battle::Enemy>("GoblinAnimation", 900, 330, "Pirate Dorran", 140, false);
    dorran->visible = false;
    combat::Attacks::Shoot(*dorran, "skill", squad[4]->x, squad[4]->y, *squad[4]);  // a falling cannonball
    auto rag = figure<battle::Enemy>("GoblinAnimation", 800, 300, "Bunny Girl", 141, false);
    rag->visible = false;
    combat::Attacks::Shoot(*rag, "normal", squad[5]->x, squad[5]->y, *squad[5]);  // a line shot
    step(6);
    combat::Attacks::Shoot(*dorran, "normal", squad[2]->x, squad[2]->y, *squad[2]);  // a cannonball
    // The loot of a treasure room, and food on the grid.
    GM::s.curLvN = 9;
    GM::s.roomN = 179;
    combat::Rewards::PopCoins(4200);
    combat::Rewards::PopDiamond();
    auto item = rt::make<battle::DropItem>();
    GM::s.dropLayer->addChild(item);
    item->dropItemN = 26;  // the crown
    item->initDropItem();
    item->x = 780;
    item->y = 250;
    const std::pair<const char*, int> foods[] = {{"DropApple", 0}, {"DropBanana", 13}, {"DropPizza", 22}};
    for (const auto& [food, node] : foods) {
        auto f = battle::DropFoodItem::create(food, 0.5);
        const auto& n = nodes[static_cast<std::size_t>(node)];
        f->x = n->x;
        f->y = f->finalY = static_cast<int>(n->y);  // already lying on a free node
    }
    step(8);
    // An explosion where a shot ended.
    auto boom = ShotFixture::explosion();
    GM::s.effectLayer->addChild(boom);
    boom->initBO();
    boom->x = 690;
    boom->y = 300;
    step(2);

    rt::BitmapData pic(992, 558, 0xFF2a3a4a);
    pic.draw(*stage);
    const char* dir = std::getenv("VALDRUN_PICTURE_DIR");
    const auto out = std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) / "battle-loot.png";
    ASSERT_TRUE(pic.writePng(out.string()));
    // The loot draws: gold shows around the enemy's feet.
    EXPECT_GE(countOn<battle::GoldCoinMC>(GM::s.dropLayer), 5);
    EXPECT_GE(countOn<battle::DiamondMC>(GM::s.dropLayer), 1);
    EXPECT_EQ(countOn<battle::DropFoodItem>(GM::s.heroLayer), 3);
    EXPECT_GE(GM::s.bulletLayer->numChildren() + GM::s.groundBulletLayer->numChildren(), 3);
}

} // namespace
