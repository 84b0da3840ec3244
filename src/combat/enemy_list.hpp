/*
 * Keeps the enemy records, the lists that arrange them by room, and the lookups over both as
 * static members, so the whole program shares one set. typeOfRoom needs initEnemyList to have run,
 * while placeOfRoom and the clip lookups work without it. The lists hold non-owning pointers to
 * static records, so nothing here has to be freed. myName is more than a label: it is the key for
 * the clip lookup, and some combat code compares or matches it literally.
 */
#pragma once
// The table of the 106 enemy types and the 18 groups of ten rooms they fight in.
//
// The records hold the values of the table for the life of the program; only
// initEnemyList writes to them, and only their myID. The group lists point at these same
// records, so a type that stands in several groups is one record.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/an_enemy_type.hpp"
#include "runtime/movie_clip.hpp"

namespace combat {

// One room group: its ordinary types (places 0 to 7 draw from these; a type may stand more
// than once), then its elite or boss (place 8), then its treasure chest (place 9).
using EnemyGroup = std::vector<AnEnemyType*>;

// Where a room lies in the cycle of 180 rooms (normal 0-179, hard 180-359, survive from 0
// on without end).
struct RoomPlace {
    // For room 347 the remainder is 167, which gives group 16, place 7 and chapter 5. The other
    // three fields all derive from this one, so they stay in step only when placeOfRoom fills them
    // together.
    int cycleRoom = 0;  // room number mod 180
    int group = 0;      // index into LevelList: cycleRoom / 10
    int place = 0;      // 0-7 ordinary, 8 elite or boss, 9 treasure chest
    // Runs from 0 to 5, three groups to a chapter.
    int chapter = 0;    // cycleRoom / 30
};

// There is no instance state. Adding a type means adding a record here, its address in allTypes, a
// higher kTypeCount and, for it to appear in a room, a place in a row of initEnemyList.
struct EnemyList {
    // Must match the list in allTypes. A smaller number does not compile; a larger one leaves null
    // pointers at the end, which the loop building the clip map would dereference.
    static constexpr std::size_t kTypeCount = 106;
    // Tied to the 180 in placeOfRoom: 18 groups of ten rooms. With fewer groups the highest rooms
    // would index past LevelList, and typeOfRoom also takes this size as the sign that the lists
    // are built.
    static constexpr int kGroupCount = 18;

