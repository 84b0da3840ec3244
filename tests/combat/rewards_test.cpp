/*
 * Checks what a cleared room pays and records: time ranks, room records, banners, kill gold,
 * coins, diamonds and chest items. A test sets up GM::s, calls a GameFunction method and then
 * reads two kinds of result: the changed fields of GM::s, and the calls made to the display hooks,
 * which the fixture replaces with recorders. Chance is fixed by script(), which is loaded before
 * the call that draws. Recorders and round totals add up, so tables of cases clear them between
 * cases.
 */
#include "combat/game_function.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/trace.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"
#include "support/rules_fixture.hpp"

namespace {

using combat::GameFunction;
using shell::GM;
using shell::TimeRank;

class RewardsTest : public testing_support::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        // d refers to the shared hooks, so these assignments change what the game code calls. The
        // recorders capture this fixture and write to its members.
        auto& d = combat::Rewards::displays;
        d.popRank = [this](int f) { rankFrames.push_back(f); };
        d.bossBanner = [this](const std::string& t) { banners.push_back(t); };
        // Both banner hooks fill one list; the @ and the frame number mark a level banner, so a
        // test can tell which hook was called.
        d.levelBanner = [this](const std::string& t, int f) { banners.push_back(t + "@" + std::to_string(f)); };
        d.goldText = [this](const std::string& t, double, double) { goldTexts.push_back(t); };
        d.coin = [this](double, double, double) { ++coins; };
        d.diamond = [this](double, double, double) { ++diamonds; };
        d.item = [this](int row, double, double) { items.push_back(row); };
    }
    std::vector<int> rankFrames;
    std::vector<std::string> banners;
    std::vector<std::string> goldTexts;
    int coins = 0;
    int diamonds = 0;
    std::vector<int> items;
};

TEST_F(RewardsTest, RanksByClearTime) {
    const std::pair<int, const char*> cases[] = {
        {0, "Thunder"}, {89, "Thunder"}, {90, "Eagle"},  {179, "Eagle"}, {180, "Rabbit"},
        {359, "Rabbit"}, {360, "Turtle"}, {619, "Turtle"}, {620, "Snail"}, {899, "Snail"}, {900, "Snail"},
    };
    for (const auto& [t, rank] : cases) EXPECT_EQ(GameFunction::GetMyRank(t), rank) << t;
}

TEST_F(RewardsTest, RoomRecordKeepsTheFasterClear) {
    auto& g = GM::s;
    g.roomN = 1;
    struct Step {
        int t;
        TimeRank expect;
    };
    // First clear, slower, equal, faster.
    const Step steps[] = {{200, {200, "Rabbit"}}, {300, {200, "Rabbit"}}, {200, {200, "Rabbit"}}, {80, {80, "Thunder"}}};
    for (const Step& s : steps) {
        GameFunction::newEnemyTime(s.t);
        EXPECT_EQ(g.RoomTimeArr[1], s.expect) << s.t;
    }
    // The rank is shown on each clear, also when the old record stays; only the run of 80 gives
    // frame 5.
    EXPECT_EQ(rankFrames, (std::vector<int>{3, 3, 3, 5}));
    EXPECT_EQ(g.AchArr[1].progress, 1);  // one "Thunder" room
}

TEST_F(RewardsTest, SkippedRoomsGetTheirOwnEmptyRecords) {
    auto& g = GM::s;
    g.RoomTimeArr.assign(179, TimeRank{500, "Turtle"});  // rooms 0-178
    g.maxRN = 178;
    g.roomN = 180;
    rt::TraceCapture trace;
    GameFunction::newEnemyTime(50);
    EXPECT_TRUE(trace.contains("myRank=Thunder"));
    // Storing record 180 in a table of 179 takes two new entries, a placeholder for 179 and this
    // run's own for 180, which makes 181.
    ASSERT_EQ(g.RoomTimeArr.size(), 181u);
    EXPECT_EQ(g.RoomTimeArr[179], (TimeRank{0, "empty"}));
    EXPECT_EQ(g.RoomTimeArr[180], (TimeRank{50, "Thunder"}));
    EXPECT_EQ(g.maxRN, 180);
    // At room 180 and on, the count covers only the hard records.
    EXPECT_EQ(g.AchArr[38].progress, 1);
    EXPECT_EQ(g.AchArr[1].progress, 0);

    g.roomN = 179;
    // The placeholder holds time 0, which must not pass for a faster clear, or 60 could not
    // replace it.
    GameFunction::newEnemyTime(60);
    EXPECT_EQ(g.RoomTimeArr[179], (TimeRank{60, "Thunder"}));
    EXPECT_EQ(g.RoomTimeArr.size(), 181u);
    EXPECT_EQ(g.AchArr[1].progress, 2);  // below 180 the whole table counts
}

