// Each kind of shot: how it starts, moves, strikes and ends.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/bullets/bullet.hpp"
#include "battle/support/shot_fixture.hpp"
#include "runtime/library.hpp"
#include "shell/render_cache.hpp"

namespace {

using namespace battle;
using shell::GM;
using testing_support::ShotFixture;

// The tests below share one pattern: fire<T> puts a single shot on the field with its start, aim
// and target, a callback sets its fields, and the test then steps the frame loop and reads the
// shot, the target's lost health, the sounds and the effect layer. Step numbers are exact on
// purpose, so a change in the order of moving, checking and ending inside a shot shows up here.
class BulletKindsTest : public ShotFixture {
protected:
    // Steps until the shot ends (at most `limit`); the step it ended on, or 0.
    static int runOut(Bullet& b, const std::function<void()>& stepOnce, int limit = 400) {
        // Counting starts at 1 so that 0 can only mean the limit ran out. The count is relative to
        // this call, so steps taken earlier in a test are not in it.
        for (int i = 1; i <= limit; ++i) {
            stepOnce();
            if (b.ended()) return i;
        }
        return 0;
    }
    int endStep(Bullet& b, int limit = 400) {
        return runOut(b, [this] { step(); }, limit);
    }
};

TEST_F(BulletKindsTest, AnArrowLandsByTimeAndSpeedsUpInTheSecondHalf) {
    // 300 pixels to the side at speed 17: t = 17.6, faster from step 9, strikes on step 18.
    foe(700, 300);
    enemy->missC = 0.8;
    draws(0.9);  // above 0.8: this one misses
    auto a = fire<ArrowBullet>(400, 300, 700, 300, enemy, [](ArrowBullet& s) {
        s.moveSpeed = 17;
        s.rotation = 45;
        s.myExplosive = explosion();
    });
    EXPECT_EQ(a->lastTime, 90);
    // t is distance over speed, 300 / 17 = 17.65 steps. Its half, 8.82, is first passed on step 9,
    // and the whole on step 18, which is why the checks stop at 8, 9, 17 and 18.
    EXPECT_NEAR(a->t, 300.0 / 17, 1e-12);
    EXPECT_NEAR(a->dr, 1000.0 / 300, 1e-12);
    step(8);
    EXPECT_DOUBLE_EQ(a->moveSpeed, 17);
    step();
    // One step of the second half adds 0.32 to the speed and 0.15 to the turn limit.
    EXPECT_DOUBLE_EQ(a->moveSpeed, 17 + 0.32);
    EXPECT_NEAR(a->dr, 1000.0 / 300 + 0.15, 1e-12);
    step(8);
    EXPECT_FALSE(a->ended());
    step();  // step 18
    EXPECT_TRUE(a->ended());
    // A miss takes no health, yet the arrow still ends, sounds once and leaves one object on the
    // effect layer.
    EXPECT_EQ(lost(*enemy), 0);  // "Miss"
    EXPECT_EQ(sounds(), 1);
    EXPECT_EQ(countOn<shell::BasicObject>(GM::s.effectLayer), 1);

    // An arrow above the aim point gains the drop in its turn limit.
    auto b = fire<ArrowBullet>(400, 100, 700, 400, enemy);
    // The distance in the first term is the one to the side, 300, not the slanted 424. The drop of
    // 300 adds 300 / 60 = 5, so the limit is about 8.33.
    EXPECT_NEAR(b->dr, 1000.0 / 300 + 300.0 / 60, 1e-12);
    b->ClearUp();
}

TEST_F(BulletKindsTest, AnArrowStraightAboveItsAimFacesItAndStrikesAtOnce) {
    auto h = hero(500, 400);
    auto a = fire<ArrowBullet>(500.4, 100, 500, 400, h, [](ArrowBullet& s) {
        s.moveSpeed = 15;
        s.rotation = 30;
    });
    // The 0.4 pixels to the side count as 0, so 1000 / 0 makes the turn limit infinite and 0 / 15
    // makes the flight time 0. The arrow therefore strikes on its first step although it is still
    // 300 pixels above the hero.
    EXPECT_TRUE(std::isinf(a->dr));
    EXPECT_EQ(a->t, 0);
    step();
    EXPECT_TRUE(a->ended());
    EXPECT_EQ(lost(*h), 100);
    // Facing down may come out as 180 or -180, with full turns added; fmod keeps the sign and
    // drops the turns, and abs joins the two cases.
    EXPECT_NEAR(std::abs(std::fmod(a->rotation, 360)), 180, 0.5) << a->rotation;  // turned to face its aim below
    EXPECT_TRUE(std::isfinite(a->x) && std::isfinite(a->y));
}

TEST_F(BulletKindsTest, AnArrowLeavingTheScreenGoesWithoutAHit) {
    auto h = hero(900, 300);
    auto a = fire<ArrowBullet>(5, 300, 900, 300, h, [](ArrowBullet& s) {
        s.moveSpeed = 30;
        s.rotation = -90;  // flies off to the left
    });
    // One step of 30 to the left takes it from x 5 past the left edge, which ends it with neither
    // damage nor sound.
    step();
    EXPECT_TRUE(a->ended());
    EXPECT_EQ(lost(*h), 0);
    EXPECT_EQ(sounds(), 0);
}

TEST_F(BulletKindsTest, TheBirdRisesNineStepsThenHomesWithItsTrail) {
    foe(700, 300);
    auto b = fire<BirdBullet>(300, 300, 700, 300, enemy, [](BirdBullet& s) {
        s.moveSpeed = 10;
        s.createTrackSpot = true;
    });
    step(9);
    // Nine steps at 10 pixels each lift it by 90 while x and the speed stay as they were; homing
    // and the gain of 0.1 in speed begin on the tenth step.
    EXPECT_DOUBLE_EQ(b->y, 300 - 90);
    EXPECT_DOUBLE_EQ(b->x, 300);
    EXPECT_DOUBLE_EQ(b->moveSpeed, 10);
    EXPECT_EQ(countOn<rt::MovieClip>(GM::s.effectLayer), 18);  // two trail clips a step
    step();
    EXPECT_DOUBLE_EQ(b->moveSpeed, 10.1);
    EXPECT_DOUBLE_EQ(b->dr, 1.2);
    EXPECT_GT(b->rotation, 0);  // turning toward the enemy on the right
    const int end = endStep(*b);
    EXPECT_GT(end, 0);
    EXPECT_EQ(lost(*enemy), 100);

    // Without the flag no trail.
    GM::s.effectLayer->removeChildren();
    auto quiet = fire<BirdBullet>(300, 300, 700, 300, enemy, [](BirdBullet& s) { s.moveSpeed = 10; });
    step(3);
    EXPECT_EQ(GM::s.effectLayer->numChildren(), 0);
    quiet->ClearUp();
}

TEST_F(BulletKindsTest, TheMarkSpeedsUpAndHomesIn) {
    foe(700, 300);
    auto m = fire<MarkBullet>(-50, 220, 700, 300, enemy, [](MarkBullet& s) {
        s.moveSpeed = 14;
        s.markedInc = 1;
        s.rotation = 90;
    });
    step();
    EXPECT_NEAR(m->moveSpeed, 14.3, 1e-12);
    EXPECT_GT(endStep(*m), 0);
    // The hit hands the shot's own markedInc on to its target.
    EXPECT_EQ(enemy->markedInc, 1);
}

TEST_F(BulletKindsTest, DrillAndPuddleStandAndStrikeOnTheirCheckSteps) {
    struct Case {
        bool puddle;
        int interval, life, damage;
        std::vector<int> hits;
    };
    // Strikes fall one step before each multiple of the interval: 15 gives 14, 29 and 44, and the
    // next, 59, lies beyond the drill's life of 55. For the puddle the last is 179, since 209 is
    // beyond 200.
    const Case cases[] = {
        {false, 15, 55, 20, {14, 29, 44}},
        {true, 30, 200, 10, {29, 59, 89, 119, 149, 179}},
    };
    for (const Case& c : cases) {
        GM::s.heroSeq.clear();
        auto h = hero(300, 300);
        // Both kinds get an explosion although neither may use it, so the count of zero further
        // down shows that a shot with OnceHitExplosion off leaves none.
        const auto set = [&](Bullet& s) {
            s.dRange = 40;
            s.checkInterval = c.interval;
            s.lastTime = c.life;
            s.myExplosive = explosion();
        };
        BulletPtr b;
        if (c.puddle) {
            b = fire<StayBullet>(300, 300, 300, 300, h, set);
        } else {
            b = fire<TitanDrillBullet>(300, 300, 300, 300, h, set);
        }
        EXPECT_FALSE(b->OnceHitExplosion);
        EXPECT_EQ(b->damageN, c.damage);
        std::vector<int> hits;
        int ended = 0;
        // The shot is expected to end one step after its life, on step 56 or 201. The few steps to
        // spare let a late end be reported as a wrong number, and 0 means it never ended.
        for (int i = 1; i <= c.life + 5 && !ended; ++i) {
            const int before = h->curHp;
            step();
            if (h->curHp != before) hits.push_back(i);
            if (b->ended()) ended = i;
        }
        EXPECT_EQ(hits, c.hits) << (c.puddle ? "puddle" : "drill");
        EXPECT_EQ(ended, c.life + 1);
        EXPECT_DOUBLE_EQ(b->x, 300);
        EXPECT_EQ(GM::s.effectLayer->numChildren() > 0, true);  // the damage numbers; no explosion
        EXPECT_EQ(countOn<shell::BasicObject>(GM::s.effectLayer), 0);
        EXPECT_EQ(sounds(), static_cast<long>(c.hits.size()));
        // The sounds are compared with this case's hits alone, so the record must be emptied
        // before the next case.
        services::GameSound::reset();
    }
}

TEST_F(BulletKindsTest, TheLineShotStepsByWholePixelsAndStrikesEveryThirdStep) {
    auto h = hero(400, 300);
    auto l = fire<AearLineBullet>(100, 300, 400, 300, h, [](AearLineBullet& s) {
        s.moveSpeed = 10;
        s.dRange = 30;
    });
    EXPECT_DOUBLE_EQ(l->dx, 10);
    EXPECT_DOUBLE_EQ(l->dy, 0);
    EXPECT_EQ(l->checkInterval, 3);
    // A slanted aim: floor(a / L * speed) with L = floor(sqrt(a^2 + b^2)).
    auto s = fire<AearLineBullet>(0, 0, 30, -40, h, [](AearLineBullet& b) { b.moveSpeed = 7; });
    // The length of (30, -40) is 50, so the steps are 4.2 and -5.6 before rounding. floor goes
    // down for negative values too, giving -6 where truncation would give -5.
    EXPECT_DOUBLE_EQ(s->dx, std::floor(30.0 / 50 * 7));   // 4
    EXPECT_DOUBLE_EQ(s->dy, std::floor(-40.0 / 50 * 7));  // -6
    // Removed before the loop below, so that only the level shot can change the hero's health.
    s->ClearUp();
    // Passing slowly over the hero it strikes on checks three steps apart.
    std::vector<int> hits;
    for (int i = 1; i <= 60 && !l->ended(); ++i) {
        const int before = h->curHp;
        step();
        if (h->curHp != before) hits.push_back(i);
    }
    // The next line reads the first two strikes, so the test must stop here if there are fewer.
    // The shot covers 30 pixels between checks.
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[1] - hits[0], 3);
    for (int i : hits) EXPECT_EQ(i % 3, 2);
    // It goes beyond the screen bounds.
    EXPECT_GT(endStep(*l), 0);
    EXPECT_GT(l->x, 1000);
    EXPECT_EQ(countOn<shell::BasicObject>(GM::s.effectLayer), 0);
}

