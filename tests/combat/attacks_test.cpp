#include "combat/attacks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/enemy.hpp"
#include "battle/float_texts.hpp"
#include "combat/create_bullet.hpp"
#include "combat/fight_data.hpp"
#include "combat/game_function.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "support/fx_fixture.hpp"
#include "support/rules_fixture.hpp"

namespace {

using combat::GameFunction;
using shell::GM;
using testing_support::hpLog;
using testing_support::LoggedHero;

// The damage of a normal hit of `attack` on an unarmored unit: 0.9 of it plus the 2% bonus.
int normalHit(int attack) { return static_cast<int>(0.9 * attack) + static_cast<int>(attack * 0.02); }

// What each unit lost in the log, summed.
int lost(const battle::TroopsHero& u) {
    int sum = 0;
    for (const auto& c : hpLog)
        if (c.unit == &u && c.amount < 0) sum -= c.amount;
    return sum;
}

class MeleeTest : public testing_support::RulesFixture {};

TEST_F(MeleeTest, ContactRangeIsCutToWholePixels) {
    struct Case {
        double scale, apart;
        bool inRange;
    };
    const Case cases[] = {
        {1.5, 389.9, true}, {1.5, 390, false}, {1.333, 345.9, true}, {1.333, 346.5, false}, {1, -259, true}, {1, 260, false},
    };
    for (const Case& c : cases) {
        GM::s.appScale = c.scale;
        battle::Hero a, b;
        a.x = 100;
        b.x = 100 + c.apart;
        EXPECT_EQ(GameFunction::isInMeleeAttackRange(a, b), c.inRange) << c.scale << " " << c.apart;
        EXPECT_EQ(GameFunction::isInMeleeAttackRange(b, a), c.inRange);
    }
}

TEST_F(MeleeTest, IceEnemiesReturnDamageAndFreezeTheAttacker) {
    for (const char* name : {"Ice Turtle", "Ice Shield", "Turtle"}) {
        SCOPED_TRACE(name);
        hpLog.clear();
        auto& hero = addHero(0);
        hero.attackPower = 100;
        hero.maxHp = hero.curHp = 1000;
        enemy->myName = name;
        enemy->maxHp = enemy->curHp = 100000;
        enemy->returnDMGP = 0.3;
        GameFunction::MeleeCostHP(hero, *enemy, "normal");
        ASSERT_EQ(hpLog.size(), 2u);
        EXPECT_EQ(hpLog[0].unit, enemy.get());
        EXPECT_EQ(hpLog[0].amount, -normalHit(100));
        EXPECT_EQ(hpLog[1].unit, &hero);
        EXPECT_EQ(hpLog[1].amount, -30);  // floor(100 x 0.3), the raw attack, no armor
        EXPECT_EQ(hero.frozenInc, std::string(name) == "Turtle" ? 0 : 60);
    }
    // Thorns feed no life steal: the thorn hit has no attacker of its own.
    hpLog.clear();
    auto& drinker = addHero(0);
    drinker.attackPower = 100;
    drinker.maxHp = drinker.curHp = 1000;
    drinker.bloodDrinkInc = 10;
    GM::s.BloodDrinkEffect = 0.2;
    enemy->myName = "Slime";
    GameFunction::MeleeCostHP(drinker, *enemy, "normal");
    ASSERT_EQ(hpLog.size(), 3u);  // the life steal, the hit, the thorns
    EXPECT_EQ(hpLog[0].unit, &drinker);
    EXPECT_GT(hpLog[0].amount, 0);
    EXPECT_EQ(hpLog[1].unit, enemy.get());
    EXPECT_EQ(hpLog[2].unit, &drinker);
    EXPECT_EQ(hpLog[2].amount, -30);
}

TEST_F(MeleeTest, AnImmuneAttackerIsNeitherHurtNorFrozenByThorns) {
    auto& hero = addHero(0);
    hero.attackPower = 100;
    hero.immuneInc = 5;
    enemy->myName = "Ice Turtle";
    enemy->returnDMGP = 0.3;
    GameFunction::MeleeCostHP(hero, *enemy, "normal");
    EXPECT_EQ(lost(hero), 0);
    EXPECT_EQ(hero.frozenInc, 0);
    EXPECT_EQ(lost(*enemy), normalHit(100));
}

// The enemy's area blows on a squad standing on a stage, with the clips they leave.
class AreaTest : public testing_support::FxFixture {
protected:
    void SetUp() override {
        FxFixture::SetUp();
        testing_support::hpLog.clear();
        setEnemy(700, 300);
        enemy->attackPower = 300;
        enemy->onLeftSide = true;  // facing left, toward the squad
    }
    void TearDown() override {
        testing_support::hpLog.clear();
        FxFixture::TearDown();
    }
    LoggedHero& hero(double x, double y, bool died = false) {
        auto h = unitAt<LoggedHero>(x, y, "Warrior", 0);
        h->maxHp = h->curHp = 5000;
        if (died) {
            h->died = true;
            h->curHp = 0;
        }
        GM::s.heroLayer->addChild(h);
        GM::s.heroSeq.push_back(h);
        return *h;
    }
    // Which heroes of the squad were hit, in squad order.
    std::vector<bool> hits() const {
        std::vector<bool> out;
        for (const auto& h : GM::s.heroSeq) out.push_back(lost(*h) > 0);
        return out;
    }
    // The clips of the name on the effect layer, as (x, y) pairs.
    std::vector<std::pair<double, double>> clips(const std::string& className) const {
        std::vector<std::pair<double, double>> out;
        for (int i = 0; i < GM::s.effectLayer->numChildren(); ++i) {
            auto c = std::dynamic_pointer_cast<rt::MovieClip>(GM::s.effectLayer->getChildAt(i));
            if (c && c->className() == className) out.emplace_back(c->x, c->y);
        }
        return out;
    }
};

TEST_F(AreaTest, MiddleBlowReachesTheLivingWithinRangeAndShakes) {
    GM::s.appScale = 1.5;
    auto& a = hero(300, 300);        // 400 away
    auto& b = hero(500, 200);        // 200 away, another row
    hero(600, 300, true);            // dead in reach: skipped
    auto& d = hero(1106, 400);       // 406 away on the far side
    hero(295, 300);                  // 405 away: out of a 405 range
    GM::s.shakeScreenInc = 50;
    GameFunction::doMiddleAreaMeleeDamage(405, *enemy, "normal", "frozen");
    EXPECT_EQ(hits(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(a.frozenInc, 200);
    EXPECT_EQ(b.frozenInc, 200);
    EXPECT_EQ(d.frozenInc, 0);
    EXPECT_EQ(GM::s.shakeScreenInc, 30);  // set, not added

    GameFunction::doMiddleAreaMeleeDamage(405, *enemy, "skill", "cannotAttack");
    EXPECT_EQ(a.cannotNormalAttackInc, 90);
    GameFunction::doMiddleAreaMeleeDamage(405, *enemy, "skill", "cursed");
    EXPECT_EQ(a.cannotNormalAttackInc, 90);
    EXPECT_EQ(a.frozenInc, 200);
}

TEST_F(AreaTest, ColumnBlows) {
    GM::s.appScale = 1.5;
    hero(200, 300);
    hero(319.9, 150);   // within 120 of 200
    hero(320, 450);     // 120 away: out of the narrow column
    hero(469.9, 300);   // within 270 of 200: in the wide column only
    hero(80.1, 200, true);  // dead, in reach
    GameFunction::doX1Y3Damage(200, *enemy, "normal");
    EXPECT_EQ(hits(), (std::vector<bool>{true, true, false, false, false}));
    ASSERT_EQ(clips("X1Y3Effect").size(), 1u);
    EXPECT_EQ(clips("X1Y3Effect")[0], (std::pair<double, double>{200, 288}));

    hpLog.clear();
    GameFunction::doX2Y3Damage(200, *enemy, "normal");
    EXPECT_EQ(hits(), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(clips("X1Y3Effect").size(), 1u);  // the wide column leaves no clip
    EXPECT_EQ(GM::s.shakeScreenInc, 0);
}

TEST_F(AreaTest, RowBlowHitsOneSideAndMarksEveryHeroInTheBand) {
    hero(300, 300);
    hero(400, 379);
    hero(500, 221);
    hero(800, 300);   // in the band, on the enemy's other side
    hero(300, 380);   // out of the band
    GameFunction::doX4Y1Damage(200, 300, *enemy, "normal");
    EXPECT_EQ(hits(), (std::vector<bool>{true, true, true, false, false}));
    const auto left = clips("X4Y1Effect");
    ASSERT_EQ(left.size(), 4u);  // one for every hero in the band, reached or not
    for (const auto& p : left) EXPECT_EQ(p, (std::pair<double, double>{370, 300}));

    hpLog.clear();
    GameFunction::doX4Y1Damage(900, 300, *enemy, "normal");
    EXPECT_EQ(hits(), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(clips("X4Y1Effect").size(), 8u);
    EXPECT_EQ(clips("X4Y1Effect").back(), (std::pair<double, double>{616, 300}));
}

TEST_F(AreaTest, TwoSidedBlowMirrorsTheColumnAcrossTheEnemy) {
    auto& near = hero(250, 300);   // the column at 250
    auto& far = hero(1149, 300);   // the mirror: 700 + 450 = 1150
    auto& mid = hero(700, 300);
    GameFunction::doTwoSideX1Y3Damage(250, *enemy, "normal");
    EXPECT_EQ(hits(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(near.armorDownInc, 600);
    EXPECT_EQ(far.armorDownInc, 600);
    EXPECT_EQ(mid.armorDownInc, 0);
    const auto c = clips("X1Y3Effect");
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0], (std::pair<double, double>{250, 192}));
    EXPECT_EQ(c[1], (std::pair<double, double>{1150, 192}));
}

TEST_F(AreaTest, SideBlowFollowsTheFacingAndShakesOnlyWhenWide) {
    GM::s.appScale = 1.5;
    hero(400, 300);    // 300 left
    hero(100, 300);    // 600 left: beyond a 540 range
    hero(900, 300);    // right
    GM::s.shakeScreenInc = 7;
    GameFunction::doSideAreaDamage(540, *enemy, "normal");
    EXPECT_EQ(hits(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(GM::s.shakeScreenInc, 7);  // 540 is not above 400 x 1.5

    hpLog.clear();
    enemy->onLeftSide = false;
    GameFunction::doSideAreaDamage(static_cast<int>(540 * 1.5), *enemy, "normal");
    EXPECT_EQ(hits(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(GM::s.shakeScreenInc, 40);
}

// Shots fired on a stage: the aim, the factory's shot with its damage, its layer and scale.
class ShootTest : public testing_support::FxFixture {
protected:
    void SetUp() override {
        FxFixture::SetUp();
        setEnemy(700, 300, 100);  // a body 60 wide and 100 high
        enemy->maxHp = enemy->curHp = 100000;
        GM::s.heroLayer->addChild(enemy);
    }
    std::shared_ptr<battle::Hero> shooter(const std::string& name, int id, double x = 300, double y = 400) {
        auto h = unitAt(x, y, name, id, true);
        h->attackPower = 200;
        h->skillMulti = 2;
        h->skill2Multi = 3;
        GM::s.heroLayer->addChild(h);
        GM::s.heroSeq.push_back(h);
        return h;
    }
};

TEST_F(ShootTest, AimJittersOverTheEnemysBodyTowardTheShooter) {
    struct Case {
        double scale, u, v, shooterX;
        int toX, toY;
    };
    const Case cases[] = {
        {1, 0.5, 0.5, 300, 696, 288},     // 300 - 12.5 rounds to 288; 700 - 3.75 to 696
        {1, 0.0, 0.0, 300, 700, 300},
        {1.5, 0.99, 0.99, 300, 689, 263}, // 300 - 37.125, 700 - 11.1375
        {1, 0.5, 0.5, 900, 704, 288},     // a shooter to the right moves the point right
    };
    for (const Case& c : cases) {
        GM::s.appScale = c.scale;
        useScripted({c.u, c.v});
        auto archer = shooter("Archer", 3, c.shooterX);
        auto shot = GameFunction::Shoot(*archer, "normal", 700, 300, *enemy);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->tox, c.toX) << c.scale << " " << c.u;
        EXPECT_EQ(shot->toy, c.toY) << c.scale << " " << c.u;
        EXPECT_EQ(static_cast<rt::ScriptedRandom&>(*random).left(), 0u);
    }
}

TEST_F(ShootTest, ShotsAtHeroesAimAtTheChest) {
    GM::s.appScale = 1.333;
    useScripted({});
    auto target = unitAt(300, 300, "Warrior", 0);
    GM::s.heroLayer->addChild(target);
    auto slime = unitAt<battle::Enemy>(700, 300, "Ball Slime", 101, true);
    auto shot = GameFunction::Shoot(*slime, "normal", 300, 300, *target);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->toy, 273);  // 300 - 26.66, cut
    EXPECT_EQ(shot->tox, 300);
    EXPECT_FALSE(shot->toHitEnemy);
    EXPECT_EQ(shot->to.lock(), target);
    EXPECT_EQ(shot->from.lock(), slime);
}

TEST_F(ShootTest, TheShotCarriesItsFieldsAndStarts) {
    GM::s.appScale = 1.5;
    useScripted({0, 0});
    auto archer = shooter("Archer", 3);
    const int expected = combat::FightData::getAttackPower(*archer, *enemy, "normal");
    auto shot = GameFunction::Shoot(*archer, "normal", 700, 300, *enemy);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->damageN, expected);
    EXPECT_EQ(shot->attackType, "normal");
    EXPECT_TRUE(shot->onLeftSide);
    EXPECT_TRUE(shot->toHitEnemy);
    EXPECT_TRUE(shot->stepping());
    EXPECT_EQ(shot->parent(), GM::s.bulletLayer.get());
    // Its speed is in device pixels; a live clip is drawn at device size too.
    auto plain = combat::CreateBullet::NormalBullet(*archer, 700, 300, enemy.get());
    EXPECT_DOUBLE_EQ(shot->moveSpeed, plain->moveSpeed * 1.5);
    EXPECT_DOUBLE_EQ(shot->scaleX, shot->rended ? plain->scaleX : plain->scaleX * 1.5);
    EXPECT_DOUBLE_EQ(shot->scaleY, shot->rended ? plain->scaleY : plain->scaleY * 1.5);
    // Later buffs do not change a shot in flight.
    archer->powerUpInc = 100;
    EXPECT_EQ(shot->damageN, expected);
}

TEST_F(ShootTest, GroundAndDrillShotsGoOnTheirLayers) {
    useScripted({0, 0, 0.5, 0, 0});
    auto bogs = unitAt<battle::Enemy>(700, 330, "Bogs Archduchess", 133, true);
    auto target = unitAt(300, 300, "Warrior", 0);
    auto puddle = GameFunction::Shoot(*bogs, "skill", 300, 300, *target);
    ASSERT_TRUE(puddle);
    EXPECT_EQ(typeid(*puddle), typeid(battle::StayBullet));
    EXPECT_EQ(puddle->parent(), GM::s.groundBulletLayer.get());
    EXPECT_TRUE(GM::s.GamePageArr.empty());

    auto titan = unitAt<battle::Enemy>(700, 330, "Titan", 180, true);
    auto drill = GameFunction::Shoot(*titan, "normal", 300, 300, *target);
    ASSERT_TRUE(drill);
    EXPECT_EQ(typeid(*drill), typeid(battle::TitanDrillBullet));
    EXPECT_EQ(drill->parent(), GM::s.heroLayer.get());
    EXPECT_EQ(GM::s.GamePageArr, std::vector<std::string>{"heroSetForward"});
}

TEST_F(ShootTest, MarksAreUsedUpAtFireTime) {
    useScripted({0, 0, 0.5, 0, 0, 0.5});
    auto mage = shooter("Mage", 2);
    enemy->markedInc = 1;
    auto first = GameFunction::Shoot(*mage, "skill", 700, 300, *enemy);
    ASSERT_TRUE(first);
    EXPECT_EQ(enemy->markedInc, 0);
    auto second = GameFunction::Shoot(*mage, "skill", 700, 300, *enemy);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->damageN, static_cast<int>(GM::s.MarkedDamage * second->damageN));
    EXPECT_GT(first->damageN, second->damageN);
}

TEST_F(ShootTest, NoShotFromTheFactoryFiresNothing) {
    useScripted({0, 0});
    battle::Enemy::changeAbleAttackType = "empty";
    auto loki = unitAt<battle::Enemy>(700, 330, "Evil Loki", 205, true);
    auto target = unitAt(300, 300, "Warrior", 0);
    target->markedInc = 2;
    EXPECT_FALSE(GameFunction::Shoot(*loki, "skill", 300, 300, *target));
    EXPECT_EQ(target->markedInc, 2);  // no damage was worked out
    EXPECT_EQ(GM::s.bulletLayer->numChildren() + GM::s.groundBulletLayer->numChildren(), 0);
}

TEST_F(ShootTest, AShotFindsItsUnitsOnlyWhileTheyAreInTheBattle) {
    useScripted({0, 0});
    auto archer = shooter("Archer", 3);
    auto shot = GameFunction::Shoot(*archer, "normal", 700, 300, *enemy);
    ASSERT_TRUE(shot);
    EXPECT_EQ(GameFunction::inBattle(shot->to), enemy.get());
    EXPECT_EQ(GameFunction::inBattle(shot->from), archer.get());
    archer->ClearUp();  // cleared off the field while the shot flies
    EXPECT_EQ(GameFunction::inBattle(shot->from), nullptr);
    GM::s.heroSeq.clear();
    archer.reset();
    EXPECT_EQ(GameFunction::inBattle(shot->from), nullptr);
    EXPECT_EQ(GameFunction::inBattle(shot->to), enemy.get());
}

// A hero's shot from its hit frame to the number over the enemy.
TEST_F(ShootTest, OneHitEndToEnd) {
    useScripted(std::vector<double>(8, 0.5));  // the aim, the spread, the number and its jump
    GM::s.GTInc = 12;
    GM::s.breakMultiN = 100;
    enemy->maxHp = enemy->curHp = 5000;
    auto mage = shooter("Mage", 2);
    mage->skillMulti = 4;
    const int before = enemy->curHp;
    auto shot = GameFunction::Shoot(*mage, "skill", shell::toInt(enemy->x), shell::toInt(enemy->y), *enemy);
    ASSERT_TRUE(shot);
    // d = 0.9 x 200 = 180, m = 2 + 2 x 0.5 = 3, bonus 4: 180 x 3 + 3 x 4 = 552.
    EXPECT_EQ(shot->damageN, 552);

    // The strike: the shot hands its own damage, kind and shooter to the sink.
    battle::Hero* to = GameFunction::inBattle(shot->to);
    ASSERT_EQ(to, enemy.get());
    GameFunction::AllDamageSet(shot->damageN, *to, shot->attackType, GameFunction::inBattle(shot->from));

    EXPECT_EQ(enemy->curHp, before - 552);
    EXPECT_EQ(enemy->breakInc, 33);  // floor(552 / 5000 x 3 x 100)
    EXPECT_EQ(enemy->OnBrightness, 0.5);
    ASSERT_EQ(GM::s.DPSArr.size(), 1u);
    EXPECT_EQ(GM::s.DPSArr[0].damage, 552);
    EXPECT_EQ(GM::s.DPSArr[0].tick, 12);
    int numbers = 0;
    for (int i = 0; i < GM::s.effectLayer->numChildren(); ++i)
        numbers += std::dynamic_pointer_cast<battle::CostDamageTxtMC>(GM::s.effectLayer->getChildAt(i)) != nullptr;
    EXPECT_EQ(numbers, 1);
}

} // namespace
