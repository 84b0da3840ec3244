/*
 * Reads GM::s and the Enemy's static volley kind afresh on each call and stores nothing, so
 * results follow the battle and enemy() can be null.
 */
#include "combat/battle_units.hpp"

#include "battle/enemy.hpp"
#include "shell/gm.hpp"

namespace combat {

battle::Enemy* BattleUnits::enemy() { return shell::GM::s.enemy.get(); }

const std::vector<std::shared_ptr<battle::Hero>>& BattleUnits::heroes() { return shell::GM::s.heroSeq; }

bool BattleUnits::enemyBroken() {
    const battle::Enemy* e = enemy();
    return e && e->breakTimes > 1;
}

std::string BattleUnits::volleyKind() { return battle::Enemy::changeAbleAttackType; }

} // namespace combat
