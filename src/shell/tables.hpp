#pragma once
// The fixed data tables of the game manager: skills, skill shop, items, awards, clear-time
// ranks, room times, tutorial words, class-skill unlock slots and the name lists.
// Rows keep their fixed order: the row index is the identity of a skill, shop row, item or
// award everywhere (buttons, icons, translated texts, saved lists). The members of each row
// follow the table's columns in order; the comment gives the column number.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct SkillRow {
    int progress = 0;      // 0: progress toward the cooldown
    int cooldown = 0;      // 1: cooldown in ticks of 5 frames
    int available = 0;     // 2: 0 no, 1 yes (saved)
    std::string keyLabel;  // 3: label of the keyboard key
    int charges = 0;       // 4: charges / stored uses
    std::string name;      // 5: skill name
    int keyCode = 0;       // 6: key code (saved)
};

struct ShopLevel {
    double value = 0;  // value in force at this level
    int price = 0;     // diamonds to reach this level from the one below
};

struct ShopRow {
    int level = 0;                   // 0: level 0..5 (saved)
    std::array<ShopLevel, 6> levels; // 1: [value, price] per level
    std::string name;                // 2: name, the key of the tuning value it sets
    std::string text;                // 3: description
};

struct ItemRow {
    int state = 0;          // 0: 0 not owned, 1 owned and new, 2 owned and seen (saved)
    double value = 0;       // 1: effect value
    std::string name;       // 2: name, the key of its bonus group
    int firstRoom = 0;      // 3: can drop only from this room on
    int unusedNumber = 0;   // 4: read by nothing
    double dropChance = 0;  // 5: drop chance of a treasure chest
    std::string text;       // 6: description
};

struct AchRow {
    int state = 0;          // 0: 0 open, 1 reached, 2 claimed (saved)
    int progress = 0;       // 1: progress (saved)
    int target = 0;         // 2: reached when progress >= target
    int reward = 0;         // 3: diamonds paid on claim
    int unusedZero = 0;     // 4: always 0
    std::string kind;       // 5: counter kind ("Kill", "Boss", ...)
    int page = 0;           // 6: page of the awards panel
    std::string text;       // 7: description
    std::string title;      // 8: a text nothing uses
    std::string unused9;    // 9: a column nothing uses
    std::string serviceId;  // 10: game-service id, "0000" when none, "1111" once confirmed
};

// [frames, rank]: a clear-time rank, or the best clear time of a room ([0, "empty"] for none).
struct TimeRank {
    int frames = 0;
    std::string rank = "empty";
    bool operator==(const TimeRank&) const = default;
};

std::vector<SkillRow> initialSkillArr();       // 17 rows
std::vector<ShopRow> initialShopArr();         // 24 rows
std::vector<ItemRow> initialItemArr();         // 67 rows
std::vector<AchRow> initialAchArr();           // 69 rows
// The award table with the game-service ids taken from a comma-separated list, in the order
// of the mirrored rows 0, 2, 6, 8, 12, 14, 18, 20, 24, 26, 30; a missing or empty id gives "0000".
// initialAchArr() uses the ids of the build settings.
std::vector<AchRow> initialAchArr(std::string_view serviceIdList);
std::vector<TimeRank> initialRankTimeCheck();  // 5 pairs
std::vector<TimeRank> initialRoomTimeArr();    // two [0, "empty"] entries
std::vector<std::string> initialTipsArr();     // 8 words
std::vector<int> initialSkillUnlcok();         // [5, 5, 5, 5, 0]
std::vector<std::string> heroTypeNames();      // 12 names, index = hero type
std::vector<std::string> heroManNickNames();   // 59 names
std::vector<std::string> heroWomanNickNames(); // 54 names

// Instance names of the skill buttons of the battle screen, by skill row.
extern const std::array<const char*, 17> kSkillButtonNames;

} // namespace shell
