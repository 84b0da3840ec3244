// The story, the announcement of the new modes and the village's key list played through the
// binary at 640 x 360 by the pointer alone, as a player on a small screen plays them: Next
// pressed while a story page still plays, a press on the announcement's board, the key list
// closed by either of its buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/storage.hpp"
#include "shell/game_save_object.hpp"
#include "shell/local_save_data.hpp"
#include "support/run_binary.hpp"

namespace fs = std::filesystem;
using testing_support::framesOf;
using testing_support::screenChanges;
using testing_support::soundStarts;

namespace {

const std::string kData = std::string(VALDRUN_TEST_DIR) + "/app/data/";
// The screens of every run up to the title screen, as its trace names them.
const std::string kToTitle = "state render after addRender\nstate mainMenu after addMainMenu\n";

class PointerPanels : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing_support::freshTestFolder("valdrun-panels-");
    }
    void TearDown() override { fs::remove_all(dir); }

    testing_support::BinaryRun play(const std::string& script, int frames) {
        std::string args = "--headless --trace --size 640x360 --seed 5 --date 2026-01-01 --frames " +
                           std::to_string(frames) + " --script " + kData + script + " --data-dir " +
                           (dir / "data").string() + " --sound-log " + (dir / "sounds.txt").string();
        if (const char* keep = std::getenv("VALDRUN_KEEP_PICTURES"))
            args += " --screenshot-every 10 " + (fs::path(keep) / ("panels-" + script)).string();
        return testing_support::runValdrun(args);
    }
    std::vector<int> soundFrames(const std::string& sound) const {
        return framesOf(soundStarts(dir / "sounds.txt"), sound);
    }
    static bool has(const std::vector<int>& frames, int f) {
        return std::find(frames.begin(), frames.end(), f) != frames.end();
    }

    fs::path dir;
};

TEST_F(PointerPanels, NextPressedWhileAStoryPagePlaysStillLeadsToTheChoiceAndTheBattle) {
    const auto run = play("story_early_next.script", 700);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(screenChanges(run.output), kToTitle + "state openStroy after addStartStory\nstate play after AddBattle\n")
        << run.output;
    // The second press that lands (at a page's stop) plays the fight sound; the choice sounds.
    EXPECT_EQ(soundFrames("SStoryFightBackSound"), std::vector<int>{401});
    EXPECT_EQ(soundFrames("SStroyChoose"), std::vector<int>{541});
    // The early presses found no button to roll over or press.
    const auto clicks = soundFrames("SMouseClickBtn");
    for (int early : {296, 367, 436}) EXPECT_FALSE(has(clicks, early)) << early;
    for (int atStop : {330, 400, 470}) EXPECT_TRUE(has(clicks, atStop)) << atStop;
    // The new game is in its slot.
    rt::SqliteStorage storage((dir / "data").string());
    EXPECT_EQ(storage.read("vdn1004_slot0").state, rt::StoredBytes::State::Present);
}

TEST_F(PointerPanels, TheAnnouncementHoldsItsPressesAndTheVillageKeyListClosesOnASmallScreen) {
    {
        // A game whose normal rooms are won and whose announcement has not been shown yet.
        shell::GameSaveObject g = shell::GameSaveObject::newGame();
        g.normalPass = true;
        g.roomN = 100;
        g.maxRN = 178;
        g.tipsArr = {"hireMageDone", "toBattleDone", "dragHeroDone", "newArcherDone",
                     "newPriestDone", "FreeHeroAdded", "LeaveBattleTipAdded", "hardSurviveTip"};
        g.heroDataArr.clear();
        for (int t = 0; t < 4; ++t) g.heroDataArr.emplace_back(t, 1000 + t, 40, 0, -1, -1, "Hero" + std::to_string(t));
        rt::SqliteStorage storage((dir / "data").string());
        ASSERT_TRUE(storage.healthy()) << storage.problem();
        rt::Record slot(storage, "vdn1004_slot0");
        shell::writeSaveRecord(g, slot);
        ASSERT_TRUE(slot.flush());
    }
    const auto run = play("village_panels.script", 800);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(screenChanges(run.output),
              kToTitle + "state troops after addTroopsPage\nstate selectLevel after selectLevel\n")
        << run.output;
    EXPECT_EQ(soundFrames("STurnPaper").size(), 1u);  // the announcement showed
    // The press on the announcement's board opened nothing; only the Battle button did.
    const auto doors = soundFrames("SOpenDoor");
    EXPECT_FALSE(has(doors, 420));
    EXPECT_TRUE(has(doors, 741));
    // Every button pressed answered: OK, the cog, Keys and the key list's close and OK.
    const auto clicks = soundFrames("SMouseClickBtn");
    for (int f : {460, 500, 540, 580, 620, 660, 700}) EXPECT_TRUE(has(clicks, f)) << f;
}

} // namespace
