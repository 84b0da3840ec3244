// The enemy's hits: every style's normal attack on both sides of the hard-room line, the
// final boss's volleys, the ten boss skills and the Tricky Tanuki's two looks.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "battle/enemy.hpp"
#include "battle/support/enemy_fixture.hpp"
#include "runtime/random.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"
#include "shell/render_cache.hpp"

namespace {

using battle::Enemy;
using battle::Hero;
using HeroList = std::vector<std::shared_ptr<Hero>>;
using shell::GM;
using shell::Render;

// Every draw gives the same value.
class ConstRandom : public rt::Random {
public:
    explicit ConstRandom(double v) : v_(v) {}
    // The draws cannot run out, so a test using this needn't know how many of them an attack
    // takes.
    double next() override { return v_; }

private:
    double v_;
};

class EnemyAttacksTest : public testing_support::EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        // The grid's rows, for the three-row volley.
        for (int i = 0; i < shell::GameBG::kNodeCount; ++i) {
            // One node per grid index, 20 pixels apart in y: the first row lies at 200, the second
            // at 220. Without nodes the three-row volley would have no rows to aim along.
            auto n = rt::make<shell::BGNode>();
            n->y = 200 + 20 * i;
            shell::GameBG::NodeArr.push_back(n);
        }
    }
    // Assigning to random drops the generator held before, so setRandom() has to follow at once
    // and work with the new one. Call this before the step whose draws matter.
    void always(double v) {
        random = std::make_unique<ConstRandom>(v);
        setRandom();
    }
    // The enemy of a melee room, idle, attacking the first hero.
    void standUp(int room, const std::string& mode = "normal") {
        makeEnemy(room, mode);
        GM::s.roomN = room;
        // A freshly made enemy is in "spawn". Setting idle by hand skips its delay and growth, so
        // the attack can be triggered straight away.
        enemy->elementState = "idle";
        enemy->onLeftSide = true;
        // scaleX of -1 goes with onLeftSide, the pair faceTo() sets for a target to the left. Both
        // are written here because the tests call attackTriggler() without turning the enemy
        // first.
        enemy->scaleX = -1;
        // The target, its column neighbour, a hero at the mirror column across the enemy,
        // one below the target and one between the columns.
        squad = {addHero(300, 300), addHero(350, 300), addHero(690, 300), addHero(300, 500), addHero(440, 300)};
        // The target is planted rather than searched for, so the blow's area is known whatever the
        // style's finder would choose. The pointer and the flag belong together and are set as a
        // pair.
        enemy->myTarget = squad[0];
        enemy->hasTarget = true;
    }
    HeroList squad;
};

TEST_F(EnemyAttacksTest, EveryStylesBlowOnBothSidesOfTheHardRoomLine) {
    struct Case {
        const char* style;
        int room;
        const char* mode;
        // The count is over the five heroes of standUp(), so it measures the area of the blow: 1
        // is the target alone, 4 leaves one hero untouched.
        int hurt;   // heroes that lost health
        int shots;  // shots fired (they stand where they were fired)
    };
    // The pairs of rooms pin where a style grows. Melee hits 1 hero in room 180 and 3 in 181, and
    // random3Long goes from 3 shots to 6 at the same step, while X1Y3 already widens from 3 heroes
    // to 4 between 179 and 180. tribleLong stays at 3 shots on both sides.
    const Case cases[] = {
        {"melee", 180, "normal", 1, 0},          {"melee", 181, "normal", 3, 0},
        {"melee", 181, "survive", 3, 0},         {"melee", 361, "survive", 3, 0},
        {"X1Y3", 179, "normal", 3, 0},           {"X1Y3", 180, "normal", 4, 0},
        {"X2Y3", 100, "normal", 4, 0},           {"twoSideX1Y3", 100, "normal", 4, 0},
        {"X4Y1", 100, "normal", 3, 0},           {"meleeSide", 100, "normal", 4, 0},
        {"randomMeleeFrozen", 100, "normal", 1, 0}, {"meleeRandomWeak", 100, "normal", 1, 0},
        {"meleeRandomSlow", 100, "normal", 1, 0}, {"meleeArmorDown", 100, "normal", 1, 0},
        {"long", 100, "normal", 0, 1},           {"randomFrozen", 100, "normal", 0, 1},
        {"randomLong", 100, "normal", 0, 1},     {"frogLong", 100, "normal", 0, 1},
        {"stoneLong", 100, "normal", 0, 1},      {"tribleLong", 100, "normal", 0, 3},
        {"tribleLong", 200, "hard", 0, 3},       {"random3Long", 181, "normal", 0, 6},
        {"random3Long", 180, "normal", 0, 3},    {"X4Y3", 100, "normal", 0, 3},
        {"none", 100, "normal", 0, 0},           {"return", 100, "normal", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + std::to_string(c.room) + " " + c.mode);
        standUp(c.room, c.mode);
        enemy->attackStyle = c.style;
        // Raised first, so that finding it false afterwards proves the trigger itself lowered it.
        enemy->attackCheck = true;
        enemy->attackTriggler("normal");
        EXPECT_FALSE(enemy->attackCheck);
        EXPECT_EQ(hurt(squad), c.hurt);
        EXPECT_EQ(shotsOnLayer(), c.shots);
        EXPECT_TRUE(requested("attack:" + enemy->myName + ":normal"));
        // The cases share the global state, so shots and heroes left on the layers would be
        // counted in the next case. The hero sequence is a list of its own and has to be emptied
        // separately.
        for (auto* l : {&GM::s.heroLayer, &GM::s.bulletLayer, &GM::s.groundBulletLayer}) (*l)->removeChildren();
        GM::s.heroSeq.clear();
    }
}

