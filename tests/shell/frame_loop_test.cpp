// The frame loop: one command per frame, the command table's effects, the screen shake and
// the achievement trigger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "runtime/movie_clip.hpp"
#include "runtime/trace.hpp"
#include "services/bridges.hpp"
#include "services/game_sound.hpp"
#include "shell/mobile_log.hpp"
#include "support/shell_fixture.hpp"

using services::GACell;
using services::GameServiceCell;
using shell::GM;
using testing_support::ShellFixture;

// Steps the running game and checks what one frame does: it takes a word from the front of
// GM::s.GamePageArr, carries it out, and also moves the shake, the achievement check, the music
// fade and the transition cover. The effects are read from the shared state GM::s and from the
// command lists of the analytics and game service bridges. Since one word runs per frame, a test
// that queues several words needs at least as many steps before it looks at the last one. SetUp
// uses up the first word, so each test begins on the caching screen.
class FrameLoop : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        start();
        holdBridges();
        step();  // runs "addRender"
    }
    // Appends without stepping, so the words stay in line until the test moves the frame on.
    void queue(std::initializer_list<const char*> words) {
        for (const char* w : words) GM::s.GamePageArr.emplace_back(w);
    }
};

TEST_F(FrameLoop, OneWordPerFrameInOrder) {
    EXPECT_EQ(GM::s.GameState, "render");
    EXPECT_FALSE(GM::s.needPausePage);
    // The queue word "sumbitScore" and the bridge word "submitScore" are spelled differently, and
    // both are matched as literal text.
    queue({"sumbitScore", "showMobileAch"});
    step();
    EXPECT_EQ(GameServiceCell::gsCommand, (std::vector<std::string>{"submitScore"}));
    step();
    EXPECT_EQ(GameServiceCell::gsCommand, (std::vector<std::string>{"submitScore", "showAchievements"}));
    EXPECT_TRUE(GM::s.GamePageArr.empty());
}

TEST_F(FrameLoop, AWordQueuedByACommandWaitsBehindTheOthers) {
    queue({"FirstStartGame", "listScorePanel"});
    step();  // FirstStartGame queues AddBattle behind listScorePanel
    EXPECT_EQ(GM::s.GamePageArr, (std::vector<std::string>{"listScorePanel", "AddBattle"}));
    step();
    EXPECT_EQ(GameServiceCell::gsCommand.back(), "showAllLeaderboards");
    // The battle was queued two frames ago but has not begun: the word ahead of it used up this
    // frame.
    EXPECT_NE(GM::s.GameState, "play");
    step();
    EXPECT_EQ(GM::s.GameState, "play");
}

// Rooms come in groups of ten and a battle goes back to the first of its group, room - room % 10:
// 37 gives 30, 179 gives 170, while 0 and 180 are already first.
TEST_F(FrameLoop, AddBattleStartsAtTheFirstRoomOfItsGroup) {
    struct Case {
        int room, start;
    };
    for (Case c : {Case{37, 30}, Case{179, 170}, Case{0, 0}, Case{180, 180}}) {
        GM::s.roomN = c.room;
        // Values other than zero, set again for each case, so the reset at the start of a battle
        // can be seen.
        GM::s.roundGoldN = 55;
        GM::s.roundEnemyN = 3;
        queue({"AddBattle"});
        step();
        EXPECT_EQ(GM::s.roomN, c.start) << c.room;
        EXPECT_EQ(GM::s.GameState, "play");
        EXPECT_TRUE(GM::s.needPausePage);
        EXPECT_EQ(GM::s.roundGoldN, 0);
        EXPECT_EQ(GM::s.roundEnemyN, 0);
        EXPECT_EQ(gm().perHeroInc, 0);  // spawning starts
        EXPECT_EQ(GACell::gaCommand.back(), "battle");
    }
}

