#pragma once
// The bullet factory: turns a shooter and an aim point into one ready-made shot, by the
// shooter's name (and for the hero classes by its type). One builder per attack kind. The
// shot comes back on no layer, unscaled and not started: the shooter's Shoot gives it its
// damage, aim point, target and scale and starts it. No state is kept.
#include <string>
#include <vector>

#include "battle/bullets/bullet.hpp"
#include "battle/troops_hero.hpp"

namespace combat {

class CreateBullet {
public:
    // The shot of a normal attack; none only for the final boss between volley kinds.
    // A name without a row gets an arrow and a trace line "no that bullet" + the name.
    static battle::BulletPtr NormalBullet(const battle::TroopsHero& shooter, int aimX, int aimY,
                                          const battle::TroopsHero* target);
    // The shot of a "skill" attack, or none (traced "no that bullet" + the type number).
    static battle::BulletPtr SkillBullet(const battle::TroopsHero& shooter, int aimX, int aimY,
                                         const battle::TroopsHero* target);
    // The shot of a god skill ("skill2"), or none (traced as above). Aimed at the battle's
    // enemy as it stands at fire time.
    static battle::BulletPtr Skill2Bullet(const battle::TroopsHero& shooter, int aimX, int aimY,
                                          const battle::TroopsHero* target);

    // 1 for a unit facing right (flag set), -1 otherwise.
    static int onLeftSide(bool flag) { return flag ? 1 : -1; }

    // The shooter names that have a row of their own in each builder.
    static const std::vector<std::string>& normalRowNames();
    static const std::vector<std::string>& skillRowNames();
    static const std::vector<std::string>& skill2RowNames();
};

} // namespace combat