TEST_F(EnemyAttacksTest, TheBlowsLeaveTheirEffectOnTheTarget) {
    struct Case {
        const char* style;
        // A pointer to member lets one loop read a different counter for each style; it is applied
        // to the target with the .* operator below.
        int Hero::*counter;
        int value;
    };
    for (const Case& c : {Case{"randomMeleeFrozen", &Hero::frozenInc, 200}, Case{"meleeRandomWeak", &Hero::powerDownInc, 600},
                          Case{"meleeRandomSlow", &Hero::slowDownInc, 300}, Case{"meleeArmorDown", &Hero::armorDownInc, 600},
                          Case{"twoSideX1Y3", &Hero::armorDownInc, 600}}) {
        SCOPED_TRACE(c.style);
        standUp(100);
        enemy->attackStyle = c.style;
        enemy->attackTriggler("normal");
        // A rested counter (-1) gains the frames from where it stood.
        EXPECT_GE((*squad[0]).*c.counter, c.value - 1);
        GM::s.heroLayer->removeChildren();
        GM::s.heroSeq.clear();
    }
}

TEST_F(EnemyAttacksTest, TheDrainHealsAtLeastOneAndItsGrowthAndHealsSaturate) {
    standUp(70);
    auto& t = *squad[0];
    enemy->attackStyle = "meleeDrip";
    // The healing is attack power less armour, with a floor of 1: 100 - 40 gives 60, while 24 - 24
    // and 24 - 30 both give 1. The growth fits a twenty-fifth of the power in whole numbers: 24
    // gains 0, 25 gains 1 and 100 gains 4. Near the top the power stops at INT_MAX instead of
    // wrapping.
    struct Case {
        int power, armor, healed, grownTo;
    };
    for (const Case& c : {Case{24, 30, 1, 24}, Case{24, 24, 1, 24}, Case{25, 5, 20, 26}, Case{100, 40, 60, 104},
                          Case{INT_MAX - 10, 0, INT_MAX - 10, INT_MAX}}) {
        SCOPED_TRACE(c.power);
        enemy->attackPower = c.power;
        // With the ceiling at INT_MAX and health at 1, no cap can hide part of the healing. The
        // largest case ends at 1 + (INT_MAX - 10), which still fits an int.
        enemy->maxHp = INT_MAX;
        enemy->curHp = 1;
        t.armor = c.armor;
        // The previous blow cost the target health, so it is refilled for every case.
        t.curHp = t.maxHp;
        enemy->attackTriggler("normal");
        EXPECT_EQ(enemy->curHp, 1 + c.healed);
        EXPECT_EQ(enemy->attackPower, c.grownTo);
    }
    // The healer: ten times its power, kept inside the int range.
    enemy->attackStyle = "heal";
    // Ten times 400,000,000 is 4,000,000,000, beyond the int maximum of 2,147,483,647. maxHp is
    // still INT_MAX from the loop, so the healer is expected to land exactly there.
    enemy->attackPower = 400'000'000;
    enemy->curHp = 5;
    enemy->attackTriggler("normal");
    EXPECT_EQ(enemy->curHp, INT_MAX);
}

