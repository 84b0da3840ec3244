// The music words, the track of each room and the fades, on the recording backend.
#include <string>
#include <vector>

#include "runtime/trace.hpp"
#include "support/sound_fixture.hpp"

namespace {

using services::GameSound;
using shell::GM;
using Music = testing_support::SoundFixture;

TEST_F(Music, TheBattleTrackFollowsTheRoomInNormalHardAndSurviveRooms) {
    // The rows fit a cycle of 90 rooms split into bands of 30: mushroom, desert, then the plain
    // loop. Room 350 leaves 80 and gets the plain loop, 1000 leaves 10 and gets mushroom, 1020
    // leaves 30 and gets desert.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "SWavesLoopMushroom"},   {20, "SWavesLoopMushroom"}, {30, "SWavesLoopDesert"}, {50, "SWavesLoopDesert"},
        {60, "SWavesLoop"},          {80, "SWavesLoop"},         {90, "SWavesLoopMushroom"}, {170, "SWavesLoop"},
        {180, "SWavesLoopMushroom"}, {210, "SWavesLoopDesert"},  {240, "SWavesLoop"},     {270, "SWavesLoopMushroom"},
        {350, "SWavesLoop"},         {1000, "SWavesLoopMushroom"}, {1020, "SWavesLoopDesert"},
    };
    for (const auto& [room, track] : cases) {
        SCOPED_TRACE(room);
        sound.clearCalls();
        GM::s.roomN = room;
        GameSound::gameMusicHandler("battleStart");
        ASSERT_EQ(started(), std::vector<std::string>{track});
        EXPECT_EQ(lastStart().startMs, 0);
        EXPECT_EQ(lastStart().loops, 1000);
        EXPECT_EQ(GM::s.currentMusic, "battleStart");
        // A new track begins almost silent, and the handler applies that volume at once instead of
        // waiting for the first fade step; otherwise the first frame would be heard at the old
        // volume.
        EXPECT_EQ(GameSound::musicTrans, 0.01);
        EXPECT_EQ(GameSound::chanMusic.volume(), 0.01);
        EXPECT_TRUE(GameSound::bmgUpSlowly);
    }
    // Each new track stopped the one before.
    EXPECT_EQ(calls(Kind::Stop).size(), 1u);
}