TEST_F(FrameLoop, ScreenStatesPauseFlagAndMusicOfTheCommands) {
    struct Case {
        const char* word;
        const char* state;
        bool pausePage;
        const char* music;
    };
    const Case cases[] = {
        {"addMainMenu", "mainMenu", false, "troops"}, {"addTroopsPage", "troops", true, "troops"},
        {"selectLevel", "selectLevel", false, nullptr}, {"AddBattle", "play", true, "battleStart"},
        {"leaveBattle", "troops", true, nullptr},      {"AddEnding", "ending", true, "ending"},
        {"addStartStory", "openStroy", true, "empty"},  {"addRender", "render", false, nullptr},
    };
    for (const Case& c : cases) {
        // A command may leave a further word in the queue. Without this the next step would run
        // that word instead of the one under test.
        GM::s.GamePageArr.clear();
        queue({c.word});
        step();
        EXPECT_EQ(GM::s.GameState, c.state) << c.word;
        EXPECT_EQ(GM::s.needPausePage, c.pausePage) << c.word;
        // A null entry in the table means that the music is not checked for that command.
        if (c.music) {
            EXPECT_EQ(GM::s.currentMusic, c.music) << c.word;
        }
    }
    // Clearing a battle puts the mode back to normal.
    GM::s.GameMode = "survive";
    GM::s.GamePageArr.clear();
    queue({"leaveBattleToMainMenu"});
    step();
    EXPECT_EQ(GM::s.GameMode, "normal");
    // The main menu is queued, not built in the same frame as the clear-up.
    EXPECT_EQ(GM::s.GamePageArr, (std::vector<std::string>{"addMainMenu"}));
}

TEST_F(FrameLoop, WordsPassedToAnalyticsAndGameServices) {
    // Drops what earlier frames sent, so the whole list can be compared and not just its end.
    GACell::gaCommand.clear();
    queue({"addTroopsPage", "SurviveBattle", "AddEnding", "sumbitScore", "listScorePanel", "unlockMobileAch", "showMobileAch"});
    step(7);
    EXPECT_EQ(GACell::gaCommand, (std::vector<std::string>{"village", "surviveBattle", "ending"}));
    EXPECT_EQ(GameServiceCell::gsCommand,
              (std::vector<std::string>{"submitScore", "showAllLeaderboards", "unlockAchievement", "showAchievements"}));
}

TEST_F(FrameLoop, RefreshRoomReportsEveryFifthRoom) {
    for (int room : {1, 5, 6, 10, 11}) {
        GACell::gaCommand.clear();
        GM::s.roomN = room;
        queue({"refreshRoom"});
        step();
        bool sent = !GACell::gaCommand.empty() && GACell::gaCommand.back() == "pass5Lvs";
        // The report goes out on the room after a multiple of five: 6 and 11 send it, 5 and 10 do
        // not. Room 1 sends it too, as 1 % 5 is 1. The emptiness test above comes first because
        // back() on an empty vector is undefined.
        EXPECT_EQ(sent, room % 5 == 1) << room;
    }
}

TEST_F(FrameLoop, UnknownWordsAreTracedAndRemoved) {
    rt::TraceCapture t;
    queue({"flyAway", "empty", "sumbitScore"});
    step();
    EXPECT_TRUE(t.contains("GamePage undefinedflyAway"));
    // Two more frames for the two words left: an unknown word costs its own frame but does not
    // hold up those behind it.
    step(2);
    EXPECT_TRUE(GM::s.GamePageArr.empty());
    EXPECT_EQ(GameServiceCell::gsCommand.back(), "submitScore");
}

TEST_F(FrameLoop, SlotCommandsAndTheLog) {
    GM::s.curSlotN = 4;
    GM::s.maxRNArr[4] = 77;
    GM::s.NoSavedDataArr[4] = false;
    // One entry is put in so that the emptied list is a visible effect of removeCookie.
    GM::s.createHeroIDArr.push_back(std::make_shared<shell::AHeroSaveData>());
    queue({"removeCookie", "loadDefaultData"});
    step();
    EXPECT_EQ(GM::s.maxRNArr[4], 0);
    EXPECT_TRUE(GM::s.NoSavedDataArr[4]);
    EXPECT_TRUE(GM::s.createHeroIDArr.empty());
    step();
    EXPECT_EQ(shell::MobileLog::logString.back(), "load default data");
}

TEST_F(FrameLoop, AShakeOfFortyLastsThirtyFramesAndEndsAtTheOrigin) {
    GM::s.shakeScreenInc = 40;
    int framesMoved = 0;
    for (int f = 1; f <= 30; ++f) {
        step();
        // Integer division shrinks the allowed offset in steps of three frames: 29 / 3 = 9 on
        // frame 1, 3 / 3 = 1 on frame 27, and 0 on frames 28 to 30, which must already stand at
        // the origin.
        const int d = (30 - f) / 3;
        EXPECT_LE(std::fabs(gm().x), d) << f;
        EXPECT_LE(std::fabs(gm().y), d) << f;
        if (gm().x != 0 || gm().y != 0) ++framesMoved;
    }
    // At most 27 frames can move. The lower limit leaves room for frames whose offset happens to
    // be 0 in both directions.
    EXPECT_GT(framesMoved, 20);
    EXPECT_EQ(GM::s.shakeScreenInc, 0);
    EXPECT_EQ(gm().x, 0);
    EXPECT_EQ(gm().y, 0);
    step();
    EXPECT_EQ(gm().x, 0);
}

