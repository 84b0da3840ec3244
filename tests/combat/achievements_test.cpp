/*
 * Checks the rules that feed the award table, shorten skill cooldowns and react to a fallen squad.
 * Each test places units through the shared rules fixture, calls one of the GameFunction entry
 * points and reads the result from the global tables, the units or a recording hook. Where a rule
 * draws random numbers, the test scripts the draws first, so the exact cooldown and the order of
 * the draws can both be checked.
 */
#include "combat/game_function.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "services/game_sound.hpp"
#include "shell/gm.hpp"
#include "support/rules_fixture.hpp"

namespace {

using combat::GameFunction;
using shell::GM;

class AchievementsTest : public testing_support::RulesFixture {};

// Keeps the order of the rows asked for, so the result compares directly with a literal list. The
// numbers index the table unchecked and must lie inside it.
std::vector<int> progressOf(const std::vector<int>& rows) {
    std::vector<int> out;
    for (int r : rows) out.push_back(GM::s.AchArr[static_cast<std::size_t>(r)].progress);
    return out;
}

// Here expect is the whole progress after the call, not the amount added, so it relies on the
// listed rows starting at zero. It differs from n for bosses, where 7 still counts as 1.
struct CountCase {
    const char* kind;
    long long n;
    const char* enemyName;
    std::vector<int> rows;      // rows that must hold `expect` afterwards
    int expect;
};

TEST_F(AchievementsTest, CountsByKind) {
    const CountCase cases[] = {
        {"Kill", 1, "Slime", {0, 6, 12, 18, 24}, 1},
        {"KillHard", 1, "Slime", {33, 36, 42, 48, 54}, 1},
        {"KillSurvive", 1, "Slime", {34, 37, 43, 49, 55}, 1},
        {"Gold", 330, "Slime", {5, 11, 23, 28, 41, 53, 68}, 330},
        {"Break", 1, "Slime", {4, 10, 16, 22, 32, 47, 59, 65}, 1},
        {"Thunder", 4, "Slime", {1, 7, 13, 19, 25}, 4},
        {"ThunderHard", 2, "Slime", {38, 44, 50, 56, 60}, 2},
        {"ThunderSurvive", 3, "Slime", {39, 45, 51, 57, 61}, 3},
        // Boss awards go by the enemy's name, one row each, and ignore n.
        {"Boss", 7, "Pirate Dorran", {8}, 1},
        {"BossHard", 7, "Evil Loki", {67}, 1},
        {"Boss", 1, "Mr Boss", {2}, 1},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.enemyName);
        // The reset gives every case a fresh table. The units are placed after it and before the
        // enemy is named, because the boss kinds look at that name.
        GM::resetState();
        placeUnits();
        enemy->myName = c.enemyName;
        const auto before = GM::s.AchArr;
        GameFunction::AchCount(c.kind, c.n);
        // Walks the whole table, not just the listed rows, so a count that leaks into another
        // award fails too.
        for (std::size_t i = 0; i < before.size(); ++i) {
            const bool listed = std::find(c.rows.begin(), c.rows.end(), static_cast<int>(i)) != c.rows.end();
            EXPECT_EQ(GM::s.AchArr[i].progress, listed ? c.expect : before[i].progress) << "row " << i;
        }
    }
}

TEST_F(AchievementsTest, OtherBossNamesAndUnknownKindsChangeNothing) {
    const auto before = GM::s.AchArr;
    enemy->myName = "Cat Fighter";
    GameFunction::AchCount("Boss", 1);
    GameFunction::AchCount("BossHard", 1);
    GameFunction::AchCount("Nothing", 5);
    GM::s.enemy = nullptr;
    GameFunction::AchCount("Boss", 1);  // no enemy at all
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(GM::s.AchArr[i].progress, before[i].progress);
}

// The last reading replaces the one before even when it is lower: 750 then 600 leaves 600, where
// adding would give 1350.
TEST_F(AchievementsTest, DamagePerSecondIsSetNotAdded) {
    GameFunction::AchCount("DPS", 750);
    GameFunction::AchCount("DPS", 600);
    EXPECT_EQ(progressOf({3, 9, 15, 21, 27, 35, 64, 66}), std::vector<int>(8, 600));
}

