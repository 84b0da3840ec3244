/*
 * Checks the static table of enemy types, the 18 groups built from it, the mapping from a room
 * number to a group and type, and the choice of an animation clip for a type name. initEnemyList
 * fills the table and the groups, and the fixture calls it before each of its tests, so running it
 * repeatedly has to leave the same result. Types are shared by address: groups hold pointers to
 * the table's records, and a type placed in several groups is one record with one number. Rooms
 * are resolved through the groups, while clips are looked up by the type's name.
 */
#include "combat/enemy_list.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/library.hpp"
#include "runtime/movie_clip.hpp"
#include "runtime/trace.hpp"

namespace {

using combat::AnEnemyType;
using combat::EnemyList;

class EnemyListTest : public ::testing::Test {
protected:
    // The table is static and survives from test to test, so this is a rebuild for all but the
    // first test that reaches it.
    void SetUp() override { EnemyList::initEnemyList(); }
};

// Finds a type by its displayed name, which can differ from its field name. An unknown name
// records a failure and yields a default record, so the calling test goes on to its other rows
// instead of following a null pointer. That record is static because a reference to it is
// returned.
const AnEnemyType& typeNamed(const std::string& name) {
    for (const AnEnemyType* t : EnemyList::allTypes())
        if (t->myName == name) return *t;
    ADD_FAILURE() << "no type " << name;
    static const AnEnemyType none;
    return none;
}

// Turns "Cat Fighter" into "CatFighter", so that a displayed name can be compared with a field
// name.
std::string withoutBlanks(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

// Every field of the table by the name it is declared under.
struct Field {
    const char* fieldName;
    const AnEnemyType* type;
};
// Takes the text and the address from the same token, so a field's name and its record can't drift
// apart in the list.
#define T(f) Field{#f, &EnemyList::f}
// The order matters: entry i is compared with allTypes()[i]. Only addresses are stored here, so
// the list can be built before initEnemyList has filled the records.
const std::vector<Field> kFields = {
        T(TreasureChestNormal), T(TreasureChestBig), T(Slime), T(HatSlime), T(RabbitHunter), T(PumpkinSir),
        T(MrJoker), T(MrFaker), T(BallSlime), T(BurBear), T(ForestGhost), T(Glowworm), T(LongNosePlant),
        T(LostCarrot), T(MrSister), T(CatFighter), T(ElfinAssassin), T(ElfinMage), T(MrBoss), T(AngryCrab),
        T(LobsterWarrior), T(UmbrellaBob), T(OctopusFencer), T(EvilStarfish), T(Tsukumogami), T(SirenWitch),
        T(StarfishMage), T(UrchinVile), T(SirenWarrior), T(PirateBikini), T(FatPirate), T(ShellKappa),
        T(PirateToad), T(BogsArchduchess), T(PirateDorran), T(Yeti), T(Baozi), T(SnowCyclops), T(SnowBear),
        T(SnowLaBang), T(FrozenWarrior), T(Snowlass), T(SilverWolf), T(IceTurtle), T(SnowHole), T(SnowHunter),
        T(FrostArcher), T(FlyYeti), T(FrostLaBang), T(SnowBandit), T(IceShield), T(IceSummoner), T(EvilGirl),
        T(Goblin), T(HarmmerGoblin), T(GoblinArcher), T(GoblinAssassin), T(BeetleWarrior), T(BeetleNinja),
        T(BunnyGirl), T(SpikyJim), T(DemonizedBee), T(ForgottenRag), T(PandaAttacker), T(Monelephant),
        T(ForestBlame), T(TrickyTanuki), T(EvilEye), T(CorruptedTreant), T(StoneJoe), T(Golem), T(BoneFace),
        T(PosionRush), T(Shaman), T(Turtle), T(TNTTroll), T(DecentBoneFace), T(Mummy), T(ObstinateCactus),
        T(DarkViking), T(DarkKnight), T(DarkArcher), T(ForkKnight), T(CamelKnight), T(OldRobert), T(DesertBug),
        T(RedTroll), T(BothHeadTroll), T(SparkDevil), T(Titan), T(SpiderMo), T(ZombieBoy), T(ZombieGirl),
        T(ZombieNurse), T(DeathMan), T(EyesProducer), T(StoneCurser), T(Fireman), T(Skeleton), T(SkeletonQueen),
        T(SkeletonLord), T(EvilTentacle), T(LKCoward), T(VampireBaron), T(Halfman), T(EvilLoki)
};
#undef T

TEST_F(EnemyListTest, TableHas106TypesNamedAfterTheirFields) {
    ASSERT_EQ(kFields.size(), 106u);
    ASSERT_EQ(EnemyList::allTypes().size(), 106u);
    std::set<std::string> names;
    std::set<const AnEnemyType*> records;
    // The three types whose displayed name is not simply the field name with blanks added.
    const std::map<std::string, std::string> renamed = {
        {"LongNosePlant", "Long Nose"}, {"HarmmerGoblin", "Harblin"}, {"PosionRush", "Posion Troll"}};
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const Field& f = kFields[i];
        SCOPED_TRACE(f.fieldName);
        names.insert(f.type->myName);
        records.insert(f.type);
        EXPECT_EQ(EnemyList::allTypes()[i], f.type) << "table order";
        auto r = renamed.find(f.fieldName);
        if (r != renamed.end())
            EXPECT_EQ(f.type->myName, r->second);
        else
            EXPECT_EQ(withoutBlanks(f.type->myName), f.fieldName);
    }
    // The sets drop duplicates, so a size of 106 proves that no name and no record is listed
    // twice.
    EXPECT_EQ(names.size(), 106u);
    EXPECT_EQ(records.size(), 106u);
}

// Expected values of one type. The attack and skill columns are the two elements of Attack and
// SkillAttack, in that order.
struct RowCase {
    const char* name;
    const char* style;
    int maxHp, armor;
    double attack, attackCD, skillCD, skillMulti;
    double missC, breakControl, returnDMGP, powerPercent, armorDownPercent;
    bool notTurn;
};

TEST_F(EnemyListTest, RowsKeepTheirValuesAndDefaults) {
    // The rows pick types that leave a default somewhere. A skillCD of 0 means the type has no
    // skill attack, and its skillMulti then stays at the default 3; Titan with 150 and 2 sets
    // both. The chests combine style "none" and attack 0 with a cooldown of 60000.
    const RowCase cases[] = {
        {"Treasure Chest Normal", "none", 1, 0, 0, 60000, 0, 3, 1, 0, 0, 1, 1, true},
        {"Treasure Chest Big", "none", 2, 0, 0, 60000, 0, 3, 1, 0, 0, 1, 1, true},
        {"Slime", "melee", 3, 2, 3, 60, 0, 3, 1, 0.5, 0, 1, 1, false},
        {"Beetle Ninja", "long", 8, 6, 3.5, 30, 0, 3, 1, 1, 0, 1, 1, false},
        {"Mr Boss", "long", 12, 5, 3, 60, 90, 1, 1, 1, 0, 1, 1, false},
        {"Urchin Vile", "melee", 10, 3, 3, 40, 0, 3, 1, 1, 0.4, 1, 1, false},
        {"Demonized Bee", "meleeRandomWeak", 6, 3, 6, 30, 0, 3, 0.5, 1, 0, 0.5, 1, false},
        {"Both Head Troll", "twoSideX1Y3", 20, 10, 12, 60, 0, 3, 1, 1, 0, 1, 0.5, true},
        {"Titan", "random3Long", 40, 11, 14, 50, 150, 2, 1, 0.7, 0, 1, 1, false},
        {"Zombie Boy", "meleeDrip", 15, 9, 12, 40, 0, 3, 1, 1, 0, 1, 0.7, false},
        {"Fork Knight", "X4Y1", 15, 10, 10, 50, 0, 3, 1, 0.8, 0, 1, 1, false},
        {"Vampire Baron", "long", 12, 9, 20, 50, 0, 3, 0.2, 1, 0, 1, 1, false},
        {"Snow Hole", "long", 7, 5, 3, 8, 0, 3, 1, 1, 0, 1, 1, false},
        {"Ice Shield", "heal", 15, 6, 10, 150, 0, 3, 1, 1, 0, 1, 1, false},
        {"Tricky Tanuki", "turnToHero", 10, 8, 8, 60, 0, 3, 1, 1, 0, 1, 1, false},
        {"Evil Loki", "lokiLong", 45, 13, 15, 80, 400, 2, 1, 1, 0, 1, 1, true},
        {"Harblin", "melee", 7, 6, 5, 60, 0, 3, 1, 1, 0, 1, 1, false},
        {"Posion Troll", "melee", 9, 7, 10, 30, 0, 3, 1, 1, 0, 1, 1, false},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AnEnemyType& t = typeNamed(c.name);
        EXPECT_EQ(t.attackStyle, c.style);
        EXPECT_EQ(t.maxHp, c.maxHp);
        EXPECT_EQ(t.Armor, c.armor);
        EXPECT_EQ(t.Attack[0], c.attack);
        EXPECT_EQ(t.Attack[1], c.attackCD);
        EXPECT_EQ(t.SkillAttack[0], c.skillCD);
        EXPECT_EQ(t.SkillAttack[1], c.skillMulti);
        EXPECT_EQ(t.MissC, c.missC);
        EXPECT_EQ(t.BreakControlN, c.breakControl);
        EXPECT_EQ(t.returnDMGP, c.returnDMGP);
        EXPECT_EQ(t.powerPercent, c.powerPercent);
        EXPECT_EQ(t.armorDownPercent, c.armorDownPercent);
        EXPECT_EQ(t.notTurn, c.notTurn);
    }
}

// Scans the whole table, so a value set by mistake on a type without a row of its own still shows
// up.
TEST_F(EnemyListTest, TableWideFacts) {
    std::map<std::string, double> skills, shotsMiss;
    int fractionalAttacks = 0;
    double shortestCD = 1e9;
    std::string shortest;
    for (const AnEnemyType* t : EnemyList::allTypes()) {
        // Only types with a skill cooldown are collected. The map comparison below then fails for
        // a missing type, a wrong number and an extra type alike.
        if (t->SkillAttack[0] > 0) skills[t->myName] = t->SkillAttack[0];
        if (t->MissC < 1) shotsMiss[t->myName] = t->MissC;
        // The cast drops the fraction: 3.5 becomes 3 and differs, while 12 stays equal.
        if (t->Attack[0] != static_cast<int>(t->Attack[0])) ++fractionalAttacks;
        // Strictly smaller, so the earlier type in table order would keep the place on a tie.
        if (t->Attack[1] < shortestCD) {
            shortestCD = t->Attack[1];
            shortest = t->myName;
        }
    }
    const std::map<std::string, double> expectedSkills = {
        {"Mr Boss", 90},  {"Pirate Toad", 60}, {"Pirate Dorran", 150}, {"Evil Girl", 210},     {"Golem", 150},
        {"Spark Devil", 150}, {"Titan", 150},  {"Skeleton Lord", 260}, {"Halfman", 200}, {"Evil Loki", 400}};
    EXPECT_EQ(skills, expectedSkills);
    const std::map<std::string, double> expectedMiss = {
        {"Vampire Baron", 0.2}, {"Fly Yeti", 0.5}, {"Demonized Bee", 0.5}, {"Elfin Assassin", 0.8}, {"Glowworm", 0.9}};
    EXPECT_EQ(shotsMiss, expectedMiss);
    EXPECT_EQ(fractionalAttacks, 1);  // the Beetle Ninja's 3.5
    EXPECT_EQ(shortest, "Snow Hole");
}

// Needs no table, so it runs without the fixture. Rows that leave a field unset depend on these
// values, for example the skill multiplier of 3.
TEST(AnEnemyType, DefaultRecord) {
    const AnEnemyType t;
    EXPECT_EQ(t.myName, "AUnit");
    EXPECT_EQ(t.attackStyle, "none");
    EXPECT_EQ(t.myID, 0);
    EXPECT_EQ(t.maxHp, 100);
    EXPECT_EQ(t.Armor, 0);
    EXPECT_EQ(t.Attack[0], 0);
    EXPECT_EQ(t.Attack[1], 30);
    EXPECT_EQ(t.SkillAttack[0], 0);
    EXPECT_EQ(t.SkillAttack[1], 3);
    EXPECT_EQ(t.MissC, 1);
    EXPECT_EQ(t.BreakControlN, 1);
    EXPECT_FALSE(t.notTurn);
}

// Fixes the layout that room lookup depends on: ordinary types first, then the boss, and a chest
// as the last entry. The lengths include those last two, so a group of 10 has 8 ordinary types.
TEST_F(EnemyListTest, GroupsHaveTheirLengthsBossesAndChests) {
    struct GroupCase {
        int length;
        const char* boss;
    };
    const GroupCase cases[18] = {
        {10, "Cat Fighter"},  {11, "Elfin Assassin"}, {10, "Mr Boss"},         {10, "Pirate Toad"},
        {14, "Bogs Archduchess"}, {11, "Pirate Dorran"}, {10, "Ice Turtle"},  {12, "Ice Summoner"},
        {10, "Evil Girl"},    {11, "Stone Joe"},      {12, "Corrupted Treant"}, {10, "Golem"},
        {10, "Both Head Troll"}, {13, "Spark Devil"}, {11, "Titan"},           {8, "Halfman"},
        {13, "Skeleton Lord"}, {10, "Evil Loki"},
    };
    ASSERT_EQ(EnemyList::LevelList.size(), 18u);
    // The groups by their own names, to prove that LevelList points at these very lists in this
    // order and not at copies.
    const combat::EnemyGroup* lists[18] = {&EnemyList::Lv0,  &EnemyList::Lv1,  &EnemyList::Lv2,  &EnemyList::Lv3,
                                           &EnemyList::Lv4,  &EnemyList::Lv5,  &EnemyList::Lv6,  &EnemyList::Lv7,
                                           &EnemyList::Lv8,  &EnemyList::Lv9,  &EnemyList::Lv10, &EnemyList::Lv11,
                                           &EnemyList::Lv12, &EnemyList::Lv13, &EnemyList::Lv14, &EnemyList::Lv15,
                                           &EnemyList::Lv16, &EnemyList::Lv17};
    for (int g = 0; g < 18; ++g) {
        SCOPED_TRACE("group " + std::to_string(g));
        const combat::EnemyGroup& list = *EnemyList::LevelList[static_cast<std::size_t>(g)];
        EXPECT_EQ(&list, lists[g]);
        ASSERT_EQ(static_cast<int>(list.size()), cases[g].length);
        // The boss is found from the end, because the groups differ in length from 8 to 14.
        EXPECT_EQ(list[list.size() - 2]->myName, cases[g].boss);
        // The third group of each chapter ends with the big chest: groups 2, 5, 8, 11, 14 and 17.
        EXPECT_EQ(list.back()->myName, g % 3 == 2 ? "Treasure Chest Big" : "Treasure Chest Normal");
        // Stops before the boss and the chest. Adding 2 on the left avoids size() - 2, which would
        // wrap around for a list shorter than two.
        for (std::size_t i = 0; i + 2 < list.size(); ++i) {
            EXPECT_NE(list[i], &EnemyList::TreasureChestNormal);
            EXPECT_NE(list[i], &EnemyList::TreasureChestBig);
        }
    }
    // Building the groups leaves the last one as the current level.
    EXPECT_EQ(EnemyList::curLevel, &EnemyList::Lv17);
    // Group 10 holds the two beetles twice each.
    EXPECT_EQ(EnemyList::Lv10[2], &EnemyList::BeetleWarrior);
    // Compared by address: a repeated type is the same record again, not a second one with equal
    // values.
    EXPECT_EQ(EnemyList::Lv10[6], &EnemyList::BeetleWarrior);
    EXPECT_EQ(EnemyList::Lv10[3], &EnemyList::BeetleNinja);
    EXPECT_EQ(EnemyList::Lv10[7], &EnemyList::BeetleNinja);
}

// Counts the places of each record across all groups. A type absent from the groups could not turn
// up in a room.
TEST_F(EnemyListTest, EveryTypeFightsSomewhere) {
    std::map<const AnEnemyType*, int> seen;
    for (const combat::EnemyGroup* list : EnemyList::LevelList)
        for (const AnEnemyType* t : *list) ++seen[t];
    // Reading seen[t] inserts a zero for a type that has no place, so the check fails for it by
    // name.
    for (const AnEnemyType* t : EnemyList::allTypes()) EXPECT_GT(seen[t], 0) << t->myName;
    // One chest closes each of the 18 groups: 12 normal and 6 big, matching the rule of every
    // third group.
    EXPECT_EQ(seen[&EnemyList::TreasureChestNormal], 12);
    EXPECT_EQ(seen[&EnemyList::TreasureChestBig], 6);
    // More than 106 keys would mean that a group points at a record outside the table.
    EXPECT_EQ(seen.size(), 106u);
}

// A number is 100 plus ten times the group plus the index in it, and a type with several places
// keeps the one from the last. Evil Loki is at index 8 of group 17: 100 + 170 + 8 = 278. The
// normal chest, last met at index 12 of group 16, gets 272.
TEST_F(EnemyListTest, NumbersComeFromTheLastPlace) {
    // Numbers are not unique, since groups longer than ten run into the next one's range:
    // Corrupted Treant at index 10 of group 10 gets 210, the same as Beetle Warrior.
    const std::pair<const char*, int> cases[] = {
        {"Slime", 100},           {"Cat Fighter", 108},        {"Ball Slime", 110},   {"Mr Boss", 128},
        {"Beetle Warrior", 210},  {"Corrupted Treant", 210},   {"Halfman", 256},      {"Skeleton Lord", 271},
        {"Fireman", 271},         {"Treasure Chest Normal", 272}, {"Evil Loki", 278}, {"Treasure Chest Big", 279},
    };
    for (const auto& [name, id] : cases) EXPECT_EQ(typeNamed(name).myID, id) << name;
    for (const AnEnemyType* t : EnemyList::allTypes()) EXPECT_GE(t->myID, 100) << t->myName;
}

// A build that only appended would double the groups and their entries, and the type numbers could
// move with them. Two further runs are compared with the state saved before.
TEST_F(EnemyListTest, RunningTheBuildAgainChangesNothing) {
    std::vector<std::size_t> lengths;
    std::vector<int> ids;
    for (const combat::EnemyGroup* list : EnemyList::LevelList) lengths.push_back(list->size());
    for (const AnEnemyType* t : EnemyList::allTypes()) ids.push_back(t->myID);
    EnemyList::initEnemyList();
    EnemyList::initEnemyList();
    ASSERT_EQ(EnemyList::LevelList.size(), 18u);
    for (std::size_t g = 0; g < 18; ++g) EXPECT_EQ(EnemyList::LevelList[g]->size(), lengths[g]);
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(EnemyList::allTypes()[i]->myID, ids[i]);
}

// A room splits into place = room % 10 and group = room / 10 % 18, and three groups make a
// chapter. Room 1019 gives 101 % 18 = group 11, place 9 and chapter 11 / 3 = 3.
TEST_F(EnemyListTest, RoomModel) {
    struct RoomCase {
        int room;
        int group, place, chapter;
        const char* fixedType;  // the type of places 8 and 9, or of the first ordinary entry
    };
    // Room 338 shows why place 8 can't be used as an index: group 15 has only 8 entries, and its
    // boss Halfman sits at index 6.
    const RoomCase cases[] = {
        {0, 0, 0, 0, "Slime"},
        {8, 0, 8, 0, "Cat Fighter"},
        {28, 2, 8, 0, "Mr Boss"},
        {29, 2, 9, 0, "Treasure Chest Big"},
        {39, 3, 9, 1, "Treasure Chest Normal"},
        {58, 5, 8, 1, "Pirate Dorran"},
        {88, 8, 8, 2, "Evil Girl"},
        {118, 11, 8, 3, "Golem"},
        {148, 14, 8, 4, "Titan"},
        {178, 17, 8, 5, "Evil Loki"},
        {179, 17, 9, 5, "Treasure Chest Big"},
        {180, 0, 0, 0, "Slime"},     // hard rooms start group 0 again, and so does survive room 180
        {209, 2, 9, 0, "Treasure Chest Big"},
        {338, 15, 8, 5, "Halfman"},
        {358, 17, 8, 5, "Evil Loki"},
        {1019, 11, 9, 3, "Treasure Chest Big"},  // survive rooms run through the same cycle
    };
    for (const RoomCase& c : cases) {
        SCOPED_TRACE("room " + std::to_string(c.room));
        const combat::RoomPlace p = EnemyList::placeOfRoom(c.room);
        EXPECT_EQ(p.group, c.group);
        EXPECT_EQ(p.place, c.place);
        EXPECT_EQ(p.chapter, c.chapter);
        // The second argument picks among the ordinary types. It is 0 here, which gives the first
        // of them in places 0 to 7 and has no influence on the boss and chest places.
        const AnEnemyType* t = EnemyList::typeOfRoom(c.room, 0);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->myName, c.fixedType);
    }
    // Ordinary places draw among the ordinary entries only: group 15 has six, group 4 twelve.
    EXPECT_NE(EnemyList::typeOfRoom(150, 5), nullptr);
    // Index 6 of this group is the boss, so the answer must be null and not a boss in an ordinary
    // room.
    EXPECT_EQ(EnemyList::typeOfRoom(150, 6), nullptr);
    EXPECT_NE(EnemyList::typeOfRoom(40, 11), nullptr);
    EXPECT_EQ(EnemyList::typeOfRoom(40, 12), nullptr);
    // A negative pick is refused as well, before it can index the list.
    EXPECT_EQ(EnemyList::typeOfRoom(40, -1), nullptr);
}

