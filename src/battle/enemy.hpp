#pragma once
// The battle's single enemy: a battle unit with a target, the break gauge and the type of
// the current room. Typing, appearance, targeting and the boss attacks build on this record.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/hero.hpp"

namespace battle {

class Enemy : public Hero {
public:
    Enemy() = default;
    ~Enemy() override = default;

    // The hero it attacks (hasTarget tells whether it is valid).
    std::weak_ptr<Hero> myTarget;
    // Index of its last ordinary pick in a group list; 0 when the enemy is made.
    std::int32_t preEnemyID = 0;

    // The break gauge: filled by hits, drained by the skill bar, reset for every room.
    double breakInc = 0;           // 0 to BreakTMax * 100
    std::int32_t breakTimes = 1;   // 1 + floor(breakInc / 100), at most BreakTMax
    std::int32_t breakMaxT = 1;    // highest level since the gauge was last empty; multiplies hits
    double BreakControlN = 1;      // the room type's factor on the gain (0: never breaks)

    // The kind of the final boss's current volley, drawn at each of its volleys.
    static inline std::string changeAbleAttackType = "empty";

    // Back from a hero's look to the enemy's own frames: attackStyle "turnToHero", attackCD
    // 60, and the squad's charm ended.
    virtual void animationChangeBack();
};

using EnemyPtr = std::shared_ptr<Enemy>;

} // namespace battle
