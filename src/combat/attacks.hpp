#pragma once
// How units hurt each other: one shot fired with its damage fixed at that moment, one blow
// in contact with the target's thorns, the contact test, and the enemy's six area blows.
// Every hit then goes through AllDamageSet into the damage sink.
#include <memory>
#include <string>

#include "battle/bullets/bullet.hpp"
#include "battle/hero.hpp"

namespace combat {

class Attacks {
public:
    // Fires one shot of the kind ("normal", "skill", "skill2") from the shooter at (x, y) on
    // the target: the aim point jitters over the enemy's body (or lifts to a hero's chest),
    // the bullet factory makes the shot, its damage is fixed now (a mark on the target is used
    // up now), it goes on its layer, is scaled and started. Returns the shot, or none when the
    // factory gives none (nothing is fired then and no damage is computed).
    static battle::BulletPtr Shoot(battle::Hero& shooter, const std::string& kind, int x, int y,
                                   battle::Hero& target);
    // One blow in contact, then the target's thorns and the freeze of the ice enemies.
    static void MeleeCostHP(battle::Hero& attacker, battle::Hero& target, const std::string& kind);
    // Every hit of the game: handed as it is to the damage sink.
    static void AllDamageSet(double damage, battle::Hero& target, const std::string& kind,
                             battle::Hero* attacker = nullptr);
    // The two units stand closer than 260 * appScale (cut to whole pixels) across.
    static bool isInMeleeAttackRange(const battle::TroopsHero& a, const battle::TroopsHero& b);

    // The enemy's area blows; each hero reached takes one MeleeCostHP of the kind.
    // Every living hero closer than range across; then by extra "frozen" 200 frozen frames,
    // "cannotAttack" 90 charmed frames ("none", "cursed": nothing); then a shake of 30.
    static void doMiddleAreaMeleeDamage(int range, battle::Hero& attacker, const std::string& kind,
                                        const std::string& extra);
    // Every hero closer than 180 * appScale across to x.
    static void doX2Y3Damage(int x, battle::Hero& attacker, const std::string& kind);
    // Every hero closer than 80 * appScale across to x; then "x1y3Effect" at (x, 192 * appScale).
    static void doX1Y3Damage(int x, battle::Hero& attacker, const std::string& kind);
    // The heroes of the row band around y on x's side of the attacker, and one "x4y1Effect"
    // for every hero in the band.
    static void doX4Y1Damage(int x, int y, battle::Hero& attacker, const std::string& kind);
    // The columns at x and at its mirror across the attacker; every hero reached is also
    // armor-downed for 600 frames; then "x1y3Effect" on both columns.
    static void doTwoSideX1Y3Damage(int x, battle::Hero& attacker, const std::string& kind);
    // The heroes on the side the attacker faces, closer than range; a shake of 40 when the
    // range is above 400 * appScale.
    static void doSideAreaDamage(int range, battle::Hero& attacker, const std::string& kind);

    // The unit a shot refers to, while it is still in the battle: it exists and stands on a
    // layer. A unit cleared off the field (or never placed) gives none.
    static battle::Hero* inBattle(const std::weak_ptr<battle::TroopsHero>& unit);
};

} // namespace combat