TEST_F(BulletKindsTest, ALineShotAimedAtItsOwnStartFliesLevelTowardItsShootersSide) {
    auto h = hero(260, 300);
    for (bool facingRight : {true, false}) {
        // Start and aim are about 0.67 pixels apart, which floors to a length of 0, so the usual a
        // / L has no value. The side flag gives the direction instead, and the speed is cut to
        // whole pixels before the sign is applied: 10.7 to the left is -10, not -11.
        auto l = fire<AearLineBullet>(299.7, 299.4, 300, 300, h, [&](AearLineBullet& s) {
            s.moveSpeed = 10.7;
            s.onLeftSide = facingRight;
            s.dRange = 30;
        });
        EXPECT_DOUBLE_EQ(l->dx, facingRight ? 10 : -10);
        EXPECT_DOUBLE_EQ(l->dy, 0);
        step(3);
        EXPECT_DOUBLE_EQ(l->x, 299.7 + (facingRight ? 30 : -30));
        EXPECT_TRUE(std::isfinite(l->y));
        EXPECT_GT(endStep(*l), 0);  // it leaves the screen like any line shot
    }
    EXPECT_GT(lost(*h), 0);  // struck only while passing on the left side
}

TEST_F(BulletKindsTest, ATimedStrikeHitsOnItsFrameAndEndsWithItsLook) {
    // The lists must be filled first: the frame count is read from them here, and the strikes
    // below take their look from them.
    fillCachedSet("GoldenSwordAttackEffect", shell::Render::GoldenSwordAttackEffect_BDArr,
                  shell::Render::GoldenSwordAttackEffect_PSArr);
    const int frames = static_cast<int>(shell::Render::GoldenSwordAttackEffect_BDArr->size());
    ASSERT_GT(frames, 10);
    foe(600, 300);
    const auto cached = [&](AnimationEndHitBullet& s) {
        s.rended = true;
        s.bmpDataArr = shell::Render::GoldenSwordAttackEffect_BDArr;
        s.posiSizeArr = shell::Render::GoldenSwordAttackEffect_PSArr;
        s.HitFrame = 5;
    };
    auto t = fire<AnimationEndHitBullet>(600, 0, 600, 300, enemy, cached);
    EXPECT_EQ(t->TotalFrameN, frames + 1);
    step(4);
    EXPECT_EQ(lost(*enemy), 0);
    step();
    EXPECT_EQ(lost(*enemy), 100);
    EXPECT_EQ(GM::s.shakeScreenInc, 20);
    EXPECT_FALSE(t->ended());
    // Five steps are already gone, so the rest of the look is the frame count less 5.
    EXPECT_EQ(endStep(*t), frames - 5);  // ends on step `frames`
    EXPECT_EQ(sounds(), 1);

    // A strike whose hit frame is its end step lives out its life.
    auto late = fire<AnimationEndHitBullet>(600, 0, 600, 300, enemy, [&](AnimationEndHitBullet& s) {
        cached(s);
        s.HitFrame = frames;
    });
    // The hit takes the very step on which the look would have ended the strike, so it stays until
    // step 301. The total of 200 shows that it still struck once, 100 after the first strike's
    // 100.
    EXPECT_EQ(endStep(*late), 301);
    EXPECT_EQ(lost(*enemy), 200);
}

