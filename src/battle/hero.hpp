#pragma once
// The battle unit: a hero of the squad, and the base of the enemy. It adds to the unit record
// the attack timer and the phase fields, the four status overlays drawn from cached frames,
// the effect setters with their caps, health changes, death and the revive.
//
// The frame step, the phase machine and the attacks of the battle build on this record;
// what is here is what the rule book and the shots do to a unit.
#include <cstdint>
#include <memory>

#include "battle/troops_hero.hpp"
#include "shell/basic_object.hpp"

namespace battle {

class Hero : public TroopsHero {
public:
    Hero() = default;
    ~Hero() override = default;

    // Attack timer in steps: before an automatic attack it counts up to attackCD; inside an
    // attack phase it counts the steps since the phase began.
    std::int32_t attackInc = 0;
    // The hit of the running attack phase is still to come.
    bool attackCheck = false;
    std::int32_t spawnInc = 0;       // frames since creation, the last revive or a new room
    bool hasTarget = false;          // the enemy's target is valid
    bool hasMeleeTarget = false;     // a warrior found the enemy in reach at its last check
    std::int32_t breakAnimationInc = 0;
    std::int32_t diedInc = 0;        // frames counted after the death run
    std::int32_t selfRecoverInc = 0; // frames since the last regeneration
    // Class-skill and god-skill cooldown progress, in ticks of 5 frames (the skill bar's).
    std::int32_t skillCDInc = 0;
    std::int32_t skill2CDInc = 0;

    // The overlays over cached frames: immunity, power-up, inspire, life steal. Each is made
    // hidden and still; the squad skills show it and set it running.
    shell::BasicObjectPtr immuneEffect, powerUpEffect, speedUpEffect, drinkBloodEffect;
    // The tomb shown in place of a dead hero (none for the enemy).
    shell::BasicObjectPtr playerDieTomb;

    // Effect setters, n frames: nothing on a dead unit, on an immune one or for n <= 0; else
    // the counter gains n, cut to 1000. Armor-down also ends armor-up and pops "armorDownPop",
    // slow pops "speedDownPop", weakness ends the power-up and pops "powerDownPop", each 60
    // pixels above the unit's origin. Charm and freeze pop nothing.
    virtual void setArmorDown(int n);
    virtual void setSlowDown(int n);
    virtual void setPowerDown(int n);
    virtual void setcannotNormalAttackInc(int n);
    virtual void setFrozenInc(int n);

    // A health change: ignored while curHp is 0 or below. A hero hit (n < 0) turns to
    // "break"; a heal (n > 0) shows its number even at full health. Health is cut to maxHp;
    // at 0 the unit dies.
    virtual void setHP(int n);
    // Death, once: the flag, the die phase, the effect and the tomb of a hero, the effects
    // cleared.
    virtual void setHeroDied();
    // Every effect counter but inspire and life steal back to 0 and the overlays hidden. The
    // enemy's death also frees the squad of charm, freeze and roots.
    virtual void dieClearData();
    // Revive: alive at full health in its own form, effects cleared, phase "idle", stats
    // worked out again. A hero that was dead shows "playerTransferEffect".
    void respawnData() override;

    // An overlay (or the tomb) made visible and running, or hidden and still.
    static void showOverlay(const shell::BasicObjectPtr& overlay);
    static void hideOverlay(const shell::BasicObjectPtr& overlay);

private:
    // What every setter shares: the refusals, then the frames added and cut to the cap
    // (without leaving the 32-bit range). False when refused.
    bool raiseEffect(std::int32_t& counter, int n);
    // The setter's effect 60 pixels above the unit's origin.
    void popAbove(const char* effect) const;
};

using HeroPtr = std::shared_ptr<Hero>;

} // namespace battle
