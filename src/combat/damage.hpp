#pragma once
// The damage sink: every hit of the fight ends here. It turns away hits on immune units,
// keeps the enemy's break gauge, doubles hits on a broken enemy, heals attackers under life
// steal, logs the damage for the damage-per-second meter, takes the health and shows the
// number.
#include <functional>
#include <string>

#include "battle/troops_hero.hpp"

namespace combat {

// The enemy's break gauge: filled by hits, drained by the skill bar, reset for every room.
struct BreakGauge {
    double breakInc = 0;       // 0 to BreakTMax * 100
    int breakTimes = 1;        // 1 + floor(breakInc / 100), at most BreakTMax
    int breakMaxT = 1;         // highest level since the gauge was last empty; multiplies hits
    double BreakControlN = 1;  // the enemy type's factor on the gain (0: never breaks)
};

class DamageSink {
public:
    // Applies one hit of the kind ("normal", "skill", "skill2") to the target. The attacker is
    // the unit that dealt it, or none (thorns, the fireball).
    static void costTrueHp(double damage, battle::TroopsHero& target, const std::string& kind,
                           battle::TroopsHero* attacker = nullptr);

    // The gauge weight of an attack kind: "normal" 1, "skill" 3, "skill2" 5 (any other 1).
    static int breakWeight(const std::string& kind);

    // How the sink reaches the battle's objects. The battle points these at its units; left
    // unset, the enemy has no gauge and health changes go straight to the unit record.
    struct Hooks {
        // The gauge of the battle's enemy, or none.
        std::function<BreakGauge*()> gauge;
        // The unit's setHP (a heal or, negative, a hit).
        std::function<void(battle::TroopsHero&, int)> setHP;
        // Turns a disguised enemy back into its own look.
        std::function<void(battle::TroopsHero&)> animationChangeBack;
    };
    static inline Hooks hooks;
};

} // namespace combat