// Two gold amounts of 2,000,000,000 add up to more than an int holds, so progress stops at
// 2,147,483,647 and a further 1 leaves it there. The DPS amount is too large before any adding:
// cut to 32 bits it would become 1,410,065,408, a believable but wrong reading.
TEST_F(AchievementsTest, LargeAmountsSaturateInsteadOfWrapping) {
    constexpr int top = std::numeric_limits<int>::max();
    GameFunction::AchCount("Gold", 2'000'000'000);
    GameFunction::AchCount("Gold", 2'000'000'000);
    EXPECT_EQ(progressOf({5, 68}), (std::vector<int>{top, top}));
    GameFunction::AchCount("Gold", 1);
    EXPECT_EQ(progressOf({5}), std::vector<int>{top});
    GameFunction::AchCount("DPS", 10'000'000'000LL);
    EXPECT_EQ(progressOf({3}), std::vector<int>{top});
}

TEST_F(AchievementsTest, ProgressMovesOnAfterReachingAndIsReportedOnce) {
    auto& row = GM::s.AchArr[0];
    row.progress = row.target - 1;
    GameFunction::AchCount("Kill", 1);
    GameFunction::CheckNewAch();
    EXPECT_EQ(row.state, 1);
    // Taken after the first check, so it already includes whatever reaching the target queued. The
    // second check must add nothing, although progress has gone one past the target.
    const auto queued = GM::s.GamePageArr.size();
    GameFunction::AchCount("Kill", 1);
    GameFunction::CheckNewAch();
    EXPECT_EQ(row.progress, row.target + 1);
    EXPECT_EQ(GM::s.GamePageArr.size(), queued);
}

// Row 0 belongs to warrior, tyr and thor. With cooldown 40 their draws give 40 - 5 - 0 = 35, 40 -
// 5 - 4 = 31 and 40 - 5 - 2 = 33. The priest stands between tyr and thor in the squad, so thor
// getting the third draw shows that a hero who is not a caster uses none up.
TEST_F(AchievementsTest, SkillAlmostReadyOnTheCastersOfTheRow) {
    auto& warrior = addHero(0);
    auto& tyr = addHero(4);
    auto& priest = addHero(1);
    auto& thor = addHero(5);
    auto& rows = GM::s.SkillArr;
    rows[0].cooldown = 40;
    rows[4].cooldown = 100;

    // One draw per caster, in squad order: 40 - 5 - floor(5u).
    script({0.0, 0.99, 0.5});
    GameFunction::SetSkillCDAlmostReady(0);
    EXPECT_EQ(warrior.skillCDInc, 35);
    EXPECT_EQ(tyr.skillCDInc, 31);
    EXPECT_EQ(thor.skillCDInc, 33);
    EXPECT_EQ(priest.skillCDInc, 0);
    EXPECT_EQ(scripted().left(), 0u);

    script({0.2});
    GameFunction::SetSkillCDAlmostReady(4);
    // Row 4 fills tyr's second skill counter instead of the first: 100 - 5 - floor(5 x 0.2) = 94.
    EXPECT_EQ(tyr.skill2CDInc, 94);
    EXPECT_EQ(warrior.skill2CDInc + priest.skill2CDInc + thor.skill2CDInc, 0);

    // Squad skills are ready at once; rows out of the table do nothing and draw nothing.
    rows[13].progress = 0;
    GameFunction::SetSkillCDAlmostReady(13);
    EXPECT_EQ(rows[13].progress, rows[13].cooldown);
    script({});
    GameFunction::SetSkillCDAlmostReady(17);
    GameFunction::SetSkillCDAlmostReady(-1);
}

TEST_F(AchievementsTest, AllAlmostReadyTakesOnlyUnlockedRows) {
    auto& archer = addHero(3);
    auto& mage = addHero(2);
    for (auto& r : GM::s.SkillArr) r.available = 0;
    GM::s.SkillArr[3].available = 1;
    GM::s.SkillArr[12].available = 1;
    GM::s.SkillArr[12].progress = 0;
    // One draw is enough for two unlocked rows: row 3 has the archer as its caster, and row 12 is
    // a squad skill that fills without a draw. Here floor(5 x 0.1) is 0, which leaves the full
    // cooldown less 5.
    script({0.1});
    GameFunction::SetAllSkillCDAlmostReady();
    EXPECT_EQ(archer.skillCDInc, GM::s.SkillArr[3].cooldown - 5);
    EXPECT_EQ(mage.skillCDInc, 0);
    EXPECT_EQ(GM::s.SkillArr[12].progress, GM::s.SkillArr[12].cooldown);
}

// The pairing runs one way, from row to hero: row 3 accepts hero 11, but row 11 does not accept
// hero 3. Squad row 12 matches no single hero, and a row outside the table is refused even when
// both numbers are equal, as with 16 and 16.
TEST_F(AchievementsTest, FindRightHero) {
    struct Case {
        int row, id;
        bool expect;
    };
    const Case cases[] = {
        {3, 11, true}, {11, 3, false}, {12, 0, false}, {0, 5, true}, {0, 1, false}, {1, 7, true},
        {2, 8, true},  {4, 4, true},   {4, 0, false},  {-1, 0, false}, {16, 16, false},
    };
    for (const Case& c : cases) EXPECT_EQ(GameFunction::FindRightHero(c.row, c.id), c.expect) << c.row << "," << c.id;
}

TEST_F(AchievementsTest, AllHeroFailed) {
    std::vector<std::string> panels;
    // Records each panel request in order, so the test can tell a repeated request from a single
    // one.
    combat::Achievements::squad.queueBattlePanel = [&](const std::string& p) { panels.push_back(p); };

    // An empty squad does not count as a fallen one, and neither does a squad with one hero still
    // standing.
    GameFunction::AllHeroFailed(true);  // no squad
    EXPECT_TRUE(panels.empty());
    EXPECT_FALSE(services::GameSound::bmgDownSlowly);

    auto& a = addHero(0, true);
    auto& b = addHero(1, false);
    GameFunction::AllHeroFailed(true);
    EXPECT_TRUE(panels.empty());

    b.died = true;
    (void)a;
    // Both death animations end after the squad has fallen: two requests, one panel shown.
    GameFunction::AllHeroFailed(true);
    GameFunction::AllHeroFailed(true);
    EXPECT_EQ(panels, (std::vector<std::string>{"battleResutlPanel", "battleResutlPanel"}));
    EXPECT_TRUE(services::GameSound::bmgDownSlowly);

    // Cleared because the calls above have set it; otherwise the last check would pass on the old
    // value. With false the music still fades, but no third panel is requested.
    services::GameSound::bmgDownSlowly = false;
    GameFunction::AllHeroFailed(false);
    EXPECT_EQ(panels.size(), 2u);
    EXPECT_TRUE(services::GameSound::bmgDownSlowly);
}

} // namespace