TEST_F(BulletKindsTest, RootsRollAlongTheRowAndRootEveryHeroTheyPass) {
    // The first two stand on the row or 5 pixels off it, within the reach of 40; the third is 100
    // below and must stay untouched.
    auto a = hero(300, 300), b = hero(600, 305), off = hero(450, 400);
    auto r = fire<SlowXBullet>(900, 300, 200, 300, a, [](SlowXBullet& s) {
        s.moveSpeed = 8;
        s.dRange = 40;
        s.rootedInc = 1000;
    });
    EXPECT_EQ(r->moveDirectX, -1);
    EXPECT_EQ(r->checkInterval, 5);
    step();
    EXPECT_DOUBLE_EQ(r->x, 892);
    EXPECT_GT(endStep(*r, 300), 0);
    // It does not stop at its aim, x 200, but rolls on past the left edge.
    EXPECT_LT(r->x, -100);
    // At 8 pixels a step and a check every 5 steps, checks are 40 pixels apart, so a reach of 40
    // catches a hero more than once.
    EXPECT_GE(a->rootedInc, 2000);  // struck on several checks, each adding 1000 unchecked
    EXPECT_GE(b->rootedInc, 2000);
    EXPECT_EQ(a->rootedInc % 1000, 0);
    EXPECT_EQ(off->rootedInc, 0);
}