    // The enemy types, in table order.
    static inline AnEnemyType TreasureChestNormal{.myName = "Treasure Chest Normal", .attackStyle = "none",
        .maxHp = 1, .Armor = 0, .Attack = {0, 60000}, .BreakControlN = 0, .notTurn = true};
    // Stands last in every third group, so it is met at rooms 29, 59, 89 and so on up to 179. Its
    // final number is 279, from index 9 of group 17. DamageSink multiplies break gain by an enemy
    // field called BreakControlN, and a factor of 0 there means no gain.
    static inline AnEnemyType TreasureChestBig{.myName = "Treasure Chest Big", .attackStyle = "none", .maxHp = 2,
        .Armor = 0, .Attack = {0, 60000}, .BreakControlN = 0, .notTurn = true};
    // Fields left out of a record keep the defaults of AnEnemyType. The named ones must follow the
    // order in which that struct declares them, or the record does not compile.
    static inline AnEnemyType Slime{.myName = "Slime", .attackStyle = "melee", .maxHp = 3, .Armor = 2,
        .Attack = {3, 60}, .BreakControlN = 0.5};
    static inline AnEnemyType HatSlime{.myName = "Hat Slime", .attackStyle = "melee", .maxHp = 4, .Armor = 2,
        .Attack = {3, 60}, .BreakControlN = 0.5};
    // Listed in groups 0, 1 and 2 at indexes 6, 4 and 1, so it is numbered 106, then 114, and
    // keeps 121.
    static inline AnEnemyType RabbitHunter{.myName = "Rabbit Hunter", .attackStyle = "melee", .maxHp = 5, .Armor = 5,
        .Attack = {3, 45}};
    static inline AnEnemyType PumpkinSir{.myName = "Pumpkin Sir", .attackStyle = "long", .maxHp = 5, .Armor = 4,
        .Attack = {3, 50}};
    static inline AnEnemyType MrJoker{.myName = "Mr Joker", .attackStyle = "melee", .maxHp = 5, .Armor = 5,
        .Attack = {3, 50}};
    static inline AnEnemyType MrFaker{.myName = "Mr Faker", .attackStyle = "melee", .maxHp = 5, .Armor = 5,
        .Attack = {4, 50}};
    static inline AnEnemyType BallSlime{.myName = "Ball Slime", .attackStyle = "long", .maxHp = 4, .Armor = 5,
        .Attack = {3, 60}, .BreakControlN = 0.5};
    static inline AnEnemyType BurBear{.myName = "BurBear", .attackStyle = "melee", .maxHp = 6, .Armor = 6,
        .Attack = {4, 60}, .BreakControlN = 0.5};
    static inline AnEnemyType ForestGhost{.myName = "Forest Ghost", .attackStyle = "melee", .maxHp = 6, .Armor = 5,
        .Attack = {3, 60}};
    static inline AnEnemyType Glowworm{.myName = "Glowworm", .attackStyle = "melee", .maxHp = 5, .Armor = 2,
        .Attack = {4, 40}, .MissC = 0.9};
    // The name and the record differ: lookups use "Long Nose", and the clip map carries an
    // explicit entry for it because the derived symbol would be "LongNoseAnimation".
    static inline AnEnemyType LongNosePlant{.myName = "Long Nose", .attackStyle = "long", .maxHp = 5, .Armor = 4,
        .Attack = {4, 40}};
    static inline AnEnemyType LostCarrot{.myName = "Lost Carrot", .attackStyle = "long", .maxHp = 5, .Armor = 3,
        .Attack = {4, 50}};
    static inline AnEnemyType MrSister{.myName = "Mr Sister", .attackStyle = "long", .maxHp = 5, .Armor = 3,
        .Attack = {3, 50}};
    // Boss of group 0 and in no ordinary list, so typeOfRoom returns it only at place 8, as in
    // rooms 8 and 188. Its number is 108.
    static inline AnEnemyType CatFighter{.myName = "Cat Fighter", .attackStyle = "melee", .maxHp = 7, .Armor = 5,
        .Attack = {4, 45}};
    // Group 1 has nine ordinary types, so this boss stands at index 9 and gets 119. That is why
    // typeOfRoom finds bosses by counting back from the end and not at a fixed index 8.
    static inline AnEnemyType ElfinAssassin{.myName = "Elfin Assassin", .attackStyle = "melee", .maxHp = 7,
        .Armor = 3, .Attack = {3, 20}, .MissC = 0.8};
    static inline AnEnemyType ElfinMage{.myName = "Elfin Mage", .attackStyle = "tribleLong", .maxHp = 8, .Armor = 4,
        .Attack = {3, 45}};
    // SkillAttack is set only on some bosses; a record without it keeps the default of
    // AnEnemyType. CatFighter, for example, is a boss that sets none.
    static inline AnEnemyType MrBoss{.myName = "Mr Boss", .attackStyle = "long", .maxHp = 12, .Armor = 5,
        .Attack = {3, 60}, .SkillAttack = {90, 1}};
    static inline AnEnemyType AngryCrab{.myName = "Angry Crab", .attackStyle = "melee", .maxHp = 6, .Armor = 7,
        .Attack = {4, 60}, .notTurn = true};
    static inline AnEnemyType LobsterWarrior{.myName = "Lobster Warrior", .attackStyle = "X4Y1", .maxHp = 6,
        .Armor = 6, .Attack = {4, 50}};
    static inline AnEnemyType UmbrellaBob{.myName = "Umbrella Bob", .attackStyle = "melee", .maxHp = 7, .Armor = 6,
        .Attack = {7, 60}};
    static inline AnEnemyType OctopusFencer{.myName = "Octopus Fencer", .attackStyle = "melee", .maxHp = 6,
        .Armor = 5, .Attack = {5, 60}};
    static inline AnEnemyType EvilStarfish{.myName = "Evil Starfish", .attackStyle = "melee", .maxHp = 6, .Armor = 5,
        .Attack = {5, 60}};
    static inline AnEnemyType Tsukumogami{.myName = "Tsukumogami", .attackStyle = "melee", .maxHp = 7, .Armor = 4,
        .Attack = {5, 50}};
    static inline AnEnemyType SirenWitch{.myName = "Siren Witch", .attackStyle = "frogLong", .maxHp = 8, .Armor = 4,
        .Attack = {3, 60}};
    static inline AnEnemyType StarfishMage{.myName = "Starfish Mage", .attackStyle = "long", .maxHp = 5, .Armor = 4,
        .Attack = {5, 60}};
    // returnDMGP is independent of attackStyle: this record has it with "melee", while IceTurtle
    // and Turtle have it with "return". Changing the style does not remove the value.
    static inline AnEnemyType UrchinVile{.myName = "Urchin Vile", .attackStyle = "melee", .maxHp = 10, .Armor = 3,
        .Attack = {3, 40}, .returnDMGP = 0.4};
    static inline AnEnemyType SirenWarrior{.myName = "Siren Warrior", .attackStyle = "X4Y1", .maxHp = 8, .Armor = 5,
        .Attack = {6, 60}};
    static inline AnEnemyType PirateBikini{.myName = "Pirate Bikini", .attackStyle = "randomLong", .maxHp = 9,
        .Armor = 3, .Attack = {3, 40}};
    static inline AnEnemyType FatPirate{.myName = "Fat Pirate", .attackStyle = "melee", .maxHp = 8, .Armor = 5,
        .Attack = {5, 60}};
    static inline AnEnemyType ShellKappa{.myName = "Shell Kappa", .attackStyle = "randomLong", .maxHp = 8, .Armor = 5,
        .Attack = {5, 50}};
    static inline AnEnemyType PirateToad{.myName = "Pirate Toad", .attackStyle = "melee", .maxHp = 10, .Armor = 5,
        .Attack = {5, 40}, .SkillAttack = {60, 1}};
    // Follows twelve ordinary types, the longest such row, so it stands at index 12 of group 4 and
    // is numbered 140 + 12 = 152.
    static inline AnEnemyType BogsArchduchess{.myName = "Bogs Archduchess", .attackStyle = "random3Long", .maxHp = 14,
        .Armor = 6, .Attack = {3, 60}};
    static inline AnEnemyType PirateDorran{.myName = "Pirate Dorran", .attackStyle = "long", .maxHp = 20, .Armor = 6,
        .Attack = {5, 60}, .SkillAttack = {150, 1}};
    static inline AnEnemyType Yeti{.myName = "Yeti", .attackStyle = "melee", .maxHp = 5, .Armor = 5,
        .Attack = {4, 40}};
    static inline AnEnemyType Baozi{.myName = "Baozi", .attackStyle = "melee", .maxHp = 5, .Armor = 5,
        .Attack = {3, 20}};
    static inline AnEnemyType SnowCyclops{.myName = "Snow Cyclops", .attackStyle = "melee", .maxHp = 8, .Armor = 6,
        .Attack = {4, 60}};
    static inline AnEnemyType SnowBear{.myName = "Snow Bear", .attackStyle = "long", .maxHp = 6, .Armor = 5,
        .Attack = {5, 30}};
    static inline AnEnemyType SnowLaBang{.myName = "Snow LaBang", .attackStyle = "melee", .maxHp = 7, .Armor = 5,
        .Attack = {4, 60}};
    static inline AnEnemyType FrozenWarrior{.myName = "Frozen Warrior", .attackStyle = "randomMeleeFrozen",
        .maxHp = 8, .Armor = 6, .Attack = {5, 40}};
    static inline AnEnemyType Snowlass{.myName = "Snowlass", .attackStyle = "X1Y3", .maxHp = 7, .Armor = 5,
        .Attack = {6, 50}};
    static inline AnEnemyType SilverWolf{.myName = "Silver Wolf", .attackStyle = "meleeDrip", .maxHp = 8, .Armor = 6,
        .Attack = {5, 20}};
    static inline AnEnemyType IceTurtle{.myName = "Ice Turtle", .attackStyle = "return", .maxHp = 15, .Armor = 7,
        .Attack = {4, 40}, .returnDMGP = 0.3};
    static inline AnEnemyType SnowHole{.myName = "Snow Hole", .attackStyle = "long", .maxHp = 7, .Armor = 5,
        .Attack = {3, 8}};
    static inline AnEnemyType SnowHunter{.myName = "Snow Hunter", .attackStyle = "meleeDrip", .maxHp = 8, .Armor = 5,
        .Attack = {8, 40}};
    static inline AnEnemyType FrostArcher{.myName = "Frost Archer", .attackStyle = "randomFrozen", .maxHp = 8,
        .Armor = 5, .Attack = {5, 30}};
    static inline AnEnemyType FlyYeti{.myName = "Fly Yeti", .attackStyle = "melee", .maxHp = 6, .Armor = 3,
        .Attack = {4, 60}, .MissC = 0.5};
    static inline AnEnemyType FrostLaBang{.myName = "Frost LaBang", .attackStyle = "meleeRandomSlow", .maxHp = 8,
        .Armor = 6, .Attack = {6, 20}};
    static inline AnEnemyType SnowBandit{.myName = "Snow Bandit", .attackStyle = "melee", .maxHp = 7, .Armor = 6,
        .Attack = {7, 30}};
    // An ordinary type of group 7 only, at index 7, so its number is 177. Its style "heal" is
    // shared with Shaman.
    static inline AnEnemyType IceShield{.myName = "Ice Shield", .attackStyle = "heal", .maxHp = 15, .Armor = 6,
        .Attack = {10, 150}};
    static inline AnEnemyType IceSummoner{.myName = "Ice Summoner", .attackStyle = "randomFrozen", .maxHp = 14,
        .Armor = 6, .Attack = {9, 50}};
    static inline AnEnemyType EvilGirl{.myName = "Evil Girl", .attackStyle = "randomFrozen", .maxHp = 25, .Armor = 6,
        .Attack = {5, 60}, .SkillAttack = {210, 2}};
    // Its derived symbol, "GoblinAnimation", is also kFallbackAnimation, so an unknown name looks
    // like this enemy on screen. Renaming the record would leave the fallback constant unchanged.
    static inline AnEnemyType Goblin{.myName = "Goblin", .attackStyle = "melee", .maxHp = 6, .Armor = 5,
        .Attack = {4, 60}};
    // Lookups need the name "Harblin"; "Harmmer Goblin" is not in the table and would get the
    // fallback clip. The symbol comes from an explicit entry in the clip map.
    static inline AnEnemyType HarmmerGoblin{.myName = "Harblin", .attackStyle = "melee", .maxHp = 7, .Armor = 6,
        .Attack = {5, 60}};
    static inline AnEnemyType GoblinArcher{.myName = "Goblin Archer", .attackStyle = "long", .maxHp = 6, .Armor = 5,
        .Attack = {5, 40}};
    static inline AnEnemyType GoblinAssassin{.myName = "Goblin Assassin", .attackStyle = "melee", .maxHp = 7,
        .Armor = 5, .Attack = {5, 30}};
    // Stands twice in group 10, at indexes 2 and 6, so an even draw over the ordinary entries
    // picks it twice as often as a type listed once. Group 11 numbers it last, as 210.
    static inline AnEnemyType BeetleWarrior{.myName = "Beetle Warrior", .attackStyle = "melee", .maxHp = 8,
        .Armor = 7, .Attack = {8, 60}};
    // The 3.5 needs an element type that holds fractions; with an integer type this braced list
    // would not compile.
    static inline AnEnemyType BeetleNinja{.myName = "Beetle Ninja", .attackStyle = "long", .maxHp = 8, .Armor = 6,
        .Attack = {3.5, 30}};
    static inline AnEnemyType BunnyGirl{.myName = "Bunny Girl", .attackStyle = "long", .maxHp = 6, .Armor = 5,
        .Attack = {3, 75}};
    static inline AnEnemyType SpikyJim{.myName = "Spiky Jim", .attackStyle = "melee", .maxHp = 8, .Armor = 6,
        .Attack = {5, 30}, .returnDMGP = 0.3};
    static inline AnEnemyType DemonizedBee{.myName = "Demonized Bee", .attackStyle = "meleeRandomWeak", .maxHp = 6,
        .Armor = 3, .Attack = {6, 30}, .MissC = 0.5, .powerPercent = 0.5};
    static inline AnEnemyType ForgottenRag{.myName = "Forgotten Rag", .attackStyle = "tribleLong", .maxHp = 8,
        .Armor = 5, .Attack = {4, 40}, .powerPercent = 0.5};
    static inline AnEnemyType PandaAttacker{.myName = "Panda Attacker", .attackStyle = "long", .maxHp = 10,
        .Armor = 5, .Attack = {7, 40}};
    static inline AnEnemyType Monelephant{.myName = "Monelephant", .attackStyle = "long", .maxHp = 10, .Armor = 7,
        .Attack = {10, 90}};
    static inline AnEnemyType ForestBlame{.myName = "Forest Blame", .attackStyle = "long", .maxHp = 8, .Armor = 5,
        .Attack = {5, 60}};
    // DamageSink compares this exact name when a hit of a kind other than "normal" lands on a
    // living enemy whose break level is above 1, and then also calls animationChangeBack. Renaming
    // the record without that literal would stop the call.
    static inline AnEnemyType TrickyTanuki{.myName = "Tricky Tanuki", .attackStyle = "turnToHero", .maxHp = 10,
        .Armor = 8, .Attack = {8, 60}};
    static inline AnEnemyType EvilEye{.myName = "Evil Eye", .attackStyle = "meleeRandomSlow", .maxHp = 10, .Armor = 6,
        .Attack = {8, 30}};
    static inline AnEnemyType CorruptedTreant{.myName = "Corrupted Treant", .attackStyle = "X4Y3", .maxHp = 15,
        .Armor = 7, .Attack = {7, 90}};
    static inline AnEnemyType StoneJoe{.myName = "Stone Joe", .attackStyle = "meleeSide", .maxHp = 20, .Armor = 8,
        .Attack = {12, 120}};
    static inline AnEnemyType Golem{.myName = "Golem", .attackStyle = "melee", .maxHp = 30, .Armor = 8,
        .Attack = {12, 60}, .SkillAttack = {150, 2}};
    static inline AnEnemyType BoneFace{.myName = "Bone Face", .attackStyle = "long", .maxHp = 10, .Armor = 6,
        .Attack = {9, 30}};
    // Record, name and clip are spelled in two ways: the lookup key is "Posion Troll", while the
    // clip symbol follows the record, "PosionRushAnimation". The explicit entry in the clip map
    // joins them.
    static inline AnEnemyType PosionRush{.myName = "Posion Troll", .attackStyle = "melee", .maxHp = 9, .Armor = 7,
        .Attack = {10, 30}};
    static inline AnEnemyType Shaman{.myName = "Shaman", .attackStyle = "heal", .maxHp = 12, .Armor = 8,
        .Attack = {10, 30}};
    static inline AnEnemyType Turtle{.myName = "Turtle", .attackStyle = "return", .maxHp = 15, .Armor = 9,
        .Attack = {5, 60}, .returnDMGP = 0.2};
    static inline AnEnemyType TNTTroll{.myName = "TNT Troll", .attackStyle = "long", .maxHp = 10, .Armor = 7,
        .Attack = {10, 50}};
    static inline AnEnemyType DecentBoneFace{.myName = "Decent Bone Face", .attackStyle = "tribleLong", .maxHp = 10,
        .Armor = 7, .Attack = {10, 30}};
    static inline AnEnemyType Mummy{.myName = "Mummy", .attackStyle = "melee", .maxHp = 12, .Armor = 9,
        .Attack = {10, 30}};
    static inline AnEnemyType ObstinateCactus{.myName = "Obstinate Cactus", .attackStyle = "melee", .maxHp = 10,
        .Armor = 7, .Attack = {9, 30}, .returnDMGP = 0.25};
    static inline AnEnemyType DarkViking{.myName = "Dark Viking", .attackStyle = "melee", .maxHp = 12, .Armor = 8,
        .Attack = {11, 40}};
    static inline AnEnemyType DarkKnight{.myName = "Dark Knight", .attackStyle = "melee", .maxHp = 14, .Armor = 9,
        .Attack = {14, 40}};
    static inline AnEnemyType DarkArcher{.myName = "Dark Archer", .attackStyle = "long", .maxHp = 10, .Armor = 7,
        .Attack = {12, 30}};
    // By the formula in DamageSink, a BreakControlN of 0.8 turns a gain of 50 into 40 before the
    // result is rounded down.
    static inline AnEnemyType ForkKnight{.myName = "Fork Knight", .attackStyle = "X4Y1", .maxHp = 15, .Armor = 10,
        .Attack = {10, 50}, .BreakControlN = 0.8};
    static inline AnEnemyType CamelKnight{.myName = "Camel Knight", .attackStyle = "long", .maxHp = 12, .Armor = 8,
        .Attack = {7, 50}};
    static inline AnEnemyType OldRobert{.myName = "Old Robert", .attackStyle = "random3Long", .maxHp = 12, .Armor = 8,
        .Attack = {9, 60}};
    static inline AnEnemyType DesertBug{.myName = "Desert Bug", .attackStyle = "tribleLong", .maxHp = 12, .Armor = 8,
        .Attack = {9, 30}};
    // armorDownPercent is set here with "meleeArmorDown", but also on BothHeadTroll and ZombieBoy,
    // whose styles differ, so the style alone does not tell which records carry it.
    static inline AnEnemyType RedTroll{.myName = "Red Troll", .attackStyle = "meleeArmorDown", .maxHp = 15,
        .Armor = 10, .Attack = {10, 50}, .armorDownPercent = 0.5};
    static inline AnEnemyType BothHeadTroll{.myName = "Both Head Troll", .attackStyle = "twoSideX1Y3", .maxHp = 20,
        .Armor = 10, .Attack = {12, 60}, .armorDownPercent = 0.5, .notTurn = true};
    static inline AnEnemyType SparkDevil{.myName = "Spark Devil", .attackStyle = "long", .maxHp = 25, .Armor = 10,
        .Attack = {12, 35}, .SkillAttack = {150, 1}};
    static inline AnEnemyType Titan{.myName = "Titan", .attackStyle = "random3Long", .maxHp = 40, .Armor = 11,
        .Attack = {14, 50}, .SkillAttack = {150, 2}, .BreakControlN = 0.7};
    static inline AnEnemyType SpiderMo{.myName = "Spider Mo", .attackStyle = "meleeDrip", .maxHp = 12, .Armor = 9,
        .Attack = {9, 40}};
    static inline AnEnemyType ZombieBoy{.myName = "Zombie Boy", .attackStyle = "meleeDrip", .maxHp = 15, .Armor = 9,
        .Attack = {12, 40}, .armorDownPercent = 0.7};
    static inline AnEnemyType ZombieGirl{.myName = "Zombie Girl", .attackStyle = "meleeRandomSlow", .maxHp = 13,
        .Armor = 8, .Attack = {13, 30}};
    static inline AnEnemyType ZombieNurse{.myName = "Zombie Nurse", .attackStyle = "X4Y1", .maxHp = 14, .Armor = 9,
        .Attack = {12, 60}};
    static inline AnEnemyType DeathMan{.myName = "Death Man", .attackStyle = "X2Y3", .maxHp = 15, .Armor = 10,
        .Attack = {16, 60}};
    static inline AnEnemyType EyesProducer{.myName = "Eyes Producer", .attackStyle = "tribleLong", .maxHp = 13,
        .Armor = 9, .Attack = {10, 20}};
    static inline AnEnemyType StoneCurser{.myName = "Stone Curser", .attackStyle = "stoneLong", .maxHp = 12,
        .Armor = 10, .Attack = {12, 30}};
    static inline AnEnemyType Fireman{.myName = "Fireman", .attackStyle = "random3Long", .maxHp = 15, .Armor = 8,
        .Attack = {15, 60}};
    // Uses "meleeRandomWeak" without setting powerPercent, so it has the default, whereas
    // DemonizedBee sets 0.5 for the same style.
    static inline AnEnemyType Skeleton{.myName = "Skeleton", .attackStyle = "meleeRandomWeak", .maxHp = 10,
        .Armor = 8, .Attack = {10, 30}};
    static inline AnEnemyType SkeletonQueen{.myName = "Skeleton Queen", .attackStyle = "long", .maxHp = 18,
        .Armor = 10, .Attack = {7, 50}};
    static inline AnEnemyType SkeletonLord{.myName = "Skeleton Lord", .attackStyle = "meleeRandomSlow", .maxHp = 40,
        .Armor = 12, .Attack = {18, 60}, .SkillAttack = {260, 2}};
    static inline AnEnemyType EvilTentacle{.myName = "Evil Tentacle", .attackStyle = "long", .maxHp = 16, .Armor = 10,
        .Attack = {15, 20}, .notTurn = true};
    static inline AnEnemyType LKCoward{.myName = "LK Coward", .attackStyle = "melee", .maxHp = 14, .Armor = 10,
        .Attack = {18, 60}};
    static inline AnEnemyType VampireBaron{.myName = "Vampire Baron", .attackStyle = "long", .maxHp = 12, .Armor = 9,
        .Attack = {20, 50}, .MissC = 0.2};
    // Group 15 is the shortest, with six ordinary types, so this boss stands at index 6 and gets
    // 256. An ordinaryIndex of 6 or 7, valid in the other groups, returns null there; draw the
    // index from the length of the group.
    static inline AnEnemyType Halfman{.myName = "Halfman", .attackStyle = "randomLong", .maxHp = 30, .Armor = 10,
        .Attack = {15, 40}, .SkillAttack = {200, 2}};
    // Boss of the last group, at index 8, so its number is 278 and it is met at rooms 178 and 358.
    // EffectFactory::AddEffect uses the same text as the name of an effect, so a caller passing
    // myName depends on the two staying equal.
    static inline AnEnemyType EvilLoki{.myName = "Evil Loki", .attackStyle = "lokiLong", .maxHp = 45, .Armor = 13,
        .Attack = {15, 80}, .SkillAttack = {400, 2}, .notTurn = true};