// Most clip names are the type name without blanks plus "Animation", but three types need a
// mapping of their own. Harblin's clip is spelled "Hammer", unlike its field HarmmerGoblin. The
// lookup is exact in case and blanks, so "pirate dorran" ends at the fallback.
TEST(EnemyClips, NamesWithTheExceptionsAndTheFallback) {
    const std::pair<const char*, const char*> cases[] = {
        {"Pirate Dorran", "PirateDorranAnimation"},
        {"Treasure Chest Normal", "TreasureChestNormalAnimation"},
        {"Treasure Chest Big", "TreasureChestBigAnimation"},
        {"Snow LaBang", "SnowLaBangAnimation"},
        {"LK Coward", "LKCowardAnimation"},
        {"Goblin", "GoblinAnimation"},
        {"Long Nose", "LongNosePlantAnimation"},
        {"Harblin", "HammerGoblinAnimation"},
        {"Posion Troll", "PosionRushAnimation"},
        // Names outside the table never build a symbol name of their own.
        {"AUnit", "GoblinAnimation"},
        {"PirateDorran", "GoblinAnimation"},
        {"pirate dorran", "GoblinAnimation"},
        {"Long Nose Plant", "GoblinAnimation"},
        {"", "GoblinAnimation"},
    };
    for (const auto& [name, clip] : cases) EXPECT_EQ(EnemyList::enemyAnimationName(name), clip) << name;
    // This variant reports an unknown name as an empty result, which lets a caller tell the
    // fallback from the real Goblin clip.
    EXPECT_FALSE(EnemyList::knownEnemyAnimationName("AUnit"));
    std::set<std::string> clips;
    for (const AnEnemyType* t : EnemyList::allTypes()) {
        ASSERT_TRUE(EnemyList::knownEnemyAnimationName(t->myName)) << t->myName;
        clips.insert(EnemyList::enemyAnimationName(t->myName));
    }
    // Fewer than 106 would mean that two types share a clip, or that a known type silently got the
    // fallback.
    EXPECT_EQ(clips.size(), 106u);
}

