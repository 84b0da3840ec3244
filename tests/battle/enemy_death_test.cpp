// The enemy's kill: award counts, the booking of the room, the death run with its wait and
// fade, and the way to the next room or to the ending at the ends of the runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/enemy.hpp"
#include "battle/support/enemy_fixture.hpp"
#include "combat/enemy_list.hpp"
#include "combat/game_function.hpp"
#include "runtime/library.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"
#include "shell/render_cache.hpp"
#include "shell/tables.hpp"

namespace {

using battle::Enemy;
using services::GameSound;
using shell::GM;
using shell::Render;

class EnemyDeathTest : public testing_support::EnemyFixture {
protected:
    // Progress of the first award row of the kind.
    static int progressOf(const std::string& kind) {
        for (const auto& row : GM::s.AchArr)
            if (row.kind == kind) return row.progress;
        // A missing row gives -1, which matches neither the 0 nor the 1 the test expects, so an
        // absent kind can't pass as one not yet counted.
        return -1;
    }
    // The cast yields null for other children of the layer, and the comparison adds 1 or 0, so
    // unrelated clips on top don't disturb the count.
    int lightsOnTop() const {
        int n = 0;
        for (int i = 0; i < GM::s.topLayer->numChildren(); ++i)
            n += dynamic_cast<battle::EvilLokiDieLight*>(GM::s.topLayer->getChildAt(i).get()) != nullptr;
        return n;
    }
    // Matched by class name among the movie clips, because the kill puts other pop-ups on the same
    // layer.
    static int chapterHints() {
        int n = 0;
        for (const auto& c : GM::s.uiLayer->children())
            if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(c)) n += clip->className() == "ChapterChangeHint";
        return n;
    }
    // The enemy of the room killed where it stands, idle.
    void killIn(int room, const std::string& mode = "normal") {
        // The order matters: makeEnemy() leaves the unit in "spawn" with full health, so idle is
        // set next, and taking away maxHp then brings it to exactly zero.
        makeEnemy(room, mode);
        enemy->elementState = "idle";
        enemy->setHP(-enemy->maxHp);
    }
};

TEST_F(EnemyDeathTest, KillCountsByModeAndRoom) {
    struct Case {
        const char* mode;
        int room;
        const char* counted;
    };
    for (const Case& c : {Case{"normal", 179, "Kill"}, Case{"normal", 180, "Kill"}, Case{"normal", 181, "KillHard"},
                          Case{"hard", 181, "KillHard"}, Case{"hard", 359, "KillHard"}, Case{"survive", 3, "KillSurvive"},
                          Case{"survive", 500, "KillSurvive"}}) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.room));
        // A fresh award table for every case, so a progress of 1 means this kill alone. The check
        // below covers all three kinds, so a kill counted twice under different kinds fails as
        // well.
        GM::s.AchArr = shell::initialAchArr();
        killIn(c.room, c.mode);
        for (const char* kind : {"Kill", "KillHard", "KillSurvive"})
            EXPECT_EQ(progressOf(kind), std::string(kind) == c.counted ? 1 : 0) << kind;
        GM::s.heroLayer->removeChildren();
    }
}

TEST_F(EnemyDeathTest, TheKillIsBookedPaidAndCheered) {
    auto idle = addHero(300, 300);
    auto busy = addHero(400, 300);
    // One hero idle and one in mid-attack: the cheer may interrupt the first but must leave the
    // second's state alone.
    busy->elementState = "attack";
    idle->frozenInc = 40;
    const double gold = GM::s.GoldCoin;
    GM::s.EInc = 80;
    killIn(14);
    EXPECT_TRUE(enemy->died);
    EXPECT_EQ(enemy->elementState, "die");
    EXPECT_TRUE(GM::s.enemyDied);
    EXPECT_EQ(GM::s.roundEnemyN, 1);
    EXPECT_GT(GM::s.GoldCoin, gold);
    EXPECT_GT(GM::s.roundGoldN, 0);
    EXPECT_EQ(GM::s.RoomTimeArr[14].rank, "Thunder");
    EXPECT_EQ(idle->elementState, "levelUp");
    // The cheering hero's attack counter is pushed well below zero, which delays its next blow. An
    // upper bound is checked, so the exact value is free to differ.
    EXPECT_LE(idle->attackInc, -70);
    EXPECT_EQ(busy->elementState, "attack");
    EXPECT_EQ(idle->frozenInc, 0);
    EXPECT_TRUE(requested("die:" + enemy->myName));
    EXPECT_TRUE(enemy->smokeSplash && enemy->smokeSplash->visible);
    EXPECT_FALSE(GameSound::bmgDownSlowly);
    // Before the boss room and in it the music fades down; survive gold goes to its purse.
    killIn(27);
    EXPECT_TRUE(GameSound::bmgDownSlowly);
    // Read after the kill in room 27 and just before the survive kill, so the rise can come from
    // that one alone.
    const double purse = GM::s.SurviveCoin;
    killIn(3, "survive");
    EXPECT_GT(GM::s.SurviveCoin, purse);
}

