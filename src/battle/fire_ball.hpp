#pragma once
// The fireball of the Punish squad skill: it drops from the top of the screen straight onto
// the enemy, keeping the x it started at, and on arrival deals one god-skill hit that grows
// with the attack of the whole squad and with the Punish upgrade.
#include <cstdint>
#include <memory>

#include "shell/basic_object.hpp"

namespace battle {

class FireBallObject : public shell::BasicObject {
public:
    // The fall step in layer pixels; grows by 3 every step (8, 11, 14, ...).
    std::int32_t dy = 5;

    // One step of the fall; on reaching the enemy's height the hit, its sound and the
    // explosion, and the fireball is gone.
    void enterFrame() override;
    // The hit: every hero's attack with its item bonuses less the enemy's armor (at least 1),
    // summed, times the upgrade value P, plus 3000 * P * P.
    void doPunishDamage();
    // The damage of that hit as it stands now.
    static int punishDamage();
};

using FireBallObjectPtr = std::shared_ptr<FireBallObject>;

} // namespace battle
