// A new game played through the binary by a script of pointer presses: the title screen, a
// save slot, the story and its choice, the first battle, the village, recruiting, the level
// select and a second battle. Then the same run again, which must give the same pictures
// and the same saved records.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/bitmap.hpp"
#include "runtime/storage.hpp"
#include "runtime/value.hpp"
#include "support/run_binary.hpp"

namespace fs = std::filesystem;
using testing_support::runValdrun;

namespace {

const std::string kScript = std::string(VALDRUN_TEST_DIR) + "/app/data/playthrough.script";
// The screens the script goes through, as the trace names them.
const std::string kScreens =
    "state render after addRender\n"
    "state mainMenu after addMainMenu\n"
    "state openStroy after addStartStory\n"
    "state play after AddBattle\n"
    "state troops after leaveBattle\n"
    "state selectLevel after selectLevel\n"
    "state play after AddBattle\n"
    "state troops after leaveBattle\n";

class Playthrough : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing_support::freshTestFolder("valdrun-play-");
    }
    void TearDown() override { fs::remove_all(dir); }

    // One run of the script into its own data folder; pictures every 250 frames.
    testing_support::BinaryRun play(const std::string& name) {
        const fs::path out = dir / name;
        return runValdrun("--headless --trace --size 640x360 --seed 5 --date 2026-01-01 --frames 2900 --script " +
                          kScript + " --data-dir " + (out / "data").string() + " --screenshot-every 250 " +
                          (out / "frames").string() + " --screenshot " + (out / "end.png").string() +
                          " --sound-log " + (out / "sounds.txt").string());
    }

    // Every stored record of a run's data folder, by name.
    static std::map<std::string, std::vector<std::uint8_t>> records(const fs::path& folder) {
        rt::SqliteStorage storage(folder.string());
        std::map<std::string, std::vector<std::uint8_t>> out;
        for (const auto& name : storage.names()) out[name] = storage.read(name).bytes;
        return out;
    }

    static std::string fileText(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path dir;
};

TEST_F(Playthrough, ANewGameFromTheTitleToTheVillageAndBack) {
    const auto run = play("a");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(testing_support::screenChanges(run.output), kScreens)
        << run.output;

    // The first battle: its enemy fell to the squad's own attacks (the clear-time rank of
    // room 0) before the run button took the squad home, and Strike was cast from the skill
    // bar: the warrior's skill blow sounds after the press.
    const auto firstBattle = run.output.substr(run.output.find("state play"));
    EXPECT_LT(firstBattle.find("myRank="), firstBattle.find("state troops")) << run.output;
    const auto blows = testing_support::framesOf(testing_support::soundStarts(dir / "a" / "sounds.txt"), "SThorSkillAttack");
    const bool skillBlow = std::any_of(blows.begin(), blows.end(), [](int f) { return f > 1500 && f < 1560; });
    EXPECT_TRUE(skillBlow) << "no skill blow between the press and the run";

    // The saved slot, read back from the run's data folder: further rooms reached, more gold
    // than a new game's 1000, and three heroes: the story's Warrior and Mage and the Mage
    // recruited for free.
    rt::SqliteStorage storage((dir / "a" / "data").string());
    rt::Record slot(storage, "vdn1004_slot0");
    ASSERT_TRUE(slot.usable()) << slot.problem();
    ASSERT_FALSE(slot.isNew());
    EXPECT_GE(slot.get("maxRN").number(), 2);
    EXPECT_GT(slot.get("GoldCoin").number(), 1000);
    const auto& heroes = slot.get("heroDataArr").list();
    ASSERT_EQ(heroes.size(), 3u * 7u);
    std::multiset<int> types;
    for (std::size_t i = 0; i < heroes.size(); i += 7) types.insert(static_cast<int>(heroes[i].number()));
    EXPECT_EQ(types, (std::multiset<int>{0, 2, 2}));
    const auto& tips = slot.get("tipsArr").list();
    ASSERT_GE(tips.size(), 6u);
    EXPECT_EQ(tips[0].text(), "hireMageDone");
    EXPECT_EQ(tips[5].text(), "FreeHeroAdded");

    // The run ends in the village: its battle button's red face, between the swords and the
    // label and under the label, where no letter of it reaches.
    auto end = rt::BitmapData::readPng((dir / "a" / "end.png").string());
    ASSERT_TRUE(end);
    for (const auto& [x, y] : {std::pair{300, 270}, std::pair{330, 277}}) {
        const std::uint32_t px = end->getPixel32(x, y);
        EXPECT_GT((px >> 16) & 0xFF, 150u) << x << "," << y << ": " << std::hex << px;
        EXPECT_LT((px >> 8) & 0xFF, 100u) << x << "," << y << ": " << std::hex << px;
    }

    // The same seed, date and script give the same run: the same pictures, the same records.
    const auto again = play("b");
    ASSERT_EQ(again.status, 0) << again.output;
    std::vector<std::string> pictures;
    for (const auto& e : fs::directory_iterator(dir / "a" / "frames")) pictures.push_back(e.path().filename().string());
    EXPECT_EQ(pictures.size(), 11u);
    for (const auto& name : pictures)
        EXPECT_TRUE(fileText(dir / "a" / "frames" / name) == fileText(dir / "b" / "frames" / name)) << name;
    EXPECT_TRUE(fileText(dir / "a" / "end.png") == fileText(dir / "b" / "end.png"));
    EXPECT_EQ(fileText(dir / "a" / "sounds.txt"), fileText(dir / "b" / "sounds.txt"));
    const auto first = records(dir / "a" / "data");
    EXPECT_GE(first.size(), 2u);  // the slot and the settings
    EXPECT_EQ(first, records(dir / "b" / "data"));
}

