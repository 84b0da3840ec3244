/*
 * Checks the rules that turn heroes, enemies, shop rows and item rows into fight numbers, and the
 * damage and armor sums built on them. The rules read and write the global state in shell::GM::s,
 * so a test first sets fields there, then calls a FightData function, then reads the unit or the
 * global state back. Random draws come from a script that the test fills before the call. Many
 * expected values sit just beside a cut or a rounding edge, so they pin where a fraction is
 * dropped as well as the formula.
 */
#include "combat/fight_data.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/enemy.hpp"
#include "battle/troops_hero.hpp"
#include "combat/enemy_list.hpp"
#include "runtime/random.hpp"
#include "runtime/trace.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"
#include "shell/tables.hpp"

namespace {

using battle::TroopsHero;
using combat::FightData;
// The ceiling at which health, armor and damage stop growing in the saturation cases below.
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// A fresh game state with the name tables, a scripted random source, one enemy and a list
// of battle heroes that the rules reach.
class FightDataTest : public ::testing::Test {
protected:
    // The reset has to come first, since it would wipe the name table and the enemy set after it.
    // Hero names reach a unit's myName through heroName, and rules that touch the current enemy
    // find it through GM::s.enemy.
    void SetUp() override {
        shell::GM::resetState();
        shell::GM::s.heroName = shell::heroTypeNames();
        shell::Platform p;
        p.random = &random;
        shell::setPlatform(p);
        enemy.myID = 150;
        shell::GM::s.enemy = enemyPtr;
    }
    // The platform holds a bare pointer to the fixture's random member, so it is replaced here,
    // before the fixture and that member are destroyed.
    void TearDown() override {
        shell::setPlatform({});
        shell::GM::resetState();
    }
    // Units are display objects: the fixture owns them and hands out references.
    TroopsHero& hero(int type, int lv = 0) { return *pool.emplace_back(heroPtr(type, lv)); }
    // Ids of 100 and more are enemies.
    TroopsHero& unit(int id, int attack, int armor) {
        // The pool stores pointers, so a reference handed out earlier stays valid when the vector
        // grows. The object behind an id of 100 or more really is a battle::Enemy, although it is
        // returned as a TroopsHero, and the dynamic_cast in a later test relies on that.
        TroopsHero& h = id >= 100 ? *pool.emplace_back(std::make_shared<battle::Enemy>())
                                  : *pool.emplace_back(std::make_shared<TroopsHero>());
        h.myID = id;
        h.attackPower = attack;
        h.armor = armor;
        return h;
    }
    // Builds a battle::Hero that the pool does not own. Tests that fill heroSeq use it directly,
    // while hero() puts the result into the pool.
    std::shared_ptr<battle::Hero> heroPtr(int type, int lv = 0) {
        auto h = std::make_shared<battle::Hero>();
        h->myID = type;
        h->myLv = lv;
        return h;
    }
    shell::ItemRow& item(const std::string& name) {
        for (shell::ItemRow& r : shell::GM::s.ItemArr)
            if (r.name == name) return r;
        ADD_FAILURE() << "no item " << name;
        // ADD_FAILURE records the failure but does not stop the test, so a reference still has to
        // be returned. The row is static so that the reference outlives the call.
        static shell::ItemRow none;
        return none;
    }
    // The lookup goes by the current name, so a row that a test has renamed can no longer be found
    // under its old one.
    shell::ShopRow& shopRow(const std::string& name) {
        for (shell::ShopRow& r : shell::GM::s.ShopArr)
            if (r.name == name) return r;
        ADD_FAILURE() << "no shop row " << name;
        static shell::ShopRow none;
        return none;
    }

