/*
 * Checks the healing, power, revive, cheer and fireball skills, and the helpers that turn and move
 * a clip toward a point. The squad tests build heroes through wounded(), call a GameFunction
 * method and read the changed hero fields; heal amounts are also read from the shared hpLog. The
 * order of the squad matters, since it settles ties in the target search and decides who is
 * revived or healed first. Dead heroes stay in the squad, so many tests keep one among the living
 * to show that it is passed over. The heading tests need no fixture and work on a bare sprite.
 */
#include "combat/squad_skills.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/fire_ball.hpp"
#include "combat/game_function.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"
#include "support/rules_fixture.hpp"

namespace {

using combat::GameFunction;
using shell::GM;
using testing_support::hpLog;
using testing_support::LoggedHero;

class SquadSkillsTest : public testing_support::RulesFixture {
protected:
    // Adds a hero with the health given; a dead one gets 0 whatever cur says. The reference must
    // not be used once heroes is cleared, as the unit may be gone by then.
    LoggedHero& wounded(int id, int cur, int max = 1000, bool died = false) {
        auto& h = addHero(id, died);
        h.maxHp = max;
        h.curHp = died ? 0 : cur;
        return h;
    }
    // Starts out hidden, so a visible overlay after the call shows that the skill turned it on.
    static shell::BasicObjectPtr hiddenOverlay() {
        auto o = rt::make<shell::BasicObject>();
        battle::Hero::hideOverlay(o);
        return o;
    }
};

TEST_F(SquadSkillsTest, HealAmountsByHealer) {
    struct Case {
        int healerId, level;
        double multi;
        int amount;  // 0: no heal at all
    };
    // At level 0 the multiplier has no effect, so 500 stays 500 even with 8. The row of 1455 is
    // 240 + 90 x 4.5 x 3.
    const Case cases[] = {
        {1, 2, 3, 780},   // 240 + 90 x 3 x 2
        {6, 1, 3, 950},   // 500 + 150 x 3 x 1
        {7, 0, 8, 500},
        {1, 3, 4.5, 1455},
        {0, 5, 3, 0},     // a warrior heals nobody
    };
    for (const Case& c : cases) {
        hpLog.clear();
        GM::s.HealMulti = c.multi;
        auto& healer = wounded(c.healerId, 1000);
        healer.myLv = c.level;
        // The high maximum keeps the cap from cutting the heal, so the whole amount can be read
        // from curHp.
        auto& target = wounded(3, 10, 100000);
        GameFunction::HealHp(healer, target);
        if (c.amount == 0) {
            EXPECT_TRUE(hpLog.empty());
            continue;
        }
        ASSERT_EQ(hpLog.size(), 1u);
        EXPECT_EQ(hpLog[0].amount, c.amount) << c.healerId;
        EXPECT_EQ(target.curHp, 10 + c.amount);
    }
}

TEST_F(SquadSkillsTest, HealsAreCappedAndTheDeadStayDead) {
    GM::s.HealMulti = 3;
    auto& priest = wounded(1, 1000);
    auto& full = wounded(0, 1000);
    auto& dead = wounded(0, 0, 1000, true);
    GameFunction::HealHp(priest, full);
    EXPECT_EQ(full.curHp, 1000);
    ASSERT_EQ(hpLog.size(), 1u);
    EXPECT_EQ(hpLog[0].amount, 240);  // the whole amount is what the text shows
    GameFunction::HealHp(priest, dead);
    EXPECT_EQ(dead.curHp, 0);
    EXPECT_TRUE(dead.died);
}

TEST_F(SquadSkillsTest, HealTargetIsTheLowestShareLeft) {
    struct Hp {
        int cur, max;
        bool died;
    };
    struct Case {
        const char* name;
        std::vector<Hp> squad;
        int expected;  // index in the squad, -1 none
    };
    // A share is current over maximum health: 500/1000 = 0.5 wins over 300/400 = 0.75 and 90/100 =
    // 0.9, although 90 is the lowest health. A maximum of 0 gives no share and is passed over.
    // With nobody wounded the first hero is returned, even a dead one.
    const Case cases[] = {
        {"lowest share, not lowest health", {{500, 1000, false}, {300, 400, false}, {90, 100, false}}, 0},
        {"equal shares keep the earlier", {{500, 1000, false}, {50, 100, false}}, 0},
        {"the dead are skipped", {{900, 1000, false}, {0, 1000, true}, {950, 1000, false}}, 0},
        {"nobody wounded: the first", {{0, 1000, true}, {1000, 1000, false}}, 0},
        {"later wounded", {{1000, 1000, false}, {1000, 1000, false}, {999, 1000, false}}, 2},
        {"no health to compare", {{1000, 1000, false}, {0, 0, false}, {10, 20, false}}, 2},
        {"no squad", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heroes.clear();
        GM::s.heroSeq.clear();
        for (const Hp& h : c.squad) wounded(0, h.cur, h.max, h.died);
        battle::Hero* got = GameFunction::findAPlayerToHeal();
        if (c.expected < 0) {
            EXPECT_EQ(got, nullptr);
        } else {
            EXPECT_EQ(got, heroes[static_cast<std::size_t>(c.expected)].get());
        }
    }
}

TEST_F(SquadSkillsTest, NobodyWoundedAndTheFirstDeadHealsNothing) {
    GM::s.HealMulti = 3;
    auto& priest = wounded(1, 1000);
    wounded(0, 0, 1000, true);
    // Moves the dead hero to the front, then gives heroSeq the same order. Only the pointers move,
    // so the priest reference stays good.
    heroes.insert(heroes.begin(), heroes.back());
    heroes.pop_back();
    GM::s.heroSeq.assign(heroes.begin(), heroes.end());
    battle::Hero* target = GameFunction::findAPlayerToHeal();
    ASSERT_EQ(target, heroes[0].get());
    // The search can hand back a dead hero, so HealHp itself has to refuse it.
    GameFunction::HealHp(priest, *target);
    EXPECT_EQ(target->curHp, 0);
    EXPECT_EQ(priest.curHp, 1000);
}

TEST_F(SquadSkillsTest, BindingHealReachesAcrossRowsButNotBeyondItsWidth) {
    GM::s.appScale = 1.5;  // reach 525
    GM::s.HealMulti = 3;
    auto& frigga = wounded(6, 100);
    frigga.x = 400;
    frigga.myLv = 0;  // heals 500
    auto& near = wounded(0, 100);
    // Distance runs along x only, so y = 50 changes nothing. 924.9 - 400 = 524.9 is inside, 925
    // lies exactly at 525 and is out, and -124 is 524 away on the other side.
    near.x = 924.9;
    near.y = 50;
    auto& edge = wounded(0, 100);
    edge.x = 925;
    auto& dead = wounded(0, 0, 1000, true);
    dead.x = 400;
    auto& left = wounded(0, 100);
    left.x = -124;
    GameFunction::findAndHealRound(frigga);
    EXPECT_EQ(frigga.curHp, 600);
    EXPECT_EQ(near.curHp, 600);
    EXPECT_EQ(edge.curHp, 100);
    EXPECT_EQ(dead.curHp, 0);
    EXPECT_EQ(left.curHp, 600);
}

TEST_F(SquadSkillsTest, BloodBoilEndsWeaknessAndAddsPower) {
    GM::s.appScale = 1;
    GM::s.powerUpTime = 300;
    auto& vidar = wounded(11, 1000);
    vidar.x = 300;
    auto& weak = wounded(0, 1000);
    // At scale 1 the reach is 180 and the limit itself is outside: 479 - 300 = 179 counts, 480 -
    // 300 = 180 does not.
    weak.x = 479;
    weak.powerDownInc = 200;
    weak.powerUpInc = 50;
    weak.powerUpEffect = hiddenOverlay();
    auto& far = wounded(0, 1000);
    far.x = 480;
    far.powerDownInc = 200;
    auto& dead = wounded(0, 0, 1000, true);
    dead.x = 300;
    GameFunction::findAndPowerUpRound(vidar);
    EXPECT_EQ(vidar.powerUpInc, 300);
    // The time is added to what is left, 50 + 300, and the 200 of weakness is cleared without
    // being taken off it.
    EXPECT_EQ(weak.powerUpInc, 350);
    EXPECT_EQ(weak.powerDownInc, 0);
    EXPECT_TRUE(weak.powerUpEffect->visible);
    EXPECT_FALSE(weak.powerUpEffect->notShowing);
    EXPECT_EQ(far.powerUpInc, 0);
    EXPECT_EQ(far.powerDownInc, 200);
    EXPECT_EQ(dead.powerUpInc, 0);
}

TEST_F(SquadSkillsTest, SquadSkillsAddTheirWholeDurationToTheLiving) {
    GM::s.InspireTime = 150;
    GM::s.ImmuneTime = 210;
    auto& a = wounded(0, 100);
    a.slowDownInc = 40;
    a.speedUpInc = 30;  // what is left of an earlier cast
    a.speedUpEffect = hiddenOverlay();
    a.immuneEffect = hiddenOverlay();
    a.drinkBloodEffect = hiddenOverlay();
    auto& dead = wounded(1, 0, 1000, true);
    dead.slowDownInc = 40;

    // Each cast adds its whole time: 30 + 150 = 180, then 330. The slowdown is set again in
    // between to show that a second cast clears it too.
    GameFunction::inspireHeroesSkill();
    EXPECT_EQ(a.speedUpInc, 180);
    EXPECT_EQ(a.slowDownInc, 0);
    a.slowDownInc = 12;
    GameFunction::inspireHeroesSkill();
    EXPECT_EQ(a.speedUpInc, 330);
    EXPECT_EQ(a.slowDownInc, 0);
    EXPECT_TRUE(a.speedUpEffect->visible);

    GameFunction::immuneHeroesSkill();
    GameFunction::immuneHeroesSkill();
    EXPECT_EQ(a.immuneInc, 420);
    EXPECT_TRUE(a.immuneEffect->visible);

    GameFunction::bloodDrinkSkill();
    EXPECT_EQ(a.bloodDrinkInc, 450);
    EXPECT_TRUE(a.drinkBloodEffect->visible);

    EXPECT_EQ(dead.speedUpInc, 0);
    EXPECT_EQ(dead.slowDownInc, 40);
    EXPECT_EQ(dead.immuneInc, 0);
    EXPECT_EQ(dead.bloodDrinkInc, 0);
}

TEST_F(SquadSkillsTest, ReviveSpendsItsBudgetInOrder) {
    struct Unit {
        int cur;
        bool died;
    };
    struct Case {
        const char* name;
        int budget;
        int selected;  // index of the hero selected on the grid, -1 none
        std::vector<Unit> squad;
        std::vector<int> curAfter;
        std::vector<int> revived;
    };
    // Each revival or heal costs one of the budget, and revivals come first. With 3, hero 1 is
    // revived, heroes 0 and 2 are filled up to 1000, and hero 3 keeps 200: squad order decides,
    // not who is worst off.
    const Case cases[] = {
        {"selected dead first", 1, 2, {{0, true}, {500, false}, {0, true}}, {0, 500, 1000}, {0, 0, 1}},
        {"selected alive: first dead", 1, 1, {{800, false}, {500, false}, {0, true}, {0, true}}, {800, 500, 1000, 0},
         {0, 0, 1, 0}},
        {"left over budget heals the wounded", 3, -1, {{900, false}, {0, true}, {500, false}, {200, false}},
         {1000, 1000, 1000, 200}, {0, 1, 0, 0}},
        {"nobody hurt", 2, -1, {{1000, false}, {1000, false}}, {1000, 1000}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are emptied, or units of the case before could still use up the budget.
        heroes.clear();
        GM::s.heroSeq.clear();
        GM::s.ReviveHeroN = c.budget;
        for (const Unit& u : c.squad) wounded(0, u.cur, 1000, u.died);
        shell::GameBG::curHero = c.selected < 0 ? nullptr : heroes[static_cast<std::size_t>(c.selected)];
        GameFunction::reviveSkill();
        for (std::size_t i = 0; i < heroes.size(); ++i) {
            EXPECT_EQ(heroes[i]->curHp, c.curAfter[i]) << i;
            EXPECT_EQ(heroes[i]->respawned, c.revived[i]) << i;
            EXPECT_EQ(heroes[i]->died, c.curAfter[i] == 0) << i;
        }
    }
    shell::GameBG::curHero = nullptr;
}

TEST_F(SquadSkillsTest, TheSquadCheersAtAKillWhenIdle) {
    auto& idle = wounded(0, 100);
    auto& late = wounded(3, 100);
    auto& attacking = wounded(1, 100);
    attacking.elementState = "attack";
    attacking.attackInc = 17;
    attacking.attackCheck = true;
    auto& dead = wounded(2, 0, 1000, true);
    // Set to idle so that only being dead can keep this hero from cheering.
    dead.elementState = "idle";
    dead.attackInc = 5;
    idle.attackCheck = true;
    // A draw of 0.0 gives an attackInc of -70 and one just under 1 gives -100. The attacking hero
    // and the dead one use no draw, so two values are enough for four heroes.
    script({0.0, 0.9999});
    GameFunction::AllHeroHappy();
    EXPECT_EQ(scripted().left(), 0u);  // one draw per cheering hero
    EXPECT_EQ(idle.elementState, "levelUp");
    EXPECT_EQ(idle.attackInc, -70);
    EXPECT_FALSE(idle.attackCheck);
    EXPECT_EQ(late.attackInc, -100);
    EXPECT_EQ(attacking.elementState, "attack");
    EXPECT_EQ(attacking.attackInc, 17);
    EXPECT_TRUE(attacking.attackCheck);
    EXPECT_EQ(dead.attackInc, 5);
}

TEST_F(SquadSkillsTest, PunishDropsOneLoopingFireballAtTheEnemy) {
    GM::s.effectLayer = rt::make<rt::Sprite>();
    GameFunction::punishSkill();
    ASSERT_EQ(GM::s.effectLayer->numChildren(), 1);
    auto ball = std::dynamic_pointer_cast<battle::FireBallObject>(GM::s.effectLayer->getChildAt(0));
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->x, enemy->x);
    EXPECT_EQ(ball->y, 0);
    EXPECT_FALSE(ball->endToRemove);
    EXPECT_TRUE(ball->stepping());
    // With no enemy the skill adds nothing, so the layer still holds just the first ball.
    GM::s.enemy = nullptr;
    GameFunction::punishSkill();
    EXPECT_EQ(GM::s.effectLayer->numChildren(), 1);
}

TEST(Heading, TurningTowardAPoint) {
    struct Case {
        double rotation, px, py;  // the clip at (0, 0) turned by rotation; the point
        double maxTurn;
        double after;
    };
    // A rotation of 0 points up, toward negative y, so (100, -100) lies 45 degrees to the right.
    // When the point is further off than the limit, the clip turns by the limit alone: 10 to the
    // left for (-100, -100).
    const Case cases[] = {
        {0, 0, 100, 10, 0},       // straight behind: no turn
        {0, 0, 0, 10, 0},         // on the clip itself
        {0, 100, -100, 90, 45},   // a full turn below the limit
        {0, 100, -100, 45, 45},   // at the limit: a limited turn of 45
        {0, -100, -100, 10, -10}, // limited, to the left
        {-4, 0, -100, 2, -4},     // 4 degrees off with a limit of 2: within 5, no turn
        {-1, 0, -100, 2, 0},      // 1 degree off: turns by 1
    };
    for (const Case& c : cases) {
        rt::Sprite clip;
        clip.rotation = c.rotation;
        combat::GameFunction::pointTo(clip, static_cast<int>(c.px), static_cast<int>(c.py), c.maxTurn);
        EXPECT_NEAR(clip.rotation, c.after, 0.02) << c.px << "," << c.py << " limit " << c.maxTurn;
    }
}

TEST(Heading, TrackTurnsThenStepsAlongTheNewHeading) {
    rt::Sprite clip;
    clip.x = 100;
    clip.y = 100;
    // The turn comes before the step: the clip faces right at 90 degrees, so the 10 goes into x,
    // from 100 to 110, and y stays.
    combat::GameFunction::Track(200, 100, clip, 10, 90, 1);  // 90 to the right, within the limit
    EXPECT_NEAR(clip.rotation, 90, 1e-9);
    EXPECT_NEAR(clip.x, 110, 1e-9);
    EXPECT_NEAR(clip.y, 100, 1e-9);
    // The point is still to the right, so the heading stays at 90 and the step of 10 is taken
    // back.
    combat::GameFunction::Track(200, 100, clip, 10, 90, -1);  // backward along it
    EXPECT_NEAR(clip.x, 100, 1e-9);
}

} // namespace
