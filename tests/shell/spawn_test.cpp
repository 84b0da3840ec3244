// Hero spawning: the queue, the pacing, the nodes taken in the village and in battle, the
// survive squad, what happens when the queue runs empty, and the depth sort.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/trace.hpp"
#include "services/game_sound.hpp"
#include "shell/game_bg.hpp"
#include "shell/hero_save_data.hpp"
#include "support/shell_fixture.hpp"

using shell::AHeroSaveData;
using shell::GameBG;
using shell::GM;

namespace {

class Spawning : public testing_support::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        GameBG::resetClassState();
        GM::setAllSkillCDAlmostReady = [this] { ++readied; };
        start(992, 558);
        // Through the caching screen; the title screen of a later step is not built.
        step(40);
        GM::s.GamePageArr.clear();
        // Saves are traced, never written: no slot is open.
        GM::s.useLocalSave = true;
        GM::s.curSlotN = 9;
    }
    void TearDown() override {
        GM::setAllSkillCDAlmostReady = nullptr;
        GameBG::resetClassState();
        ShellFixture::TearDown();
    }
    static std::shared_ptr<AHeroSaveData> record(int type, int saveID, int battleNID, int villageNID) {
        return std::make_shared<AHeroSaveData>(type, saveID, 0, 0, battleNID, villageNID, "Nick");
    }
    void roster(int n) {
        GM::s.heroDataArr.clear();
        for (int i = 0; i < n; ++i) GM::s.heroDataArr.push_back(record(i % 4, i, i, i));
    }
    static int standing() { return static_cast<int>(GameBG::standingHeroes().size()); }
    int saves() const {
        return static_cast<int>(std::count_if(trace.lines().begin(), trace.lines().end(), [](const std::string& l) {
            return l.rfind("save to cooike when", 0) == 0;
        }));
    }
    // Runs the command on frame 0 and returns, for each later frame up to `frames`, how many
    // heroes stand.
    std::vector<int> countsAfter(const char* word, int frames) {
        GM::s.GamePageArr.emplace_back(word);
        step();
        std::vector<int> counts;
        for (int f = 1; f <= frames; ++f) {
            step();
            counts.push_back(standing());
        }
        return counts;
    }
    static std::vector<int> framesPlaced(const std::vector<int>& counts) {
        std::vector<int> frames;
        for (std::size_t i = 0; i < counts.size(); ++i)
            if (counts[i] > (i == 0 ? 0 : counts[i - 1])) frames.push_back(static_cast<int>(i) + 1);
        return frames;
    }
    int readied = 0;
    rt::TraceCapture trace;
};

TEST_F(Spawning, TwelveHeroesOnFramesSixTenTwelveFourteenThenEveryFrameToTwentyTwo) {
    roster(12);
    const auto counts = countsAfter("addTroopsPage", 30);
    EXPECT_EQ(framesPlaced(counts), (std::vector<int>{6, 10, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22}));
    EXPECT_EQ(counts.back(), 12);
    EXPECT_EQ(saves(), 1);  // the village saves when its queue runs empty
    EXPECT_EQ(readied, 0);
    // Each with its rainbow light and the spawn sound.
    const auto& sounds = services::GameSound::soundRequests;
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "spwanPlayerUnit"), 12);
    // Every roster record placed on its own node; the heroes on the hero layer, drawn from
    // the cache of their type.
    for (int i = 0; i < 12; ++i) {
        const auto& n = *GameBG::NodeArr[static_cast<std::size_t>(i)];
        ASSERT_TRUE(n.myHero);
        EXPECT_EQ(n.myHero->myID, i % 4);
        EXPECT_EQ(n.myHero->mySaveID, i);
        EXPECT_EQ(n.myHero->myNID, i);
        EXPECT_EQ(n.myHero->parent(), GM::s.heroLayer.get());
        EXPECT_TRUE(n.myHero->stepping());
        EXPECT_EQ(n.myHero->x, n.x * GM::s.appScale);
    }
}

TEST_F(Spawning, PausedAndLeavedFreezeTheCount) {
    roster(2);
    GM::s.GamePageArr.emplace_back("AddBattle");
    step();
    step(3);
    for (const char* frozen : {"paused", "leaved"}) {
        GM::s.GameState = frozen;
        step(20);
        EXPECT_EQ(standing(), 0) << frozen;
    }
    GM::s.GameState = "play";
    step(2);
    EXPECT_EQ(standing(), 0);
    step();  // frame 6 of the running count
    EXPECT_EQ(standing(), 1);
    step(4);
    EXPECT_EQ(standing(), 2);
    EXPECT_EQ(readied, 1);  // a battle readies the skills, then saves
    EXPECT_EQ(saves(), 1);
}

TEST_F(Spawning, AnEmptyRosterNeitherSavesNorReadiesSkills) {
    roster(0);
    for (const char* word : {"AddBattle", "leaveBattle"}) {
        countsAfter(word, 30);
        EXPECT_EQ(readied, 0);
    }
    // "leaveBattle" queued the village, which spawned nothing either.
    EXPECT_EQ(GM::s.GameState, "troops");
    EXPECT_EQ(standing(), 0);
    EXPECT_EQ(saves(), 0);
}