    // Starts with no draws. A test pushes the draws a call will use, in the order they are used.
    rt::ScriptedRandom random{{}};
    std::vector<std::shared_ptr<TroopsHero>> pool;
    std::shared_ptr<battle::Enemy> enemyPtr = std::make_shared<battle::Enemy>();
    // Must stay declared after enemyPtr: members are initialized in declaration order, and this
    // one dereferences that pointer.
    battle::Enemy& enemy = *enemyPtr;
    // An alias into the global state, not a copy: assigning to it gives the rules their battle
    // heroes.
    std::vector<std::shared_ptr<battle::Hero>>& heroSeq = shell::GM::s.heroSeq;
};

// ---- hero stats ----

TEST_F(FightDataTest, HeroStatsByTypeLevelUpgradeAndItem) {
    // strong and itemHp are fractions that are added together before they multiply the health: 0.3
    // and 0.1 give x 1.4, not 1.3 x 1.1. classArmorPct is in whole percent, so 25 means x 1.25.
    // Health is cut while armor is rounded: 1915 x 2.05 = 3925.75 gives 3925, but 307.5 gives 308.
    struct Case {
        int type, lv;
        double strong, itemHp, classArmorPct;
        int maxHp, armor, attack, attackCD;
        const char* name;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 200, 5, 30, 34, "Warrior"},
        {2, 0, 0, 0, 0, 160, 3, 44, 48, "Mage"},           // 8.5 + 36, the half dropped
        {0, 2, 0, 0, 0, 840, 29, 70, 34, "Warrior"},
        {0, 2, 0, 0, 25, 840, 36, 70, 34, "Warrior"},      // 29 x 1.25 = 36.25, rounded
        {11, 0, 0, 0, 0, 720, 30, 114, 29, "Vidar"},       // 14.5 + 100
        {0, 0, 0.3, 0.1, 0, 280, 5, 30, 34, "Warrior"},    // 200 x 1.4
        {1, 5, 0, 0, 0, 940, 37, 286, 50, "Priest"},
        {3, 9, 1, 0.05, 10, 3925, 103, 824, 29, "Archer"},  // 1915 x 2.05; 94 x 1.1 = 103.4
        {5, 3, 0, 0, 50, 2360, 308, 273, 28, "Thor"},       // 205 x 1.5 = 307.5 rounds up
        {7, 1, 0, 0, 0, 965, 38, 112, 52, "Freyja"},
    };
    auto& s = shell::GM::s;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " lv " + std::to_string(c.lv));
        s.maxHpAdd = c.strong;
        s.itemMaxHpAdd = c.itemHp;
        // The global state lives through the whole loop, so the class bonuses of the previous case
        // must be cleared before the one for this type is set.
        s.itemWarriorArmorAdd = s.itemPriestArmorAdd = s.itemMageArmorAdd = s.itemArcherArmorAdd = 0;
        if (c.type == 0 || c.type == 5) s.itemWarriorArmorAdd = c.classArmorPct;
        if (c.type == 3) s.itemArcherArmorAdd = c.classArmorPct;
        TroopsHero& h = hero(c.type, c.lv);
        // An arbitrary value unlike any maxHp in the table, so a write to curHp would show.
        h.curHp = 55;
        FightData::initUnitFightData(h);
        EXPECT_EQ(h.maxHp, c.maxHp);
        EXPECT_EQ(h.armor, c.armor);
        EXPECT_EQ(h.attackPower, c.attack);
        EXPECT_EQ(h.attackCD, c.attackCD);
        EXPECT_EQ(h.myName, c.name);
        EXPECT_EQ(h.curHp, 55);  // current health is the caller's business
        // Starting from the base values again, a second call compounds nothing.
        FightData::initUnitFightData(h);
        EXPECT_EQ(h.maxHp, c.maxHp);
        EXPECT_EQ(h.armor, c.armor);
    }
}

// Types 8 and 2 both take the mage bonus, while type 0 keeps its base armor of 5. The bonus
// follows the class that a type belongs to, so one field can serve several types.
TEST_F(FightDataTest, ArmorItemsGoByClass) {
    auto& s = shell::GM::s;
    s.itemMageArmorAdd = 50;
    TroopsHero &odin = hero(8), &mage = hero(2), &warrior = hero(0);
    FightData::initUnitFightData(odin);
    FightData::initUnitFightData(mage);
    FightData::initUnitFightData(warrior);
    EXPECT_EQ(odin.armor, 27);  // 18 x 1.5
    EXPECT_EQ(mage.armor, 5);   // 3 x 1.5 = 4.5 rounds up
    EXPECT_EQ(warrior.armor, 5);
}

TEST_F(FightDataTest, SkillMultipliersByType) {
    auto& s = shell::GM::s;
    // The four values differ from one another and from the preset 9, so a multiplier taken from
    // the wrong field changes the result. Type 5, for example, must end with 13 in skill2Multi and
    // type 8 with 14.
    s.StrikeMulti = 7;
    s.ChillMulti = 8;
    s.thunderMulti = 13;
    s.IceDropMulti = 14;
    // A dash of the table keeps what the record held (9 here).
    const double expected[12][2] = {{7, 9}, {9, 9}, {8, 9}, {2, 9},  {7, 10}, {7, 13},
                                    {9, 9}, {9, 6}, {8, 14}, {8, 8}, {3, 6},  {3, 6}};
    for (int type = 0; type < 12; ++type) {
        TroopsHero& h = hero(type);
        // The record is filled with 9 before the call, so an entry of 9 in the table means that
        // the call left the field alone.
        h.skillMulti = h.skill2Multi = 9;
        FightData::initUnitFightData(h);
        EXPECT_EQ(h.skillMulti, expected[type][0]) << type;
        EXPECT_EQ(h.skill2Multi, expected[type][1]) << type;
    }
}