// Started with no script, the game goes through the caching screen to the title screen and
// stays there.
TEST_F(Playthrough, ThreeHundredFramesEndOnTheTitleScreen) {
    const auto run = runValdrun("--headless --trace --frames 300 --seed 1 --data-dir " + (dir / "data").string() +
                                " --screenshot " + (dir / "title.png").string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(testing_support::screenChanges(run.output),
              "state render after addRender\nstate mainMenu after addMainMenu\n")
        << run.output;
    auto shot = rt::BitmapData::readPng((dir / "title.png").string());
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 1280);
    // The gold Play button in the middle, the night sky above the title.
    const std::uint32_t play = shot->getPixel32(760, 372);
    EXPECT_GT((play >> 16) & 0xFF, 150u) << std::hex << play;
    EXPECT_GT((play >> 8) & 0xFF, 100u) << std::hex << play;
    EXPECT_LT(play & 0xFF, 100u) << std::hex << play;
    const std::uint32_t sky = shot->getPixel32(40, 20);
    EXPECT_LT((sky >> 16) & 0xFF, 80u) << std::hex << sky;
    EXPECT_GT(sky & 0xFF, (sky >> 16) & 0xFF) << std::hex << sky;
}

// A new player whose data folder cannot be written: the title screen says that progress cannot
// be saved, the press on its notice closes it, and the same game is played through as above;
// the notice never shows again, and the folder stays as it was.
TEST_F(Playthrough, AReadOnlyDataFolderIsToldOnTheTitleOnceAndTheGamePlaysOn) {
    // File modes do not bind the superuser: it plays as "nobody".
    std::string asUser;
    if (::geteuid() == 0) {
        if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "as the superuser this needs setpriv(1) to play as another user";
        asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    }
    fs::permissions(dir, fs::perms::all);
    fs::create_directories(dir / "data");
    fs::permissions(dir / "data", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The press that closes the notice comes first; then the script as it is.
    const fs::path script = dir / "closing.script";
    {
        std::ofstream out(script);
        out << "150 press 320 300\n151 release 320 300\n" << fileText(kScript);
    }
    const auto run = runValdrun("--headless --trace --size 640x360 --seed 5 --date 2026-01-01 --frames 2900 --script " +
                                    script.string() + " --data-dir " + (dir / "data").string() +
                                    " --screenshot-every 149 " + (dir / "frames").string(),
                                asUser);
    fs::permissions(dir / "data", fs::perms::owner_all);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(testing_support::screenChanges(run.output), kScreens)
        << run.output;
    const auto told = run.output.find("notice: progress cannot be saved: the data folder or the database cannot be written");
    ASSERT_NE(told, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("notice: progress cannot be saved", told + 1), std::string::npos) << "told twice";
    EXPECT_LT(told, run.output.find("notice: closed"));
    EXPECT_LT(run.output.find("state mainMenu"), told);
    EXPECT_LT(told, run.output.find("state openStroy"));
    // Frame 149: the plate's dark blue over the title screen, below its scroll.
    auto title = rt::BitmapData::readPng((dir / "frames" / "frame-000149.png").string());
    ASSERT_TRUE(title);
    const std::uint32_t plate = title->getPixel32(150, 200);
    EXPECT_LT((plate >> 16) & 0xFF, 60u) << std::hex << plate;
    EXPECT_GT(plate & 0xFF, (plate >> 16) & 0xFF) << std::hex << plate;
    EXPECT_TRUE(fs::is_empty(dir / "data")) << "nothing was written into the folder";
}

} // namespace