TEST_F(Spawning, TheSurviveSquadTakesItsFixedBattleNodes) {
    roster(3);
    GM::s.GameMode = "survive";
    countsAfter("AddBattle", 30);
    const int expected[] = {1, 2, 13, 14, 15, 17, 16, 22};
    const int types[] = {0, 0, 1, 1, 2, 2, 3, 3};
    ASSERT_EQ(standing(), 8);
    for (int k = 0; k < 8; ++k) {
        const auto& n = *GameBG::NodeArr[static_cast<std::size_t>(expected[k])];
        ASSERT_TRUE(n.myHero) << expected[k];
        EXPECT_EQ(n.myHero->mySaveID, 100 + k);
        EXPECT_EQ(n.myHero->myID, types[k]);
        EXPECT_NE(n.myHero->myNickName, "");
    }
    EXPECT_EQ(GM::s.heroDataArr.size(), 3u);  // the squad is not added to the roster
}

TEST_F(Spawning, TakenAndFreeNodesFallBackToTheFirstFreeNode) {
    GM::s.heroDataArr = {record(0, 1, 24, 4), record(1, 2, -1, 4), record(2, 3, 3, -1), record(3, 4, 0, 24)};
    countsAfter("addTroopsPage", 25);
    // Village: the second record's node 4 is taken, so it takes node 0 and keeps it; -1 takes
    // the next free node; node 24 is a village node like any other.
    EXPECT_EQ(GM::s.heroDataArr[0]->myVillageNID, 4);
    EXPECT_EQ(GM::s.heroDataArr[1]->myVillageNID, 0);
    EXPECT_EQ(GM::s.heroDataArr[2]->myVillageNID, 1);
    EXPECT_EQ(GM::s.heroDataArr[3]->myVillageNID, 24);
    EXPECT_TRUE(GameBG::NodeArr[24]->hasHeroOn);
    GM::s.GamePageArr.emplace_back("selectLevel");
    step();
    GM::s.GamePageArr.clear();
    // Battle: node 24 and -1 both send the hero to the first free node of 0-23; the last
    // record's node 0 is taken by then.
    countsAfter("AddBattle", 25);
    EXPECT_EQ(GM::s.heroDataArr[0]->myBattleNID, 0);
    EXPECT_EQ(GM::s.heroDataArr[1]->myBattleNID, 1);
    EXPECT_EQ(GM::s.heroDataArr[2]->myBattleNID, 3);
    EXPECT_EQ(GM::s.heroDataArr[3]->myBattleNID, 2);
    EXPECT_FALSE(GameBG::NodeArr[24]->hasHeroOn);
}

TEST_F(Spawning, AFullGridPlacesNothingAndTraces) {
    roster(25);
    countsAfter("AddBattle", 40);
    EXPECT_EQ(standing(), 24);
    EXPECT_TRUE(trace.contains("no that node-1"));
    EXPECT_TRUE(GM::s.createHeroIDArr.empty());
}

TEST_F(Spawning, TheQueueKeepsARecordThatLeftTheRosterMeanwhile) {
    roster(3);
    GM::s.GamePageArr.emplace_back("addTroopsPage");
    step();
    // The roster goes (a slot removed, a record sold) before the heroes are placed.
    std::weak_ptr<AHeroSaveData> last = GM::s.heroDataArr[2];
    GM::s.heroDataArr.clear();
    ASSERT_FALSE(last.expired());
    step(15);
    EXPECT_EQ(standing(), 3);
    EXPECT_EQ(GameBG::NodeArr[2]->myHero->mySaveID, 2);
}

TEST_F(Spawning, ARecruitAfterTheWaitRanOutStandsOnTheNextFrame) {
    roster(1);
    countsAfter("addTroopsPage", 30);
    GM::s.createHeroIDArr.push_back(record(2, 50, -1, -1));
    step();
    EXPECT_EQ(standing(), 2);
}

TEST(DepthSort, OnePassOverTheHeroLayer) {
    GM::resetState();
    GM gm;
    GM::s.heroLayer = rt::make<rt::Sprite>();
    auto put = [](double x, double y) {
        auto o = rt::make<rt::Sprite>();
        o->x = x;
        o->y = y;
        GM::s.heroLayer->addChild(o);
        return o;
    };
    auto order = [] {
        std::vector<double> ys;
        for (const auto& c : GM::s.heroLayer->children()) ys.push_back(c->y);
        return ys;
    };
    // One column from back to front at 300, 200, 100.
    put(50, 300);
    put(50, 200);
    put(50, 100);
    gm.SetForward();
    EXPECT_EQ(order(), (std::vector<double>{100, 200, 300}));
    // 300 pixels apart, or heights 1 apart: never swapped.
    GM::s.heroLayer->removeChildren();
    put(0, 300);
    put(300, 100);
    put(300, 99);
    gm.SetForward();
    EXPECT_EQ(order(), (std::vector<double>{300, 100, 99}));
    // A single child: nothing to do.
    GM::s.heroLayer->removeChildren();
    put(0, 5);
    gm.SetForward();
    EXPECT_EQ(order(), (std::vector<double>{5}));
    GM::resetState();
}

} // namespace