    // The room groups, LevelList[g] being Lvg, and the group in use.
    static inline EnemyGroup Lv0, Lv1, Lv2, Lv3, Lv4, Lv5, Lv6, Lv7, Lv8, Lv9, Lv10, Lv11, Lv12, Lv13, Lv14, Lv15,
        Lv16, Lv17;
    // Empty until initEnemyList runs. It points at the static Lv lists and not at copies, so a
    // change to Lv3 shows through LevelList[3] at once.
    static inline std::vector<EnemyGroup*> LevelList;
    // Null at first. initEnemyList uses it as its working pointer and leaves it on Lv17;
    // typeOfRoom neither reads nor sets it.
    static inline EnemyGroup* curLevel = nullptr;

    // Builds the 18 groups (ordinary types, boss, chest) and numbers every listed type: the
    // record at index i of group g gets 100 + 10g + i, group after group, so a type keeps
    // the number of its last place. Running it again builds the same lists, never longer ones.
    static void initEnemyList();

    // A new instance of the enemy clip of the type with this name. A name outside the table
    // traces "no that enemy animation !!!" and gets the Goblin's clip.
    static rt::MovieClipPtr GetEnemyAnimation(const std::string& name);
    // The symbol name of that clip (the fallback's for a name outside the table).
    static std::string enemyAnimationName(std::string_view name);
    // The symbol name for a name of the table; none for any other name.
    static std::optional<std::string> knownEnemyAnimationName(std::string_view name);
    // Used by both clip lookups for names outside the table, so it must name a symbol that the
    // library can create.
    static constexpr const char* kFallbackAnimation = "GoblinAnimation";

    // Every type of the table, in table order.
    static const std::array<AnEnemyType*, kTypeCount>& allTypes();

    // The room model: group, place and chapter of a room number.
    static RoomPlace placeOfRoom(int roomN);
    // The type of a room: at places 0-7 the ordinary entry at ordinaryIndex (0 to n - 3 of
    // the room's group of length n), at place 8 the boss, at place 9 the chest. None while
    // the groups are not built or the index is outside the ordinary entries.
    static AnEnemyType* typeOfRoom(int roomN, int ordinaryIndex = 0);
};

} // namespace combat
