#pragma once
// One enemy type: its name (the key of its clip, shots, sounds, skill and awards), how it
// attacks, and the base factors that the room number scales into its fight numbers.
#include <array>
#include <cstdint>
#include <string>

namespace combat {

// The members follow the columns of the enemy table, so a row can be written with
// designated initialisers in table order; anything a row leaves out keeps its default.
struct AnEnemyType {
    std::string myName = "AUnit";         // unique in the table, never shown to the player
    std::string attackStyle = "none";     // how it picks its target and makes its normal attack
    std::int32_t maxHp = 100;             // base health factor
    std::int32_t Armor = 0;               // base armor factor
    std::array<double, 2> Attack{0, 30};  // [base attack factor, attack cooldown in frames]
    std::array<double, 2> SkillAttack{0, 3};  // [skill cooldown in idle frames (0: none), skill multiplier]
    std::int32_t myID = 0;                // enemy number, given by EnemyList::initEnemyList
    double MissC = 1;                     // a shot hits when a draw from [0, 1) is not above this
    double BreakControlN = 1;             // factor on the break-gauge gain of every hit; 0 keeps it empty
    double returnDMGP = 0;                // share of a melee attacker's attack that each melee hit costs it
    double powerPercent = 1;              // factor on the hits of a weakened hero on this enemy
    double armorDownPercent = 1;          // starting factor on the armor of a hero it has armor-downed
    bool notTurn = false;                 // never turns toward its target
};

} // namespace combat
