#pragma once
// The damage sink: every hit of the fight ends here. It turns away hits on immune units,
// keeps the enemy's break gauge, doubles hits on a broken enemy, heals attackers under life
// steal, logs the damage for the damage-per-second meter, takes the health and shows the
// number.
#include <string>

#include "battle/hero.hpp"

namespace combat {

class DamageSink {
public:
    // Applies one hit of the kind ("normal", "skill", "skill2") to the target. The attacker is
    // the unit that dealt it, or none (thorns, the fireball).
    // The break gauge is the enemy's own (Enemy); a target of a type number of 100 or more
    // that is not one has no gauge.
    static void costTrueHp(double damage, battle::Hero& target, const std::string& kind,
                           battle::Hero* attacker = nullptr);

    // The gauge weight of an attack kind: "normal" 1, "skill" 3, "skill2" 5 (any other 1).
    static int breakWeight(const std::string& kind);
};

} // namespace combat
