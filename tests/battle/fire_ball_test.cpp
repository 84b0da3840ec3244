// The Punish fireball: the size of its hit, its fall onto the enemy, and what happens when it
// lands.
#include "battle/fire_ball.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat/game_function.hpp"
#include "combat/support/fx_fixture.hpp"
#include "services/game_sound.hpp"
#include "shell/render_cache.hpp"

namespace {

using battle::FireBallObject;
using combat::GameFunction;
using shell::GM;
using shell::Render;

class FireBallTest : public testing_support::FxFixture {
protected:
    battle::Hero& addHero(int id, int attack, bool died = false) {
        auto h = unitAt(100 + 60.0 * static_cast<double>(GM::s.heroSeq.size()), 300, "empty", id);
        h->attackPower = attack;
        h->died = died;
        if (died) h->curHp = 0;
        GM::s.heroSeq.push_back(h);
        return *h;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> onEffectLayer() const {
        std::vector<std::shared_ptr<T>> out;
        auto& l = GM::s.effectLayer;
        for (int i = 0; i < l->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<T>(l->getChildAt(i))) out.push_back(c);
        return out;
    }
    std::vector<shell::BasicObjectPtr> explosions() const {
        std::vector<shell::BasicObjectPtr> out;
        for (auto& c : onEffectLayer<shell::BasicObject>())
            if (c->bmpDataArr == Render::FireBallExplosion_BDArr) out.push_back(c);
        return out;
    }
    // Punish fired at the enemy; the one fireball it placed.
    std::shared_ptr<FireBallObject> fire() {
        GameFunction::punishSkill();
        auto balls = onEffectLayer<FireBallObject>();
        EXPECT_EQ(balls.size(), 1u);
        return balls.empty() ? nullptr : balls.back();
    }
    static long fireBallHits() {
        const auto& r = services::GameSound::soundRequests;
        return std::count(r.begin(), r.end(), "fireBallHit");
    }
};

TEST_F(FireBallTest, TheHitGrowsWithTheSquadAndTheUpgrade) {
    struct Case {
        const char* what;
        double P;
        int armor;
        std::vector<std::pair<int, int>> heroes;  // type, attack
        int expected;
    };
    const Case cases[] = {
        {"no hero", 5, 0, {}, 75000},
        {"no hero, lowest upgrade", 1, 300, {}, 3000},
        {"no hero, a fraction", 1.5, 0, {}, 6750},
        {"attack less armor", 2, 30, {{1, 130}, {2, 80}}, (100 + 50) * 2 + 12000},
        {"armor above every attack", 5, 1000, {{0, 10}, {1, 999}, {3, 1000}}, 3 * 5 + 75000},
        {"a fraction of the sum is cut", 1.5, 0, {{1, 1}}, 6751},  // 1.5 + 6750
    };
    for (const Case& c : cases) {
        GM::s.heroSeq.clear();
        GM::s.PunlishDamage = c.P;
        setEnemy(600, 300);
        enemy->armor = c.armor;
        for (auto [id, attack] : c.heroes) addHero(id, attack);
        EXPECT_EQ(FireBallObject::punishDamage(), c.expected) << c.what;
    }
}

TEST_F(FireBallTest, DeadHeroesAndItemBonusesCount) {
    GM::s.PunlishDamage = 1;
    setEnemy(600, 300);
    enemy->armor = 50;
    addHero(0, 200);  // a warrior
    GM::s.itemWarriorAttackAdd = 0.1;
    EXPECT_EQ(FireBallObject::punishDamage(), 170 + 3000);  // 220 - 50
    addHero(4, 200, true);  // a dead warrior still adds his attack
    EXPECT_EQ(FireBallObject::punishDamage(), 2 * 170 + 3000);
    addHero(2, 200);  // a mage: no warrior bonus
    EXPECT_EQ(FireBallObject::punishDamage(), 2 * 170 + 150 + 3000);
    GM::s.itemAllHeroAttackAdd = 0.5;  // on top of the class bonus: 330 and 300
    EXPECT_EQ(FireBallObject::punishDamage(), 2 * 280 + 250 + 3000);
    GM::s.heroSeq.push_back(nullptr);  // an empty place adds nothing
    EXPECT_EQ(FireBallObject::punishDamage(), 2 * 280 + 250 + 3000);
}

TEST_F(FireBallTest, PunishPlacesOneLoopingFireballAboveTheEnemy) {
    fillCachedSet("FireBallAnimation", Render::FireBall_BDArr, Render::FireBall_PSArr);
    setEnemy(640, 320);
    auto ball = fire();
    ASSERT_TRUE(ball);
    EXPECT_DOUBLE_EQ(ball->x, 640);
    EXPECT_DOUBLE_EQ(ball->y, 0);
    EXPECT_EQ(ball->dy, 5);
    EXPECT_EQ(ball->bmpDataArr, Render::FireBall_BDArr);
    EXPECT_FALSE(ball->endToRemove);
    EXPECT_TRUE(ball->autoReplay);
    EXPECT_TRUE(ball->stepping());
    // Its look loops while it falls.
    const int frames = static_cast<int>(Render::FireBall_BDArr->size());
    ASSERT_GT(frames, 1);
    enemy->y = 100000;
    step(frames + 1);  // round the run and one frame into the next
    EXPECT_TRUE(ball->stepping());
    EXPECT_EQ(ball->nextF, 2);

    GM::s.effectLayer->removeChildren();
    GM::s.enemy = nullptr;
    GameFunction::punishSkill();
    EXPECT_EQ(GM::s.effectLayer->numChildren(), 0);
}

TEST_F(FireBallTest, FallsFasterEachStepKeepsItsXAndHangsWhilePaused) {
    setEnemy(600, 300);
    auto ball = fire();
    ASSERT_TRUE(ball);
    std::vector<double> ys;
    for (int i = 0; i < 3; ++i) {
        step();
        ys.push_back(ball->y);
    }
    EXPECT_EQ(ys, (std::vector<double>{8, 19, 33}));  // steps of 8, 11, 14
    EXPECT_EQ(ball->dy, 14);

    enemy->x = 200;  // the enemy moves: the fireball does not follow
    for (const char* held : {"paused", "leaved"}) {
        GM::s.GameState = held;
        step(5);
        EXPECT_DOUBLE_EQ(ball->y, 33) << held;
        EXPECT_EQ(ball->dy, 14) << held;
    }
    GM::s.GameState = "play";
    step();
    EXPECT_DOUBLE_EQ(ball->y, 50);
    EXPECT_DOUBLE_EQ(ball->x, 600);
    // After k steps it stands at 5k + 3k(k + 1) / 2.
    step(6);
    EXPECT_DOUBLE_EQ(ball->y, 5 * 10 + 3 * 10 * 11 / 2);
    EXPECT_TRUE(ball->stepping());
    EXPECT_EQ(fireBallHits(), 0);
}

TEST_F(FireBallTest, OnArrivalOneGodSkillHitTheSoundAndTheExplosion) {
    fillCachedSet("FireBallExplosion", Render::FireBallExplosion_BDArr, Render::FireBallExplosion_PSArr);
    GM::s.PunlishDamage = 5;
    GM::s.GTInc = 77;
    setEnemy(600, 30);
    enemy->maxHp = enemy->curHp = 10000000;
    auto ball = fire();
    ASSERT_TRUE(ball);
    step(2);  // at 19: not yet past the enemy
    EXPECT_EQ(enemy->curHp, 10000000);
    EXPECT_TRUE(ball->stepping());
    enemy->x = 420;
    step();  // 33 would pass the enemy: it lands on it
    EXPECT_DOUBLE_EQ(ball->y, 30);
    EXPECT_DOUBLE_EQ(ball->x, 600);

    EXPECT_EQ(enemy->curHp, 10000000 - 75000);
    ASSERT_EQ(GM::s.DPSArr.size(), 1u);
    EXPECT_EQ(GM::s.DPSArr[0].damage, 75000);
    EXPECT_EQ(GM::s.DPSArr[0].tick, 77);
    // A god-skill hit: weight 5 on the gauge (75000 / 1e7 * 5 * 100) and the flash.
    EXPECT_DOUBLE_EQ(enemy->breakInc, 3);
    EXPECT_DOUBLE_EQ(enemy->OnBrightness, 0.5);
    EXPECT_EQ(fireBallHits(), 1);

    EXPECT_TRUE(onEffectLayer<FireBallObject>().empty());
    EXPECT_FALSE(ball->stepping());
    EXPECT_FALSE(ball->parent());
    const auto boom = explosions();
    ASSERT_EQ(boom.size(), 1u);
    EXPECT_DOUBLE_EQ(boom[0]->x, 600);
    EXPECT_DOUBLE_EQ(boom[0]->y, 30);
    EXPECT_TRUE(boom[0]->endToRemove);
    EXPECT_TRUE(boom[0]->stepping());

    // Nothing more: the one hit is all, and the explosion plays out and goes.
    step(static_cast<int>(Render::FireBallExplosion_BDArr->size()) + 1);
    EXPECT_EQ(enemy->curHp, 10000000 - 75000);
    EXPECT_EQ(fireBallHits(), 1);
    EXPECT_TRUE(explosions().empty());
}

TEST_F(FireBallTest, AnImmuneEnemyTakesNothingButTheBallStillBursts) {
    setEnemy(600, 10);
    enemy->immuneInc = 100;
    auto ball = fire();
    ASSERT_TRUE(ball);
    step(2);
    EXPECT_EQ(enemy->curHp, enemy->maxHp);
    EXPECT_TRUE(GM::s.DPSArr.empty());
    EXPECT_EQ(fireBallHits(), 1);
    EXPECT_EQ(explosions().size(), 1u);
    EXPECT_TRUE(onEffectLayer<FireBallObject>().empty());
}

TEST_F(FireBallTest, LeavingTheBattleTakesAFallingFireballWithTheEffectLayer) {
    setEnemy(600, 300);
    auto ball = fire();
    ASSERT_TRUE(ball);
    step(2);
    // The effect layer's clear-up ends every animated object on it through its ClearUp.
    shell::BasicObject& asObject = *ball;
    asObject.ClearUp();
    EXPECT_FALSE(ball->parent());
    EXPECT_FALSE(ball->stepping());
    step(20);
    EXPECT_EQ(enemy->curHp, enemy->maxHp);
    EXPECT_EQ(fireBallHits(), 0);
    EXPECT_TRUE(explosions().empty());
}

} // namespace