TEST_F(Music, TrackWordsStartTheirAssetsAtTheirOffsetsAndVolumes) {
    struct Case {
        std::string word, asset, current;
        double startMs;
        int loops;
        double volume;
        bool fadesUp;
    };
    // The word "empty" plays the home track and is recorded as "troops", so the asked word and the
    // stored one can differ. The boss intro is the one row that starts at full volume without a
    // fade.
    const std::vector<Case> cases = {
        {"troops", "SMenusHomelandLoop", "troops", 0, 1000, 0.01, true},
        {"empty", "SMenusHomelandLoop", "troops", 0, 1000, 0.01, true},
        {"ending", "SMenusHomelandLoop", "ending", 26666, 1, 0.01, true},
        {"bossIntro", "SBossIntro", "bossIntro", 0, 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // Earlier rows leave the flag set. Clearing it makes a true result the work of this row's
        // word, and lets the boss intro, which comes after three fading tracks, be seen to leave
        // it off.
        GameSound::bmgUpSlowly = false;
        sound.clearCalls();
        GameSound::gameMusicHandler(c.word);
        ASSERT_EQ(started(), std::vector<std::string>{c.asset});
        EXPECT_EQ(lastStart().startMs, c.startMs);
        EXPECT_EQ(lastStart().loops, c.loops);
        EXPECT_EQ(GameSound::chanMusic.volume(), c.volume);
        EXPECT_EQ(GM::s.currentMusic, c.current);
        EXPECT_EQ(GameSound::bmgUpSlowly, c.fadesUp);
    }
    // An unknown music word neither stops the playing track nor replaces the stored word, unlike
    // an unknown interface word, which is stored.
    sound.clearCalls();
    GameSound::gameMusicHandler("village");
    EXPECT_TRUE(sound.calls().empty());
    EXPECT_EQ(GM::s.currentMusic, "bossIntro");
}

TEST_F(Music, FadeUpTakesFiftyFramesToJustAboveOneAndFadeDownFortyNineToAboutTwoHundredths) {
    GameSound::gameMusicHandler("troops");
    // From 0.01, 49 steps of 0.02 reach 0.99, still below 1, so a fiftieth step runs and
    // overshoots to 1.01.
    frames(49);
    EXPECT_TRUE(GameSound::bmgUpSlowly);
    frames(1);
    EXPECT_NEAR(GameSound::musicTrans, 1.01, 1e-12);
    EXPECT_GT(GameSound::musicTrans, 1); // no clamp here: the device clamps
    EXPECT_TRUE(GameSound::bmgUpSlowly);
    frames(1); // the check comes before the step: this frame only clears the flag
    EXPECT_FALSE(GameSound::bmgUpSlowly);
    EXPECT_NEAR(GameSound::musicTrans, 1.01, 1e-12);

    GameSound::musicTrans = 1;
    GameSound::bmgDownSlowly = true;
    sound.clearCalls();
    frames(49);
    EXPECT_NEAR(GameSound::musicTrans, 0.02, 1e-12);
    EXPECT_TRUE(GameSound::bmgDownSlowly);
    // After 49 steps down from 1 the value is no longer above the 0.02 limit, so this frame ends
    // the fade. It still sends the volume, which is why 50 calls are counted for 49 steps.
    frames(1);
    EXPECT_FALSE(GameSound::bmgDownSlowly);
    // Every step applied the volume, and the track plays on.
    EXPECT_EQ(calls(Kind::Volume).size(), 50u);
    EXPECT_TRUE(calls(Kind::Stop).empty());
    EXPECT_TRUE(GameSound::chanMusic.playing());

    // The half-down step, though nothing sets its flag: 80 steps of 0.01 to 0.2.
    GameSound::musicTrans = 1;
    GameSound::bmgHalfDownSlowly = true;
    frames(80);
    EXPECT_NEAR(GameSound::musicTrans, 0.2, 1e-12);
    frames(1);
    EXPECT_FALSE(GameSound::bmgHalfDownSlowly);
}

TEST_F(Music, BothFadesRunInOneFrameAndANewTrackLeavesTheFadeDownGoing) {
    GameSound::gameMusicHandler("battleStart");
    GameSound::bmgDownSlowly = true;
    frames(1); // down 0.01 is not above 0.02: flag off; then up by 0.02
    EXPECT_FALSE(GameSound::bmgDownSlowly);
    EXPECT_NEAR(GameSound::musicTrans, 0.03, 1e-12);
    // Thirty more steps of 0.02 lift the level from 0.03 to 0.63, so the fade down that is set
    // next has somewhere to go when the new track arrives.
    frames(30);
    GameSound::bmgDownSlowly = true;
    GameSound::gameMusicHandler("troops");
    // Starting a track resets the level to 0.01 but not this flag. The next frame would then end
    // the fade down at once, as in the first half of the test, since 0.01 is not above 0.02.
    EXPECT_TRUE(GameSound::bmgDownSlowly);
    EXPECT_EQ(GameSound::musicTrans, 0.01);
}

TEST_F(Music, MusicOffRemembersTheWordOnceAndStopsWhateverTheSetting) {
    GameSound::gameMusicHandler("battleStart");
    GameSound::gameMusicHandler("musicOff");
    EXPECT_EQ(GameSound::tmpMusic, "battleStart");
    EXPECT_EQ(GM::s.currentMusic, "empty");
    EXPECT_FALSE(GameSound::chanMusic.playing());
    // By now the current word is "empty". Storing it again would lose "battleStart", and the
    // recovery below would bring the home track instead of the battle one.
    GameSound::gameMusicHandler("musicOff");
    EXPECT_EQ(GameSound::tmpMusic, "battleStart");

    GameSound::gameMusicHandler("musicLevelRecover");
    EXPECT_EQ(started().back(), "SWavesLoopMushroom");
    // With the setting off, "musicOff" must still silence a track that is already playing, while
    // the words after it start nothing and leave both the current and the remembered word alone.
    GM::s.musicOn = false;
    GameSound::gameMusicHandler("musicOff");
    EXPECT_FALSE(GameSound::chanMusic.playing());
    sound.clearCalls();
    for (const char* word : {"musicLevelRecover", "troops", "battleStart", "bossIntro", "ending"})
        GameSound::gameMusicHandler(word);
    EXPECT_TRUE(started().empty());
    EXPECT_EQ(GM::s.currentMusic, "empty");
    EXPECT_EQ(GameSound::tmpMusic, "battleStart");
}

// The intro and its loop share one handle and one music word. The loop follows only from the end
// event of the playback that the handle still holds, so an intro that was stopped or replaced must
// not bring it.
TEST_F(Music, TheBossIntroLeadsIntoTheLoopAndAResumeReplaysTheIntro) {
    GameSound::gameMusicHandler("bossIntro");
    const auto intro = GameSound::chanMusic.id();
    sound.finish(intro);
    sound.pumpEvents();
    ASSERT_EQ(started(), (std::vector<std::string>{"SBossIntro", "SBossLoop"}));
    EXPECT_EQ(lastStart().loops, 100);
    EXPECT_EQ(GameSound::chanMusic.volume(), 1);
    // The word stays "bossIntro" during the loop, and that is why a resume starts again from the
    // intro.
    EXPECT_EQ(GM::s.currentMusic, "bossIntro");

    // Focus lost during the loop, then back.
    GameSound::gameMusicHandler("musicOff");
    EXPECT_EQ(GameSound::tmpMusic, "bossIntro");
    GameSound::gameMusicHandler("musicLevelRecover");
    EXPECT_EQ(started().back(), "SBossIntro");
    // Lost again during the intro: the intro starts over, and its cut-short playback never
    // brings the loop.
    const auto cut = GameSound::chanMusic.id();
    GameSound::gameMusicHandler("musicOff");
    // The id was taken before the stop, so this reports the end of a playback the handle has
    // already let go.
    sound.finish(cut);
    sound.pumpEvents();
    EXPECT_EQ(started().back(), "SBossIntro");
    GameSound::gameMusicHandler("musicLevelRecover");
    sound.clearCalls();
    // The same check for an intro cut by another track instead of by "musicOff": its end must not
    // put the boss loop over the home track.
    const auto replaced = GameSound::chanMusic.id();
    GameSound::gameMusicHandler("troops");
    sound.finish(replaced);
    sound.pumpEvents();
    EXPECT_EQ(started(), std::vector<std::string>{"SMenusHomelandLoop"});
}

TEST_F(Music, MusicSwitchedOnPlaysTheRememberedWordInPlaceOfThePlayingTrack) {
    // Before any "musicOff" the word is "empty", which plays the home track.
    GameSound::gameMusicHandler("battleStart");
    GameSound::gameMusicHandler(GameSound::tmpMusic);
    EXPECT_EQ(started(), (std::vector<std::string>{"SWavesLoopMushroom", "SMenusHomelandLoop"}));
    // Switching music on by the remembered word replaces the playing track, so the battle loop is
    // stopped once and two tracks never overlap.
    EXPECT_EQ(calls(Kind::Stop).size(), 1u);
    EXPECT_EQ(GM::s.currentMusic, "troops");
    // Off in the village, on again in a battle: the home track.
    GameSound::gameMusicHandler("musicOff");
    GM::s.musicOn = false;
    GM::s.roomN = 40;
    // With music off this word is ignored and does not become the remembered one. The remembered
    // word is still "troops", so the home track returns even in room 40, whose own track would be
    // the desert loop.
    GameSound::gameMusicHandler("battleStart");
    GM::s.musicOn = true;
    GameSound::gameMusicHandler(GameSound::tmpMusic);
    EXPECT_EQ(started().back(), "SMenusHomelandLoop");
}

TEST_F(Music, APlaybackThatCannotStartLeavesTheHandleIdleTracedOnce) {
    sound.knownOnly = true; // no asset is there
    rt::TraceCapture trace;
    GameSound::gameMusicHandler("troops");
    GameSound::gameMusicHandler("troops");
    EXPECT_TRUE(GameSound::chanMusic.idle());
    EXPECT_EQ(GM::s.currentMusic, "troops");
    EXPECT_TRUE(GameSound::bmgUpSlowly);
    // The fade runs on without a playback: three steps of 0.02 from 0.01 give 0.07.
    frames(3);
    EXPECT_NEAR(GameSound::musicTrans, 0.07, 1e-12);
    int lines = 0;
    // The comparison adds 1 for each trace line naming the asset. Two failed starts must leave a
    // single line.
    for (const auto& l : trace.lines()) lines += l.find("SMenusHomelandLoop") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

} // namespace
