// The fixed data of the game manager. Texts are the game's own English texts, letter for
// letter; the translated tables follow the same row order.
#include "shell/tables.hpp"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "shell/numeric.hpp"

// The game-service ids of the award rows that the platform mirrors: a build setting, comma
// separated, in the order of kServiceRows below.
#ifndef VALDRUN_ACH_SERVICE_IDS
#define VALDRUN_ACH_SERVICE_IDS ""
#endif

namespace shell {

namespace {

// ---------------------------------------------------------------------------------------
// Skills and the skill shop

SkillRow skill(int cooldown, const char* key, const char* name, int keyCode) {
    // Progress, availability and charges are not set here, so they keep the zero defaults of
    // SkillRow: a skill from this table starts not available and with no stored use.
    SkillRow r;
    r.cooldown = cooldown;
    r.keyLabel = key;
    r.name = name;
    r.keyCode = keyCode;
    return r;
}

// Values and prices are separate lists, so each table row reads as two runs of six; they are
// paired by position into levels 0 to 5. The row's own level stays 0.
ShopRow shop(const char* name, std::initializer_list<double> values, std::initializer_list<int> prices,
             const char* text) {
    ShopRow r;
    std::size_t i = 0;
    // at() checks the index, so a seventh entry throws std::out_of_range instead of writing past
    // the array. A list shorter than six is accepted and leaves zeros in the remaining levels.
    for (double v : values) r.levels.at(i++).value = v;
    // The index starts again so that prices land beside the values of the same level. For Strike,
    // levels[1] becomes value 6 and price 4; the leading price of 0 belongs to level 0, which is
    // where a row begins.
    i = 0;
    for (int p : prices) r.levels.at(i++).price = p;
    r.name = name;
    r.text = text;
    return r;
}

// ---------------------------------------------------------------------------------------
// Items

ItemRow item(const char* name, double value, int firstRoom, double dropChance, std::string text) {
    // Each item row is built here, so the ownership state starts at 0 (not owned) for all of them.
    // The parameter order follows the table text below, not the column order of ItemRow.
    ItemRow r;
    r.value = value;
    r.name = name;
    r.firstRoom = firstRoom;
    r.dropChance = dropChance;
    // The text arrives by value and is not used again, so it can be moved into the row.
    r.text = std::move(text);
    return r;
}

// "<lead><value x 100>%", the percent written without decimals.
std::string percentOf(const char* lead, double fraction) {
    // Rounding comes after the multiplication because a decimal fraction times 100 need not be an
    // exact whole number in a double. For example, "Gold income +" with 0.1 gives "Gold income
    // +10%".
    return lead + std::to_string(roundedInt(fraction * 100)) + "%";
}

// "<lead><value>%" for the armor items, whose value already is a whole percent.
std::string wholePercent(const char* lead, double percent) {
    // The value goes in without the factor of 100: 25 gives "+25%", where percentOf would write
    // "+2500%". An armor item must therefore be given 25 and not 0.25.
    return lead + std::to_string(roundedInt(percent)) + "%";
}

// This and the helpers after it pass one value both to the effect column and to the description,
// so the two cannot drift apart when a number in the table changes. The value here is a fraction:
// 0.15 stores 0.15 and reads "+15%".
ItemRow warriorAttack(const char* n, double v, int room, double chance) {
    return item(n, v, room, chance, percentOf("Warriors' Attack Damage +", v));
}
ItemRow priestAttack(const char* n, double v, int room, double chance) {
    return item(n, v, room, chance, percentOf("Priests' Attack Damage +", v));
}
ItemRow mageAttack(const char* n, double v, int room, double chance) {
    return item(n, v, room, chance, percentOf("Mages' Attack Damage +", v));
}
ItemRow archerAttack(const char* n, double v, int room, double chance) {
    return item(n, v, room, chance, percentOf("Archers' Attack Damage +", v));
}
// Used for the bonuses that name no single class. Rainbow Totem belongs to the same group but
// calls item() directly, because its text differs from what this helper would build.
ItemRow allAttack(const char* n, double v, int room, double chance) {
    return item(n, v, room, chance, percentOf("All Heroes' Attack Damage +", v));
}
ItemRow maxHealth(const char* n, double v, int room, double chance) {
    return item(n, v, room, chance, percentOf("Heroes' Maximum Health +", v));
}
// Small fractions: 0.01 is shown as "+1%" and 0.05 as "+5%". A step finer than 0.01 would not show
// in the text, since the percent is written as a whole number.
ItemRow regen(const char* n, double v, int room, double chance) {
    return item(n, v, room, chance, percentOf("Heroes' Health Regen +", v));
}
// The armor helpers switch to wholePercent, so the stored effect value is a number such as 25 or
// 50. Code that reads ItemRow::value has to treat armor rows on this scale and the attack, health,
// regen and gold rows as fractions.
ItemRow warriorArmor(const char* n, double v, int room, double chance) {
    return item(n, v, room, chance, wholePercent("Warriors' Armor +", v));
}
ItemRow priestArmor(const char* n, double v, int room, double chance) {
    return item(n, v, room, chance, wholePercent("Priests' Armor +", v));
}
ItemRow mageArmor(const char* n, double v, int room, double chance) {
    return item(n, v, room, chance, wholePercent("Mages' Armor +", v));
}
ItemRow archerArmor(const char* n, double v, int room, double chance) {
    return item(n, v, room, chance, wholePercent("Archers' Armor +", v));
}
// Back to the fraction scale of the attack helpers: 0.2 is stored as it is and described as
// "+20%".
ItemRow goldIncome(const char* n, double v, int room, double chance) {
    return item(n, v, room, chance, percentOf("Gold income +", v));
}

// ---------------------------------------------------------------------------------------
// Awards

struct AchSpec {
    // Must be spelled exactly as one of the strings tested in achText, capitals included; any
    // other word gives the award an empty description.
    const char* kind;
    int target;
    int reward;
    // Counted from 0. The table fills pages in row order with six awards each, so the page equals
    // the row index divided by 6: row 17 is on page 2 and row 66 on page 11, the last page, which
    // holds three.
    int page;
};

// Award rows mirrored by the platform's game services, in the order of the build setting.
constexpr int kServiceRows[] = {0, 2, 6, 8, 12, 14, 18, 20, 24, 26, 30};

// Display names of the six chapter bosses, in the order of their award rows.
constexpr const char* kBossNames[] = {"Mr Mossroom", "Pirate Dorran", "Evil Girl", "Golem", "Titan", "Evil Loki"};

// An award target in short form: 1000 -> "1K", 50000000 -> "50M", 1000000000 -> "1G".
std::string shortTarget(int n) {
    // The largest unit is tried first, so 1000000 becomes "1M" and not "1000K". Only exact
    // multiples are shortened: 250000 gives "250K", while 1500 would stay "1500". The lower bound
    // also keeps 0, which divides evenly by everything, from turning into "0G".
    if (n >= 1000000000 && n % 1000000000 == 0) return std::to_string(n / 1000000000) + "G";
    if (n >= 1000000 && n % 1000000 == 0) return std::to_string(n / 1000000) + "M";
    if (n >= 1000 && n % 1000 == 0) return std::to_string(n / 1000) + "K";
    return std::to_string(n);
}

// Kinds are compared as whole strings, so "Kill" does not catch "KillHard" and the order of the
// tests does not matter. The boss index is read only for the two boss kinds; other callers can
// pass anything, and the table builder passes 0.
std::string achText(std::string_view kind, int target, int bossIndex) {
    // Written with all digits for the counting kinds, so a target of 1000 reads "Kill 1000
    // enemies". DPS and Gold, whose targets run into the millions, use shortTarget instead.
    const std::string n = std::to_string(target);
    if (kind == "Kill") return "Kill " + n + " enemies";
    if (kind == "KillHard") return "Kill " + n + " enemies in Hard";
    if (kind == "KillSurvive") return "Kill " + n + " enemies in Survive";
    if (kind == "Thunder") return "Get " + n + " thunder badges";
    if (kind == "ThunderHard") return "Get " + n + " thunder badges in Hard";
    if (kind == "ThunderSurvive") return "Get " + n + " thunder badges in Survive";
    // The index is not checked, so it must lie in 0 to 5. The first operand is made a std::string
    // because two character pointers cannot be joined with +.
    if (kind == "Boss") return std::string("Defeat ") + kBossNames[bossIndex];
    if (kind == "BossHard") return std::string("Defeat ") + kBossNames[bossIndex] + " in Hard";
    if (kind == "DPS") return "DPS Reaches " + shortTarget(target);
    // A target of 1 has its own wording, "once"; 50 gives "Break damage limit 50 times". Both
    // branches have to be std::string for the conditional expression to have one type.
    if (kind == "Break") return target == 1 ? std::string("Break damage limit once") : "Break damage limit " + n + " times";
    if (kind == "Gold") return "Loot " + shortTarget(target) + " Gold";
    if (kind == "God") return "Have " + n + " hero ascended";
    return {};
}

// Position carries meaning in several ways here: kServiceRows points at rows by number, and the
// n-th "Boss" or "BossHard" row takes the n-th name of kBossNames. Inserting or moving a row
// shifts these links as well as the row identity used by saved lists. The numbers listed in
// kServiceRows are exactly the "Kill" and "Boss" rows.
constexpr AchSpec kAchSpecs[] = {
    {"Kill", 30, 1, 0},                  // 0
    {"Thunder", 30, 5, 0},               // 1
    {"Boss", 1, 5, 0},                   // 2
    {"DPS", 1000, 1, 0},                 // 3
    {"Break", 1, 1, 0},                  // 4
    {"Gold", 10000, 1, 0},               // 5
    {"Kill", 100, 3, 1},                 // 6
    {"Thunder", 60, 10, 1},              // 7
    {"Boss", 1, 7, 1},                   // 8
    {"DPS", 50000, 3, 1},                // 9
    {"Break", 50, 2, 1},                 // 10
    {"Gold", 50000, 3, 1},               // 11
    {"Kill", 300, 8, 2},                 // 12
    {"Thunder", 90, 15, 2},              // 13
    {"Boss", 1, 9, 2},                   // 14
    {"DPS", 200000, 5, 2},               // 15
    {"Break", 100, 3, 2},                // 16
    {"God", 1, 1, 2},                    // 17
    {"Kill", 500, 10, 3},                // 18
    {"Thunder", 120, 20, 3},             // 19
    {"Boss", 1, 12, 3},                  // 20
    {"DPS", 500000, 8, 3},               // 21
    {"Break", 200, 5, 3},                // 22
    {"Gold", 250000, 5, 3},              // 23
    {"Kill", 1000, 20, 4},               // 24
    {"Thunder", 180, 30, 4},             // 25
    {"Boss", 1, 15, 4},                  // 26
    {"DPS", 1000000, 10, 4},             // 27
    {"Gold", 1000000, 10, 4},            // 28
    {"God", 5, 3, 4},                    // 29
    {"Boss", 1, 20, 5},                  // 30
    {"God", 9, 5, 5},                    // 31
    {"Break", 500, 8, 5},                // 32
    {"KillHard", 60, 3, 5},              // 33
    {"KillSurvive", 60, 3, 5},           // 34
    {"DPS", 10000000, 15, 5},            // 35
    {"KillHard", 120, 5, 6},             // 36
    {"KillSurvive", 120, 5, 6},          // 37
    {"ThunderHard", 30, 5, 6},           // 38
    {"ThunderSurvive", 30, 5, 6},        // 39
    {"BossHard", 1, 5, 6},               // 40
    {"Gold", 10000000, 15, 6},           // 41
    {"KillHard", 300, 8, 7},             // 42
    {"KillSurvive", 300, 8, 7},          // 43
    {"ThunderHard", 60, 10, 7},          // 44
    {"ThunderSurvive", 60, 10, 7},       // 45
    {"BossHard", 1, 7, 7},               // 46
    {"Break", 1000, 10, 7},              // 47
    {"KillHard", 500, 10, 8},            // 48
    {"KillSurvive", 500, 10, 8},         // 49
    {"ThunderHard", 90, 15, 8},          // 50
    {"ThunderSurvive", 120, 20, 8},      // 51
    {"BossHard", 1, 9, 8},               // 52
    {"Gold", 100000000, 20, 8},          // 53
    {"KillHard", 1000, 20, 9},           // 54
    {"KillSurvive", 1000, 20, 9},        // 55
    {"ThunderHard", 120, 20, 9},         // 56
    {"ThunderSurvive", 180, 30, 9},      // 57
    {"BossHard", 1, 12, 9},              // 58
    {"Break", 2000, 15, 9},              // 59
    {"ThunderHard", 180, 30, 10},        // 60
    {"ThunderSurvive", 300, 50, 10},     // 61
    {"BossHard", 1, 15, 10},             // 62
    {"God", 12, 10, 10},                 // 63
    {"DPS", 50000000, 20, 10},           // 64
    {"Break", 3000, 20, 10},             // 65
    {"DPS", 100000000, 25, 11},          // 66
    {"BossHard", 1, 20, 11},             // 67
    {"Gold", 1000000000, 25, 11},        // 68
};

} // namespace

// ---------------------------------------------------------------------------------------

const std::array<const char*, 17> kSkillButtonNames = {
    "strikeSkillBtn",     "healSkillBtn",    "mageSkillBtn",    "archerSkillBtn",     "holyStrikeSkillBtn",
    "thunderStrikeSkillBtn", "bigHealSkillBtn", "birdSkillBtn",  "iceDropSkillBtn",    "iceBreakSkillBtn",
    "weakSkillBtn",       "powerUpSkillBtn", "inspireSkillBtn", "immuneSkillBtn",     "punishSkillBtn",
    "reviveSkillBtn",     "bloodDrinkSkillBtn",
};

// The row order matches kSkillButtonNames and the first 17 shop rows: row 5 is Thunderbolt in both
// tables and "thunderStrikeSkillBtn" among the buttons. The label and the key code state the same
// key twice (Q and 81, 3 and 51), so change both together. Cooldowns are in ticks, so Strike's 70
// means 350 frames.
std::vector<SkillRow> initialSkillArr() {
    return {
        skill(70, "Q", "Strike", 81),         skill(90, "R", "Heal", 82),
        skill(80, "W", "Chill", 87),          skill(120, "E", "Mark", 69),
        skill(366, "A", "Holy Strike", 65),   skill(360, "S", "Thunderbolt", 83),
        skill(380, "V", "Binding Heal", 86),  skill(230, "C", "Golden Bird", 67),
        skill(360, "Z", "Glacial Tomb", 90),  skill(492, "X", "Frostbite", 88),
        skill(180, "D", "Exhaust", 68),       skill(400, "F", "Blood Boil", 70),
        skill(480, "3", "Inspire", 51),       skill(320, "1", "Immune", 49),
        skill(330, "2", "Punish", 50),        skill(520, "4", "Revive", 52),
        skill(300, "5", "Bloodlust", 53),
    };
}

std::vector<ShopRow> initialShopArr() {
    std::vector<ShopRow> rows = {
        shop("Strike", {5, 6, 7, 8, 9, 10}, {0, 4, 8, 12, 16, 20},
             "Taunts and deals damage to the enemy. Upgrade to increase damage"),
        shop("Heal", {3, 4, 5, 6, 7, 8}, {0, 5, 9, 13, 17, 21},
             "Heals the hero with the lowest health. Upgrade to increase healing power"),
        shop("Chill", {5, 6, 7, 8, 9, 10}, {0, 6, 10, 14, 18, 22},
             "Deals huge damage to the enemy. Upgrade to increase damage"),
        shop("Mark", {2, 2.5, 3, 3.5, 4, 5}, {0, 7, 11, 15, 19, 23},
             "Marks the enemy as Vulnerable, and any hero skill against Vulnerable target will deal bonus damage. "
             "Upgrade to deal more bonus damage"),
        shop("Holy Strike", {0.85, 0.8, 0.75, 0.7, 0.65, 0.6}, {0, 10, 15, 20, 25, 30},
             "Decreases the enemy's armor. Upgrade to decrease more armor"),
        shop("Thunderbolt", {9, 11, 13, 15, 17, 19}, {0, 10, 15, 20, 25, 30},
             "Summons Lightning from the sky, damaging the enemy. Upgrade to increase damage"),
        shop("Binding Heal", {380, 340, 300, 260, 220, 180}, {0, 10, 16, 22, 28, 32},
             "Heals all nearby allies. Upgrade to decrease cooldown time"),
        shop("Golden Bird", {90, 120, 150, 180, 210, 240}, {0, 8, 14, 20, 26, 32},
             "Hits the enemy and increases duration of debuffs on the enemy. Upgrade to increase the duration of "
             "debuffs"),
        shop("Glacial Tomb", {10, 12, 14, 16, 18, 20}, {0, 10, 16, 22, 28, 34},
             "Summons ancient ice to deal huge damage to the enemy. Upgrade to increase damage"),
        shop("Frostbite", {60, 90, 120, 150, 180, 210}, {0, 12, 18, 24, 30, 36},
             "Controls ice to chill and freeze the enemy. Upgrade to increase frozen duration"),
        shop("Exhaust", {0.75, 0.7, 0.65, 0.6, 0.55, 0.5}, {0, 12, 18, 24, 30, 36},
             "Exhausts the enemy, reducing its attack damage. Upgrade to reduce more enemy damage"),
        shop("Blood Boil", {180, 240, 300, 360, 420, 480}, {0, 15, 20, 25, 30, 35},
             "Vidar invigorates herself and all nearby allies, granting them a surge attack damage for a period of "
             "time. Upgrade to increase skill duration"),
        shop("Inspire", {0, 120, 150, 180, 210, 240}, {0, 6, 12, 18, 24, 30},
             "Increases all the heroes' attack speed for a period of time. Upgrade to increase skill duration"),
        shop("Immune", {0, 180, 210, 240, 270, 300}, {0, 10, 18, 26, 34, 42},
             "Makes all Heroes completely immune to enemy attack for a period of time. Upgrade to increase skill "
             "duration"),
        shop("Punish", {0, 3, 5, 8, 10, 12}, {0, 8, 16, 24, 32, 40},
             "Summons a fire ball from the sky, dealing huge damage to the enemy. Upgrade to increase damage"),
        shop("Revive", {0, 1, 2, 3, 4, 5}, {0, 12, 20, 28, 36, 44},
             "Revives an incapacitated hero. Upgrade to revive more heroes at once"),
        shop("Bloodlust", {0, 0.2, 0.3, 0.4, 0.5, 0.6}, {0, 9, 18, 27, 36, 45},
             "All heroes' attacks can overheal them for a while. Upgrade to increase healing power"),
        shop("Rend", {100, 120, 140, 160, 180, 200}, {0, 10, 25, 40, 55, 70},
             "Makes it easier to break the damage limit"),
        shop("Strong", {0, 0.3, 0.6, 1, 1.5, 2}, {0, 15, 30, 45, 60, 75}, "Increases all heroes' Maximum Health"),
    };
    // Five spare rows that no screen shows; their pairs are never applied.
    for (int i = 19; i <= 23; ++i) {
        // The levels are left at their defaults, so each value and price is 0. The loop counter
        // equals the row's index, as 19 rows come before: the row at index 19 gets the text
        // "test19". These rows bring the table to its 24 entries, so removing them would change
        // its length.
        ShopRow r;
        r.name = "emptySkill";
        r.text = "test" + std::to_string(i);
        rows.push_back(r);
    }
    return rows;
}

// Items stand in groups by effect, and inside each group the first room rises while the value
// never falls. The lowest first room is 9, so nothing in this table can drop before that. Where
// the wording does not fit a helper, as for Apple, Banana and Chef, the row gives its whole text
// to item(). A new item belongs at the end, even if that breaks the grouping, because an index in
// the middle is already taken.
std::vector<ItemRow> initialItemArr() {
    return {
        warriorAttack("Goblin Sword", 0.1, 9, 0.05),             // 0
        warriorAttack("Tooth Necklace", 0.15, 48, 0.04),         // 1
        warriorAttack("Ruby Ring", 0.2, 108, 0.03),              // 2
        warriorAttack("Howling Sword", 0.25, 148, 0.03),         // 3
        warriorAttack("Golden Sword", 0.4, 214, 0.03),           // 4
        warriorAttack("Sword of Honor", 0.5, 283, 0.03),         // 5
        priestAttack("Consecrated Wand", 0.05, 28, 0.05),        // 6
        priestAttack("Lovely Necklace", 0.1, 68, 0.04),          // 7
        priestAttack("Wand of Happiness", 0.15, 98, 0.03),       // 8
        priestAttack("Dedicator's Necklace", 0.2, 133, 0.03),    // 9
        priestAttack("Diamond Ring", 0.25, 152, 0.03),           // 10
        priestAttack("Crystal Necklace", 0.3, 211, 0.03),        // 11
        priestAttack("Seraphic Wand", 0.35, 267, 0.03),          // 12
        mageAttack("Goblin Bone Wand", 0.05, 9, 0.05),           // 13
        mageAttack("Wizard Mask", 0.1, 39, 0.04),                // 14
        mageAttack("Elven Wand", 0.15, 79, 0.03),                // 15
        mageAttack("Old Scroll", 0.2, 109, 0.03),                // 16
        mageAttack("Moonstone Wand", 0.3, 145, 0.03),            // 17
        mageAttack("Ring of Eternal Light", 0.4, 205, 0.03),     // 18
        mageAttack("Icefury Wand", 0.5, 305, 0.03),              // 19
        archerAttack("Hunting Bow", 0.1, 29, 0.05),              // 20
        archerAttack("Skull Ring", 0.15, 55, 0.04),              // 21
        archerAttack("Elven Bow", 0.2, 85, 0.03),                // 22
        archerAttack("Ranger Bow", 0.25, 135, 0.03),             // 23
        archerAttack("Emerald Ring", 0.4, 215, 0.03),            // 24
        archerAttack("Windrunner's Bow", 0.5, 275, 0.03),        // 25
        allAttack("Crown", 0.1, 38, 0.05),                       // 26
        item("Rainbow Totem", 0.15, 83, 0.04, "All Heroes' Attack Damage +15"),  // 27: no percent sign
        allAttack("Wizard", 0.2, 155, 0.03),                     // 28
        allAttack("Victory Key", 0.25, 210, 0.02),               // 29
        allAttack("Angel Wings", 0.3, 300, 0.02),                // 30
        maxHealth("Dumbbell", 0.1, 20, 0.05),                    // 31
        maxHealth("Blessed Gloves", 0.2, 60, 0.04),              // 32
        maxHealth("Dragon Heart", 0.3, 90, 0.03),                // 33
        maxHealth("Lost Book", 0.4, 140, 0.02),                  // 34
        maxHealth("Life Crystal", 0.5, 255, 0.02),               // 35
        item("Apple", 0.01, 45, 0.05, "Chance to drop apples"),  // 36
        item("Banana", 0.01, 105, 0.03, "Chance to drop bananas"),  // 37
        item("Chef", 0.01, 225, 0.02, "Chance to drop pizzas"),  // 38
        regen("Torch", 0.01, 20, 0.05),                          // 39
        regen("Reanimated Ring", 0.02, 60, 0.04),                // 40
        regen("Nerver-withering Rose", 0.03, 105, 0.03),         // 41
        regen("Princess Bless", 0.04, 150, 0.02),                // 42
        regen("Frog Prince", 0.05, 190, 0.02),                   // 43
        regen("Phoenix Feather", 0.05, 260, 0.02),               // 44
        warriorArmor("Crafted Armor", 25, 9, 0.05),              // 45
        warriorArmor("Skull Shield", 30, 60, 0.04),              // 46
        warriorArmor("Mystical Stone", 35, 90, 0.03),            // 47
        warriorArmor("Warlord's Armor", 40, 140, 0.02),          // 48
        warriorArmor("Dark Crystal Helm", 45, 215, 0.02),        // 49
        warriorArmor("Dragon Skin", 50, 300, 0.02),              // 50
        priestArmor("Blessed Coverings", 20, 28, 0.05),          // 51
        priestArmor("Prescience Hat", 25, 59, 0.04),             // 52
        priestArmor("Embrace of Love", 30, 99, 0.03),            // 53
        priestArmor("Spring Tiara", 35, 145, 0.02),              // 54
        priestArmor("Amulet of Flowing Light", 40, 220, 0.02),   // 55
        mageArmor("Void Gorget", 20, 9, 0.05),                   // 56
        mageArmor("Chillwind Hat", 25, 80, 0.04),                // 57
        mageArmor("Frostweave Tunic", 30, 135, 0.03),            // 58
        mageArmor("Icecaller Suit", 40, 240, 0.02),              // 59
        archerArmor("Willow Vest", 23, 9, 0.05),                 // 60
        archerArmor("Elementalist's Suit", 36, 55, 0.04),        // 61
        archerArmor("Ranger Hat", 40, 95, 0.03),                 // 62
        archerArmor("Windchaser Wraps", 45, 135, 0.02),          // 63
        archerArmor("Racing Goggles", 50, 245, 0.02),            // 64
        goldIncome("Greedy Coin", 0.1, 50, 0.02),                // 65
        goldIncome("Business Man", 0.2, 140, 0.02),              // 66
    };
}

std::vector<AchRow> initialAchArr(std::string_view serviceIdList) {
    // Split the comma-separated ids; a missing or empty entry leaves its row without an id.
    std::vector<std::string> ids;
    // The bound is <= so that an empty entry at the very end still counts: "a," gives "a" and "".
    // Tracing "a,,b", whose size is 4: start 0 gives "a", start 2 gives "", start 3 gives "b", and
    // start 5 ends the loop.
    for (std::size_t start = 0; start <= serviceIdList.size();) {
        std::size_t comma = serviceIdList.find(',', start);
        // Without a further comma the entry runs to the end of the list. The replacement also ends
        // the loop: npos + 1 would wrap round to 0 and the splitting would begin again for ever.
        if (comma == std::string_view::npos) comma = serviceIdList.size();
        // The entry is copied into a string of its own, so the caller's list need not outlive the
        // call. Nothing is trimmed: a space after a comma becomes part of the id. When start
        // equals the size, substr is still valid and gives an empty entry.
        ids.emplace_back(serviceIdList.substr(start, comma - start));
        start = comma + 1;
    }

    std::vector<AchRow> rows;
    rows.reserve(std::size(kAchSpecs));
    // Two separate counters, because the normal and the hard boss awards each go through
    // kBossNames from the beginning. Row 2, the first "Boss", and row 40, the first "BossHard",
    // both name Mr Mossroom. Each kind has six rows, which uses up the six names; a seventh would
    // index past the array.
    int bossN = 0;
    int bossHardN = 0;
    for (const AchSpec& s : kAchSpecs) {
        // State and progress stay 0, so each award starts open. The columns that nothing uses keep
        // their defaults too.
        AchRow r;
        r.target = s.target;
        r.reward = s.reward;
        r.kind = s.kind;
        r.page = s.page;
        // Stays 0 for the other kinds, where achText does not look at it.
        int boss = 0;
        if (r.kind == "Boss") boss = bossN++;
        if (r.kind == "BossHard") boss = bossHardN++;
        r.text = achText(r.kind, s.target, boss);
        // Set on every row first, as the mark for "no id"; the loop after this one replaces it
        // only where the list supplies something.
        r.serviceId = "0000";
        // The move has to be last, since the row's kind is still read for the boss counters and
        // the description above.
        rows.push_back(std::move(r));
    }
    // Runs after the table is complete because it addresses rows by number, up to 30. Ids are
    // matched by position, so an empty entry keeps its place: ",x" leaves row 0 at "0000" and
    // gives "x" to row 2. Ids beyond the eleventh are ignored, and a short list leaves the later
    // rows unchanged.
    for (std::size_t i = 0; i < std::size(kServiceRows); ++i)
        if (i < ids.size() && !ids[i].empty()) rows[static_cast<std::size_t>(kServiceRows[i])].serviceId = ids[i];
    return rows;
}

// The setting is a macro, so the ids are fixed when this file is compiled. The overload with a
// parameter allows the same table to be built from another list without rebuilding.
std::vector<AchRow> initialAchArr() { return initialAchArr(VALDRUN_ACH_SERVICE_IDS); }

// The limits are frame counts in rising order, so a search from the front meets the tightest rank
// first. A new rank has to be put in at its place by frames, not simply at the end.
std::vector<TimeRank> initialRankTimeCheck() {
    return {{90, "Thunder"}, {180, "Eagle"}, {360, "Rabbit"}, {620, "Turtle"}, {900, "Snail"}};
}

// Both entries equal a default-constructed TimeRank, so comparing with TimeRank{} tells an unset
// time from a recorded one. The word is needed as well as the 0, since the comparison covers both
// members.
std::vector<TimeRank> initialRoomTimeArr() { return {{0, "empty"}, {0, "empty"}}; }

// The words are keys and not display text, and their capitals are uneven ("hireMage" but
// "FreeHero"). String comparison is case-sensitive, so tidying the spelling here would stop a
// lookup by the old word from matching.
std::vector<std::string> initialTipsArr() {
    return {"hireMage", "toBattle", "dragHero", "newArcher", "newPriest", "FreeHero", "LeaveBattleTip", "hardSurviveTip"};
}

std::vector<int> initialSkillUnlcok() { return {5, 5, 5, 5, 0}; }

// The position is the hero type: 0 is Warrior, 3 is Archer, 4 is Tyr and 11 is Vidar. Inserting a
// name would renumber each type after it.
std::vector<std::string> heroTypeNames() {
    return {"Warrior", "Priest", "Mage", "Archer", "Tyr", "Thor", "Frigga", "Freyja", "Odin", "Ullr", "Nott", "Vidar"};
}

// This list has 59 names and the women's list 54, so an index must be drawn against the size of
// the list it is used on: 55 is valid here but past the end there.
std::vector<std::string> heroManNickNames() {
    return {"John",  "James", "David",  "Robert", "Will",  "Paul",  "Peter", "Dan",    "Kevin", "Ric",
            "Chars", "Jason", "Dorran", "Chris",  "Jack",  "Alex",  "Edward", "Tony",  "Henry", "Alan",
            "Tom",   "Steven", "Andrew", "Frank", "Matt",  "Louis", "Martin", "Sam",   "Leo",   "Brian",
            "Sean",  "Karl",  "Nick",   "Ryan",   "Simon", "Mario", "Vic",   "Ivan",   "Mars",  "Adam",
            "Ray",   "Aur",   "King",   "Vin",    "Dennis", "Harry", "Bob",  "Bill",   "Oscar", "Phi",
            "Ben",   "Jim",   "Jeff",   "Scott",  "Just",  "Roy",   "Hans",  "Ama",    "Lucas"};
}

// Valid indexes are 0 to 53. Taking the bound from size() keeps a caller right when names are
// added or removed.
std::vector<std::string> heroWomanNickNames() {
    return {"Amy",    "Mary",   "Anna",   "Maria",  "Sarah",  "Jess",   "Jen",    "Rachel", "Lisa",
            "Angela", "Emily",  "Eva",    "Jenny",  "Alice",  "Cindy",  "Linda",  "Tessaly", "Susan",
            "Claire", "Judy",   "Helen",  "Karen",  "Nana",   "Julia",  "Lucy",   "Kate",   "Betty",
            "Laura",  "Ellen",  "Elena",  "Nancy",  "Wendy",  "Sophia", "Gina",   "Diana",  "Doris",
            "Fiona",  "Caro",   "Jessie", "Lulu",   "Cherry", "Bonnie", "Isa",    "Rita",   "Ruby",
            "Mira",   "Iris",   "Queen",  "Lina",   "Gloria", "Barbie", "Phoebe", "Joanna", "Melody"};
}

} // namespace shell