TEST_F(FightDataTest, AttackPowerAtAGivenLevel) {
    // Without a second argument the formula uses myLv + 1, so level 7 counts as L 8. An explicit
    // argument is L itself: 1 gives 17 / 2 + 36 = 44.5, cut to 44, which is what a mage of myLv 0
    // has.
    const TroopsHero& mage = hero(2, 7);
    EXPECT_EQ(FightData::InitAttackPower(mage), 580);      // L 8: 17 x 64 / 2 + 36
    EXPECT_EQ(FightData::InitAttackPower(mage, 1), 44);
    EXPECT_EQ(FightData::InitAttackPower(hero(4), 3), 163);  // 23 x 9 / 2 = 103.5 + 60
    rt::TraceCapture trace;
    // Type 12 is just past the last hero type. The result is 0 and the problem is only traced, not
    // thrown.
    EXPECT_EQ(FightData::InitAttackPower(hero(12)), 0);
    EXPECT_TRUE(trace.contains("a error when InitAttackPower "));
}

// ---- enemy stats ----

TEST_F(FightDataTest, EnemyStatsByRoomAndType) {
    // costMoney is a fifth of the final health, cut: 211 / 5 gives 42. The rows at place 9 are the
    // exception, where it equals the health. The fifth is taken after saturation, so the last row
    // has 2147483647 / 5 = 429496729.
    struct Case {
        int room, place;
        int typeHp, typeArmor;
        double typeAttack;
        int maxHp, costMoney, armor, attack;
    };
    const Case cases[] = {
        {0, 0, 3, 2, 3, 90, 18, 2, 12},
        {2, 2, 3, 2, 3, 211, 42, 3, 24},             // 3 x 70.4 = 211.2
        {9, 9, 1, 0, 0, 1206, 1206, 0, 0},           // 561 x (2 + 9 / 60) = 1206.15; the chest's gold is its health
        {5, 5, 1, 10, 5, 211, 42, 28, 73},
        {10, 0, 8, 6, 3.5, 5440, 1088, 35, 92},      // 3.5 x 26.5 = 92.75: multiplied before the cut
        {39, 9, 1, 0, 0, 29123, 29123, 0, 0},
        {178, 8, 45, 13, 15, 19899792, 3979958, 113579, 17281},
        {358, 8, 45, 13, 15, 132235452, 26447090, 919218, 58861},
        {1009, 9, 1, 0, 0, 1062440011, 1062440011, 0, 0},
        // Past the int range the numbers saturate: the big chest of survive room 1019 is the first.
        {1019, 9, 2, 0, 0, kMaxInt, kMaxInt, 0, 0},
        {5000, 8, 45, 13, 15, kMaxInt, 429496729, kMaxInt, 9525060},
    };
    auto& s = shell::GM::s;
    for (const Case& c : cases) {
        SCOPED_TRACE("room " + std::to_string(c.room));
        s.roomN = c.room;
        s.curLvN = c.place;
        s.curEnemyType = {};
        s.curEnemyType.maxHp = c.typeHp;
        s.curEnemyType.Armor = c.typeArmor;
        // Attack holds the type's attack factor first and its attack cooldown second, which is why
        // every case expects an attackCD of 45.
        s.curEnemyType.Attack = {c.typeAttack, 45};
        TroopsHero& e = unit(150, 0, 0);
        FightData::initUnitFightData(e);
        EXPECT_EQ(e.maxHp, c.maxHp);
        // Unlike a hero, an enemy leaves the call with full health.
        EXPECT_EQ(e.curHp, c.maxHp);
        EXPECT_EQ(e.costMoney, c.costMoney);
        EXPECT_EQ(e.armor, c.armor);
        EXPECT_EQ(e.attackPower, c.attack);
        EXPECT_EQ(e.attackCD, 45);
    }
}

