/*
 * Pins the game's starting tables to literal values: first their sizes, then chosen rows of each
 * by index, then rules that hold over whole tables, such as unique names and zeroed progress. The
 * table tests each build their own copies through the initial...Arr functions and share nothing,
 * so they can run in any order. The last test is the exception: it writes to the global GM::s and
 * relies on GM::resetState to bring the table values back. Rows are addressed by position
 * throughout, so inserting or moving a row breaks expectations well beyond that row.
 */
#include "shell/tables.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shell/gm.hpp"

namespace {

using namespace shell;

// Other tests here loop to fixed bounds (17, 24, 69) with unchecked operator[], so a table that
// shrinks would be read past its end there; this test names the wrong size plainly. Change those
// bounds together with these counts.
TEST(Tables, RowCounts) {
    EXPECT_EQ(initialSkillArr().size(), 17u);
    EXPECT_EQ(initialShopArr().size(), 24u);
    EXPECT_EQ(initialItemArr().size(), 67u);
    EXPECT_EQ(initialAchArr().size(), 69u);
    EXPECT_EQ(initialRankTimeCheck().size(), 5u);
    EXPECT_EQ(initialTipsArr().size(), 8u);
    EXPECT_EQ(heroTypeNames().size(), 12u);
    EXPECT_EQ(heroManNickNames().size(), 59u);
    EXPECT_EQ(heroWomanNickNames().size(), 54u);
    EXPECT_EQ(initialSkillUnlcok(), (std::vector<int>{5, 5, 5, 5, 0}));
    // The list starts with two placeholder entries rather than empty, so its size alone does not
    // tell how many rooms have a time.
    EXPECT_EQ(initialRoomTimeArr(), (std::vector<TimeRank>{{0, "empty"}, {0, "empty"}}));
}

TEST(Tables, SkillRows) {
    const auto skills = initialSkillArr();
    struct Want {
        int row, cooldown;
        const char *key, *name;
        int code;
        const char* button;
    };
    // For these rows the key code is the character code of the label: "Q" is 81 and the digit "3"
    // is 51. A row given a new key needs both fields changed.
    const Want want[] = {
        {0, 70, "Q", "Strike", 81, "strikeSkillBtn"},
        {6, 380, "V", "Binding Heal", 86, "bigHealSkillBtn"},
        {9, 492, "X", "Frostbite", 88, "iceBreakSkillBtn"},
        {12, 480, "3", "Inspire", 51, "inspireSkillBtn"},
        {16, 300, "5", "Bloodlust", 53, "bloodDrinkSkillBtn"},
    };
    for (const Want& w : want) {
        SCOPED_TRACE(w.row);
        const SkillRow& r = skills.at(w.row);
        EXPECT_EQ(r.cooldown, w.cooldown);
        EXPECT_EQ(r.keyLabel, w.key);
        EXPECT_EQ(r.name, w.name);
        EXPECT_EQ(r.keyCode, w.code);
        // Button names sit in a separate array parallel to the skill rows, so both must keep the
        // same order. They are compared as C strings, by characters and not by pointer.
        EXPECT_STREQ(kSkillButtonNames.at(w.row), w.button);
    }
    for (const SkillRow& r : skills) {
        EXPECT_EQ(r.progress, 0) << r.name;
        EXPECT_EQ(r.available, 0) << r.name;
        EXPECT_EQ(r.charges, 0) << r.name;
    }
}

// The 24 shop rows fall into three runs: 0 to 16 pair with the skill of the same index, 17 and 18
// have no skill row, and 19 to 23 are placeholders.
TEST(Tables, ShopRowsMatchTheSkillsAndHoldSixLevels) {
    const auto shop = initialShopArr();
    const auto skills = initialSkillArr();
    for (int i = 0; i < 17; ++i) EXPECT_EQ(shop[i].name, skills[i].name) << i;
    EXPECT_EQ(shop[17].name, "Rend");
    EXPECT_EQ(shop[18].name, "Strong");

    // One row is checked at all six levels because its steps are not uniform: the value grows by
    // 0.5 up to level 4, then by 1 to reach 5, while the price goes from 0 to 7 and then rises by
    // 4 a level.
    const ShopRow& mark = shop[3];
    const double markValues[] = {2, 2.5, 3, 3.5, 4, 5};
    const int markPrices[] = {0, 7, 11, 15, 19, 23};
    for (int l = 0; l < 6; ++l) {
        EXPECT_EQ(mark.levels[l].value, markValues[l]) << l;
        EXPECT_EQ(mark.levels[l].price, markPrices[l]) << l;
    }
    EXPECT_EQ(shop[6].levels[1].value, 340);  // Binding Heal level 1 lowers the cooldown 380 -> 340
    // The starting cooldown is held twice, as level 0 of the shop row and in the skill row (380 in
    // both), so the two must be changed together.
    EXPECT_EQ(shop[6].levels[0].value, skills[6].cooldown);
    EXPECT_EQ(shop[18].levels[5].value, 2);
    EXPECT_EQ(shop[18].levels[5].price, 75);
    EXPECT_EQ(shop[4].text, "Decreases the enemy's armor. Upgrade to decrease more armor");
    EXPECT_EQ(shop[11].text,
              "Vidar invigorates herself and all nearby allies, granting them a surge attack damage for a period of "
              "time. Upgrade to increase skill duration");

    for (int i = 19; i < 24; ++i) {
        EXPECT_EQ(shop[i].name, "emptySkill") << i;
        // rfind with start position 0 can match only at the very beginning, which makes this a
        // prefix test.
        EXPECT_EQ(shop[i].text.rfind("test", 0), 0u) << i;
    }
    for (const ShopRow& r : shop) {
        EXPECT_EQ(r.level, 0) << r.name;
        EXPECT_EQ(r.levels[0].price, 0) << r.name;
    }
}

TEST(Tables, ItemRows) {
    const auto items = initialItemArr();
    struct Want {
        int row;
        const char* name;
        double value;
        int room;
        double chance;
        const char* text;
    };
    // The scale of value differs between rows: row 0 holds 0.1 for +10%, while the armor row 46
    // holds 30 for +30%. The text does not reveal which scale a row uses.
    const Want want[] = {
        {0, "Goblin Sword", 0.1, 9, 0.05, "Warriors' Attack Damage +10%"},
        {6, "Consecrated Wand", 0.05, 28, 0.05, "Priests' Attack Damage +5%"},
        {12, "Seraphic Wand", 0.35, 267, 0.03, "Priests' Attack Damage +35%"},
        {27, "Rainbow Totem", 0.15, 83, 0.04, "All Heroes' Attack Damage +15"},
        {28, "Wizard", 0.2, 155, 0.03, "All Heroes' Attack Damage +20%"},
        {37, "Banana", 0.01, 105, 0.03, "Chance to drop bananas"},
        {41, "Nerver-withering Rose", 0.03, 105, 0.03, "Heroes' Health Regen +3%"},
        {46, "Skull Shield", 30, 60, 0.04, "Warriors' Armor +30%"},
        {60, "Willow Vest", 23, 9, 0.05, "Archers' Armor +23%"},
        {66, "Business Man", 0.2, 140, 0.02, "Gold income +20%"},
    };
    for (const Want& w : want) {
        SCOPED_TRACE(w.row);
        const ItemRow& r = items.at(w.row);
        EXPECT_EQ(r.name, w.name);
        // Doubles are compared exactly, so the table must hold the same double as the literal; a
        // value reached by arithmetic may miss in the last bit.
        EXPECT_EQ(r.value, w.value);
        EXPECT_EQ(r.firstRoom, w.room);
        EXPECT_EQ(r.dropChance, w.chance);
        EXPECT_EQ(r.text, w.text);
    }
    std::set<std::string> names;
    for (const ItemRow& r : items) {
        EXPECT_EQ(r.state, 0) << r.name;
        EXPECT_TRUE(names.insert(r.name).second) << "twice: " << r.name;
        EXPECT_FALSE(r.text.empty()) << r.name;
    }
}

// The chest of room 9 is the first that can drop anything, and it tries its candidates in row order.
TEST(Tables, NoItemDropsBeforeRoomNineAndRoomNineOffersFive) {
    const auto items = initialItemArr();
    std::vector<int> roomNine;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        EXPECT_GE(items[i].firstRoom, 9) << items[i].name;
        // With the check above holding, this picks the rows whose first room is exactly 9. A row
        // set too low would also land in the list and fail the comparison below.
        if (items[i].firstRoom <= 9) roomNine.push_back(i);
    }
    EXPECT_EQ(roomNine, (std::vector<int>{0, 13, 45, 56, 60}));
}

