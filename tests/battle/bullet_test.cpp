// The shot record: its step and life, the point window, the area window and its check steps,
// hit resolution, the effects handed to the struck unit, and the explosion.
#include "battle/bullets/bullet.hpp"

#include <gtest/gtest.h>

#include "battle/float_texts.hpp"
#include "battle/support/shot_fixture.hpp"
#include "runtime/library.hpp"

namespace {

using battle::Bullet;
using shell::GM;
using testing_support::ShotFixture;

class BulletTest : public ShotFixture {};

TEST_F(BulletTest, ThePointWindowAgainstTheEnemyReachesFurtherThanAgainstAHero) {
    struct Case {
        double S;
        bool atEnemy;
        int across, above;  // shot position relative to the aim point: across, and how far above (negative below)
        bool hits;
    };
    const Case cases[] = {
        // S = 1: w 30; hero window 60 above, 10 below; enemy 90 above, 40 below.
        {1, false, 29, 59, true},   {1, false, 30, 0, false},  {1, false, 0, 60, false}, {1, false, 0, -9, true},
        {1, false, 0, -10, false},  {1, false, 0, 0, true},    {1, true, 0, 89, true},   {1, true, 0, 90, false},
        {1, true, 0, -39, true},    {1, true, 0, -40, false},  {1, true, 29, 1, true},
        // S = 1.29: w = h = 38; hero 76.7 above, 12.2 below; enemy 114.7 above, 50.2 below.
        {1.29, false, 37, 10, true}, {1.29, false, 38, 10, false}, {1.29, false, 0, 76, true}, {1.29, false, 0, 77, false},
        {1.29, false, 0, -12, true}, {1.29, false, 0, -13, false}, {1.29, true, 0, 114, true}, {1.29, true, 0, 115, false},
        {1.29, true, 0, -50, true},  {1.29, true, 0, -51, false},
    };
    for (const Case& c : cases) {
        scale(c.S);
        GM::s.heroSeq.clear();
        std::shared_ptr<battle::Hero> t;
        if (c.atEnemy) {
            foe(500, 300);
            t = enemy;
        } else {
            t = hero(500, 300);
        }
        auto b = fire(500 + c.across, 300 - c.above, 500, 300, t);
        b->checkHit();
        EXPECT_EQ(b->ended(), c.hits) << "S " << c.S << (c.atEnemy ? " enemy" : " hero") << " across " << c.across
                                      << " above " << c.above;
        EXPECT_EQ(lost(*t) > 0, c.hits);
        b->ClearUp();
    }
}

TEST_F(BulletTest, TheAreaWindowAndTheStepsItChecksOn) {
    // dRange 40 at S = 1: across below 40; down below 70, up below 10.
    struct Case {
        double dx, dy;
        bool inside;
    };
    const Case cases[] = {{39, 0, true}, {40, 0, false}, {-39, 69, true}, {0, 70, false}, {0, -9, true}, {0, -10, false}};
    for (const Case& c : cases) {
        GM::s.heroSeq.clear();
        auto h = hero(300 + c.dx, 300 + c.dy);
        auto b = fire(300, 300, 0, 0, nullptr, [](Bullet& s) {
            s.dRange = 40;
            s.checkInterval = 3;
            s.OnceHitExplosion = false;
        });
        EXPECT_EQ(b->inArea(*h), c.inside) << c.dx << ", " << c.dy;
        b->bulletInc = 2;
        b->checkRangeHit();
        EXPECT_EQ(lost(*h), c.inside ? 100 : 0) << c.dx << ", " << c.dy;
        b->ClearUp();
    }
    // Only on steps 2, 5, 8 ... of a period of 3; never without an area or a period.
    auto h = hero(300, 300);
    GM::s.heroSeq = {h};
    auto b = fire(300, 300, 0, 0, nullptr, [](Bullet& s) {
        s.dRange = 40;
        s.checkInterval = 3;
        s.OnceHitExplosion = false;
    });
    std::vector<int> struck;
    for (int inc = 0; inc <= 9; ++inc) {
        const int before = h->curHp;
        b->bulletInc = inc;
        b->checkRangeHit();
        if (h->curHp != before) struck.push_back(inc);
    }
    EXPECT_EQ(struck, (std::vector<int>{2, 5, 8}));
    b->checkInterval = 0;
    b->bulletInc = 2;
    b->checkRangeHit();
    b->checkInterval = 3;
    b->dRange = 0;
    b->checkRangeHit();
    EXPECT_EQ(lost(*h), 300);
    // A dead hero is not struck.
    h->curHp = 0;
    b->dRange = 40;
    b->checkRangeHit();
    EXPECT_EQ(h->curHp, 0);
}

TEST_F(BulletTest, HitResolutionMissImmuneOrLandingWithItsSoundsAndExplosion) {
    struct Case {
        const char* what;
        double missC;
        int immune;
        bool exploding;
        int damage;     // taken by the target
        long sounds;    // hit sounds played
        bool explodes;  // an explosion shows and the shot ends
        int armorDown;  // the shot's effect reached the target
    };
    const Case cases[] = {
        {"miss", 0.5, 0, true, 0, 1, true, 0},
        {"immune", 1, 50, true, 0, 1, true, 0},
        {"landed", 1, 0, true, 100, 2, true, 200},
        {"staying shot lands", 1, 0, false, 100, 1, false, 200},
        {"staying shot misses", 0.5, 0, false, 0, 0, false, 0},
    };
    draws(0.75);  // above a miss chance of 0.5; below 1
    for (const Case& c : cases) {
        services::GameSound::reset();
        GM::s.effectLayer->removeChildren();
        foe(500, 300);
        enemy->missC = c.missC;
        enemy->immuneInc = c.immune;
        auto b = fire(500, 300, 500, 300, enemy, [&](Bullet& s) {
            s.OnceHitExplosion = c.exploding;
            s.myExplosive = explosion();
            s.armorDownInc = 200;
        });
        b->trigglerHit(*enemy);
        EXPECT_EQ(lost(*enemy), c.damage) << c.what;
        EXPECT_EQ(sounds(), c.sounds) << c.what;
        EXPECT_EQ(b->ended(), c.explodes) << c.what;
        EXPECT_EQ(countOn<shell::BasicObject>(GM::s.effectLayer), c.explodes ? 1 : 0) << c.what;
        EXPECT_EQ(enemy->armorDownInc, c.armorDown) << c.what;
        b->ClearUp();
    }
    // "Miss" jumps, "Immune" rises.
    enemy->missC = 0.5;
    GM::s.effectLayer->removeChildren();
    fire(500, 300, 500, 300, enemy)->trigglerHit(*enemy);
    EXPECT_EQ(countOn<battle::CostDamageTxtMC>(GM::s.effectLayer), 1);
    enemy->missC = 1;
    enemy->immuneInc = 5;
    GM::s.effectLayer->removeChildren();
    fire(500, 300, 500, 300, enemy)->trigglerHit(*enemy);
    EXPECT_EQ(countOn<battle::NormalGoUpTxtMC>(GM::s.effectLayer), 1);
}

TEST_F(BulletTest, AnAreaHitStrikesTheHeroesAroundTheShotAndDebuffsOnlyTheTarget) {
    auto primary = hero(300, 300);
    auto near = hero(320, 310);
    auto far = hero(600, 300);
    const auto area = [](Bullet& s) {
        s.dRange = 100;
        s.ExpRange = true;
        s.powerDownInc = 200;
    };
    fire(300, 300, 300, 300, primary, area)->trigglerHit(*primary);
    EXPECT_EQ(lost(*primary), 100);
    EXPECT_EQ(lost(*near), 100);
    EXPECT_EQ(lost(*far), 0);
    EXPECT_EQ(primary->powerDownInc, 199);  // -1 + 200
    EXPECT_EQ(near->powerDownInc, -1);

    // A primary target outside the area takes no damage but still the debuffs.
    fire(300, 300, 600, 300, far, area)->trigglerHit(*far);
    EXPECT_EQ(lost(*far), 0);
    EXPECT_EQ(far->powerDownInc, 199);
    EXPECT_EQ(lost(*primary), 200);

    // An immune primary target shields everyone from the hit.
    primary->immuneInc = 10;
    fire(300, 300, 300, 300, primary, area)->trigglerHit(*primary);
    EXPECT_EQ(lost(*near), 200);
}

TEST_F(BulletTest, EffectsLengthenOnlyRunningCountersAndWeakenOnlyTheFirstTarget) {
    // Armor down and charm running, the rest not: 150 more frames on those two, capped.
    auto h = hero(300, 300);
    h->armorDownInc = 40;
    h->cannotNormalAttackInc = 900;
    auto b = fire(0, 0, 0, 0, h, [](Bullet& s) { s.debuffLonger = 150; });
    b->buffControl(*h);
    EXPECT_EQ(h->armorDownInc, 190);
    EXPECT_EQ(h->cannotNormalAttackInc, 1000);
    EXPECT_EQ(h->frozenInc, 0);
    EXPECT_EQ(h->powerDownInc, -1);
    EXPECT_EQ(h->slowDownInc, -1);

    // One weakening shot through two heroes in one area check: only the first is weakened.
    GM::s.heroSeq.clear();
    auto a = hero(300, 300), c = hero(310, 300);
    auto line = fire(300, 300, 0, 0, nullptr, [](Bullet& s) {
        s.dRange = 40;
        s.powerDownInc = 300;
        s.OnceHitExplosion = false;
    });
    line->bulletInc = 1;
    line->checkRangeHit();
    EXPECT_EQ(a->powerDownInc, 299);
    EXPECT_EQ(c->powerDownInc, -1);
    EXPECT_EQ(lost(*c), 100);
    EXPECT_EQ(line->powerDownInc, 0);

    // Marks and roots are added directly: no cap, no immunity test.
    auto d = hero(0, 0);
    d->immuneInc = 10;
    d->rootedInc = 900;
    auto roots = fire(0, 0, 0, 0, d, [](Bullet& s) {
        s.rootedInc = 1000;
        s.markedInc = 1;
    });
    roots->buffControl(*d);
    EXPECT_EQ(d->rootedInc, 1900);
    EXPECT_EQ(d->markedInc, 1);
}

TEST_F(BulletTest, FreezingIsADrawForHeroesAndFrogAndStoneTurnTheUnitOnce) {
    struct Case {
        double draw;
        bool atHero;
        int frozen;
    };
    for (const Case& c : {Case{0.6, true, 100}, Case{0.5, true, 0}, Case{0.1, false, 100}}) {
        draws(c.draw);
        std::shared_ptr<battle::Hero> t;
        if (c.atHero) {
            t = hero(0, 0);
        } else {
            foe();
            t = enemy;
        }
        fire(0, 0, 0, 0, t, [](Bullet& s) { s.frozenInc = 100; })->buffControl(*t);
        EXPECT_EQ(t->frozenInc, c.frozen) << c.draw << (c.atHero ? " hero" : " enemy");
    }
    // Frog: turned once, then only frames added.
    auto h = hero(0, 0);
    auto frog = [](Bullet& s) { s.frogInc = 600; };
    fire(0, 0, 0, 0, h, frog)->buffControl(*h);
    fire(0, 0, 0, 0, h, frog)->buffControl(*h);
    EXPECT_EQ(frogTurns, 1);
    EXPECT_EQ(h->frogInc, 1200);
    // Stone: only with a draw above 0.5 and only when not stone already.
    auto stone = [](Bullet& s) { s.stoneInc = 450; };
    draws(0.5);
    fire(0, 0, 0, 0, h, stone)->buffControl(*h);
    EXPECT_EQ(h->stoneInc, 0);
    draws(0.51);
    fire(0, 0, 0, 0, h, stone)->buffControl(*h);
    fire(0, 0, 0, 0, h, stone)->buffControl(*h);
    EXPECT_EQ(stoneTurns, 1);
    EXPECT_EQ(h->stoneInc, 450);
}

TEST_F(BulletTest, AShotWhoseLifeRunsOutGoesWithoutExplosionOrSound) {
    foe(900, 300);
    auto b = fire(100, 300, 900, 300, enemy, [](Bullet& s) {
        s.moveSpeed = 0;  // never reaches its window
        s.myExplosive = explosion();
    });
    step(300);
    EXPECT_FALSE(b->ended());
    EXPECT_EQ(b->bulletInc, 300);
    step();
    EXPECT_TRUE(b->ended());
    EXPECT_EQ(b->bulletInc, 301);
    EXPECT_EQ(sounds(), 0);
    EXPECT_EQ(GM::s.effectLayer->numChildren(), 0);
    EXPECT_FALSE(b->parent());
}

TEST_F(BulletTest, StepsFlyStraightHangWhilePausedAndStrikeInTheWindow) {
    foe(500, 300);
    auto b = fire(500, 500, 500, 300, enemy, [](Bullet& s) { s.moveSpeed = 20; });
    step();
    EXPECT_DOUBLE_EQ(b->y, 480);
    EXPECT_DOUBLE_EQ(b->dy, 20);
    GM::s.GameState = "paused";
    step(5);
    EXPECT_EQ(b->bulletInc, 1);
    GM::s.GameState = "play";
    step(7);  // at 340: 40 below the aim point, the edge of the enemy's window
    EXPECT_FALSE(b->ended());
    step();   // at 320: inside
    EXPECT_TRUE(b->ended());
    EXPECT_EQ(lost(*enemy), 100);
    EXPECT_EQ(sounds(), 2);
}

TEST_F(BulletTest, UnitsThatLeftTheBattleGetNothing) {
    auto h = hero(300, 300);
    auto shooter = hero(100, 300);
    h->removeFromParent();  // cleared off the field
    auto b = fire(300, 300, 300, 300, h, [](Bullet& s) { s.myExplosive = explosion(); }, shooter);
    b->checkHit();
    EXPECT_TRUE(b->ended());  // it ends where it would have struck
    EXPECT_EQ(lost(*h), 0);
    EXPECT_EQ(sounds(), 0);
    EXPECT_EQ(countOn<shell::BasicObject>(GM::s.effectLayer), 1);
    EXPECT_EQ(b->target(), nullptr);
    EXPECT_EQ(b->shooter(), shooter.get());
    // A dead unit still on the field still has the hit resolved on it.
    auto dead = hero(500, 300);
    dead->curHp = 0;
    dead->died = true;
    auto c = fire(500, 300, 500, 300, dead);
    c->checkHit();
    EXPECT_TRUE(c->ended());
    EXPECT_EQ(sounds(), 2);
}

TEST_F(BulletTest, AClipShotTakesItsClipsNameUnlessItHasOne) {
    auto b = rt::make<Bullet>();
    b->myAnimation = rt::Library::create("PriestBullet");
    ASSERT_TRUE(b->myAnimation);
    b->addChild(b->myAnimation);
    b->initBO();
    EXPECT_EQ(b->myName, "PriestBullet");
    auto named = rt::make<Bullet>();
    named->myName = "MageBullet";
    named->myAnimation = rt::Library::create("PriestBullet");
    named->initBO();
    EXPECT_EQ(named->myName, "MageBullet");
    b->ClearUp();
    named->ClearUp();
}

} // namespace