TEST_F(FightDataTest, EnemyTakesTheTypesFields) {
    // The cases point at the static enemy types, which are copied into curEnemyType further down,
    // so the list has to be initialized before that loop.
    combat::EnemyList::initEnemyList();
    auto& s = shell::GM::s;
    struct Case {
        const combat::AnEnemyType* type;
        int room;
    };
    for (const Case& c : {Case{&combat::EnemyList::DemonizedBee, 95}, Case{&combat::EnemyList::BothHeadTroll, 128},
                          Case{&combat::EnemyList::Titan, 148}, Case{&combat::EnemyList::TreasureChestBig, 29}}) {
        const combat::AnEnemyType& t = *c.type;
        SCOPED_TRACE(t.myName);
        s.curEnemyType = t;
        s.roomN = c.room;
        s.curLvN = c.room % 10;
        TroopsHero& e = unit(t.myID, 0, 0);
        // An enemy's skill2Multi does not come from its type. The preset 4 shows that the call
        // sets it to 1 instead of leaving it.
        e.skill2Multi = 4;
        FightData::initUnitFightData(e);
        EXPECT_EQ(e.myName, t.myName);
        EXPECT_EQ(e.attackStyle, t.attackStyle);
        EXPECT_EQ(e.attackCD, static_cast<int>(t.Attack[1]));
        EXPECT_EQ(e.skillCD, static_cast<int>(t.SkillAttack[0]));
        EXPECT_EQ(e.skillMulti, t.SkillAttack[1]);
        EXPECT_EQ(e.skill2Multi, 1);
        EXPECT_EQ(e.missC, t.MissC);
        EXPECT_EQ(e.notTurn, t.notTurn);
        EXPECT_EQ(e.returnDMGP, t.returnDMGP);
        EXPECT_EQ(e.powerPercent, t.powerPercent);
        EXPECT_EQ(e.armorDownPercent, t.armorDownPercent);
        // The cast to a reference throws if the unit is not a battle::Enemy, so the type's myID
        // must be at least 100 for unit() to build one.
        EXPECT_EQ(dynamic_cast<battle::Enemy&>(e).BreakControlN, t.BreakControlN);
    }
}

TEST_F(FightDataTest, UnitOfNoHeroTypeWithoutAnEnemyIsTraced) {
    shell::GM::s.roomN = 2;
    shell::GM::s.curEnemyType.maxHp = 3;
    // An id below 100 makes unit() build a plain TroopsHero, so the enemy path runs on an object
    // that is not a battle::Enemy. The health is still worked out first: 3 x 70.4 = 211.2, cut to
    // 211.
    TroopsHero& e = unit(-1, 0, 0);  // any id outside 0-11 takes the enemy path
    rt::TraceCapture trace;
    FightData::initUnitFightData(e);
    EXPECT_TRUE(trace.contains("a error when initUnitFightData "));
    EXPECT_EQ(e.maxHp, 211);  // what was written before the failure stays
    EXPECT_EQ(e.myName, "AUnit");
}

// ---- shop and items ----

TEST_F(FightDataTest, ShopLevelsSetTheTuningValues) {
    auto& s = shell::GM::s;
    // Each case carries a function that reads its value, because the value exists only after
    // initShopData has run. The lambdas capture nothing, which lets them convert to plain function
    // pointers, and those that read whole numbers widen them to double so one table fits all.
    struct Case {
        const char* row;
        int level;
        double (*read)();
        double value;
    };
    const Case cases[] = {
        {"Strike", 2, [] { return shell::GM::s.StrikeMulti; }, 7},
        {"Heal", 5, [] { return shell::GM::s.HealMulti; }, 8},
        {"Chill", 0, [] { return shell::GM::s.ChillMulti; }, 5},
        {"Mark", 1, [] { return shell::GM::s.MarkedDamage; }, 2.5},
        {"Holy Strike", 5, [] { return shell::GM::s.ArmorPercent; }, 0.6},
        {"Thunderbolt", 3, [] { return shell::GM::s.thunderMulti; }, 15},
        {"Binding Heal", 3, [] { return double(shell::GM::s.SkillArr[6].cooldown); }, 260},
        {"Golden Bird", 1, [] { return double(shell::GM::s.debuffIncrease); }, 120},
        {"Glacial Tomb", 4, [] { return shell::GM::s.IceDropMulti; }, 18},
        {"Frostbite", 2, [] { return double(shell::GM::s.UrlFrozenInc); }, 120},
        {"Exhaust", 5, [] { return shell::GM::s.PowerPercent; }, 0.5},
        {"Blood Boil", 0, [] { return double(shell::GM::s.powerUpTime); }, 180},
        {"Inspire", 2, [] { return double(shell::GM::s.InspireTime); }, 150},
        {"Immune", 0, [] { return double(shell::GM::s.ImmuneTime); }, 0},
        {"Punish", 3, [] { return shell::GM::s.PunlishDamage; }, 8},
        {"Revive", 1, [] { return double(shell::GM::s.ReviveHeroN); }, 1},
        {"Bloodlust", 4, [] { return shell::GM::s.BloodDrinkEffect; }, 0.5},
        {"Rend", 5, [] { return double(shell::GM::s.breakMultiN); }, 200},
        {"Strong", 3, [] { return shell::GM::s.maxHpAdd; }, 1},
    };
    // All levels are set before a single call, so the test also shows that the rows do not
    // overwrite each other's values.
    for (const Case& c : cases) shopRow(c.row).level = c.level;
    rt::TraceCapture trace;
    FightData::initShopData();
    EXPECT_TRUE(trace.contains("init shop data"));
    EXPECT_FALSE(trace.contains("no that skill"));
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.value) << c.row;
    // The squad skills bought unlock; those at level 0 stay locked.
    EXPECT_EQ(s.SkillArr[12].available, 1);
    EXPECT_EQ(s.SkillArr[13].available, 0);
    EXPECT_EQ(s.SkillArr[14].available, 1);
    EXPECT_EQ(s.SkillArr[15].available, 1);
    EXPECT_EQ(s.SkillArr[16].available, 1);
}

