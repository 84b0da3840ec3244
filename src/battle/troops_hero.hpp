#pragma once
// The unit record: identity, fight numbers and effect counters of a hero or of the enemy.
// Every rule of the fight reads and writes these fields; the battle hero and the enemy
// extend it. Counters are in frames unless said otherwise; an effect is on while its
// counter is above 0.
#include <cstdint>
#include <string>

namespace battle {

class TroopsHero {
public:
    TroopsHero() = default;
    TroopsHero(const TroopsHero&) = default;
    TroopsHero& operator=(const TroopsHero&) = default;
    virtual ~TroopsHero() = default;

    // Identity
    std::int32_t myID = -1;        // hero type 0-11; the enemy carries its type's number, 100 or more
    std::int32_t myNID = -1;       // grid node it stands on (24 is the rainbow point)
    std::int32_t mySaveID = -1;    // key of its saved hero record
    std::string myName = "empty";  // type name: picks sounds, shots and boss rules
    std::string myNickName = "empty";
    std::int32_t myLv = 0;         // level index, shown plus one
    std::int32_t curXP = 0;        // 0-95 in steps of 5
    std::string elementState = "idle";  // current animation phase
    double OnBrightness = 0;       // brightness flash, 0 none to 1 white
    bool notTurn = false;          // never turns toward its target (the enemy's type sets it)

    // Fight numbers
    std::int32_t maxHp = 200;
    std::int32_t curHp = 200;
    bool died = false;
    std::int32_t costMoney = 0;    // the enemy's kill gold base
    std::int32_t armor = 0;
    double missC = 1;              // a shot at this unit misses when a draw from [0, 1) is above this
    std::string attackStyle = "melee";
    std::int32_t attackPower = 20;
    std::int32_t attackCD = 60;    // frames between two normal attacks
    std::int32_t skillCD = 0;      // the enemy's idle frames between skill attacks; 0: no skill
    double skillMulti = 1;         // class skill (or the enemy's skill) damage multiplier
    double skill2Multi = 1;        // god skill damage multiplier
    double returnDMGP = 0;         // share of a melee attacker's attack dealt back to it

    // Effect counters and their companions
    std::int32_t markedInc = 0;    // marks: each skill hit on the unit uses one up; no decay
    std::int32_t powerDownInc = -1;  // weakened; rests at -1
    std::int32_t powerDownMaxInc = 60;
    double powerPercent = 1;       // the enemy's factor on the hits of a weakened hero
    std::int32_t immuneInc = 0;
    std::int32_t armorDownInc = 0;
    std::int32_t armorDownMaxInc = 60;
    double armorDownPercent = 1;   // the enemy's factor on the armor of an armor-downed hero
    std::int32_t armorUpInc = 0;   // armor raised by 1 + armorUpInc / 300
    std::int32_t slowDownInc = -1; // slowed; rests at -1
    std::int32_t speedUpInc = 0;
    std::int32_t powerUpInc = 0;
    std::int32_t bloodDrinkInc = 0;
    std::int32_t frozenInc = 0;
    std::int32_t frogInc = 0;
    std::int32_t stoneInc = 0;
    std::int32_t rootedInc = 0;    // the player cannot drag it
    std::int32_t cannotNormalAttackInc = 0;  // charmed

    // A hero type (0-11) rather than the enemy.
    bool isHero() const { return myID < 99; }
};

} // namespace battle
