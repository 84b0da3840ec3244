/*
 * Plays the game's music, interface sounds and battle sounds. A handler takes a word, shot or unit
 * name, looks it up in the tables, sometimes with a random draw, and starts the resulting asset,
 * keeping its handle in a channel so it can be stopped or faded later. Assets come from a library
 * filled on first use with the names that assetNames gathers, so a name used in code has to be
 * listed there too. Music keeps its word in GM::s.currentMusic and its volume in musicTrans, which
 * the three fade steps change a little on each call while their flag is set.
 */
#include "services/game_sound.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "battle/enemy.hpp"
#include "runtime/trace.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"

namespace services {
namespace {

using Names = std::vector<std::string>;

// ---- the tables -----------------------------------------------------------------------------

const Names kMusicAssets = {"SMenusHomelandLoop", "SWavesLoopMushroom", "SWavesLoopDesert",
                            "SWavesLoop",         "SBossIntro",         "SBossLoop"};

// Tracks that fade in begin at this volume, and BGMUpSlowly raises it from there.
constexpr double kStartVolume = 0.01;
// Milliseconds into SMenusHomelandLoop at which the "ending" word starts it; "troops" plays the
// same asset from 0.
constexpr double kEndingStartMs = 26666;
constexpr int kTrackRepeats = 1000;
constexpr int kBossLoopRepeats = 100;
// The least time in milliseconds between two plays of the same interface word; a different word is
// not held back.
constexpr double kRepeatGapMs = 330;

// The asset for an interface word and the loop count handed to play.
struct UISound {
    const char* asset;
    int loops;
};

// Built on the first call and kept. Two words may share an asset, as upgradeHero and transHero do,
// yet the repeat gap treats them as different words.
const std::map<std::string, UISound, std::less<>>& uiSounds() {
    static const std::map<std::string, UISound, std::less<>> table = {
        {"mouseOverBtn", {"SMouseOverBtn", 0}},
        {"mouseClickBtn", {"SMouseClickBtn", 0}},
        {"dragDone", {"SArrowHit", 0}},
        {"spwanPlayerUnit", {"SSpwanPlayerUnit", 0}},
        {"achClaim", {"SAchClaim", 0}},
        {"diamondDrop", {"SDiamondDrop", 0}},
        {"itemDrop", {"SItemDrop", 0}},
        {"upgradeHero", {"SUpgradeHero", 0}},
        {"transHero", {"SUpgradeHero", 0}},
        {"battleStart", {"SWaveStart", 0}},
        {"bossDie", {"SBossDie", 0}},
        {"reslutPanel", {"SEnemyPassed", 0}},
        {"openDoor", {"SOpenDoor", 0}},
        {"closeDoor", {"SCloseDoor", 0}},
        {"rainBowTrans", {"SRainBowTrans", 0}},
        {"sellUnit", {"SGetCoin", 0}},
        {"shopBuy", {"SShopBuy", 0}},
        {"notEnoughMoney", {"STurnPaper2", 0}},
        {"openHeroSkillShop", {"SWomanHelloThere", 0}},
        {"openRecruitPage", {"SPrepareForBattle", 0}},
        {"turnPaper", {"STurnPaper", 0}},
        {"boneFire", {"SBoneFire", 10}},
        {"storyFightBackSound", {"SStoryFightBackSound", 10}},
        {"storyChoose", {"SStroyChoose", 0}},
        {"wakeup", {"SWakeUp", 0}},
    };
    return table;
}

// Skill voices by skill row; an empty row plays nothing.
const std::array<Names, 17> kSkillVoices = {{
    {"SHuuuWaaa"},
    {"SIam"},
    {"SMageHuYaa2"},
    {"SNuoluo"},
    {"STheHaveansShallTremble"},
    {},
    {"SBigHealerHeal", "SHealHp"},
    {"SGeLeiLianang"},
    {"SHuYaaMan", "SStoneGirlFlash"},
    {"SHoHoHo"},
    {"SGhostHpHavior"},
    {"SVidarSkill2"},
    {"SItisTimeToAttack"},
    {"SFlee_or_die"},
    {},
    {"SLetTheSunShine"},
    {"SStandStrong2"},
}};

// Rows of "asset: names" turned into a lookup by name.
using ByName = std::map<std::string, std::string, std::less<>>;
// Turns each row round, so the SCannonHit row yields four entries that all lead to SCannonHit.
// emplace keeps the first entry, so a name repeated in a later row has no effect there.
ByName byName(std::initializer_list<std::pair<const char*, Names>> rows) {
    ByName out;
    for (const auto& [asset, names] : rows)
        for (const auto& n : names) out.emplace(n, asset);
    return out;
}

// Played for a shot name that has no entry in hitSounds.
const char* const kDefaultHit = "SBoneFaceBulletHit";
const ByName& hitSounds() {
    static const ByName table = byName({
        {"SArrowHit", {"ArcherBullet"}},
        {"SSlowHit", {"MageBullet"}},
        {"SFrozenHit", {"MrBossBullet", "MageSkillBullet"}},
        {"STitanBulletShoot", {"ElfinMageBullet"}},
        {"SSlowHit2", {"PriestBullet"}},
        {"SHolyBirdHit", {"GoldenBirdBullet"}},
        {"SIceManDropHit", {"IceDropBullet"}},
        {"SIceManDie", {"UrlIceBullet"}},
        {"SFireBallHit", {"fireBallHit"}},
        {"SCannonHit", {"CannonBullet", "FiremanBullet", "TNTBullet", "OldRobertBullet"}},
        {"SYetiPunchAttack", {"MrBossHatBullet"}},
        {"SHeartBeating", {"SirenWitchBullet"}},
        {"SMonelephantExplosion", {"MonelephantBullet"}},
        {"SSparkDevilHit", {"SparkDevilThunderBullet"}},
        {"SSlimeAttack", {"BoneFaceBullet"}},
        {"SRageArrowHit", {"WeakBullet"}},
    });
    return table;
}

// Hero attack sounds by kind ("normal", "skill", "skill2"); an empty entry plays nothing.
using ByKind = std::array<const char*, 3>;
// The position in a row is the result of kindIndex: 0 normal, 1 skill, 2 skill2. A silent kind
// must be an empty string and not null, because the readers look at its first character. Archer
// and Nott need no row, since attackSounds answers for them first.
const std::map<std::string, ByKind, std::less<>>& heroAttacks() {
    static const std::map<std::string, ByKind, std::less<>> table = {
        {"Warrior", {"SWarriorAttack", "SThorSkillAttack", "STyrSkill2Attack"}},
        {"Tyr", {"SWarriorAttack", "SThorSkillAttack", "STyrSkill2Attack"}},
        {"Thor", {"SThorNormalHit", "SThorSkillAttack", "SThorStompAttack"}},
        {"Priest", {"SPirestAttack", "SHealHp", ""}},
        {"Freyja", {"SPirestAttack", "SHealHp", ""}},
        {"Frigga", {"SPirestAttack", "SHealHp", "SHealHp"}},
        {"Mage", {"SIceMageShoot", "SIceMageShoot2", ""}},
        {"Odin", {"SIceMageShoot", "SIceMageShoot2", ""}},
        {"Ullr", {"SIceMageShoot", "SIceMageShoot2", "SAeraFrozenAttack"}},
        {"Vidar", {"SShootArrow2", "SShootArrow", "SShootArrow3"}},
    };
    return table;
}

// Units with one attack sound for every kind.
const char* const kDefaultAttack = "SBugbearAttack";
// attackSounds looks here before kindAttacks, so a unit entered in both would play its sound from
// this table for every kind.
const ByName& plainAttacks() {
    static const ByName table = byName({
        {"SGoblinAttack", {"Hat Slime", "Snow Cyclops", "Fly Yeti", "Goblin"}},
        {"SYetiPunchAttack", {"Forest Ghost", "Bogs Archduchess", "Yeti", "Baozi", "LK Coward"}},
        {"SLaBangHitPengPeng", {"Frost LaBang"}},
        {"SMushRoomAttack", {"Mr Joker", "Mr Faker", "Umbrella Bob"}},
        {"SBugbearAttack", {"BurBear", "Evil Starfish"}},
        {"STrickyChange", {"Rabbit Hunter"}},
        {"SFortKnightAttack", {"Silver Wolf", "Posion Troll"}},
        {"SThorNormalHit", {"Tsukumogami", "Angry Crab"}},
        {"SHammerAttack", {"Urchin Vile", "Snow LaBang", "Harblin"}},
        {"SRedTrollAttack", {"Red Troll", "Both Head Troll"}},
        {"STitanShakeAttack", {"Stone Joe", "LokiExplosion"}},
        {"SShootArrow", {"Pumpkin Sir", "Frost Archer", "Goblin Archer", "Beetle Ninja", "Dark Archer"}},
        {"SShootArrow2", {"Lobster Warrior", "Snow Bear"}},
        {"SShootArrow3", {"TNT Troll", "Mr Sister"}},
        {"SBoneFaceShoot", {"Shell Kappa", "Bone Face", "Decent Bone Face", "frog"}},
        {"SMummyAttack",
         {"Ball Slime", "Long Nose", "Snow Hole", "Forgotten Rag", "Starfish Mage", "Eyes Producer", "Mummy",
          "Desert Bug"}},
        {"STitanBulletShoot", {"Demonized Bee", "Glowworm", "Evil Tentacle"}},
        {"SEnHengHeng", {"Bunny Girl"}},
        {"SMrBossHeiHei", {"Fireman"}},
        {"SSummonerSpwanAttack", {"Ice Summoner", "Corrupted Treant", "Forest Blame"}},
        {"SHealHp", {"Ice Shield", "Shaman"}},
        {"SSkeletonQueenWindAttack", {"Skeleton Queen"}},
        {"SSwordAttack", {"Siren Warrior", "Fat Pirate", "Dark Viking"}},
        {"SSwordAttack2", {"Goblin Assassin"}},
        {"SSwordAttack3", {"Camel Knight", "Skeleton"}},
        {"SSwordAttack4", {"Dark Knight"}},
        {"SForkKnightAttack", {"Fork Knight", "Panda Attacker"}},
        {"SHeiei", {"Beetle Warrior"}},
        {"SSlowHit", {"Frozen Warrior", "Snowlass"}},
        {"SNeedleAttack", {"Spiky Jim", "Obstinate Cactus"}},
        {"SBanditGunShot", {"Snow Bandit"}},
        {"SKissAttack", {"Pirate Bikini"}},
        {"SHunterBiteAttack", {"Slime", "Snow Hunter", "Spider Mo", "Vampire Baron"}},
        {"SZombieBoyAttack", {"Zombie Boy"}},
        {"SZombieGirlAttack", {"Zombie Girl", "Zombie Nurse"}},
        {"SLokiSpawnSkeleton", {"Death Man", "LokiLight"}},
    });
    return table;
}

// Units whose attack sound depends on the kind: skill, then the other kinds. "normal" and
// "skill2" differ only for the two pirates, which are handled apart.
struct KindPair {
    Names skill;
    Names other;
};
// The sounds in a list are started together, and an empty list means silence, not the default: Mr
// Boss has no sound for a normal attack here, only the cry from attackStartSoundHandler.
const std::map<std::string, KindPair, std::less<>>& kindAttacks() {
    static const std::map<std::string, KindPair, std::less<>> table = {
        {"Spark Devil", {{"SSparkDevilAttack"}, {"SGoblinAttack"}}},
        {"Mr Boss", {{"SMrBossHeiHei"}, {}}},
        {"Evil Girl", {{"SAeraFrozenAttack", "SDieDieaiai"}, {"SStoneGirlWindAttack", "SSkeletonQueenWindAttack"}}},
        {"Golem", {{"STitanShakeAttack"}, {"SRedTrollAttack"}}},
        {"Titan", {{"STitanShakeAttack"}, {"STitanDrillAttack"}}},
        {"Skeleton Lord", {{"SSkeletonLordSkill"}, {"SSkeletonLordAttack"}}},
        {"Halfman", {{"SMiananan", "SKissAttack"}, {"SKissAttack"}}},
    };
    return table;
}

// Evil Loki's normal attack by the kind of the volley before it.
const ByName& lokiVolleys() {
    static const ByName table = {{"normal", "STitanBulletShoot"},
                                 {"FireBall", "SLokiSpawnSkeleton"},
                                 {"Slow", "SSummonerSpwanAttack"},
                                 {"Ice", "SEvilLokiPoisionAttack"},
                                 {"Heart", "SSkeletonLordAttack"}};
    return table;
}

// The assets the attack handlers name in code rather than in a table.
const Names kCodedAttackAssets = {
    "SStoneGirlSpwanBera", "SMonelephantAttack", "SHeiHeiHeiHei", "SMrBossWaWooWaWoo", "STrickyChange",
    "SShootArrow",         "SShootArrow2",       "SMoneyGirlAttack", "SNieHengHen",    "SBaGaHoooo",
    "SEnAhhh",             "SHeinHein",          "SSwordAttack2",  "SMiaoo",           "SSwordAttack4",
    "SLokiSpawnSkeleton",  "SDeadlyWeapon",      "SSwordAttack",   "SSwordAttack3",    "SGunShotThree",
    "SBaHaHaHaHaHa",       "SCannonShoot",       "STitanShakeAttack", "SYetiPunchAttack"};

// Hero deaths: the bounds on r and the sound below each, the last one for the rest.
struct DeathDraw {
    // The bounds must ascend, and sounds must hold exactly one entry more than this list, because
    // bound i leads to sounds[i] and a draw above them all takes the last sound.
    std::vector<double> below;
    Names sounds;
};
// A draw of 0.6 is not below 0.5 but is below 0.7, so it gives the second sound, SPlayerManDie4.
const DeathDraw kManDeath{{0.5, 0.7}, {"SPlayerManDie5", "SPlayerManDie4", "SPlayerManDie6"}};
const DeathDraw kMageDeath{{0.5}, {"SPlayerManDie", "SPlayerManDie3"}};
const DeathDraw kWomanDeath{{0.33, 0.7}, {"SPlayerWomanDie", "SPlayerWomanDie2", "SPlayerWomanDie3"}};
// The entries point at the shared draws above. assetNames lists those draws by name, so a new one
// has to be added there as well or its sounds are not found.
const std::map<std::string, const DeathDraw*, std::less<>>& heroDeaths() {
    static const std::map<std::string, const DeathDraw*, std::less<>> table = {
        {"Warrior", &kManDeath}, {"Tyr", &kManDeath},      {"Thor", &kManDeath},      {"Mage", &kMageDeath},
        {"Odin", &kMageDeath},   {"Ullr", &kMageDeath},    {"Priest", &kWomanDeath},  {"Frigga", &kWomanDeath},
        {"Freyja", &kWomanDeath}, {"Archer", &kWomanDeath}, {"Nott", &kWomanDeath},  {"Vidar", &kWomanDeath},
    };
    return table;
}

const char* const kDefaultDeath = "SBugbearDie";
// Written as rows of assets and units, then turned once into a lookup by unit. A row with two
// assets starts both: the treasure chests play SGetCoin and SShopBuy together.
const std::map<std::string, Names, std::less<>>& enemyDeaths() {
    static const std::map<std::string, Names, std::less<>> table = [] {
        std::map<std::string, Names, std::less<>> out;
        const std::initializer_list<std::pair<Names, Names>> rows = {
            {{"SSlimeDie"}, {"Slime", "Hat Slime", "Ball Slime", "Lobster Warrior", "Frost Archer"}},
            {{"SMushRoomDie2"}, {"Rabbit Hunter", "Mr Faker", "Tricky Tanuki", "Eyes Producer"}},
            {{"SGoblinDie"}, {"Pumpkin Sir", "Umbrella Bob", "Octopus Fencer", "Snowlass", "Goblin"}},
            {{"SMushRoomDie"}, {"Mr Joker", "Spiky Jim", "Fireman"}},
            {{"SHammerEnemyDie"}, {"Lost Carrot", "Cat Fighter", "Tsukumogami", "Harblin", "Stone Curser"}},
            {{"SBugbearDie"}, {"BurBear", "Ice Turtle", "Turtle", "Camel Knight", "Vampire Baron"}},
            {{"SBoneFaceDie"},
             {"Forest Ghost", "Evil Starfish", "Starfish Mage", "Baozi", "Evil Eye", "Decent Bone Face"}},
            {{"STinyDie"}, {"Glowworm", "Demonized Bee", "Desert Bug"}},
            {{"SGoldenBoxDie"}, {"Evil Tentacle"}},
            {{"SPlantDie"}, {"Long Nose", "Angry Crab", "Obstinate Cactus", "Spider Mo"}},
            {{"SPoisionRushDie"}, {"Elfin Mage", "Frozen Warrior", "Bone Face", "Posion Troll", "Zombie Girl"}},
            {{"SShamanDie"}, {"Elfin Assassin", "Snow LaBang", "Goblin Assassin", "Shaman", "Death Man"}},
            {{"SSkeletonLordDie"}, {"Mr Boss", "Snow Cyclops", "Corrupted Treant", "Skeleton Lord", "Stone Joe"}},
            {{"SHunterDie"}, {"Shell Kappa", "Urchin Vile", "Snow Hunter", "Monelephant", "LK Coward"}},
            {{"SMummyDie"}, {"Pirate Toad", "Fat Pirate", "Mummy"}},
            {{"SFlyYetiDie"}, {"Bogs Archduchess", "Pirate Bikini", "Fly Yeti"}},
            {{"SYetiDie"}, {"Siren Warrior", "Frost LaBang", "Beetle Warrior", "Dark Knight"}},
            {{"SRedTrollDie"}, {"Pirate Dorran", "Red Troll", "Spark Devil"}},
            {{"SVikingEnemyDie"}, {"Yeti", "Silver Wolf", "Snow Bandit"}},
            {{"SSnowBearDie"}, {"Snow Bear", "Beetle Ninja", "Forgotten Rag"}},
            {{"SDarkArcherDie"}, {"Snow Hole", "Dark Archer", "Goblin Archer", "Panda Attacker"}},
            {{"SSummonerDie"}, {"Ice Summoner", "TNT Troll", "Dark Viking"}},
            {{"SIceShieldDie"}, {"Fork Knight", "Forest Blame"}},
            {{"SCageCrash"}, {"Ice Shield", "Old Robert"}},
            {{"SStoneGirlDie"}, {"Evil Girl", "Evil Loki"}},
            {{"SBunnyGirlDie"}, {"Bunny Girl"}},
            {{"SForkKnightDie"}, {"Skeleton"}},
            {{"SGolemDie"}, {"Golem", "Both Head Troll"}},
            {{"STombStoneCrash"}, {"Titan"}},
            {{"SZombieBoyDie"}, {"Zombie Boy"}},
            {{"SZombieGirlDie"}, {"Siren Witch", "Mr Sister"}},
            {{"SSeketonQueenDie"}, {"Zombie Nurse", "Skeleton Queen"}},
            {{"SBunnyGirlDie", "SForkKnightDie"}, {"Halfman"}},
            {{"SGetCoin", "SShopBuy"}, {"Treasure Chest Normal", "Treasure Chest Big"}},
        };
        for (const auto& [assets, names] : rows)
            for (const auto& n : names) out.emplace(n, assets);
        return out;
    }();
    return table;
}

// ---- the asset library ----------------------------------------------------------------------

// The assets of one sound system, found at the manager's first use on it.
struct Library {
    // The system the assets were found on; ensureLibrary compares it with the current one and
    // searches again when they differ.
    rt::SoundSystem* system = nullptr;
    std::map<std::string, rt::SoundAsset, std::less<>> assets;
    // Tells a library that was never filled from one filled while no sound system existed, as
    // system is null in both cases.
    bool ready = false;
};
Library g_library;

rt::SoundSystem* soundSystem() { return shell::platform().sound; }

// Finds every asset once, the first time the manager is used (and again on a new system).
void ensureLibrary() {
    rt::SoundSystem* sys = soundSystem();
    if (g_library.ready && g_library.system == sys) return;
    // The clock is stamped only on the very first use, not when the system changes later.
    if (!g_library.ready) GameSound::lastSoundTime = shell::clockMillis();
    g_library.ready = true;
    g_library.system = sys;
    g_library.assets.clear();
    // Without a system the map stays empty but counts as ready, so the search runs again only when
    // a system appears.
    if (!sys) return;
    for (const std::string& name : GameSound::assetNames()) g_library.assets.emplace(name, sys->find(name));
}

// Starts one asset of the tables; an idle handle when the system cannot play it.
rt::SoundHandle start(std::string_view name, double startMs = 0, int loops = 0) {
    ensureLibrary();
    // The map holds just the names that assetNames returns, so a name missing there ends in the
    // trace below and an idle handle.
    auto it = g_library.assets.find(name);
    if (it == g_library.assets.end()) {
        rt::trace("sound: " + std::string(name) + " is in no table of the sound manager");
        return {};
    }
    return it->second.play(startMs, loops);
}

// Starts the assets at once; the handle keeps the last (an empty list leaves it alone).
void startInto(rt::SoundHandle& handle, const Names& assets) {
    // The order within a list matters, since a later stop on the channel goes to the last asset's
    // handle: for SBigHealerHeal and SHealHp that is SHealHp.
    for (const auto& a : assets) handle = start(a);
}

bool soundOn() { return shell::GM::s.soundOn; }

// Keeps at most kRequestsKept words by dropping the oldest. Both callers note the word before they
// test the sound switch, so requests made while muted are recorded too.
void noteRequest(const std::string& word) {
    auto& list = GameSound::soundRequests;
    if (list.size() >= GameSound::kRequestsKept) list.erase(list.begin());
    list.push_back(word);
}

// Any other kind, the empty string included, counts as normal.
int kindIndex(std::string_view kind) {
    if (kind == "skill") return 1;
    if (kind == "skill2") return 2;
    return 0;
}

// Reads the style of the one enemy in GM::s, not of the unit whose sound is wanted. With no enemy
// it gives an empty string, which differs from "turnToHero", so a Tricky Tanuki then plays its
// sword sound.
std::string battleEnemyStyle() {
    const auto& enemy = shell::GM::s.enemy;
    return enemy ? enemy->attackStyle : std::string();
}

// The attack sounds of a unit for the kind and the draw r; empty for none.
Names attackSounds(const std::string& name, const std::string& kind, double r) {
    // The order of the tests is fixed: heroes, units with one sound, units that depend on the
    // kind, units named in code, then the default. The caller makes the draw, so one value of r
    // decides the whole answer.
    const int k = kindIndex(kind);
    if (name == "Archer" || name == "Nott") return {r < 0.5 ? "SShootArrow" : "SShootArrow2"};
    if (auto it = heroAttacks().find(name); it != heroAttacks().end()) {
        const char* a = it->second[static_cast<std::size_t>(k)];
        Names out;
        if (*a) out.emplace_back(a);
        // The extra voice comes on top of the attack sound: a normal attack with a draw of 0.2
        // gives SPirestAttack, then SMoneyGirlAttack. At 0.3 or more only the attack sound is
        // left.
        if (name == "Frigga" && r < 0.3) out.emplace_back("SMoneyGirlAttack");
        return out;
    }
    if (auto it = plainAttacks().find(name); it != plainAttacks().end()) return {it->second};
    if (auto it = kindAttacks().find(name); it != kindAttacks().end()) return k == 1 ? it->second.skill : it->second.other;
    if (name == "Evil Eye") return {"SYetiPunchAttack", "SNieHengHen"};
    // The empty list has to be returned here; falling through would play the default attack for
    // every draw of 0.6 or less.
    if (name == "Octopus Fencer") return r > 0.6 ? Names{"SBaGaHoooo"} : Names{};
    if (name == "Elfin Mage") return r > 0.6 ? Names{"SEnAhhh"} : Names{};
    // The voice is optional and the sword is not: a draw of 0.3 plays both, 0.8 only
    // SSwordAttack2.
    if (name == "Elfin Assassin") return r < 0.5 ? Names{"SHeinHein", "SSwordAttack2"} : Names{"SSwordAttack2"};
    if (name == "Cat Fighter") return r > 0.4 ? Names{"SMiaoo", "SSwordAttack4"} : Names{"SSwordAttack4"};
    if (name == "Old Robert") return r > 0.6 ? Names{"SLokiSpawnSkeleton", "SDeadlyWeapon"} : Names{"SLokiSpawnSkeleton"};
    // Silent while the enemy's style is "turnToHero", because attackStartSoundHandler plays
    // STrickyChange in just that case.
    if (name == "Tricky Tanuki") return battleEnemyStyle() != "turnToHero" ? Names{"SSwordAttack"} : Names{};
    // The third kind, skill2, is silent for this unit and for Pirate Dorran below.
    if (name == "Pirate Toad") return k == 1 ? Names{"SShootArrow2"} : k == 0 ? Names{"SSwordAttack3"} : Names{};
    if (name == "Pirate Dorran")
        return k == 1 ? Names{"SGunShotThree", "SBaHaHaHaHaHa"} : k == 0 ? Names{"SCannonShoot"} : Names{};
    if (name == "Evil Loki") {
        if (k == 1) return {"STitanShakeAttack"};
        if (k == 2) return {};
        // For a normal attack the sound follows the volley type stored in battle::Enemy. A type
        // without an entry plays nothing, not the default.
        auto it = lokiVolleys().find(battle::Enemy::changeAbleAttackType);
        return it == lokiVolleys().end() ? Names{} : Names{it->second};
    }
    return {kDefaultAttack};
}

// Heroes draw among their sounds, while other units have a fixed list that ignores r, or the
// default when they have no row.
Names deathSounds(const std::string& name, double r) {
    if (auto it = heroDeaths().find(name); it != heroDeaths().end()) {
        const DeathDraw& d = *it->second;
        // The comparison is strict, so a Mage with a draw of exactly 0.5 passes its only bound and
        // gets the last sound, SPlayerManDie3.
        for (std::size_t i = 0; i < d.below.size(); ++i)
            if (r < d.below[i]) return {d.sounds[i]};
        return {d.sounds.back()};
    }
    if (auto it = enemyDeaths().find(name); it != enemyDeaths().end()) return it->second;
    return {kDefaultDeath};
}

void startTrack(const char* word, const char* asset, double startMs, int loops, double volume) {
    auto& g = shell::GM::s;
    // The old track is stopped before its handle is replaced, since that handle is how this class
    // reaches it; otherwise two tracks could sound at once.
    GameSound::chanMusic.stop();
    // The word, not the asset, is remembered, so that musicOff can save it and musicLevelRecover
    // can request it again.
    g.currentMusic = word;
    GameSound::chanMusic = start(asset, startMs, loops);
    // The volume is stored as well as applied, because the fade steps go on from musicTrans.
    GameSound::musicTrans = volume;
    GameSound::chanMusic.setVolume(GameSound::musicTrans);
}

const char* battleTrack(int roomN) {
    // Brings any room number, negative ones included, into 0 to 89. Room 130 becomes 40 and gets
    // the desert track; -10 first stays -10, then becomes 80 and gets SWavesLoop.
    const int inCycle = ((roomN % 90) + 90) % 90;
    if (inCycle < 30) return "SWavesLoopMushroom";
    if (inCycle < 60) return "SWavesLoopDesert";
    return "SWavesLoop";
}

} // namespace

// ---- music ----------------------------------------------------------------------------------

void GameSound::gameMusicHandler(const std::string& word) {
    ensureLibrary();
    auto& g = shell::GM::s;
    if (word == "musicOff") {
        // Only the first of several musicOff requests saves the word; a second would otherwise
        // overwrite tmpMusic with "empty" and the track to recover would be lost.
        if (g.currentMusic != "empty") {
            tmpMusic = g.currentMusic;
            g.currentMusic = "empty";
        }
        chanMusic.stop();
    } else if (word == "musicLevelRecover") {
        // Runs the saved word as a fresh request, so the track starts from its beginning and obeys
        // the music switch below.
        gameMusicHandler(tmpMusic);
        return;
    }
    // Tested only after musicOff has been handled, so music can still be stopped when the switch
    // is already off. With the switch on, musicOff goes on from here but matches no track.
    if (!g.musicOn) return;
    // "empty" stands for no track, and asking for it gives the troops track; this happens when
    // musicLevelRecover finds that nothing was saved. The conditional yields a new string, which
    // the const reference keeps alive to the end of the function.
    const std::string& w = word == "empty" ? std::string("troops") : word;
    if (w == "troops") {
        startTrack("troops", "SMenusHomelandLoop", 0, kTrackRepeats, kStartVolume);
        // Only arms the fade: the track stays at kStartVolume until BGMUpSlowly is called
        // repeatedly.
        bmgUpSlowly = true;
    } else if (w == "battleStart") {
        startTrack("battleStart", battleTrack(g.roomN), 0, kTrackRepeats, kStartVolume);
        bmgUpSlowly = true;
    } else if (w == "bossIntro") {
        // The intro starts at full volume and sets no fade flag.
        startTrack("bossIntro", "SBossIntro", 0, 0, 1);
        // Has to follow startTrack, which puts the intro's handle into chanMusic; set earlier, the
        // listener would belong to the previous track.
        chanMusic.onComplete(&GameSound::bossMusicEnd);
    } else if (w == "ending") {
        startTrack("ending", "SMenusHomelandLoop", kEndingStartMs, 1, kStartVolume);
        bmgUpSlowly = true;
    }
}

// Runs when the intro has played out and bypasses startTrack, which would store a new word. A
// musicOff during the loop therefore saves "bossIntro", and recovering begins again with the
// intro.
void GameSound::bossMusicEnd() {
    // The listener went with the intro's playback; currentMusic stays "bossIntro".
    chanMusic = start("SBossLoop", 0, kBossLoopRepeats);
    musicTrans = 1;
    chanMusic.setVolume(musicTrans);
}

namespace {
// Keeps the latest unit sounds for the callers' tests.
void noteUnitSound(const char* handler, const std::string& name, const std::string& kind) {
    // Unlike noteRequest, this is called after the sound switch was tested, so unit sounds asked
    // for while muted leave no entry.
    auto& kept = GameSound::unitSoundRequests;
    if (kept.size() >= GameSound::kRequestsKept) kept.erase(kept.begin());
    kept.push_back({handler, name, kind});
}
} // namespace

// Each call takes 0.02 off, and once the volume is at 0.02 or less the flag drops. The track is
// not stopped: it plays on at that faint volume until another request stops or replaces it.
void GameSound::BGMDownSlowly() {
    if (!bmgDownSlowly) return;
    if (musicTrans > 0.02) musicTrans -= 0.02;
    else bmgDownSlowly = false;
    chanMusic.setVolume(musicTrans);
}

// From the starting volume of 0.01 the first call gives 0.03. The fiftieth call takes the volume
// past 1 and the one after it clears the flag.
void GameSound::BGMUpSlowly() {
    if (!bmgUpSlowly) return;
    if (musicTrans < 1) musicTrans += 0.02;
    else bmgUpSlowly = false;
    chanMusic.setVolume(musicTrans);
}

// Moves at half the speed of the full fade and ends near 0.2, about 80 calls down from full
// volume.
void GameSound::BGMHalfDownSlowly() {
    if (!bmgHalfDownSlowly) return;
    if (musicTrans > 0.2) musicTrans -= 0.01;
    else bmgHalfDownSlowly = false;
    chanMusic.setVolume(musicTrans);
}

// ---- interface and story sounds -------------------------------------------------------------

void GameSound::gameSoundHandler(const std::string& word) {
    noteRequest(word);
    // Must come before the clock is read, because the first use of the library sets lastSoundTime.
    ensureLibrary();
    if (word == "soundOff") {
        // Music has its own switch and is left out here. This runs before the soundOn test, so it
        // still silences the channels when the switch was turned off first.
        for (rt::SoundHandle* h : {&chanSound, &chanVoice, &dieSound, &attackSound, &battleSound}) h->stop();
    }
    if (!soundOn()) return;
    const double now = shell::clockMillis();
    // A new word passes at once. The same word is dropped while less than kRepeatGapMs has gone by
    // since it last passed, and a dropped request does not restart the gap: asked for at 0, 200
    // and 400 ms, it plays at 0 and 400.
    if (word != lastUISoundName) lastUISoundName = word;
    else if (now - lastSoundTime < kRepeatGapMs) return;
    lastSoundTime = now;
    auto it = uiSounds().find(word);
    // A word without a sound ends here, but it has already replaced lastUISoundName, so the word
    // before it may play again without waiting for the gap.
    if (it == uiSounds().end()) return;
    // The whole system is silenced before the story choice plays; in the other order its own sound
    // would be stopped as well.
    if (word == "storyChoose" && soundSystem()) soundSystem()->stopAll();
    chanSound = start(it->second.asset, 0, it->second.loops);
}

// ---- battle sounds --------------------------------------------------------------------------

void GameSound::ClickSkillSoundHandler(int row) {
    // The row is checked before it is cast to an unsigned index: a negative or too large row plays
    // nothing. Rows 5 and 14 are valid but empty, and leave chanVoice as it was.
    if (!soundOn() || row < 0 || row >= static_cast<int>(kSkillVoices.size())) return;
    startInto(chanVoice, kSkillVoices[static_cast<std::size_t>(row)]);
}

void GameSound::battleSoundHandler(const std::string& shotName) {
    noteRequest(shotName);
    if (!soundOn()) return;
    auto it = hitSounds().find(shotName);
    // No repeat gap applies to hits, so two shots landing close together both start a sound.
    battleSound = start(it == hitSounds().end() ? kDefaultHit : it->second);
}

void GameSound::attackStartSoundHandler(const std::string& unitName) {
    if (!soundOn()) return;
    const double r = shell::random();
    noteUnitSound("attackStart", unitName, "");
    // Stays null for units without a cry and for draws that stay silent. With a draw of 0.5 Siren
    // Witch cries, while Monelephant needs more than 0.6 and Lost Carrot more than 0.5.
    const char* cry = nullptr;
    if (unitName == "Siren Witch") cry = r > 0.4 ? "SStoneGirlSpwanBera" : nullptr;
    else if (unitName == "Monelephant") cry = r > 0.6 ? "SMonelephantAttack" : nullptr;
    else if (unitName == "Lost Carrot" || unitName == "Stone Curser") cry = r > 0.5 ? "SHeiHeiHeiHei" : nullptr;
    else if (unitName == "Mr Boss") cry = "SMrBossWaWooWaWoo";
    else if (unitName == "Tricky Tanuki") cry = battleEnemyStyle() == "turnToHero" ? "STrickyChange" : nullptr;
    // The cry shares its channel with the attack sounds. Without a cry the channel keeps its
    // current handle, so a running attack sound can still be stopped by dieSoundHandler.
    if (cry) attackSound = start(cry);
}

void GameSound::attackSoundHandler(const std::string& unitName, const std::string& kind) {
    if (!soundOn()) return;
    const double r = shell::random();
    noteUnitSound("attack", unitName, kind);
    // An empty list leaves attackSound untouched, so a silent attack does not cut the sound of the
    // one before.
    startInto(attackSound, attackSounds(unitName, kind, r));
}

void GameSound::dieSoundHandler(const std::string& unitName) {
    if (!soundOn()) return;
    // One attack channel serves all units, so a death stops the latest attack sound whichever unit
    // made it.
    attackSound.stop();
    const double r = shell::random();
    noteUnitSound("die", unitName, "");
    startInto(dieSound, deathSounds(unitName, r));
}

// ---- tables and state -----------------------------------------------------------------------

std::vector<std::string> GameSound::assetNames() {
    // The set drops duplicates, such as STitanShakeAttack, which several tables name, so each
    // asset is looked up once per system. A new table or default has to be added here, or start
    // will not find its sounds.
    std::set<std::string> all(kMusicAssets.begin(), kMusicAssets.end());
    for (const auto& [word, s] : uiSounds()) all.insert(s.asset);
    for (const auto& row : kSkillVoices) all.insert(row.begin(), row.end());
    all.insert(kDefaultHit);
    for (const auto& [n, a] : hitSounds()) all.insert(a);
    // Empty entries mean silence and are no asset names, so they are skipped.
    for (const auto& [n, kinds] : heroAttacks())
        for (const char* a : kinds)
            if (*a) all.insert(a);
    all.insert(kDefaultAttack);
    for (const auto& [n, a] : plainAttacks()) all.insert(a);
    for (const auto& [n, p] : kindAttacks()) {
        all.insert(p.skill.begin(), p.skill.end());
        all.insert(p.other.begin(), p.other.end());
    }
    for (const auto& [n, a] : lokiVolleys()) all.insert(a);
    // This list must be kept in step with the names written out in attackSounds and
    // attackStartSoundHandler, because nothing derives it from them.
    all.insert(kCodedAttackAssets.begin(), kCodedAttackAssets.end());
    for (const DeathDraw* d : {&kManDeath, &kMageDeath, &kWomanDeath}) all.insert(d->sounds.begin(), d->sounds.end());
    all.insert(kDefaultDeath);
    for (const auto& [n, assets] : enemyDeaths()) all.insert(assets.begin(), assets.end());
    return {all.begin(), all.end()};
}

void GameSound::reset() {
    bmgDownSlowly = bmgUpSlowly = bmgHalfDownSlowly = false;
    tmpMusic = "empty";
    musicTrans = 1;
    lastUISoundName = "empty";
    // This zero lasts only until the next use: the library is emptied below, and ensureLibrary
    // then stamps the current time.
    lastSoundTime = 0;
    // The channels are set to idle handles with no call to stop here. The switches and
    // currentMusic in GM::s are not touched either.
    for (rt::SoundHandle* h : {&chanMusic, &chanSound, &chanVoice, &battleSound, &attackSound, &dieSound}) *h = {};
    g_library = Library{};
    soundRequests.clear();
    unitSoundRequests.clear();
}

} // namespace services
