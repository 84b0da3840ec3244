// The enemy: room typing, growing in, idle, facing, the attack and skill timers and the
// choice of target by attack style.
#include "battle/enemy.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/support/enemy_fixture.hpp"
#include "combat/enemy_list.hpp"
#include "runtime/trace.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"
#include "shell/render_cache.hpp"

namespace {

using battle::Enemy;
using combat::EnemyList;
using shell::GM;
using shell::Render;

class EnemyTest : public testing_support::EnemyFixture {};

// ---------------------------------------------------------------- room typing

TEST_F(EnemyTest, RoomTypingByPlace) {
    // The expected numbers follow from the room. Taken modulo 180, its tens give the group and its
    // units the place, and three groups make a chapter: 57 gives group 5, chapter 1, place 7.
    // Rooms 188 and 368 both come back to 8, so they meet the same boss as room 8.
    struct Case {
        int room;
        const char* mode;
        int group, chapter, place;
        const char* name;  // nullptr: an ordinary type of the group
    };
    const Case cases[] = {
        {8, "normal", 0, 0, 8, "Cat Fighter"},        {9, "normal", 0, 0, 9, "Treasure Chest Normal"},
        {28, "normal", 2, 0, 8, "Mr Boss"},           {178, "normal", 17, 5, 8, "Evil Loki"},
        {188, "hard", 0, 0, 8, "Cat Fighter"},        {358, "hard", 17, 5, 8, "Evil Loki"},
        {368, "survive", 0, 0, 8, "Cat Fighter"},     {57, "normal", 5, 1, 7, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        makeEnemy(c.room, c.mode);
        const auto& g = GM::s;
        EXPECT_EQ(g.levelGroupN, c.group);
        EXPECT_EQ(g.ChapterN, c.chapter);
        EXPECT_EQ(g.curLvN, c.place);
        // Compared as pointers: the current level must be the very entry of the list, not an equal
        // copy.
        EXPECT_EQ(EnemyList::curLevel, EnemyList::LevelList[static_cast<std::size_t>(c.group)]);
        if (c.name) {
            EXPECT_EQ(enemy->myName, c.name);
        }
        EXPECT_EQ(enemy->myID, g.curEnemyType.myID);
        EXPECT_GE(enemy->myID, 100);
        EXPECT_EQ(enemy->elementState, "spawn");
        EXPECT_FALSE(g.enemyDied);
        EXPECT_TRUE(Render::EnemyNeedRended);
        ASSERT_TRUE(enemy->myAnimation);
        EXPECT_EQ(enemy->curHp, enemy->maxHp);
        // Each case adds a new enemy to the shared layer, so the old one is taken off first.
        GM::s.heroLayer->removeChildren();
    }
}

TEST_F(EnemyTest, TheFirstRoomNeverDrawsIndexZeroAndNoRoomRepeatsTheOneBefore) {
    const auto& group = *EnemyList::LevelList[0];
    // Ordinary rooms draw among all but the last two entries of the group. Dividing by that number
    // turns an index plus a half into a draw: 3.5 / n2 scales back to 3.5 and is cut to 3. The
    // half keeps rounding errors away from a neighbouring index.
    const double n2 = static_cast<double>(group.size() - 2);
    // Draws: index 0 (refused: the starting preEnemyID), 3; then 3 again (refused), 5.
    useScripted({0.0, 3.5 / n2, 3.5 / n2, 5.5 / n2});
    makeEnemy(0);
    EXPECT_EQ(enemy->preEnemyID, 3);
    EXPECT_EQ(enemy->myName, group[3]->myName);
    // RefreshRoom() types the same enemy again from roomN, so the number is raised first. The room
    // then has to refuse the repeated 3 and take the fourth draw, 5.
    GM::s.roomN = 1;
    enemy->RefreshRoom();
    EXPECT_EQ(enemy->preEnemyID, 5);
    EXPECT_EQ(enemy->myName, group[5]->myName);
}

TEST_F(EnemyTest, AChestRoomPopsRibbonsAndPlaysItsSound) {
    makeEnemy(9);
    int ribbons = 0;
    for (int i = 0; i < GM::s.topLayer->numChildren(); ++i)
        if (auto c = std::dynamic_pointer_cast<rt::MovieClip>(GM::s.topLayer->getChildAt(i)))
            ribbons += c->className() == "ColorRibbon";
    // Counted by class name, since other clips may share the top layer.
    EXPECT_EQ(ribbons, 30);
    EXPECT_TRUE(requested("bossDie"));
    EXPECT_EQ(enemy->attackStyle, "none");
}

TEST_F(EnemyTest, RespawnResetsTheRoomButKeepsTheSkillCounterAndLastingBuffs) {
    makeEnemy(28);
    // The fields below are all set to values that differ from their reset state, so both outcomes
    // are visible: what is cleared drops to 0 or 1, and what is kept still holds its odd number.
    enemy->skillCDInc = 77;
    enemy->armorUpInc = 300;
    enemy->speedUpInc = 12;
    enemy->breakInc = 150;
    enemy->breakTimes = 2;
    enemy->frozenInc = 9;
    enemy->cannotNormalAttackInc = 5;
    enemy->hasTarget = true;
    GM::s.EInc = 400;
    enemy->respawnData();
    // Keeping this counter has an effect on play: a count carried over from one boss can make the
    // next one use its skill on its first idle frame.
    EXPECT_EQ(enemy->skillCDInc, 77);
    EXPECT_EQ(enemy->armorUpInc, 300);
    EXPECT_EQ(enemy->speedUpInc, 12);
    EXPECT_EQ(enemy->breakInc, 0);
    EXPECT_EQ(enemy->breakTimes, 1);
    EXPECT_EQ(enemy->frozenInc, 0);
    EXPECT_EQ(enemy->cannotNormalAttackInc, 0);
    EXPECT_FALSE(enemy->hasTarget);
    EXPECT_EQ(GM::s.EInc, 0);
}

// The enemy wears the units' overlays and steps through the same frame step as a hero: a
// freeze stops it behind its own ice and cracks at its end, a charm and a mark show, a slow
// lets it step one frame in three, and weakening tints its picture.
TEST_F(EnemyTest, OverlaysAndTheSharedFrameStep) {
    makeEnemy(5);
    ASSERT_TRUE(enemy->frozenEffect);
    EXPECT_EQ(enemy->frozenEffect->className(), "EnemyFrozenEffect");
    for (const auto& o : {enemy->charmEffect, enemy->markedEffect, enemy->rootedEffect}) {
        ASSERT_TRUE(o);
        EXPECT_FALSE(o->visible);
    }
    enemy->elementState = "idle";
    // Counted before the freeze so that the crack left at its end shows as exactly one more
    // effect.
    const int effectsBefore = GM::s.effectLayer->numChildren();
    enemy->setFrozenInc(3);
    // A frozen enemy must not move its attack timer, so the value is kept for comparison.
    const int attackBefore = enemy->attackInc;
    enemy->enterFrame();
    EXPECT_TRUE(enemy->frozenEffect->visible);
    EXPECT_EQ(enemy->attackInc, attackBefore);
    // The loop is capped at five frames, enough for a freeze of 3 and short enough to end if the
    // counter gets stuck.
    for (int f = 0; f < 5 && enemy->frozenInc > 0; ++f) enemy->enterFrame();
    EXPECT_EQ(enemy->frozenInc, 0);
    EXPECT_FALSE(enemy->frozenEffect->visible);
    EXPECT_EQ(GM::s.effectLayer->numChildren(), effectsBefore + 1);  // the crack

    enemy->cannotNormalAttackInc = 3;
    enemy->markedInc = 3;
    enemy->enterFrame();
    EXPECT_TRUE(enemy->charmEffect->visible);
    EXPECT_TRUE(enemy->markedEffect->visible);

    // A charm holds the attack timer still, so it has to be cleared before the timer can be used
    // to count the slowed steps.
    enemy->cannotNormalAttackInc = 0;
    enemy->slowDownInc = 9;
    const int slowStart = enemy->attackInc;
    enemy->enterFrame();
    ASSERT_TRUE(enemy->container);
    EXPECT_FALSE(enemy->container->colorTransform.isIdentity());
    // Together with the frame already run above this makes nine. At one step in three, nine frames
    // move the attack timer by 3.
    for (int f = 1; f < 9; ++f) enemy->enterFrame();
    EXPECT_EQ(enemy->attackInc - slowStart, 3);
    while (enemy->slowDownInc >= 0) enemy->enterFrame();
    // The loop above runs until the counter falls below zero, its resting value, and by then the
    // tint must be gone.
    EXPECT_TRUE(enemy->container->colorTransform.isIdentity());
}

// A type whose name has no clip in the library.
class UnknownEnemy : public Enemy {
public:
    // The base typing runs first because it fills in the type; changing the name before it would
    // be undone. The unknown name then reaches the code that looks up the clip.
    void getEnemyType() override {
        Enemy::getEnemyType();
        GM::s.curEnemyType.myName = "Nobody Here";
    }
};

TEST_F(EnemyTest, ATypeWithoutAClipTakesTheGoblinsAndStillComesIn) {
    rt::TraceCapture trace;
    GM::s.roomN = 8;
    // Built by hand because the class differs from the fixture's enemy. The captured flag and
    // labels are in place before initBO(), which types the enemy and creates its animation.
    auto odd = rt::make<UnknownEnemy>();
    GM::s.enemy = odd;
    GM::s.heroLayer->addChild(odd);
    odd->rended = true;
    odd->mcLabels = Render::Enemy_Labels;
    odd->initBO();
    ASSERT_TRUE(odd->myAnimation);
    EXPECT_EQ(odd->myAnimation->className(), "GoblinAnimation");
    EXPECT_TRUE(trace.contains("no that enemy animation !!!"));
    // The longest spawn is a delay of 40 and 11 frames of growth, so 60 is past the end for any
    // room and a single call finishes it.
    odd->spawnInc = 60;
    odd->AnimationControlSpawn();
    EXPECT_EQ(odd->elementState, "idle");
}

// ---------------------------------------------------------------- appearance and idle

TEST_F(EnemyTest, SpawnDelayAndGrowthByPlace) {
    // The first room and boss room 8 wait 40 frames, chest room 9 comes in at once, and rooms 3
    // and 17 wait 15.
    struct Case {
        int room, delay;
    };
    for (const Case c : {Case{0, 40}, Case{8, 40}, Case{9, 0}, Case{3, 15}, Case{17, 15}}) {
        SCOPED_TRACE(c.room);
        makeEnemy(c.room);
        // Left mirrored on purpose, so that the 1 expected during growth must come from the spawn
        // code.
        enemy->scaleX = -1;
        auto* pic = enemy->container.get();
        ASSERT_TRUE(pic);
        // The count is set by hand, one value per pass. For a delay of 15 the picture is hidden
        // through 14, has scale 0 at 15, reaches 0.6 at 21 and full size at 25, and the call at 26
        // turns it idle.
        for (int f = 1; f <= c.delay + 11; ++f) {
            enemy->spawnInc = f - 1;
            enemy->AnimationControlSpawn();
            const int t = f - 1;
            if (t < c.delay) {
                EXPECT_EQ(pic->alpha, 0) << t;
            } else if (t < c.delay + 11) {
                EXPECT_EQ(pic->alpha, 1);
                EXPECT_DOUBLE_EQ(pic->scaleX, (t - c.delay) / 10.0);
                EXPECT_DOUBLE_EQ(pic->scaleY, (t - c.delay) / 10.0);
                EXPECT_EQ(enemy->scaleX, 1);
            }
            EXPECT_EQ(enemy->elementState, "spawn");
        }
        enemy->spawnInc = c.delay + 11;
        enemy->AnimationControlSpawn();
        EXPECT_EQ(enemy->elementState, "idle");
        // The attack timer starts 5 below its limit, so a new enemy strikes soon after it has
        // grown in.
        EXPECT_EQ(enemy->attackInc, enemy->attackCD - 5);
        GM::s.heroLayer->removeChildren();
    }
}

TEST_F(EnemyTest, SpawnWaitsForTheCaptureAndTheSpawnQueueWhileItsCountRuns) {
    makeEnemy(3);
    // A null entry is enough, because what holds the spawn back is that the queue isn't empty.
    GM::s.createHeroIDArr.push_back(nullptr);
    // Thirty frames exceed room 3's 15 of delay and 11 of growth, so the enemy would be idle by
    // now if the queue didn't hold it. The capture is then tried as a second, separate hold.
    for (int i = 0; i < 30; ++i) enemy->enterFrame();
    EXPECT_EQ(enemy->elementState, "spawn");
    EXPECT_EQ(enemy->spawnInc, 30);
    GM::s.createHeroIDArr.clear();
    Render::enemyIsRending = true;
    enemy->enterFrame();
    EXPECT_EQ(enemy->elementState, "spawn");
    Render::enemyIsRending = false;
    // Held back past its delay and growth, it comes in at once.
    enemy->enterFrame();
    EXPECT_EQ(enemy->elementState, "idle");
}

TEST_F(EnemyTest, IdleLoopsExceptTheTurtlesHoldTheirLastIdleFrame) {
    makeEnemy(3);
    for (const char* name : {"Slime", "Turtle", "Ice Turtle"}) {
        SCOPED_TRACE(name);
        enemy->myName = name;
        // At frame 16 the ordinary enemy starts its idle loop again from 1, while the two turtles
        // stay on 16.
        enemy->nextF = 16;
        enemy->AnimationControlIdle();
        EXPECT_EQ(enemy->nextF, std::string(name) == "Slime" ? 1 : 16);
    }
    // While the capture runs it needs the frames beyond the idle ones, so the idle code must leave
    // nextF where it is.
    Render::enemyIsRending = true;
    enemy->nextF = 30;
    enemy->AnimationControlIdle();
    EXPECT_EQ(enemy->nextF, 30);
}

TEST_F(EnemyTest, FacingFollowsTheTarget) {
    makeEnemy(3);
    auto right = addHero(700, 300);
    auto left = addHero(200, 300);
    // A scale that faceTo() doesn't produce, so an unwanted turn without a target would be
    // noticed.
    enemy->scaleX = 5;
    enemy->faceTo();  // no target
    EXPECT_EQ(enemy->scaleX, 5);
    enemy->myTarget = right;
    enemy->hasTarget = true;
    enemy->faceTo();
    EXPECT_EQ(enemy->scaleX, 1);
    EXPECT_FALSE(enemy->onLeftSide);
    enemy->myTarget = left;
    enemy->faceTo();
    EXPECT_EQ(enemy->scaleX, -1);
    EXPECT_TRUE(enemy->onLeftSide);
    // With notTurn set, the enemy keeps facing left although its target is now on the right.
    enemy->notTurn = true;
    enemy->myTarget = right;
    enemy->faceTo();
    EXPECT_EQ(enemy->scaleX, -1);
}

// ---------------------------------------------------------------- timers

TEST_F(EnemyTest, TheSkillComesEverySkillCdPlusOneIdleFramesAndACharmBlocksOnlyTheNormalAttack) {
    makeEnemy(28);
    addHero(300, 300);
    asType("Mr Boss");
    enemy->skillCD = 3;
    enemy->skillCDInc = 0;
    // Far below its limit, so the normal attack can't come due before the skill.
    enemy->attackInc = -1000;
    int frames = 0;
    while (enemy->elementState == "idle" && frames < 10) {
        enemy->autoAttackControl();
        ++frames;
    }
    // The counter has to pass skillCD, not just reach it: with 3, idle frames one to three only
    // count and the fourth fires. EInc gains one on each of these frames, and the skill sets its
    // own counter back to 0.
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(enemy->elementState, "skillAttack");
    EXPECT_EQ(GM::s.EInc, 4);
    EXPECT_EQ(enemy->skillCDInc, 0);

    // A counter carried over from the boss before fires on the first idle frame; a charm
    // holds the normal attack only.
    enemy->changeAnimationState("idle");
    enemy->skillCD = 150;
    enemy->skillCDInc = 260;
    enemy->cannotNormalAttackInc = 50;
    enemy->autoAttackControl();
    EXPECT_EQ(enemy->elementState, "skillAttack");
    enemy->changeAnimationState("idle");
    // One past the limit, so the attack is due at once. Under the charm the timer stays at this
    // value, and the blow comes on the first frame after the charm ends.
    enemy->attackInc = enemy->attackCD + 1;
    enemy->autoAttackControl();
    EXPECT_EQ(enemy->elementState, "idle");
    EXPECT_EQ(enemy->attackInc, enemy->attackCD + 1);
    enemy->cannotNormalAttackInc = 0;
    enemy->autoAttackControl();
    EXPECT_EQ(enemy->elementState, "attack");
    EXPECT_TRUE(requested("attackStart:Mr Boss"));
}

TEST_F(EnemyTest, ChestsAndTurtlesNeverAttackAndNoneAttacksAnEmptyField) {
    makeEnemy(3);
    enemy->elementState = "idle";
    auto h = addHero(300, 300);
    for (const char* style : {"none", "return"}) {
        enemy->attackStyle = style;
        // The timer is already due, so it is the style that keeps the enemy idle here and not a
        // missing frame.
        enemy->attackInc = enemy->attackCD + 1;
        enemy->autoAttackControl();
        EXPECT_EQ(enemy->elementState, "idle") << style;
    }
    // The fallen hero stays in the sequence, so this also shows that a field with just dead heroes
    // counts as empty. The timer is still due from the loop above.
    h->died = true;
    enemy->attackStyle = "melee";
    enemy->hasTarget = false;
    enemy->autoAttackControl();
    EXPECT_EQ(enemy->elementState, "idle");
    EXPECT_FALSE(enemy->hasTarget);
}

// ---------------------------------------------------------------- targets

TEST_F(EnemyTest, FindersPickByStyle) {
    makeEnemy(3);
    // Distances from the point 50 pixels above the enemy, (492, 266):
    auto a = addHero(292, 300, 500);   // 200 + 34 = 234
    auto b = addHero(692, 300, 400);   // 200 + 34 = 234 (ties a)
    auto c = addHero(492, 566, 400);   // 0 + 300 = 300
    auto d = addHero(492, 266, 900);   // 0
    struct Case {
        const char* style;
        std::shared_ptr<battle::Hero> expected;
    };
    // It stands at distance 0 and would win the search for the nearest if the dead were not passed
    // over.
    d->died = true;
    // The melee styles take the nearest, and a tie goes to the hero added first, so a beats b. The
    // long styles take the farthest, c at 300. The last two take the lowest health, where b and c
    // tie at 400 and b comes first.
    for (const Case& k : {Case{"melee", a}, Case{"X4Y1", a}, Case{"long", c}, Case{"tribleLong", c},
                          Case{"heal", b}, Case{"none", b}}) {
        SCOPED_TRACE(k.style);
        enemy->attackStyle = k.style;
        enemy->hasTarget = false;
        enemy->findTarget();
        EXPECT_EQ(enemy->target(), k.expected.get());
    }
    // The farthest takes a hero at distance 0 when it is the only one.
    d->died = false;
    // This guards the starting value of the search: a farthest distance of 0 must still be
    // accepted, or a lone hero at that point would not be found.
    a->died = b->died = c->died = true;
    enemy->attackStyle = "long";
    enemy->hasTarget = false;
    enemy->findTarget();
    EXPECT_EQ(enemy->target(), d.get());
    // With every hero dead nothing changes.
    d->died = true;
    enemy->hasTarget = false;
    enemy->findTarget();
    EXPECT_FALSE(enemy->hasTarget);
}

TEST_F(EnemyTest, RandomFindersDrawIndicesAndFallBackToTheNearest) {
    makeEnemy(3);
    auto a = addHero(100, 266);
    auto b = addHero(480, 266);
    auto c = addHero(900, 266);
    a->frozenInc = 5;
    enemy->attackStyle = "randomFrozen";
    // Draws: a (frozen, passed over), c.
    useScripted({0.1, 0.9, 0.5});
    enemy->findTarget();
    EXPECT_EQ(enemy->target(), c.get());
    // Every draw frozen: the nearest living hero, frozen or not.
    b->frozenInc = c->frozenInc = 5;
    // These give the indices 0, 1 and 2, so every hero is tried and refused. The fallback then
    // takes b, 12 pixels away.
    useScripted({0.1, 0.4, 0.9});
    enemy->findTarget();
    EXPECT_EQ(enemy->target(), b.get());
    // Not a frog, not stone.
    b->frozenInc = c->frozenInc = 0;
    b->frogInc = 30;
    enemy->attackStyle = "frogLong";
    // 0.5 gives index 1, the frog, which is refused; 0.0 then gives the first hero. In the stone
    // case below, 0.9 hits the stone hero and 0.5 falls on b.
    useScripted({0.5, 0.0});
    enemy->findTarget();
    EXPECT_EQ(enemy->target(), a.get());
    c->stoneInc = 30;
    enemy->attackStyle = "stoneLong";
    useScripted({0.9, 0.5});
    enemy->findTarget();
    EXPECT_EQ(enemy->target(), b.get());
}

TEST_F(EnemyTest, TargetChecksReplaceDeadFrozenOrTauntedTargetsByStyle) {
    makeEnemy(3);
    auto near = addHero(480, 266);
    auto far = addHero(900, 266);
    auto taunter = addHero(100, 266);
    // A taunt holds for a ranged style until the target dies.
    enemy->attackStyle = "X2Y3";
    // The taunter is 392 pixels away and the near hero 12, so a plain search for the nearest would
    // not keep this target.
    enemy->myTarget = taunter;
    enemy->hasTarget = true;
    enemy->checkTarget();
    EXPECT_EQ(enemy->target(), taunter.get());
    taunter->died = true;
    enemy->checkTarget();
    EXPECT_EQ(enemy->target(), near.get());
    // A random style always draws again.
    taunter->died = false;
    enemy->attackStyle = "randomLong";
    enemy->myTarget = taunter;
    // 0.5 of three heroes is index 1, the far one. The old target is alive again and still gets
    // replaced, which shows that the random style draws anew.
    useScripted({0.5, 0.5, 0.5});
    enemy->checkTarget();
    EXPECT_EQ(enemy->target(), far.get());
    // A frozen target is replaced for the freezing styles.
    enemy->attackStyle = "randomFrozen";
    enemy->myTarget = far;
    far->frozenInc = 10;
    // 0.0 gives index 0, the near hero, which isn't frozen and so is taken on the first draw.
    useScripted({0.0, 0.0, 0.0});
    enemy->checkTarget();
    EXPECT_EQ(enemy->target(), near.get());
}

TEST_F(EnemyTest, AMeleeEnemyKeepsAFarTargetUntilSomeHeroEvenDeadStandsInContact) {
    makeEnemy(3);
    auto far = addHero(100, 266);
    auto farther = addHero(900, 266);
    enemy->attackStyle = "melee";
    // At 408 pixels this is slightly farther than the other hero's 392. Keeping it shows that no
    // new search takes place while nobody is in contact.
    enemy->myTarget = farther;
    enemy->hasTarget = true;
    enemy->checkTarget();
    EXPECT_FALSE(enemy->hasMeleeTarget);
    EXPECT_EQ(enemy->target(), farther.get());
    // A dead hero in contact: the nearest living hero becomes the target.
    auto fallen = addHero(500, 266);
    fallen->died = true;
    enemy->checkTarget();
    EXPECT_TRUE(enemy->hasMeleeTarget);
    EXPECT_EQ(enemy->target(), far.get());
}

} // namespace