TEST(Tables, AchievementRows) {
    const auto ach = initialAchArr();
    struct Want {
        int row;
        const char* kind;
        int target, reward, page;
        const char* text;
    };
    // Kind and target together do not identify a row: rows 2 and 30 are both "Boss" with target 1
    // and differ in reward, page and text.
    const Want want[] = {
        {0, "Kill", 30, 1, 0, "Kill 30 enemies"},
        {2, "Boss", 1, 5, 0, "Defeat Mr Mossroom"},
        {3, "DPS", 1000, 1, 0, "DPS Reaches 1K"},
        {4, "Break", 1, 1, 0, "Break damage limit once"},
        {10, "Break", 50, 2, 1, "Break damage limit 50 times"},
        {17, "God", 1, 1, 2, "Have 1 hero ascended"},
        {23, "Gold", 250000, 5, 3, "Loot 250K Gold"},
        {27, "DPS", 1000000, 10, 4, "DPS Reaches 1M"},
        {29, "God", 5, 3, 4, "Have 5 hero ascended"},
        {30, "Boss", 1, 20, 5, "Defeat Evil Loki"},
        {33, "KillHard", 60, 3, 5, "Kill 60 enemies in Hard"},
        {46, "BossHard", 1, 7, 7, "Defeat Pirate Dorran in Hard"},
        {51, "ThunderSurvive", 120, 20, 8, "Get 120 thunder badges in Survive"},
        {64, "DPS", 50000000, 20, 10, "DPS Reaches 50M"},
        {67, "BossHard", 1, 20, 11, "Defeat Evil Loki in Hard"},
        {68, "Gold", 1000000000, 25, 11, "Loot 1G Gold"},
    };
    for (const Want& w : want) {
        SCOPED_TRACE(w.row);
        const AchRow& r = ach.at(w.row);
        EXPECT_EQ(r.kind, w.kind);
        EXPECT_EQ(r.target, w.target);
        EXPECT_EQ(r.reward, w.reward);
        EXPECT_EQ(r.page, w.page);
        EXPECT_EQ(r.text, w.text);
    }
    // Six rows per page in row order, three on the last page.
    for (int i = 0; i < 69; ++i) {
        // Integer division gives the page: rows 0 to 5 are on page 0, row 30 on page 5, and rows
        // 66 to 68 on page 11.
        EXPECT_EQ(ach[i].page, i / 6) << i;
        EXPECT_EQ(ach[i].state, 0) << i;
        EXPECT_EQ(ach[i].progress, 0) << i;
        EXPECT_EQ(ach[i].unusedZero, 0) << i;
    }
}

