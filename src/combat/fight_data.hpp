#pragma once
// The fight numbers of the units: hero and enemy stats, the tuning values that the skill
// shop and the owned items put on GM, and the damage of one hit against the target's armor.
//
// Everything computes in 64-bit reals in the order written and stores into the 32-bit unit
// numbers through the shell's conversion helpers: a value beyond the int range saturates
// (health of very late survive rooms, an attack that keeps growing) instead of wrapping.
#include <string>

#include "battle/troops_hero.hpp"

namespace combat {

class FightData {
public:
    // Works out the unit's stats: ids 0-11 from type, level, upgrades and items, any other id
    // from GM's current enemy type and room number. A hero's current health is left alone;
    // the enemy's is set to its new maximum. A failure is traced and the fields written so
    // far keep their new values.
    static void initUnitFightData(battle::TroopsHero& h);
    // A hero's attack by type at shown level `level` (-1: its own, myLv + 1).
    static int InitAttackPower(const battle::TroopsHero& h, int level = -1);

    // Copies the value of every skill-shop row's current level into what that row tunes, and
    // unlocks the squad skills that were bought.
    static void initShopData();
    // Sums the effects of the owned items into the item bonuses on GM and works out the stats
    // of the battle heroes again.
    static void initCardItemFightData();
    // The attack with the class and all-hero item bonuses of the hero type; an enemy's passes.
    static int getItemAttackAdd(int heroId, int attack);

    // The damage of one hit of the kind ("normal", "skill", "skill2") before it lands. A skill
    // hit on a marked target uses up one mark.
    static int getAttackPower(battle::TroopsHero& attacker, battle::TroopsHero& target, const std::string& kind);
    // The unit's armor under armor-down and armor-up. An armor-downed hero lowers the enemy's
    // armor-down factor for good (until the enemy is typed for the next room).
    static int getArmor(battle::TroopsHero& unit);
};

} // namespace combat