TEST_F(FightDataTest, ShopReviveLevelZeroStaysLockedAndUnlocksAreNeverCleared) {
    auto& s = shell::GM::s;
    FightData::initShopData();
    EXPECT_EQ(s.SkillArr[15].available, 0);
    EXPECT_EQ(s.ReviveHeroN, 0);
    // The unlock is set by hand while the shop level stays as it was. The second call must leave
    // it at 1, because initShopData sets unlocks for bought skills but does not reset the others.
    s.SkillArr[13].available = 1;
    FightData::initShopData();
    EXPECT_EQ(s.SkillArr[13].available, 1);
    // A row of no known name is traced by its index; a damaged level reads the nearest one.
    s.ShopArr[2].name = "Chil";
    // Level 9 lies beyond the level table, so the last entry is read and StrikeMulti becomes 10.
    // The unknown row before it must not stop the remaining rows from being processed.
    shopRow("Strike").level = 9;
    rt::TraceCapture trace;
    FightData::initShopData();
    EXPECT_TRUE(trace.contains("no that skill2"));
    EXPECT_EQ(s.StrikeMulti, 10);
}

TEST_F(FightDataTest, ItemBonusesAreSummedNotCompounded) {
    auto& s = shell::GM::s;
    // Leftovers from an earlier call. The function has to zero every sum before adding, otherwise
    // calling it again after each item change would pile the bonuses up.
    s.itemWarriorAttackAdd = s.itemMaxHpAdd = s.itemDropCoinAdd = s.itemArcherArmorAdd = 0.7;
    FightData::initCardItemFightData();
    for (double v : {s.itemWarriorAttackAdd, s.itemPriestAttackAdd, s.itemMageAttackAdd, s.itemArcherAttackAdd,
                     s.itemAllHeroAttackAdd, s.itemMaxHpAdd, s.itemHpRecover, s.itemWarriorArmorAdd,
                     s.itemPriestArmorAdd, s.itemMageArmorAdd, s.itemArcherArmorAdd, s.itemDropCoinAdd})
        EXPECT_EQ(v, 0);
    // With all bonuses at zero the attack passes through unchanged, for hero types and for an
    // enemy id alike.
    for (int id : {0, 3, 7, 11, 150}) EXPECT_EQ(FightData::getItemAttackAdd(id, 1234), 1234);

    // States 1 and 2 both count as owned here, so the two swords add up to 0.1 + 0.15 = 0.25 for
    // the warrior.
    item("Goblin Sword").state = 1;
    item("Goblin Sword").value = 0.1;
    item("Golden Sword").state = 2;
    item("Golden Sword").value = 0.15;
    item("Crown").state = 1;
    item("Dumbbell").state = 1;
    item("Racing Goggles").state = 1;
    item("Apple").state = 1;
    FightData::initCardItemFightData();
    EXPECT_DOUBLE_EQ(s.itemWarriorAttackAdd, 0.25);
    EXPECT_EQ(s.itemAllHeroAttackAdd, item("Crown").value);
    EXPECT_EQ(s.itemMaxHpAdd, item("Dumbbell").value);
    EXPECT_EQ(s.itemArcherArmorAdd, item("Racing Goggles").value);
    EXPECT_EQ(s.itemHpRecover, 0);  // food adds nothing
}