TEST_F(RewardsTest, SurviveKeepsItsOwnRecords) {
    auto& g = GM::s;
    g.GameMode = "survive";
    g.roomN = 3;
    g.maxRN = 0;
    GameFunction::newEnemyTime(10);
    EXPECT_EQ(g.SurviveRoomTimeArr.size(), 4u);
    EXPECT_EQ(g.SurviveRoomTimeArr[3], (TimeRank{10, "Thunder"}));
    EXPECT_EQ(g.RoomTimeArr.size(), 2u);
    EXPECT_EQ(g.maxRN, 3);
    EXPECT_EQ(g.AchArr[39].progress, 1);
}

TEST_F(RewardsTest, LevelBanners) {
    struct Case {
        int roomN, curLvN;
        const char* panel;
        std::vector<std::string> expect;
    };
    // A level banner names the room + 2 and, in these rows, carries frame 35 x 3 + 1 = 106 or 35 x
    // 0 + 1 = 1. At curLvN 7 a boss banner comes instead, and at 8 and 9 there is none.
    const std::vector<Case> cases = {
        {27, 7, "empty", {"Mr Mossroom!"}},
        {357, 7, "empty", {"Evil Loki!"}},
        {147, 7, "empty", {"Titan!"}},
        {37, 7, "empty", {"Boss!"}},
        {3, 3, "empty", {"Level 5@106"}},
        {0, 0, "empty", {"Level 2@1"}},
        {8, 8, "empty", {}},
        {9, 9, "empty", {}},
        {3, 3, "battleResutlPanel", {}},
    };
    for (const Case& c : cases) {
        banners.clear();
        GM::s.roomN = c.roomN;
        GM::s.curLvN = c.curLvN;
        const std::string panel = c.panel;
        // Captures a copy, since the hook outlives this pass of the loop.
        combat::Rewards::displays.curPanel = [panel] { return panel; };
        GameFunction::PopLevelProgressBar();
        EXPECT_EQ(banners, c.expect) << c.roomN << " " << c.panel;
    }
}

TEST_F(RewardsTest, KillGold) {
    struct Case {
        const char* mode;
        int t;
        long long base;
        double itemAdd;
        long long gold;
        const char* text;
    };
    // Survive doubles the gold once more and pays it into SurviveCoin. Hard pays like normal: a
    // Thunder kill gives 4 times the base in both.
    const Case cases[] = {
        {"normal", 100, 100, 0.1, 330, "+ 330 G"},  // Eagle: 1.65 -> 165, doubled
        {"survive", 100, 100, 0.1, 660, "+ 660 G"},
        {"hard", 10, 100, 0, 400, "+ 400 G"},       // Thunder
        {"normal", 200, 100, 0, 240, "+ 240 G"},    // Rabbit
        {"normal", 400, 100, 0, 200, "+ 200 G"},    // Turtle
        {"normal", 899, 100, 0, 200, "+ 200 G"},    // Snail
        {"normal", 900, 100, 0, 200, "+ 200 G"},    // no rank
        {"normal", 10, 2'000'000'000, 0, 8'000'000'000LL, "+ 8G G"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.t));
        // roundGoldN and the achievement are compared as totals, so they have to start from zero
        // in each case; the coins are compared as differences.
        GM::resetState();
        placeUnits();
        goldTexts.clear();
        auto& g = GM::s;
        g.GameMode = c.mode;
        g.itemDropCoinAdd = c.itemAdd;
        const double gold0 = g.GoldCoin, survive0 = g.SurviveCoin;
        GameFunction::EnemyDieDropCoin(c.t, c.base);
        const bool survive = std::string(c.mode) == "survive";
        EXPECT_EQ(g.GoldCoin - gold0, survive ? 0 : static_cast<double>(c.gold));
        EXPECT_EQ(g.SurviveCoin - survive0, survive ? static_cast<double>(c.gold) : 0);
        EXPECT_EQ(g.roundGoldN, static_cast<double>(c.gold));
        EXPECT_EQ(goldTexts, std::vector<std::string>{c.text});
        // The gold is a long long but the expected progress is an int, so 8,000,000,000 is held at
        // 2147483647.
        EXPECT_EQ(g.AchArr[5].progress, c.gold > 2147483647LL ? 2147483647 : static_cast<int>(c.gold));
    }
}

