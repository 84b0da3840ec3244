// A loaded late game, played through the real binary with pointer presses: a saved slot one
// room short of the final boss loads through the title screen, its squad clears rooms 170 to
// 178 on its own, the final boss's light and the whole ending film follow, the village
// announces the new modes, and the loaded game then fights from room 180 on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/clock.hpp"
#include "runtime/services/analytics.hpp"
#include "runtime/storage.hpp"
#include "shell/game_save_object.hpp"
#include "shell/local_save_data.hpp"
#include "support/run_binary.hpp"

namespace fs = std::filesystem;
using testing_support::framesOf;
using testing_support::screenChanges;
using testing_support::soundStarts;

namespace {

constexpr const char* kSlot1 = "vdn1004_slot0";
// Half the default window: the layout follows the width, and half the pixels to draw keeps
// the sanitizer build quick.
constexpr const char* kSize = "640x360";

// Presses at 640 x 360, each released on the next frame.
struct Press {
    int frame;
    int x, y;
};
constexpr Press kPlay{200, 319, 174};
constexpr Press kFirstSlot{230, 280, 112};
constexpr Press kVillageBattle{400, 320, 272};
// The level select opens on rooms 120-179 (the last normal page) and, once the hard rooms are
// open, on rooms 170-229: the card of rooms 170-179 is then the last one, that of 180-189 the
// second.
constexpr Press kCardOfRoom170{450, 600, 175};
constexpr Press kCardOfRoom180{450, 148, 175};

std::string script(const std::vector<Press>& presses) {
    std::ostringstream s;
    for (const Press& p : presses) {
        s << p.frame << " press " << p.x << ' ' << p.y << '\n';
        s << p.frame + 1 << " release " << p.x << ' ' << p.y << '\n';
    }
    return s.str();
}

// A game one room short of the final boss: every tutorial done but the announcement of the
// new modes, the four class skills unlocked, rooms 0-177 won in the best time and twelve
// heroes, one of each type, far past any level the rooms ahead call for.
shell::GameSaveObject lateGame() {
    shell::GameSaveObject g = shell::GameSaveObject::newGame();
    g.GoldCoin = 5.0e9;
    g.DiamondN = 300;
    g.roomN = 178;
    g.maxRN = 178;
    g.normalPass = false;
    g.RoomTimeArr.assign(178, shell::TimeRank{80, "Thunder"});
    g.skillUnlcok = {0, 1, 2, 3, 4};
    for (std::size_t i = 0; i < 4 && i < g.skillDataArr.size(); ++i) g.skillDataArr[i].available = 1;
    g.tipsArr = {"hireMageDone", "toBattleDone", "dragHeroDone", "newArcherDone",
                 "newPriestDone", "FreeHeroAdded", "LeaveBattleTipAdded", "hardSurviveTip"};
    for (std::size_t t = 0; t < g.heroRendedArr.size(); ++t) g.heroRendedArr[t] = true;
    g.heroDataArr.clear();
    for (int t = 0; t < 12; ++t) g.heroDataArr.emplace_back(t, 1000 + t, 1200, 0, -1, -1, "Hero" + std::to_string(t));
    return g;
}

// The first frame of the final boss's death light: its four flashes sound at its frames 5,
// 18, 26 and 36 (-1 when no such run of four is heard).
int deathLightAt(const std::vector<int>& lightSounds) {
    for (std::size_t i = 0; i + 3 < lightSounds.size(); ++i) {
        const int f = lightSounds[i];
        if (lightSounds[i + 1] == f + 13 && lightSounds[i + 2] == f + 21 && lightSounds[i + 3] == f + 31) return f - 4;
    }
    return -1;
}

class LateGame : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("valdrun-late-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        rt::SqliteStorage storage(data().string());
        ASSERT_TRUE(storage.healthy()) << storage.problem();
        rt::Record slot(storage, kSlot1);
        shell::writeSaveRecord(lateGame(), slot);
        ASSERT_TRUE(slot.flush());
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path data() const { return dir / "data"; }

    // One headless run over the data folder; the run's trace is its output.
    testing_support::BinaryRun play(const std::string& name, const std::vector<Press>& presses, int frames) {
        std::ofstream(dir / (name + ".txt")) << script(presses);
        std::string args = std::string("--headless --trace --size ") + kSize + " --seed 5 --frames " +
                           std::to_string(frames) + " --data-dir " + data().string() + " --script " +
                           (dir / (name + ".txt")).string() + " --sound-log " + (dir / (name + ".sounds")).string();
        if (const char* keep = std::getenv("VALDRUN_KEEP_PICTURES"))
            args += " --screenshot-every 50 " + (fs::path(keep) / ("late-game-" + name)).string();
        return testing_support::runValdrun(args);
    }

    // The saved game of slot 1, read back from storage as a load reads it.
    shell::GameSaveObject savedSlot() {
        rt::SqliteStorage storage(data().string());
        const rt::StoredBytes b = storage.read(kSlot1);
        EXPECT_EQ(b.state, rt::StoredBytes::State::Present);
        auto d = rt::decodeValue(b.bytes);
        EXPECT_TRUE(d.value);
        const rt::ValueMap values = d.value ? d.value->map() : rt::ValueMap{};
        const shell::SaveRecordReading r = shell::readSaveRecord(values, shell::GameSaveObject::newGame());
        for (const std::string& note : r.notes) ADD_FAILURE() << "the saved slot needed a repair: " << note;
        return r.object;
    }

    // The screen views the game reported, oldest first, with the milliseconds of each.
    std::vector<rt::services::LocalAnalytics::View> screenViews() {
        rt::SqliteStorage storage(data().string());
        rt::FakeClock clock;
        rt::services::LocalAnalytics analytics(storage, clock);
        return analytics.views();
    }

    fs::path dir;
};

std::string names(const std::vector<rt::services::LocalAnalytics::View>& views, std::size_t from = 0) {
    std::string out;
    for (std::size_t i = from; i < views.size(); ++i) out += (out.empty() ? "" : " ") + views[i].name;
    return out;
}

std::string tail(const std::string& text, std::size_t n = 3000) {
    return text.size() > n ? "..." + text.substr(text.size() - n) : text;
}

// The screens from the start to a battle of the loaded slot, as a run's trace names them.
constexpr const char* kLoadedIntoBattle =
    "state render after addRender\n"
    "state mainMenu after addMainMenu\n"
    "state troops after addTroopsPage\n"
    "state selectLevel after selectLevel\n"
    "state play after AddBattle\n";

TEST_F(LateGame, TheFinalBossFallsIntoTheEndingAndTheLoadedGameFightsOnFromRoom180) {
    // Run 1: the title screen, the slot, the village's battle button, the card of rooms
    // 170-179; the squad clears the rooms on its own, the film plays to its end and the run
    // stops in the village under the announcement.
    auto run = play("ending", {kPlay, kFirstSlot, kVillageBattle, kCardOfRoom170}, 3000);
    ASSERT_EQ(run.status, 0) << tail(run.output);
    EXPECT_EQ(screenChanges(run.output), std::string(kLoadedIntoBattle) +
                                             "state ending after AddEnding\n"
                                             "state troops after addTroopsPage\n");

    // The screens in order: the loaded village, the battle, the rooms cleared up to the
    // final boss (171 and 176 count as five more rooms passed), the film, the village.
    auto views = screenViews();
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(views.front().name, "Caching");
    EXPECT_EQ(names(views, 1), "village battle pass5Lvs pass5Lvs ending village") << tail(run.output);

    // The light of the fallen boss (its flashes play the sound of the light, SLokiSpawnSkeleton),
    // then the film, which plays whole before the village.
    const auto sounds = soundStarts(dir / "ending.sounds");
    const int light = deathLightAt(framesOf(sounds, "SLokiSpawnSkeleton"));
    ASSERT_GT(light, kCardOfRoom170.frame) << "no death light of the final boss";
    const auto announced = framesOf(sounds, "STurnPaper");
    ASSERT_EQ(announced.size(), 1u) << "the announcement of the new modes sounds once";
    // The light queues the film at its frame 112; the film ends at its frame 1063 and the
    // village follows on the next frames.
    EXPECT_GE(announced[0] - light, 111 + 1062);
    EXPECT_LE(announced[0] - light, 111 + 1062 + 5);
    if (views.size() >= 7) {
        const std::int64_t filmMs = views[6].atMs - views[5].atMs;
        EXPECT_GE(filmMs, 1062 * 1000 / 30) << "the film was cut short";
        EXPECT_LE(filmMs, 1068 * 1000 / 30);
    }

    // The village saved the game with the normal run won and the hard rooms open.
    shell::GameSaveObject saved = savedSlot();
    EXPECT_TRUE(saved.normalPass);
    EXPECT_EQ(saved.maxRN, 180);
    EXPECT_EQ(saved.roomN, 178);
    ASSERT_EQ(saved.tipsArr.size(), 8u);
    EXPECT_EQ(saved.tipsArr[7], "hardSurviveTipShowed");
    ASSERT_GE(saved.RoomTimeArr.size(), 179u);
    for (int room = 170; room <= 178; ++room)
        EXPECT_NE(saved.RoomTimeArr[static_cast<std::size_t>(room)].rank, "empty") << "room " << room << " not cleared";
    EXPECT_EQ(saved.heroDataArr.size(), 12u);
    const double goldAfterEnding = saved.GoldCoin;
    EXPECT_GT(goldAfterEnding, 5.0e9);

    // Run 2: the slot loads into the village without a second announcement; the level select
    // opens on the hard rooms, and the card of rooms 180-189 starts a hard battle whose
    // first room the squad clears.
    run = play("hard", {kPlay, kFirstSlot, kVillageBattle, kCardOfRoom180}, 900);
    ASSERT_EQ(run.status, 0) << tail(run.output);
    EXPECT_EQ(screenChanges(run.output), kLoadedIntoBattle);
    views = screenViews();
    ASSERT_GE(views.size(), 7u);
    const auto run2 = std::find_if(views.begin() + 7, views.end(), [](const auto& v) { return v.name == "Caching"; });
    ASSERT_NE(run2, views.end());
    // Room 181 is the first after the hard battle's first room.
    const std::string run2Views = names(views, static_cast<std::size_t>(run2 - views.begin()) + 1);
    EXPECT_EQ(run2Views.rfind("village battle pass5Lvs", 0), 0u) << run2Views << "\n" << tail(run.output);
    EXPECT_TRUE(framesOf(soundStarts(dir / "hard.sounds"), "STurnPaper").empty());

    saved = savedSlot();
    EXPECT_TRUE(saved.normalPass);
    // The battle went on from room 180 through the rooms the squad cleared; room 179 was
    // never played.
    EXPECT_GT(saved.roomN, 180);
    EXPECT_EQ(saved.maxRN, saved.roomN);
    ASSERT_GE(saved.RoomTimeArr.size(), static_cast<std::size_t>(saved.roomN));
    for (int room = 180; room < saved.roomN; ++room)
        EXPECT_NE(saved.RoomTimeArr[static_cast<std::size_t>(room)].rank, "empty") << "room " << room << " not cleared";
    EXPECT_EQ(saved.RoomTimeArr[179].rank, "empty");
    EXPECT_GT(saved.GoldCoin, goldAfterEnding);
}

} // namespace