TEST_F(FightDataTest, EveryShippedItemHasItsGroup) {
    // With every row active, each name has to be matched to a bonus group or to food. A row added
    // to the table without a group would be traced as unknown and fail this test.
    for (shell::ItemRow& r : shell::GM::s.ItemArr) r.state = 1;
    rt::TraceCapture trace;
    FightData::initCardItemFightData();
    EXPECT_TRUE(trace.contains("init item data"));
    EXPECT_FALSE(trace.contains("no that item"));
    // The trace appends the item's name to the message, so the unknown row can be told from it.
    shell::GM::s.ItemArr[5].name = "Wooden Spoon";
    FightData::initCardItemFightData();
    EXPECT_TRUE(trace.contains("no that itemWooden Spoon"));
}

// initCardItemFightData also recomputes the heroes in heroSeq, so changed items take effect in a
// running battle. Health is a fraction (0.1 is x 1.1) and armor a percentage (20 is x 1.2). The
// hat raises type 9, which counts as a mage, and leaves the warrior's armor at 5.
TEST_F(FightDataTest, ItemsRecomputeTheBattleHeroesButNotTheirHealth) {
    heroSeq = {heroPtr(0), heroPtr(9, 4)};
    for (const std::shared_ptr<battle::Hero>& hp : heroSeq) {
        TroopsHero& h = *hp;
        FightData::initUnitFightData(h);
        h.curHp = 77;
    }
    item("Dumbbell").state = 1;
    item("Dumbbell").value = 0.1;
    item("Chillwind Hat").state = 1;
    item("Chillwind Hat").value = 20;
    FightData::initCardItemFightData();
    EXPECT_EQ(heroSeq[0]->maxHp, 220);
    EXPECT_EQ(heroSeq[0]->armor, 5);
    EXPECT_EQ(heroSeq[1]->maxHp, 1980);  // (620 + 4 x 295) x 1.1
    EXPECT_EQ(heroSeq[1]->armor, 116);   // 97 x 1.2 = 116.4
    for (const std::shared_ptr<battle::Hero>& h : heroSeq) EXPECT_EQ(h->curHp, 77);
}

// For the warrior 13 x 1.5 = 19.5 is cut to 19, and 19 x 1.5 = 28.5 to 28. A single product, 13 x
// 2.25 = 29.25, would give 29. The class bonus comes first and the bonus for all heroes second.
// Types 1 and 3 have only the second, and ids from 100 up get neither.
TEST_F(FightDataTest, ItemAttackIsCutAfterEachFactor) {
    auto& s = shell::GM::s;
    s.itemWarriorAttackAdd = 0.5;
    s.itemMageAttackAdd = 0.25;
    s.itemAllHeroAttackAdd = 0.5;
    const std::pair<int, int> cases[] = {{0, 28}, {5, 28}, {2, 24}, {8, 24}, {1, 19}, {3, 19}, {100, 13}, {279, 13}};
    for (const auto& [id, attack] : cases) EXPECT_EQ(FightData::getItemAttackAdd(id, 13), attack) << id;
}

// ---- attack and armor ----