TEST(Tables, ServiceIdsSitOnTheElevenMirroredRows) {
    const std::set<int> mirrored = {0, 2, 6, 8, 12, 14, 18, 20, 24, 26, 30};
    const auto ach = initialAchArr("a0,a1,a2,a3,a4,a5,a6,a7,a8,a9,a10");
    int n = 0;
    for (int i = 0; i < 69; ++i) {
        if (mirrored.count(i)) {
            EXPECT_TRUE(ach[i].kind == "Kill" || ach[i].kind == "Boss") << i;
            // The counter moves only on mirrored rows, so ids are handed out in ascending row
            // order: row 0 gets a0, row 6 gets a2 and row 30 gets a10.
            std::string want = "a";
            want += std::to_string(n++);
            EXPECT_EQ(ach[i].serviceId, want) << i;
        } else {
            EXPECT_EQ(ach[i].serviceId, "0000") << i;
        }
    }

    // An empty or missing id leaves its row without one.
    const auto sparse = initialAchArr("x0,,x2");
    EXPECT_EQ(sparse[0].serviceId, "x0");
    // An empty entry still uses up its place: row 2 stays at "0000" and x2 goes to row 6, the
    // third mirrored row, instead of sliding forward. The list ends there, so rows 8 and 30 get
    // nothing.
    EXPECT_EQ(sparse[2].serviceId, "0000");
    EXPECT_EQ(sparse[6].serviceId, "x2");
    EXPECT_EQ(sparse[8].serviceId, "0000");
    EXPECT_EQ(sparse[30].serviceId, "0000");
    for (const AchRow& r : initialAchArr("")) EXPECT_EQ(r.serviceId, "0000");

    // The build's ids: distinct, and never one of the two markers.
    const auto built = initialAchArr();
    std::set<std::string> ids;
    for (int row : mirrored) {
        const std::string& id = built[row].serviceId;
        // The skip has to come before the insert, since several rows may share "0000" and would be
        // reported as duplicates.
        if (id == "0000") continue;  // a release may leave a row unmirrored
        EXPECT_NE(id, "1111");
        EXPECT_TRUE(ids.insert(id).second) << "twice: " << id;
    }
}