TEST_F(EnemyDeathTest, TheDeathRunWaitsThenFadesAndRequestsTheNextRoom) {
    // The wait is 50 frames in ordinary room 3 and 30 in the others. Fading depends on mode and
    // room: 178 fades in survive but not in normal, and 358 does not fade in survive either.
    struct Case {
        int room;
        const char* mode;
        int wait;
        bool fades;
    };
    for (const Case& c : {Case{3, "normal", 50, true}, Case{8, "normal", 30, true}, Case{178, "survive", 30, true},
                          Case{178, "normal", 30, false}, Case{358, "survive", 30, false}}) {
        SCOPED_TRACE(std::to_string(c.room) + " " + c.mode);
        GM::s.GamePageArr.clear();
        // With the win already booked, the normal run goes on from 178 to 179 instead of pausing.
        // That case still expects no fade, so the fade does not depend on whether the ending
        // plays.
        GM::s.normalPass = true;
        killIn(c.room, c.mode);
        auto* pic = enemy->container.get();
        ASSERT_TRUE(pic);
        // A new enemy's picture is transparent during its spawn delay, and the kill skips the
        // spawn, so it is made opaque here. Otherwise the alpha checks would start from 0.
        pic->alpha = 1;
        int frame = 0, firstCounted = 0;
        // The run ends with a page request or, at an ending, with the paused state. The limit of
        // 200 frames is far above the longest wait and stops a death run that doesn't finish.
        while (GM::s.GamePageArr.empty() && GM::s.GameState != "paused" && frame < 200) {
            enemy->enterFrame();
            ++frame;
            if (!firstCounted && enemy->diedInc == 1) firstCounted = frame;
            // The fade starts once the count passes half the wait.
            if (enemy->diedInc > 0 && enemy->diedInc <= c.wait / 2) {
                EXPECT_EQ(pic->alpha, 1);
            }
        }
        ASSERT_GT(firstCounted, 0);
        // Measured from the frame on which the count first shows 1. With a wait of 50 the request
        // comes 50 frames later, so frames spent before counting begins don't enter the figure.
        EXPECT_EQ(frame - firstCounted, c.wait);
        EXPECT_EQ(enemy->diedWaitInc, c.wait);  // the unit's own field holds the wait
        // The counter is thrown far below zero once the request is made, which keeps the following
        // frames from asking for the room again.
        EXPECT_EQ(enemy->diedInc, -1000);
        if (c.fades) {
            EXPECT_LT(pic->alpha, 1);
        } else {
            EXPECT_EQ(pic->alpha, 1);
        }
        GM::s.heroLayer->removeChildren();
        GM::s.topLayer->removeChildren();
        // A run that reached the ending would leave the game paused, so play is restored before
        // the next case.
        GM::s.GameState = "play";
    }
}