TEST_F(FrameLoop, AchievementCheckRunsWhileTheTickStandsOnOneModuloThirty) {
    auto& ach = GM::s.AchArr[0];
    // 31 % 30 is 1, so the check runs on this tick. The first step finds nothing reached and must
    // not use up the tick for the second one.
    GM::s.GTInc = 31;
    step();
    EXPECT_EQ(ach.state, 0);
    ach.progress = ach.target;  // reached while the tick still stands on 31
    step();
    EXPECT_EQ(ach.state, 1);
    EXPECT_EQ(GM::s.unlockMobileAchN, 0);
    // Queued by the check, run by the same frame's command step.
    EXPECT_EQ(GameServiceCell::gsCommand.back(), "unlockAchievement");
    GM::s.AchArr[3].progress = GM::s.AchArr[3].target;
    GM::s.GTInc = 32;  // not 1 modulo 30: no check
    step();
    EXPECT_EQ(GM::s.AchArr[3].state, 0);
    // 61 % 30 is 1 again: the award reached at tick 32 was not lost, it waited for the next tick
    // that checks.
    GM::s.GTInc = 61;
    step();
    EXPECT_EQ(GM::s.AchArr[3].state, 1);
    EXPECT_EQ(GM::s.unlockMobileAchN, 3);
}

TEST_F(FrameLoop, EveryAwardReachedInOneCheckIsReportedWithItsOwnRow) {
    GameServiceCell::unlockRows.clear();
    for (int row : {2, 5, 9}) GM::s.AchArr[static_cast<std::size_t>(row)].progress = GM::s.AchArr[static_cast<std::size_t>(row)].target;
    GM::s.GTInc = 1;
    // Three unlock words take three frames, and the fourth would show a repeated report.
    step(4);
    EXPECT_EQ(GM::s.unlockMobileAchN, 9);  // the shared field holds the last row
    // By the time the words run, the shared field already holds 9 for all of them, so each report
    // has to carry its own row.
    EXPECT_EQ(GameServiceCell::unlockRows, (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(std::count(GameServiceCell::gsCommand.begin(), GameServiceCell::gsCommand.end(), "unlockAchievement"), 3);
}

TEST_F(FrameLoop, MusicFadesStepEveryFrame) {
    // The frame handler alone, so no screen of the running game starts another music.
    GM::s.GamePageArr.clear();
    services::GameSound::gameMusicHandler("troops");
    EXPECT_TRUE(services::GameSound::bmgUpSlowly);
    // Fifty calls are enough, since 0.01 + 50 * 0.02 = 1.01. The other ten show that the volume
    // stops there. The way down takes fifty calls as well.
    for (int i = 0; i < 60; ++i) gm().GamePageHandler();
    // From 0.01 up in steps of 0.02, the last one crossing 1.
    EXPECT_NEAR(services::GameSound::musicTrans, 1.01, 1e-9);
    EXPECT_FALSE(services::GameSound::bmgUpSlowly);
    services::GameSound::bmgDownSlowly = true;
    for (int i = 0; i < 60; ++i) gm().GamePageHandler();
    // Down while above 0.02: the track stays audible.
    EXPECT_NEAR(services::GameSound::musicTrans, 0.01, 1e-9);
    EXPECT_FALSE(services::GameSound::bmgDownSlowly);
}

TEST_F(FrameLoop, TheTransitionCoverDipsOnceAtEveryClearUp) {
    auto cover = std::dynamic_pointer_cast<rt::MovieClip>(gm().blackTransCover);
    ASSERT_TRUE(cover);
    // Lets the dip from the start of the game play out, so the restart below is measured from
    // rest.
    step(30);
    const int last = cover->totalFrames();
    EXPECT_EQ(cover->currentFrame(), last);  // resting, invisible
    GM::s.GamePageArr.clear();
    queue({"AddBattle", "leaveBattle"});
    step(2);
    EXPECT_LT(cover->currentFrame(), last);  // the clear-up restarted it
    // Enough frames for the cover to run to its end, where it has to stay and not begin again.
    step(30);
    EXPECT_EQ(cover->currentFrame(), last);
}
