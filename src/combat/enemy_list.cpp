/*
 * Builds the room groups from the static enemy records and answers two kinds of lookup: enemy name
 * to clip symbol, and room number to record. initEnemyList fills LevelList and numbers the
 * records; typeOfRoom reads the lists from the end, so the order ordinary types, boss, chest must
 * hold. The name lookups are independent of that and use a map built from allTypes on first use.
 * Only the numbers and lists change when initEnemyList runs again.
 */
#include "combat/enemy_list.hpp"

#include <map>

#include "runtime/library.hpp"
#include "runtime/trace.hpp"

namespace combat {

// Holds addresses, not copies, so a myID written later by initEnemyList is visible through this
// array. It is built on the first call and returned by reference.
const std::array<AnEnemyType*, EnemyList::kTypeCount>& EnemyList::allTypes() {
    static const std::array<AnEnemyType*, kTypeCount> types{
        &TreasureChestNormal, &TreasureChestBig, &Slime, &HatSlime, &RabbitHunter, &PumpkinSir, &MrJoker, &MrFaker,
        &BallSlime, &BurBear, &ForestGhost, &Glowworm, &LongNosePlant, &LostCarrot, &MrSister, &CatFighter,
        &ElfinAssassin, &ElfinMage, &MrBoss, &AngryCrab, &LobsterWarrior, &UmbrellaBob, &OctopusFencer,
        &EvilStarfish, &Tsukumogami, &SirenWitch, &StarfishMage, &UrchinVile, &SirenWarrior, &PirateBikini,
        &FatPirate, &ShellKappa, &PirateToad, &BogsArchduchess, &PirateDorran, &Yeti, &Baozi, &SnowCyclops,
        &SnowBear, &SnowLaBang, &FrozenWarrior, &Snowlass, &SilverWolf, &IceTurtle, &SnowHole, &SnowHunter,
        &FrostArcher, &FlyYeti, &FrostLaBang, &SnowBandit, &IceShield, &IceSummoner, &EvilGirl, &Goblin,
        &HarmmerGoblin, &GoblinArcher, &GoblinAssassin, &BeetleWarrior, &BeetleNinja, &BunnyGirl, &SpikyJim,
        &DemonizedBee, &ForgottenRag, &PandaAttacker, &Monelephant, &ForestBlame, &TrickyTanuki, &EvilEye,
        &CorruptedTreant, &StoneJoe, &Golem, &BoneFace, &PosionRush, &Shaman, &Turtle, &TNTTroll, &DecentBoneFace,
        &Mummy, &ObstinateCactus, &DarkViking, &DarkKnight, &DarkArcher, &ForkKnight, &CamelKnight, &OldRobert,
        &DesertBug, &RedTroll, &BothHeadTroll, &SparkDevil, &Titan, &SpiderMo, &ZombieBoy, &ZombieGirl,
        &ZombieNurse, &DeathMan, &EyesProducer, &StoneCurser, &Fireman, &Skeleton, &SkeletonQueen, &SkeletonLord,
        &EvilTentacle, &LKCoward, &VampireBaron, &Halfman, &EvilLoki
    };
    return types;
}

// Works in two passes: the first fills each list and appends its boss, the second appends the
// chest and hands out numbers. The rows are local copies of pointers, so the records themselves
// are never duplicated.
void EnemyList::initEnemyList() {
    // Per group its ordinary types and then its elite or boss; the chest comes below.
    struct GroupRow {
        EnemyGroup ordinary;
        AnEnemyType* boss;
    };
    const GroupRow rows[kGroupCount] = {
        // 0: rooms 0-9
        {{&Slime, &HatSlime, &BallSlime, &ForestGhost, &MrJoker, &MrFaker, &RabbitHunter, &PumpkinSir}, &CatFighter},
        // 1: rooms 10-19
        {{&BallSlime, &ForestGhost, &MrJoker, &MrFaker, &RabbitHunter, &PumpkinSir, &LongNosePlant, &LostCarrot,
         &Glowworm}, &ElfinAssassin},
        // 2: rooms 20-29
        {{&ForestGhost, &RabbitHunter, &PumpkinSir, &LongNosePlant, &LostCarrot, &BurBear, &ElfinMage,
         &MrSister}, &MrBoss},
        // 3: rooms 30-39
        {{&AngryCrab, &UmbrellaBob, &LobsterWarrior, &Tsukumogami, &OctopusFencer, &EvilStarfish, &StarfishMage,
         &PirateBikini}, &PirateToad},
        // 4: rooms 40-49
        {{&UmbrellaBob, &LobsterWarrior, &Tsukumogami, &OctopusFencer, &EvilStarfish, &PirateBikini, &StarfishMage,
         &UrchinVile, &FatPirate, &SirenWarrior, &SirenWitch, &ShellKappa}, &BogsArchduchess},
        // 5: rooms 50-59
        {{&OctopusFencer, &EvilStarfish, &StarfishMage, &UrchinVile, &PirateBikini, &FatPirate, &SirenWarrior,
         &SirenWitch, &ShellKappa}, &PirateDorran},
        // 6: rooms 60-69
        {{&SnowLaBang, &Yeti, &Baozi, &SnowCyclops, &FlyYeti, &SnowBear, &SnowHunter, &SnowBandit}, &IceTurtle},
        // 7: rooms 70-79
        {{&Yeti, &Baozi, &SnowCyclops, &FlyYeti, &SnowBear, &SnowBandit, &Snowlass, &IceShield, &SnowHole,
         &SilverWolf}, &IceSummoner},
        // 8: rooms 80-89
        {{&SnowBear, &SnowHunter, &SnowHole, &SnowBandit, &SilverWolf, &FrostLaBang, &FrozenWarrior,
         &FrostArcher}, &EvilGirl},
        // 9: rooms 90-99
        {{&Goblin, &HarmmerGoblin, &GoblinArcher, &GoblinAssassin, &BeetleWarrior, &BeetleNinja, &SpikyJim,
         &DemonizedBee, &EvilEye}, &StoneJoe},
        // 10: rooms 100-109
        {{&GoblinArcher, &GoblinAssassin, &BeetleWarrior, &BeetleNinja, &SpikyJim, &EvilEye, &BeetleWarrior,
         &BeetleNinja, &BunnyGirl, &Monelephant}, &CorruptedTreant},
        // 11: rooms 110-119
        {{&BeetleWarrior, &BeetleNinja, &BunnyGirl, &Monelephant, &ForgottenRag, &PandaAttacker, &ForestBlame,
         &TrickyTanuki}, &Golem},
        // 12: rooms 120-129
        {{&Mummy, &ObstinateCactus, &BoneFace, &DecentBoneFace, &Turtle, &PosionRush, &RedTroll,
         &TNTTroll}, &BothHeadTroll},
        // 13: rooms 130-139
        {{&Mummy, &ObstinateCactus, &BoneFace, &DecentBoneFace, &Shaman, &RedTroll, &TNTTroll, &ForkKnight,
         &CamelKnight, &OldRobert, &DesertBug}, &SparkDevil},
        // 14: rooms 140-149
        {{&ObstinateCactus, &Shaman, &ForkKnight, &CamelKnight, &OldRobert, &DesertBug, &DarkViking, &DarkKnight,
         &DarkArcher}, &Titan},
        // 15: rooms 150-159
        {{&ZombieBoy, &ZombieGirl, &Skeleton, &SpiderMo, &Fireman, &DeathMan}, &Halfman},
        // 16: rooms 160-169
        {{&ZombieBoy, &ZombieGirl, &Skeleton, &SpiderMo, &Fireman, &DeathMan, &ZombieNurse, &SkeletonQueen,
         &StoneCurser, &LKCoward, &EyesProducer}, &SkeletonLord},
        // 17: rooms 170-179
        {{&ZombieNurse, &Fireman, &DeathMan, &SkeletonQueen, &StoneCurser, &EyesProducer, &VampireBaron,
         &EvilTentacle}, &EvilLoki},
    };
    // The order here ties row g to Lvg and to LevelList[g]; swapping two entries would move whole
    // groups to other rooms.
    EnemyGroup* const lists[kGroupCount] = {&Lv0,  &Lv1,  &Lv2,  &Lv3,  &Lv4,  &Lv5,  &Lv6,  &Lv7,  &Lv8,
                                            &Lv9,  &Lv10, &Lv11, &Lv12, &Lv13, &Lv14, &Lv15, &Lv16, &Lv17};
    // Built afresh every time, so a second run gives the same lists and numbers.
    LevelList.clear();
    // Assigning the row replaces the old contents, which together with the clear above keeps a
    // second run from growing the lists.
    for (int g = 0; g < kGroupCount; ++g) {
        *lists[g] = rows[g].ordinary;
        lists[g]->push_back(rows[g].boss);
        LevelList.push_back(lists[g]);
    }
    for (int g = 0; g < kGroupCount; ++g) {
        curLevel = LevelList[static_cast<std::size_t>(g)];
        // Groups 2, 5, 8, 11, 14 and 17, the last ten rooms of each thirty, end in the big chest.
        // It has to be pushed after the boss, because typeOfRoom takes the last entry as the
        // chest.
        curLevel->push_back(g % 3 == 2 ? &TreasureChestBig : &TreasureChestNormal);
        // Later groups overwrite earlier numbers: ForestGhost gets 103 in group 0, 111 in group 1
        // and finally 120 in group 2. All numbers start at 100, the range DamageSink tests for
        // with myID > 99.
        for (std::size_t i = 0; i < curLevel->size(); ++i)
            (*curLevel)[i]->myID = 100 + 10 * g + static_cast<int>(i);
    }
}

std::optional<std::string> EnemyList::knownEnemyAnimationName(std::string_view name) {
    // Built once from the names as they stand at the first lookup; a later change to a myName
    // would not be seen. std::less<> lets a string_view be looked up without making a string.
    static const std::map<std::string, std::string, std::less<>> clips = [] {
        std::map<std::string, std::string, std::less<>> m;
        for (const AnEnemyType* t : allTypes()) {
            std::string symbol;
            // Spaces are dropped and case is kept, so "Mr Joker" becomes "MrJokerAnimation".
            for (char c : t->myName)
                if (c != ' ') symbol += c;
            m.emplace(t->myName, symbol + "Animation");
        }
        // Three types draw with clips named after their older names.
        m["Long Nose"] = "LongNosePlantAnimation";
        // Assignment replaces the entry made by the loop, which for this name was
        // "HarblinAnimation".
        m["Harblin"] = "HammerGoblinAnimation";
        m["Posion Troll"] = "PosionRushAnimation";
        return m;
    }();
    auto it = clips.find(name);
    if (it == clips.end()) return std::nullopt;
    return it->second;
}

// Falls back silently, unlike GetEnemyAnimation, which traces an unknown name before using the
// same fallback.
std::string EnemyList::enemyAnimationName(std::string_view name) {
    return knownEnemyAnimationName(name).value_or(kFallbackAnimation);
}

rt::MovieClipPtr EnemyList::GetEnemyAnimation(const std::string& name) {
    std::optional<std::string> symbol = knownEnemyAnimationName(name);
    if (!symbol) {
        rt::trace("no that enemy animation !!!");
        symbol = kFallbackAnimation;
    }
    return rt::Library::create(*symbol);
}

// Adding 180 before the second remainder keeps negative numbers in range, since % keeps the sign
// in C++: room -1 gives 179, so group 17 and place 9.
RoomPlace EnemyList::placeOfRoom(int roomN) {
    RoomPlace p;
    p.cycleRoom = ((roomN % 180) + 180) % 180;
    p.group = p.cycleRoom / 10;
    p.place = p.cycleRoom % 10;
    p.chapter = p.cycleRoom / 30;
    return p;
}

// The place decides first; ordinaryIndex counts only at places 0 to 7 and is ignored for boss and
// chest.
AnEnemyType* EnemyList::typeOfRoom(int roomN, int ordinaryIndex) {
    const RoomPlace p = placeOfRoom(roomN);
    // LevelList is empty until initEnemyList has run, and indexing it then would read outside the
    // vector.
    if (LevelList.size() != static_cast<std::size_t>(kGroupCount)) return nullptr;
    const EnemyGroup& group = *LevelList[static_cast<std::size_t>(p.group)];
    const int n = static_cast<int>(group.size());
    if (p.place == 9) return group[static_cast<std::size_t>(n - 1)];
    if (p.place == 8) return group[static_cast<std::size_t>(n - 2)];
    // The last two entries are boss and chest, so an ordinary index may not reach them: group 4
    // has 14 entries and accepts 0 to 11.
    if (ordinaryIndex < 0 || ordinaryIndex > n - 3) return nullptr;
    return group[static_cast<std::size_t>(ordinaryIndex)];
}

} // namespace combat