TEST_F(FightDataTest, AttackPowerByKind) {
    // A normal hit is 0.9 x (attack - armor), cut and at least 1, plus one point for each full 50
    // of attack: 300 against 50 gives 225 + 6 = 231. A skill multiplies this by m and rounds. For
    // "skill", m runs from half the multiplier upward with the draw, 5 x (0.5 + 0.5 / 2) = 3.75 at
    // a draw of 0.5. For "skill2", m moves in whole steps.
    struct Case {
        int attack, armor;
        const char* kind;
        double skillMulti, skill2Multi;
        std::vector<double> draws;
        int damage;
    };
    const Case cases[] = {
        {30, 5, "normal", 1, 1, {}, 22},
        {100, 200, "normal", 1, 1, {}, 3},  // never below 1, plus the bonus 2
        {300, 50, "normal", 1, 1, {}, 231},
        {300, 50, "skill", 5, 1, {0.5}, 866},   // m = 3.75
        {300, 50, "skill", 5, 1, {0.0}, 578},   // m = 2.5: 577.5 rounds up
        {300, 50, "skill2", 1, 3, {0.5}, 693},  // m = 3
        {300, 50, "skill2", 1, 6, {0.05}, 924},  // m = 4
        {300, 50, "skill2", 1, 6, {0.3}, 1155},  // m = 5
        {300, 50, "skill2", 1, 6.9, {0.7}, 1386},  // the multiplier is cut to 6 first: m = 6
        {300, 50, "skill2", 1, 6, {0.95}, 1617},  // m = 7
        {49, 0, "normal", 1, 1, {}, 44},  // no bonus below 50
        {kMaxInt, 0, "skill", 5, 1, {0.99}, kMaxInt},  // saturates, never wraps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.attack) + " vs " + std::to_string(c.armor));
        // The script is filled per case, and the check on left() after the hit keeps an unused
        // draw from leaking into the next case.
        for (double d : c.draws) random.push(d);
        TroopsHero& a = unit(3, c.attack, 0), &t = unit(150, 0, c.armor);
        a.skillMulti = c.skillMulti;
        a.skill2Multi = c.skill2Multi;
        EXPECT_EQ(FightData::getAttackPower(a, t, c.kind), c.damage);
        EXPECT_EQ(random.left(), 0u);  // one draw for a skill, none for a normal hit
    }
}

// A mark multiplies a skill hit by MarkedDamage and is then used up, one per hit. A normal hit
// neither gains from marks nor spends them. The product is cut, 55 x 2.5 = 137.5 to 137, although
// the skill multiplier before it rounds. At zero marks the count stays at 0.
TEST_F(FightDataTest, MarksAreUsedUpBySkillHits) {
    shell::GM::s.MarkedDamage = 2.5;
    TroopsHero& a = unit(3, 61, 0), &t = unit(150, 0, 0);  // 54 + the bonus 1
    a.skillMulti = 2;
    t.markedInc = 2;
    EXPECT_EQ(FightData::getAttackPower(a, t, "normal"), 55);
    EXPECT_EQ(t.markedInc, 2);
    random.push(0.0);
    EXPECT_EQ(FightData::getAttackPower(a, t, "skill"), 137);  // 55 x 2.5
    EXPECT_EQ(t.markedInc, 1);
    a.skill2Multi = 1.25;  // cut to 1; a draw of 0.5 or more gives m = 1
    random.push(0.6);
    EXPECT_EQ(FightData::getAttackPower(a, t, "skill2"), 137);  // m = 1
    EXPECT_EQ(t.markedInc, 0);
    random.push(0.0);
    EXPECT_EQ(FightData::getAttackPower(a, t, "skill"), 55);
    EXPECT_EQ(t.markedInc, 0);
}

TEST_F(FightDataTest, PowerUpItemsAndPowerDownInThatOrder) {
    auto& s = shell::GM::s;
    s.MarkedDamage = 2.5;
    s.itemWarriorAttackAdd = 0.1;
    s.itemAllHeroAttackAdd = 0.1;
    // Id 0 makes the attacker a warrior, so both the class bonus and the bonus for all heroes
    // apply. Each stage is cut before the next: one combined product would be 55 x 2.26875 = 124.8
    // and give 124 instead of 123.
    TroopsHero& warrior = unit(0, 61, 0), &target = unit(150, 0, 0);
    warrior.skillMulti = 2;
    warrior.powerUpInc = 10;
    warrior.powerDownInc = 5;
    target.markedInc = 1;
    target.powerPercent = 0.5;
    random.push(0.0);
    // 55, marked 137, powered 205, items 225 then 247, weakened 123.
    EXPECT_EQ(FightData::getAttackPower(warrior, target, "skill"), 123);
}