TEST_F(BulletKindsTest, ACannonballLandsOnALineJustBelowItsAimAndExplodes) {
    struct Case {
        double S, draw;
        int line;
    };
    // The line is the aim plus the whole part of 20 x scale x draw: 0.99 gives 19.8, so 319, and
    // at scale 1.5 a draw of 0.5 gives 315.
    for (const Case& c : {Case{1, 0, 300}, Case{1, 0.99, 319}, Case{1.5, 0.5, 315}}) {
        scale(c.S);
        GM::s.heroSeq.clear();
        GM::s.effectLayer->removeChildren();
        draws(c.draw);
        auto h = hero(500, 300);
        auto d = fire<DropBullet>(500, -900, 500, 300, h, [](DropBullet& s) { s.myExplosive = explosion(); });
        EXPECT_EQ(d->bottomY, c.line) << c.S << " " << c.draw;
        step();
        // The fall starts at 15 and gains 2 x scale each step. It may pass the limit of 30 x scale
        // by one such gain, which the later check allows for.
        EXPECT_DOUBLE_EQ(d->dropY, 15 + 2 * c.S);
        EXPECT_GT(endStep(*d), 0);
        // The ball ends exactly on the line, even when its last fall would carry it further.
        EXPECT_DOUBLE_EQ(d->y, c.line);
        EXPECT_DOUBLE_EQ(d->x, 500);
        EXPECT_LE(d->dropY, 30 * c.S + 2 * c.S);
        EXPECT_EQ(countOn<shell::BasicObject>(GM::s.effectLayer), 1);
    }
}