TEST_F(EnemyAttacksTest, TheFinalBossVolleyKindAndSizeFollowItsDraws) {
    // One constant draw settles both kind and size. The sizes fit 5 plus the whole part of five
    // times the draw: 0.7 gives 5 + 3 = 8. In rooms 181 and 358 the base is 10, so 0.3 gives 10 +
    // 1 = 11.
    struct Case {
        double draw;
        int room;
        const char* kind;
        int shots;
    };
    for (const Case& c : {Case{0.9, 178, "normal", 9}, Case{0.7, 178, "FireBall", 8}, Case{0.5, 178, "Slow", 7},
                          Case{0.3, 178, "Ice", 6}, Case{0.1, 178, "Heart", 5}, Case{0.625, 178, "FireBall", 8},
                          Case{0.1, 358, "Heart", 10}, Case{0.3, 181, "Ice", 11}}) {
        SCOPED_TRACE(std::to_string(c.draw) + " " + std::to_string(c.room));
        // The boss is made under a neutral draw; the case's own draw is installed just before the
        // attack, so that it decides the volley and not the making of the enemy.
        always(0.5);
        makeEnemy(178);
        // The enemy is made as room 178's boss in every case. Changing roomN afterwards shows that
        // the volley's size follows the room number at the moment of the attack.
        GM::s.roomN = c.room;
        // Only one hero lives: every shot is aimed at it.
        auto fallen = addHero(700, 300);
        fallen->died = true;
        auto lone = addHero(300, 300);
        enemy->attackStyle = "lokiLong";
        always(c.draw);
        enemy->attackTriggler("normal");
        // This field is static and outlives the enemy, so a value from the case before would still
        // be there if the volley did not write it. Neighbouring rows therefore expect different
        // kinds.
        EXPECT_EQ(Enemy::changeAbleAttackType, c.kind);
        EXPECT_EQ(shotsOnLayer(), c.shots);
        EXPECT_EQ(enemy->target(), lone.get());
        for (auto* l : {&GM::s.heroLayer, &GM::s.bulletLayer, &GM::s.groundBulletLayer, &GM::s.effectLayer})
            (*l)->removeChildren();
        GM::s.heroSeq.clear();
    }
}

TEST_F(EnemyAttacksTest, TheTenSkills) {
    struct Case {
        const char* name;
        int room;
        int shots;
        // Indexed like the heroes below. With the enemy at x 492, they stand at 400, 900 and 1100,
        // so the area skills must reach 408 pixels but not 608.
        std::vector<bool> hurt;  // near (92 px), far (408 px), out of reach (608 px)
        int frozen;              // frames of freeze on the far hero
        int charmed;             // frames of charm on the far hero
    };
    const Case cases[] = {
        {"Mr Boss", 28, 1, {false, false, false}, 0, 0},
        {"Pirate Toad", 38, 1, {false, false, false}, 0, 0},
        {"Pirate Dorran", 58, 3, {false, false, false}, 0, 0},
        {"Pirate Dorran", 238, 6, {false, false, false}, 0, 0},
        {"Spark Devil", 100, 3, {false, false, false}, 0, 0},
        {"Spark Devil", 281, 6, {false, false, false}, 0, 0},
        {"Evil Girl", 88, 0, {true, true, false}, 200, 0},
        {"Golem", 118, 0, {true, true, false}, 0, 0},
        {"Titan", 148, 0, {true, true, false}, 0, 0},
        {"Halfman", 170, 0, {true, true, false}, 0, 90},
        {"Evil Loki", 178, 0, {true, true, false}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" ") + std::to_string(c.room));
        makeEnemy(c.room);
        // Applied after makeEnemy(), which types the enemy by its room and would overwrite the
        // name. This lets a skill be tried in a room that isn't its boss's own, such as 100.
        asType(c.name);
        GM::s.roomN = c.room;
        GM::s.shakeScreenInc = 0;
        HeroList heroes = {addHero(400, 300), addHero(900, 300), addHero(1100, 300)};
        enemy->myTarget = heroes[0];
        enemy->hasTarget = true;
        // Taken after the three heroes are added, so the difference counts just what the skill
        // puts on the layer.
        const int before = GM::s.heroLayer->numChildren();
        enemy->attackTriggler("skill");
        EXPECT_TRUE(requested("attack:" + std::string(c.name) + ":skill"));
        EXPECT_EQ(shotsOnLayer(), c.shots);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(heroes[i]->curHp < heroes[i]->maxHp, c.hurt[i]) << i;
        EXPECT_EQ(heroes[1]->frozenInc, c.frozen);
        EXPECT_EQ(heroes[1]->cannotNormalAttackInc, c.charmed);
        // The screen shakes for 30 frames exactly in the cases where the near hero is hurt; the
        // skills that fire shots leave the counter at the 0 set above.
        EXPECT_EQ(GM::s.shakeScreenInc, c.hurt[0] ? 30 : 0);
        EXPECT_EQ(GM::s.heroLayer->numChildren() - before, std::string(c.name) == "Evil Loki" ? 16 : 0);
        for (auto* l : {&GM::s.heroLayer, &GM::s.bulletLayer, &GM::s.groundBulletLayer, &GM::s.effectLayer})
            (*l)->removeChildren();
        GM::s.heroSeq.clear();
    }
    // The Skeleton Lord raises its armour or its damage, adding up without a cap.
    makeEnemy(130);
    // Changing the name alone is enough here, since the skill is picked by name.
    enemy->myName = "Skeleton Lord";
    enemy->armorUpInc = 900;
    // A draw of 0.75 picks armour and 0.5 picks damage. Each use adds 300 frames: armour goes 900,
    // 1200, 1500, and the damage counter is still 0 until the third use.
    always(0.75);
    enemy->attackTriggler("skill");
    enemy->attackTriggler("skill");
    EXPECT_EQ(enemy->armorUpInc, 1500);
    EXPECT_EQ(enemy->powerUpInc, 0);
    always(0.5);
    enemy->attackTriggler("skill");
    EXPECT_EQ(enemy->powerUpInc, 300);
}