TEST_F(FightDataTest, PowerUpAndPowerDown) {
    auto& s = shell::GM::s;
    s.PowerPercent = 0.75;
    // The side of the attacker picks the factors. A hero's power-up is a flat x 1.5 while its
    // counter runs, and its power-down uses the target's powerPercent. An enemy's power-up depends
    // on its counter, and its power-down uses the global PowerPercent. A counter works only while
    // it is above 0.
    struct Case {
        int attackerId;
        int powerUp, powerDown;
        double targetPowerPercent;
        int damage;  // of a 22-point normal hit (30 against 5)
    };
    const Case cases[] = {
        {3, 10, 0, 1, 33},     // a hero's power-up is x 1.5
        {150, 150, 0, 1, 33},  // the enemy's fades with its counter: x (1 + 150 / 300)
        {150, 30, 0, 1, 24},   // x 1.1
        {3, 0, 5, 1, 22},      // weakened against an enemy whose factor is 1: nothing lost
        {3, 0, 5, 0.5, 11},    // against 0.5: half
        {3, 0, -1, 0.5, 22},   // resting at -1 is off
        {150, 0, 5, 0.5, 16},  // a weakened enemy deals PowerPercent: 16.5 floored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.attackerId) + " up " + std::to_string(c.powerUp) + " down " +
                     std::to_string(c.powerDown));
        // The target is put on the other side from the attacker: id 1 for the enemy, id 150 for a
        // hero.
        TroopsHero& a = unit(c.attackerId, 30, 0), &t = unit(c.attackerId == 150 ? 1 : 150, 0, 5);
        a.powerUpInc = c.powerUp;
        a.powerDownInc = c.powerDown;
        t.powerPercent = c.targetPowerPercent;
        EXPECT_EQ(FightData::getAttackPower(a, t, "normal"), c.damage);
    }
    // Power-down can take a hit to nothing.
    TroopsHero& a = unit(3, 1, 0), &t = unit(150, 0, 100);
    a.powerDownInc = 1;
    t.powerPercent = 0.5;
    EXPECT_EQ(FightData::getAttackPower(a, t, "normal"), 0);
}

// getArmor is not a pure read here: each call on an armor-downed hero lowers the current enemy's
// armorDownPercent by armorDownInc / 2000, down to 0 at the least, and then multiplies the armor
// by it. From 1, a counter of 600 leaves 0.7 and 293 x 0.7 = 205.1 gives 205; then 590 leaves
// 0.405 and 118.665 is cut to 118. An extra call would therefore change later hits.
TEST_F(FightDataTest, ArmorDownOnHeroesDeepensTheEnemysFactor) {
    enemy.armorDownPercent = 1;
    TroopsHero& h = unit(0, 0, 293);
    const std::pair<int, int> chain[] = {{600, 205}, {590, 118}, {580, 33}, {570, 0}, {560, 0}};
    const double factors[] = {0.7, 0.405, 0.115, 0, 0};
    for (int i = 0; i < 5; ++i) {
        h.armorDownInc = chain[i].first;
        EXPECT_EQ(FightData::getArmor(h), chain[i].second) << i;
        EXPECT_NEAR(enemy.armorDownPercent, factors[i], 1e-12) << i;
    }
    // A hit on an armor-downed hero goes through the same computation, and a new room's typing
    // brings the type's factor back.
    enemy.armorDownPercent = 0.5;
    // The attacker is a separate object. The factor that falls is still that of the enemy in
    // GM::s.enemy, from 0.5 to 0.4, which also shows that one hit computes the armor only once.
    TroopsHero& attacker = unit(150, 300, 0);
    h.armorDownInc = 200;
    EXPECT_EQ(FightData::getAttackPower(attacker, h, "normal"), 170);  // armor 117: 0.9 x 183 cut, + 6
    EXPECT_NEAR(enemy.armorDownPercent, 0.4, 1e-12);
    shell::GM::s.curEnemyType.armorDownPercent = 0.5;
    FightData::initUnitFightData(enemy);
    EXPECT_EQ(enemy.armorDownPercent, 0.5);
}

// An enemy's armor-down is a flat x ArmorPercent whatever its counter holds, and it comes before
// armor-up. Armor-up is x (1 + counter / 300) for heroes and enemies alike, so 300 doubles a
// hero's 40 to 80. Its result is rounded, whereas the hero's armor-down is cut.
TEST_F(FightDataTest, ArmorOfTheEnemyAndArmorUp) {
    shell::GM::s.ArmorPercent = 0.6;
    struct Case {
        int id, armor, down, up;
        int effective;
    };
    const Case cases[] = {
        {150, 50, 10, 0, 30},   // the enemy under armor-down: x ArmorPercent
        {150, 51, 0, 150, 77},  // armor-up x 1.5: 76.5 rounds up
        {150, 100, 5, 30, 66},  // 60, then x 1.1
        {2, 40, 0, 300, 80},
        {150, 50, 0, 0, 50},
    };
    for (const Case& c : cases) {
        TroopsHero& u = unit(c.id, 0, c.armor);
        u.armorDownInc = c.down;
        u.armorUpInc = c.up;
        EXPECT_EQ(FightData::getArmor(u), c.effective) << c.id << " " << c.armor;
    }
    EXPECT_EQ(enemy.armorDownPercent, 1);  // only heroes lower the factor
}

} // namespace