TEST_F(EnemyDeathTest, RoomFlowAtTheEndsOfTheRuns) {
    struct Case {
        const char* mode;
        int room;
        bool wonBefore;
        int nextRoom;  // -1: the ending
    };
    // In the normal run 178 leads to the ending the first time and to 179 once won; 358 ends both
    // the normal and the hard run. Survive passes 178 and 358 and goes on counting, up to 1001 in
    // the last row.
    const Case cases[] = {
        {"normal", 177, false, 178}, {"normal", 178, false, -1},  {"normal", 178, true, 179},
        {"normal", 179, true, 180},  {"normal", 357, true, 358},  {"normal", 358, true, -1},
        {"hard", 357, true, 358},    {"hard", 358, true, -1},     {"survive", 178, false, 179},
        {"survive", 358, true, 359}, {"survive", 359, true, 360}, {"survive", 1000, true, 1001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.room));
        auto& g = GM::s;
        g.GamePageArr.clear();
        g.GameState = "play";
        g.normalPass = c.wonBefore;
        // Starting the record at 0 makes every next room a new best, so maxRN must follow roomN.
        g.maxRN = 0;
        killIn(c.room, c.mode);
        // Called directly to test where the run leads, without stepping through the wait and fade
        // that come before it in play.
        enemy->DieEndHandler();
        if (c.nextRoom < 0) {
            EXPECT_EQ(g.roomN, c.room);
            EXPECT_TRUE(g.normalPass);
            EXPECT_EQ(g.GameState, "paused");
            // At an ending the save is the sole request. The film is not asked for yet; the light
            // put on the top layer does that when it has played.
            EXPECT_EQ(g.GamePageArr, std::vector<std::string>{"saveGameData"});
            EXPECT_EQ(lightsOnTop(), 1);
            EXPECT_EQ(enemy->scaleX, 1);
        } else {
            EXPECT_EQ(g.roomN, c.nextRoom);
            EXPECT_EQ(g.maxRN, c.nextRoom);
            EXPECT_EQ(g.normalPass, c.wonBefore);
            EXPECT_EQ(g.GamePageArr, std::vector<std::string>{"refreshRoom"});
            EXPECT_EQ(lightsOnTop(), 0);
        }
        g.heroLayer->removeChildren();
        g.topLayer->removeChildren();
    }
    // A living enemy asks for nothing.
    makeEnemy(3);
    // Emptied after the enemy is made, so a request from its making can't be mistaken for one by
    // the handler.
    GM::s.GamePageArr.clear();
    enemy->DieEndHandler();
    EXPECT_TRUE(GM::s.GamePageArr.empty());
}

TEST_F(EnemyDeathTest, LeavingAChestRoomShowsTheNextRoomsAndRestartsTheMusic) {
    for (int room : {9, 39, 189}) {
        SCOPED_TRACE(room);
        // Both the sound list and the UI layer are emptied for every room, otherwise "battleStart"
        // or a banner from the previous pass would satisfy the checks.
        GameSound::soundRequests.clear();
        GM::s.uiLayer->removeChildren();
        GM::s.normalPass = true;
        killIn(room);
        enemy->DieEndHandler();
        EXPECT_EQ(GM::s.roomN, room + 1);
        EXPECT_TRUE(requested("battleStart"));
        // The chapter banner, beside the kill's rank pop-up.
        EXPECT_EQ(chapterHints(), 1);
    }
    // Any other room: no hint.
    GM::s.uiLayer->removeChildren();
    killIn(15);
    enemy->DieEndHandler();
    EXPECT_EQ(chapterHints(), 0);
}

TEST_F(EnemyDeathTest, TheDeathLightPlaysItsSoundsThenCallsForTheFilmAndLeaves) {
    GM::s.normalPass = false;
    killIn(178);
    enemy->DieEndHandler();
    ASSERT_EQ(lightsOnTop(), 1);
    auto light = GM::s.topLayer->getChildAt(0);
    EXPECT_DOUBLE_EQ(light->y, 50 * GM::s.appScale);
    // The kill has already made sounds and queued the save, so the lists are cleared to leave just
    // what the light does from here on.
    GameSound::soundRequests.clear();
    GameSound::unitSoundRequests.clear();
    GM::s.GamePageArr.clear();
    // Clips play on while the battle is paused; the first frame shows at the next step.
    int lights = 0, booms = 0;
    // The request must be absent through step 111 and present at 112. The sound lists keep
    // growing, so the counts from the last pass are the totals for the whole clip.
    for (int f = 1; f <= 112; ++f) {
        step();
        const auto r = requests();
        lights = static_cast<int>(std::count(r.begin(), r.end(), "attack:LokiLight:normal"));
        booms = static_cast<int>(std::count(r.begin(), r.end(), "attack:LokiExplosion:normal"));
        if (f < 112) {
            ASSERT_EQ(queued("AddEnding"), 0) << f;
        }
    }
    EXPECT_EQ(lights, 4);
    EXPECT_EQ(booms, 1);
    EXPECT_EQ(queued("AddEnding"), 1);
    EXPECT_EQ(lightsOnTop(), 1);
    // The light is still on the layer at step 112 and goes one step later. The second check on the
    // queue makes sure its leaving doesn't ask for the film twice.
    step();
    EXPECT_EQ(lightsOnTop(), 0);
    EXPECT_EQ(queued("AddEnding"), 1);
}