TEST_F(RewardsTest, CoinCounts) {
    // The counts equal the first digit plus the number of digits after it: 330 gives 3 + 2 = 5,
    // and 8,000,000,000 gives 8 + 9 = 17. Zero and negative gold drop none.
    const std::pair<long long, int> cases[] = {{0, 0}, {7, 7}, {10, 2}, {330, 5}, {950, 11}, {-5, 0}, {8'000'000'000LL, 17}};
    for (const auto& [gold, n] : cases) {
        coins = 0;
        GameFunction::PopCoins(gold);
        EXPECT_EQ(coins, n) << gold;
    }
}

TEST_F(RewardsTest, ChestDiamonds) {
    struct Case {
        int roomN, curLvN;
        double draw;
        int n;
    };
    // In room 9 a draw of 0.85 x 0.9425 = 0.801 passes 0.8 and gives the second diamond. Room 189
    // gives two more than room 179 for the same draws.
    const Case cases[] = {
        {179, 9, 0.0, 1}, {179, 9, 0.99, 2}, {189, 9, 0.0, 3}, {189, 9, 0.99, 4},
        {9, 9, 0.84, 1},  // 0.84 * (0.93 + 0.0125) stays under 0.8
        {9, 9, 0.85, 2},
    };
    for (const Case& c : cases) {
        GM::resetState();
        placeUnits();
        services::GameSound::reset();
        diamonds = 0;
        GM::s.roomN = c.roomN;
        GM::s.curLvN = c.curLvN;
        script({c.draw});
        const int d0 = GM::s.DiamondN;
        GameFunction::PopDiamond();
        EXPECT_EQ(GM::s.DiamondN - d0, c.n) << c.roomN << " " << c.draw;
        EXPECT_EQ(GM::s.roundDiamondN, c.n);
        EXPECT_EQ(diamonds, c.n);
        EXPECT_EQ(services::GameSound::soundRequests, std::vector<std::string>{"diamondDrop"});
    }
    // Not a chest room: nothing, no draw.
    GM::s.curLvN = 8;
    script({});
    GameFunction::PopDiamond();
}

TEST_F(RewardsTest, ChestItemWalk) {
    auto& g = GM::s;
    // Marks each row as already found, so only the rows set back to state 0 below can drop.
    for (auto& row : g.ItemArr) {
        row.state = 1;
        row.firstRoom = 0;
        row.dropChance = 0.1;
    }
    g.ItemArr[2].state = 0;
    g.ItemArr[4].state = 0;
    g.ItemArr[4].firstRoom = 50;  // not yet
    g.ItemArr[6].state = 0;
    g.ItemArr[7].state = 0;
    g.curLvN = 9;
    g.roomN = 19;

    // Rows 2 and 6 draw, row 6 drops; row 7 is never reached.
    script({0.5, 0.05});
    rt::TraceCapture trace;
    GameFunction::RandomDropItem();
    EXPECT_EQ(items, std::vector<int>{6});
    EXPECT_EQ(g.ItemArr[6].state, 1);
    EXPECT_EQ(g.ItemArr[2].state, 0);
    EXPECT_EQ(g.roundItemN, 1);
    EXPECT_TRUE(trace.contains("drop item number=6"));
    EXPECT_EQ(services::GameSound::soundRequests, std::vector<std::string>{"itemDrop"});

    // A chapter-ending chest divides the draw by 50: the first eligible row always drops.
    g.roomN = 29;
    // 0.99 / 50 = 0.0198 is under the chance of 0.1. The walk starts again at the top, so row 2
    // comes before row 7.
    script({0.99});
    GameFunction::RandomDropItem();
    EXPECT_EQ(items, (std::vector<int>{6, 2}));

    // Nothing left to find: no drop, one draw per eligible row only.
    g.ItemArr[7].state = 1;
    g.ItemArr[4].state = 1;
    // Rows 2 and 6 were marked by their own drops, so no row is left and no draw is needed.
    script({});
    GameFunction::RandomDropItem();
    EXPECT_EQ(items.size(), 2u);
    EXPECT_EQ(g.roundItemN, 2);
}

} // namespace