TEST(Tables, RanksTipsAndNames) {
    EXPECT_EQ(initialRankTimeCheck(), (std::vector<TimeRank>{
                                          {90, "Thunder"}, {180, "Eagle"}, {360, "Rabbit"}, {620, "Turtle"}, {900, "Snail"}}));
    EXPECT_EQ(initialTipsArr(), (std::vector<std::string>{"hireMage", "toBattle", "dragHero", "newArcher", "newPriest",
                                                          "FreeHero", "LeaveBattleTip", "hardSurviveTip"}));
    const auto types = heroTypeNames();
    EXPECT_EQ(types[0], "Warrior");
    EXPECT_EQ(types[7], "Freyja");
    EXPECT_EQ(types[11], "Vidar");
    const auto men = heroManNickNames();
    EXPECT_EQ(men.front(), "John");
    EXPECT_EQ(men[12], "Dorran");
    EXPECT_EQ(men.back(), "Lucas");
    const auto women = heroWomanNickNames();
    EXPECT_EQ(women.front(), "Amy");
    EXPECT_EQ(women[16], "Tessaly");
    EXPECT_EQ(women.back(), "Melody");
    // A set drops repeats, so equal sizes mean no name occurs twice. Each list is checked on its
    // own; a name in both would pass.
    EXPECT_EQ(std::set<std::string>(men.begin(), men.end()).size(), men.size());
    EXPECT_EQ(std::set<std::string>(women.begin(), women.end()).size(), women.size());
}

// The game manager starts from these tables, and a reset brings them back.
TEST(Tables, GameStateStartsFromTheTables) {
    // The first reset clears whatever an earlier test in the same process left behind; the second
    // is the one being tested. The values written between them are nonzero, so reading 0
    // afterwards shows they were really replaced.
    GM::resetState();
    GM::s.ItemArr[0].state = 2;
    GM::s.ShopArr[6].level = 3;
    GM::s.AchArr[5].progress = 77;
    GM::resetState();
    EXPECT_EQ(GM::s.ItemArr[0].state, 0);
    EXPECT_EQ(GM::s.ShopArr[6].level, 0);
    EXPECT_EQ(GM::s.AchArr[5].progress, 0);
    EXPECT_EQ(GM::s.SkillArr.size(), 17u);
    EXPECT_EQ(GM::s.skillUnlcok, initialSkillUnlcok());
}

} // namespace