TEST_F(EnemyAttacksTest, TheTanukiTakesAHerosLookAndCharmsTheSquadUntilBrokenOrDead) {
    auto& labels = Render::LabelsArr;
    labels.clear();
    // Fourteen separate label sets, so comparing pointers tells whose look was taken.
    for (int i = 0; i < 14; ++i) labels.push_back(std::make_shared<shell::MCLabels>());
    for (bool tyrCaptured : {false, true}) {
        SCOPED_TRACE(tyrCaptured);
        // With entry 4 captured the enemy takes that look; without it, it falls back to entry 0.
        // The flag is global, so both values are written explicitly.
        Render::heroRendedArr[4] = tyrCaptured;
        standUp(115);
        asType("Tricky Tanuki");
        ASSERT_EQ(enemy->attackStyle, "turnToHero");
        enemy->onLeftSide = true;
        squad[1]->immuneInc = 100;
        squad[2]->died = true;
        // Put into "attack" so that the idle state checked below must come from the
        // transformation.
        enemy->changeAnimationState("attack");
        enemy->attackTriggler("normal");
        EXPECT_EQ(enemy->mcLabels, labels[tyrCaptured ? 4 : 0]);
        EXPECT_EQ(enemy->elementState, "idle");
        EXPECT_EQ(enemy->attackStyle, "melee");
        EXPECT_EQ(enemy->attackCD, 30);
        EXPECT_EQ(squad[0]->cannotNormalAttackInc, 300);
        EXPECT_EQ(squad[1]->cannotNormalAttackInc, 300);  // past immunity
        EXPECT_EQ(squad[2]->cannotNormalAttackInc, 0);    // the dead are not charmed
        EXPECT_EQ(hurt(squad), 0);
        // Now a melee enemy: the next blow is a melee hit.
        enemy->attackTriggler("normal");
        EXPECT_EQ(hurt(squad), 1);
        // Broken (or killed), it is itself again and the charm ends.
        enemy->animationChangeBack();
        EXPECT_EQ(enemy->mcLabels, Render::Enemy_Labels);
        EXPECT_EQ(enemy->attackStyle, "turnToHero");
        EXPECT_EQ(enemy->attackCD, 60);
        EXPECT_EQ(squad[0]->cannotNormalAttackInc, 0);
        // It transforms a second time, so the kill on the next line has to undo the look, style
        // and charm by itself. setHP() takes a change of health, hence the negative full health.
        enemy->attackTriggler("normal");
        enemy->setHP(-enemy->maxHp);
        EXPECT_TRUE(enemy->died);
        EXPECT_EQ(enemy->attackStyle, "turnToHero");
        EXPECT_EQ(enemy->mcLabels, Render::Enemy_Labels);
        EXPECT_EQ(squad[1]->cannotNormalAttackInc, 0);
        GM::s.heroLayer->removeChildren();
        GM::s.heroSeq.clear();
    }
}

} // namespace