// Binds both symbols to plain MovieClips first, so the library can create them and className()
// tells which one was used.
TEST(EnemyClips, ClipComesFromTheLibraryAndFallsBackWithATrace) {
    for (const char* symbol : {"PirateDorranAnimation", "GoblinAnimation"})
        rt::Library::bind<rt::MovieClip>(symbol);
    {
        // This capture is confined to the block, so it ends before the next one starts and each
        // sees only its own calls.
        rt::TraceCapture trace;
        rt::MovieClipPtr a = EnemyList::GetEnemyAnimation("Pirate Dorran");
        rt::MovieClipPtr b = EnemyList::GetEnemyAnimation("Pirate Dorran");
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->className(), "PirateDorranAnimation");
        // Each enemy needs its own playback position, which a shared clip could not give.
        EXPECT_NE(a, b);  // a new clip every time
        EXPECT_FALSE(trace.contains("no that enemy animation !!!"));
    }
    rt::TraceCapture trace;
    rt::MovieClipPtr c = EnemyList::GetEnemyAnimation("AUnit");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->className(), "GoblinAnimation");
    // Counts whole lines to prove that the fallback is traced exactly once; contains() would also
    // accept repeats.
    EXPECT_EQ(std::count(trace.lines().begin(), trace.lines().end(), "no that enemy animation !!!"), 1);
}

} // namespace
