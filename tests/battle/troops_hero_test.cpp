#include "battle/troops_hero.hpp"

#include <gtest/gtest.h>

namespace {

// The values of a new unit record: the rules test several of them before anything sets them
// (a counter at -1 or 0 is off, a factor of 1 changes nothing).
TEST(TroopsHero, NewRecord) {
    const battle::TroopsHero h;
    EXPECT_EQ(h.myID, -1);
    EXPECT_EQ(h.myNID, -1);
    EXPECT_EQ(h.mySaveID, -1);
    EXPECT_EQ(h.myName, "empty");
    EXPECT_EQ(h.myNickName, "empty");
    EXPECT_EQ(h.myLv, 0);
    EXPECT_EQ(h.curXP, 0);
    EXPECT_EQ(h.elementState, "idle");
    EXPECT_EQ(h.OnBrightness, 0);
    EXPECT_EQ(h.maxHp, 200);
    EXPECT_EQ(h.curHp, 200);
    EXPECT_FALSE(h.died);
    EXPECT_EQ(h.costMoney, 0);
    EXPECT_EQ(h.armor, 0);
    EXPECT_EQ(h.missC, 1);
    EXPECT_EQ(h.attackStyle, "melee");
    EXPECT_EQ(h.attackPower, 20);
    EXPECT_EQ(h.attackCD, 60);
    EXPECT_EQ(h.skillCD, 0);
    EXPECT_EQ(h.skillMulti, 1);
    EXPECT_EQ(h.skill2Multi, 1);
    EXPECT_EQ(h.returnDMGP, 0);
    EXPECT_EQ(h.markedInc, 0);
    EXPECT_EQ(h.powerDownInc, -1);
    EXPECT_EQ(h.powerDownMaxInc, 60);
    EXPECT_EQ(h.powerPercent, 1);
    EXPECT_EQ(h.armorDownInc, 0);
    EXPECT_EQ(h.armorDownMaxInc, 60);
    EXPECT_EQ(h.armorDownPercent, 1);
    EXPECT_EQ(h.slowDownInc, -1);
    for (int c : {h.immuneInc, h.armorUpInc, h.speedUpInc, h.powerUpInc, h.bloodDrinkInc, h.frozenInc, h.frogInc,
                  h.stoneInc, h.rootedInc, h.cannotNormalAttackInc})
        EXPECT_EQ(c, 0);
    EXPECT_FALSE(h.notTurn);
    EXPECT_TRUE(h.isHero());  // -1 is below 99
}

TEST(TroopsHero, HeroOrEnemyByNumber) {
    battle::TroopsHero h;
    for (int id : {0, 11, 98}) {
        h.myID = id;
        EXPECT_TRUE(h.isHero()) << id;
    }
    for (int id : {100, 210, 279}) {
        h.myID = id;
        EXPECT_FALSE(h.isHero()) << id;
    }
}

} // namespace
