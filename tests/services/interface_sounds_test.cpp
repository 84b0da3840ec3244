// Interface and story sounds: the word table, the 330 ms repeat rule, sound off, and the
// story's choice that silences everything first.
#include <string>
#include <vector>

#include "support/sound_fixture.hpp"

namespace {

using services::GameSound;
using shell::GM;
using InterfaceSounds = testing_support::SoundFixture;

// The clock is not moved here, so the rows also lean on the repeat rule comparing words and not
// assets: upgradeHero and transHero follow each other, share SUpgradeHero, and must both start it.
// No two neighbouring rows hold the same word, or the second would be dropped.
TEST_F(InterfaceSounds, EachWordPlaysItsAssetWithItsRepeatCount) {
    const std::vector<std::tuple<std::string, std::string, int>> rows = {
        {"mouseOverBtn", "SMouseOverBtn", 0},   {"mouseClickBtn", "SMouseClickBtn", 0},
        {"dragDone", "SArrowHit", 0},           {"spwanPlayerUnit", "SSpwanPlayerUnit", 0},
        {"achClaim", "SAchClaim", 0},           {"diamondDrop", "SDiamondDrop", 0},
        {"itemDrop", "SItemDrop", 0},           {"upgradeHero", "SUpgradeHero", 0},
        {"transHero", "SUpgradeHero", 0},       {"battleStart", "SWaveStart", 0},
        {"bossDie", "SBossDie", 0},             {"reslutPanel", "SEnemyPassed", 0},
        {"openDoor", "SOpenDoor", 0},           {"closeDoor", "SCloseDoor", 0},
        {"rainBowTrans", "SRainBowTrans", 0},   {"sellUnit", "SGetCoin", 0},
        {"shopBuy", "SShopBuy", 0},             {"notEnoughMoney", "STurnPaper2", 0},
        {"openHeroSkillShop", "SWomanHelloThere", 0}, {"openRecruitPage", "SPrepareForBattle", 0},
        {"turnPaper", "STurnPaper", 0},         {"boneFire", "SBoneFire", 10},
        {"storyFightBackSound", "SStoryFightBackSound", 10}, {"wakeup", "SWakeUp", 0},
    };
    for (const auto& [word, asset, loops] : rows) {
        SCOPED_TRACE(word);
        sound.clearCalls();
        GameSound::gameSoundHandler(word);
        // This has to stop the test on failure, because lastStart() below needs a playback to look
        // at. Comparing the whole list also catches a word that starts a second sound.
        ASSERT_EQ(started(), std::vector<std::string>{asset});
        EXPECT_EQ(lastStart().loops, loops);
        EXPECT_EQ(GameSound::chanSound.id(), lastStart().id);
    }
    // A word without a row plays nothing but still counts as the last word.
    sound.clearCalls();
    GameSound::gameSoundHandler("noSuchWord");
    // Not even a stop is recorded, so the sound left over from the last row is not cut by an
    // unknown word.
    EXPECT_TRUE(sound.calls().empty());
    EXPECT_EQ(GameSound::lastUISoundName, "noSuchWord");
}

TEST_F(InterfaceSounds, TheSameWordWithin330MsOfTheLastAcceptedSoundIsDropped) {
    struct Step {
        double atMs;
        std::string word;
        bool plays;
    };
    // The fourth case shows that a dropped word does not restart the wait: 1340 is 340 ms after
    // the accepted 1000, though only 140 ms after the drop at 1200. The third shows that another
    // word in between lifts the block, and the fifth that 329 ms is too soon while exactly 330 is
    // enough.
    const std::vector<std::vector<Step>> cases = {
        {{1000, "openDoor", true}, {1100, "openDoor", false}},
        {{1000, "openDoor", true}, {1400, "openDoor", true}},
        {{1000, "openDoor", true}, {1050, "closeDoor", true}, {1100, "openDoor", true}},
        {{1000, "openDoor", true}, {1200, "openDoor", false}, {1340, "openDoor", true}},
        {{1000, "openDoor", true}, {1329, "openDoor", false}, {1330, "openDoor", true}},
    };
    double base = 0;
    for (const auto& steps : cases) {
        // Each case gets its own stretch of time, far longer than 330 ms after the last step of
        // the case before, and the clock only moves forward. Resetting the last word as well keeps
        // one case from blocking the first step of the next.
        base += 10000;
        GameSound::lastUISoundName = "empty";
        for (const auto& s : steps) {
            SCOPED_TRACE(s.word + " at " + std::to_string(s.atMs));
            at(base + s.atMs);
            sound.clearCalls();
            GameSound::gameSoundHandler(s.word);
            EXPECT_EQ(started().size(), s.plays ? 1u : 0u);
        }
    }
}

TEST_F(InterfaceSounds, TheRepeatClockStartsAtTheFirstUseOfTheManager) {
    at(5000);
    GameSound::gameSoundHandler("empty"); // the word the name starts with
    EXPECT_TRUE(started().empty());
    // This is 400 ms after the first call, past the limit, so the same word is now accepted and
    // its time is recorded.
    at(5400);
    GameSound::gameSoundHandler("empty");
    EXPECT_EQ(GameSound::lastSoundTime, 5400);
}

TEST_F(InterfaceSounds, SoundOffStopsTheFiveEffectHandlesButNotTheMusic) {
    GameSound::gameMusicHandler("troops");
    GameSound::gameSoundHandler("openDoor");
    GameSound::ClickSkillSoundHandler(0);
    GameSound::battleSoundHandler("ArcherBullet");
    draws({0.1, 0.1});
    GameSound::dieSoundHandler("Slime"); // before the attack, which a death would stop
    GameSound::attackSoundHandler("Warrior", "normal");
    sound.clearCalls();
    GameSound::gameSoundHandler("soundOff");
    std::vector<std::string> stopped;
    for (const auto& c : calls(Kind::Stop)) stopped.push_back(c.sound);
    // The handles are stopped in a fixed order, not in the order they started: the arrow sound
    // began third but is stopped last.
    EXPECT_EQ(stopped, (std::vector<std::string>{"SOpenDoor", "SHuuuWaaa", "SSlimeDie", "SWarriorAttack", "SArrowHit"}));
    EXPECT_TRUE(GameSound::chanMusic.playing());
    // Sent while sound is still on, it passes the repeat steps like any other word.
    EXPECT_EQ(GameSound::lastUISoundName, "soundOff");
}

TEST_F(InterfaceSounds, WithSoundOffNothingPlaysAndTheRepeatStateHolds) {
    GameSound::gameSoundHandler("openDoor");
    GameSound::gameSoundHandler("closeDoor"); // still playing when sound goes off
    GM::s.soundOn = false;
    const double before = GameSound::lastSoundTime;
    at(2000);
    sound.clearCalls();
    // The story's choice is in the list because with sound on it silences everything; with sound
    // off it must not do even that.
    for (const char* word : {"mouseClickBtn", "openDoor", "storyChoose"}) GameSound::gameSoundHandler(word);
    EXPECT_TRUE(sound.calls().empty());
    EXPECT_EQ(GameSound::lastUISoundName, "closeDoor");
    EXPECT_EQ(GameSound::lastSoundTime, before);
    // This word is still obeyed while sound is off. Only one stop is expected because closeDoor
    // took over the handle from openDoor and the other effect handles were never used.
    GameSound::gameSoundHandler("soundOff");
    ASSERT_EQ(calls(Kind::Stop).size(), 1u);
    EXPECT_EQ(calls(Kind::Stop)[0].sound, "SCloseDoor");
}

TEST_F(InterfaceSounds, TheStoryChoiceStopsEveryPlaybackThenPlaysButLeavesTheMusicWord) {
    GameSound::gameMusicHandler("troops");
    GameSound::gameSoundHandler("boneFire");
    sound.clearCalls();
    GameSound::gameSoundHandler("storyChoose");
    ASSERT_EQ(sound.calls().size(), 2u);
    EXPECT_EQ(sound.calls()[0].kind, Kind::StopAll);
    EXPECT_EQ(sound.calls()[1].sound, "SStroyChoose");
    EXPECT_FALSE(GameSound::chanMusic.playing());
    // The word outlives the playback here, so currentMusic alone does not tell whether music can
    // be heard.
    EXPECT_EQ(GM::s.currentMusic, "troops");
}

} // namespace