TEST_F(BulletKindsTest, TheBeamReachesItsAimStrikesOnStepSevenAndEndsOnFifteenWithOneSoundAHit) {
    scale(1.29);
    foe(700, 300);
    auto m = fire<MagePointBullet>(400, 300, 700, 300, enemy);
    // The beam is stretched to its distance: 300 / (194 x 1.29) is about 1.2. The game's scale is
    // divided out, so the beam's end meets the aim at any scale.
    EXPECT_DOUBLE_EQ(m->scaleY, 300 / (194 * 1.29));
    EXPECT_NEAR(m->rotation, 90, 1e-9);
    auto slant = fire<MagePointBullet>(0, 0, 3, -4, enemy);  // distance 5, and 5.9 truncated once
    EXPECT_DOUBLE_EQ(slant->scaleY, 5 / (194 * 1.29));
    // Removed before any step, so that the damage and sounds below come from the first beam alone.
    slant->ClearUp();
    step(6);
    EXPECT_EQ(lost(*enemy), 0);
    step();
    EXPECT_EQ(lost(*enemy), 100);
    EXPECT_EQ(sounds(), 1);  // the landing alone: the beam does not explode
    EXPECT_FALSE(m->ended());
    step(7);
    EXPECT_FALSE(m->ended());
    step();
    EXPECT_TRUE(m->ended());
    EXPECT_EQ(sounds(), 1);
    // A beam that misses strikes in silence.
    enemy->missC = 0.5;
    draws(0.9);
    auto miss = fire<MagePointBullet>(400, 300, 700, 300, enemy);
    step(7);
    // Still the 100 of the first beam: the draw of 0.9 is above missC 0.5, so this one adds
    // neither damage nor sound.
    EXPECT_EQ(lost(*enemy), 100);
    EXPECT_EQ(sounds(), 1);
    EXPECT_FALSE(miss->ended());
}

TEST_F(BulletKindsTest, TheWeakArrowLeavesTwoTrailClipsAStepWhenAsked) {
    foe(700, 300);
    for (bool trail : {true, false}) {
        GM::s.effectLayer->removeChildren();
        auto w = fire<WeakArrowBullet>(300, 300, 700, 300, enemy, [&](WeakArrowBullet& s) {
            s.moveSpeed = 15;
            s.createTrackSpot = trail;
        });
        step(3);
        EXPECT_EQ(GM::s.effectLayer->numChildren(), trail ? 6 : 0);
        w->ClearUp();
    }
    // The trail clips remove themselves at their end frame.
    GM::s.effectLayer->removeChildren();
    auto w = fire<WeakArrowBullet>(300, 300, 700, 300, enemy, [](WeakArrowBullet& s) {
        s.moveSpeed = 1;
        s.createTrackSpot = true;
    });
    step();
    // Cleared after a single step, so no new clips are made and the two already there must go by
    // themselves.
    w->ClearUp();
    step(20);
    EXPECT_EQ(GM::s.effectLayer->numChildren(), 0);
}

TEST_F(BulletKindsTest, AKappaArrowMayLayItsShootersPuddleEvenOnAnImmuneHero) {
    auto kappa = rt::make<Enemy>();
    kappa->myName = "Shell Kappa";
    kappa->myID = 150;
    kappa->x = 800;
    kappa->y = 300;
    GM::s.heroLayer->addChild(kappa);
    GM::s.enemy = kappa;
    auto h = hero(400, 300);
    h->immuneInc = 100;
    // The puddle is laid when the draw is above 0.5, so 0.6 lays one and 0.4 does not.
    for (double draw : {0.6, 0.4}) {
        draws(draw);
        GM::s.groundBulletLayer->removeChildren();
        auto a = fire<ArrowBulletWithStayBullet>(400, 300, 400, 300, h, [](ArrowBulletWithStayBullet& s) {
            s.myExplosive = explosion();
        }, kappa);
        // The hit is called directly, so the flight plays no part. The immune hero loses nothing,
        // but the arrow ends and the puddle's draw is still made.
        a->trigglerHit(*h);
        EXPECT_TRUE(a->ended());
        EXPECT_EQ(lost(*h), 0);
        EXPECT_EQ(countOn<shell::BasicObject>(GM::s.effectLayer) >= 1, true);
        EXPECT_EQ(countOn<StayBullet>(GM::s.groundBulletLayer), draw > 0.5 ? 1 : 0) << draw;
    }
}

} // namespace