// The picture of the enemy's moments: a new enemy growing in, a column and a row blow on the
// squad and the final boss's death light (VALDRUN_PICTURE_DIR, else the temporary folder).
TEST_F(EnemyDeathTest, ThePictureOfAnEnemyGrowingInTheBlowsAndTheDeathLight) {
    stage->backgroundColor = 0x2a3a4a;
    auto sky = rt::make<rt::Bitmap>(std::make_shared<rt::BitmapData>(992, 338, 0xFF3a5a7a));
    GM::s.bgLayer->addChild(sky);
    auto ground = rt::make<rt::Bitmap>(std::make_shared<rt::BitmapData>(992, 220, 0xFF4a6a3a));
    ground->y = 338;
    GM::s.bgLayer->addChild(ground);
    makeEnemy(3);
    // The units draw from cached bitmaps and positions, so the set for this enemy's animation has
    // to be filled before anything of it can show.
    fillCachedSet(combat::EnemyList::enemyAnimationName(enemy->myName).c_str(), Render::Enemy_BDArr, Render::Enemy_PSArr);
    enemy->x = 760;
    enemy->y = 400;
    fillCachedSet("WarriorAnimationA", Render::WarriorA_BDArr, Render::WarriorA_PSArr);
    for (auto [hx, hy] : {std::pair{300.0, 300.0}, {300.0, 420.0}, {160.0, 260.0}, {420.0, 260.0}}) {
        auto h = unitAt(hx, hy, "Warrior", 0);
        // Marked as captured and given the cached arrays before initBO() and updateFrame(), which
        // need them to show a first frame.
        h->rended = true;
        h->bmpDataArr = Render::WarriorA_BDArr;
        h->posiSizeArr = Render::WarriorA_PSArr;
        h->initBO();
        h->updateFrame(1);
        GM::s.heroLayer->addChild(h);
    }
    // Placed over the squad: the column effect at x 300, where two heroes stand, and the row
    // effect at y 260, the height of the other two.
    combat::GameFunction::AddEffect("x1y3Effect", 300, 192);
    combat::GameFunction::AddEffect("x4y1Effect", 370, 260);
    auto light = rt::Library::create("EvilLokiDieLight");
    ASSERT_TRUE(light);
    light->gotoAndStop(50);
    light->y = 50;
    GM::s.topLayer->addChild(light);
    step(4);
    // Caught six tenths grown in.
    enemy->elementState = "spawn";
    // Room 3 waits 15 frames and then grows by a tenth per frame, so a count of 21 gives (21 - 15)
    // / 10 = 0.6. It is set after the steps above, which would have carried it further.
    enemy->spawnInc = 15 + 6;
    enemy->AnimationControlSpawn();
    // Something of every layer shows: not a plain background.
    EXPECT_GT(writePicture("battle-enemy.png"), 50u);
}


// The enemy under its own ice and the hunter's mark, grown in full.
TEST_F(EnemyDeathTest, ThePictureOfAFrozenMarkedEnemy) {
    stage->backgroundColor = 0x2a3a4a;
    makeEnemy(3);
    fillCachedSet(combat::EnemyList::enemyAnimationName(enemy->myName).c_str(), Render::Enemy_BDArr, Render::Enemy_PSArr);
    enemy->x = 500;
    enemy->y = 400;
    enemy->elementState = "idle";
    enemy->updateFrame(1);
    // The figure for the bare enemy is the baseline. Background, place and frame stay the same, so
    // whatever the second picture has beyond it comes from the overlays.
    const std::size_t plain = writePicture("battle-enemy-plain.png");
    enemy->setFrozenInc(100);
    enemy->markedInc = 100;
    // The unit's own frame makes the overlays visible; the step after it lets the stage run before
    // the picture is taken.
    enemy->enterFrame();
    step();
    ASSERT_TRUE(enemy->frozenEffect->visible);
    EXPECT_GT(writePicture("battle-enemy-frozen.png"), plain);
}

} // namespace
